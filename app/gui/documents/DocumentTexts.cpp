#include "gui/documents/DocumentTexts.h"

#include "logic/records/DocumentFiles.h"
#include "logic/records/WorkingCopy.h"

#include <QDateTime>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace DocumentTexts {

const QString FormatMessage =
    u"文件格式不对，本软件无法处理！您确认该文档是由本软件的当前版本所创建？"
    u"现在，我已经为您新建了一个文档。"_s;
const QString MissingMessage = u"错误，指定的文件不存在！"_s;
const QString TemporaryCopyFailedMessage =
    u"错误，无法为报表准备文档的副本！请检查磁盘空间是否足够，然后再试一遍。"_s;
const QString SaveAsFailedMessage =
    u"错误，保存失败！请检查驱动器是否准备好，磁盘是否些保护以及您是否有在此位置的写权限。"
    u"检查完毕请再试一遍。"_s;
const QString SavedStatus = u"文档已经保存。"_s;
const QString UnnamedWarning = u"注意：给文件取“未命名”这个文件名很危险，它随时有能被覆盖或删除。"
                               u"强烈建议您为文件取一个其它的名字。"_s;
const QString Ready = u"就绪。"_s;
const QString NewFailedMessage =
    u"错误，新建文档失败！我无法在程序目录中写入文件，请检查磁盘空间是否已满。"_s;
const QString OpenFailedMessage = u"错误，打开文件失败！我无法把它复制到程序目录中，"
                                  u"请检查磁盘空间是否已满，或者文件是否正被其它程序使用。"_s;
const QString PreviousKeptNote = u"您原来的文档仍然打开着，没有任何改变。"_s;

namespace {

// The balloon is small: the questions below name the file, not its folder,
// and come to the point before they explain.
QString fileName(const QString &path)
{
    return u"“"_s + QFileInfo(path).fileName() + u"”"_s;
}

// Who has a document open, and since when, as the questions name them.
QString holderText(const DocumentLock::Holder &holder)
{
    QString text = holder.user.isEmpty() ? u"另一个用户"_s : holder.user;
    text += u"（计算机"_s + holder.host + u"）"_s;
    if (holder.since.isValid()) {
        const QDateTime since = holder.since.toLocalTime();
        const bool thisYear = since.date().year() == QDate::currentDate().year();
        text += u"自"_s + since.toString(thisYear ? u"M月d日 hh:mm"_s : u"yyyy年M月d日 hh:mm"_s) +
                u"起"_s;
    }
    return text;
}

// The document as the changes questions name it. The working file of a new
// document is the program's business, not the user's: the user knows it as
// unnamed.
QString shownName(const QString &path)
{
    return DocumentFiles::samePath(path, WorkingCopy::unnamedPath()) ? u"未命名"_s : path;
}

} // namespace

QString openHeldQuestion(const QString &path, const DocumentLock::Holder &holder)
{
    return fileName(path) + u"已由"_s + holderText(holder) +
           u"打开着。是否仍然打开？两人同时修改时，后保存的会覆盖先保存的。"_s;
}

QString saveAsHeldQuestion(const QString &path, const DocumentLock::Holder &holder)
{
    return fileName(path) + u"正由"_s + holderText(holder) +
           u"打开着。是否仍然覆盖？对方的修改将会丢失。"_s;
}

QString changedQuestion(const QString &path)
{
    return fileName(path) + u"在您打开之后已被其他人保存过。是否仍然覆盖？"
                            u"选择“否”可以另存为其它文件。"_s;
}

QString changesQuestion(const QString &path)
{
    return u"是否保存对"_s + shownName(path) + u"所做的更改?"_s;
}

QString changesQuestionDoubled(const QString &path)
{
    return u"是否保存对"_s + shownName(path) + u"所做的的更改?"_s;
}

} // namespace DocumentTexts
