/*
 * Chooses the file an export writes. choose runs the save dialog, adds the suffix and checks
 * refusal. It then writes at once, or stores a Waiting and asks whether to replace an existing
 * file. answer later resumes the stored steps. Only one question waits at a time.
 */
#include "gui/pagesetup/ExportTarget.h"

#include "gui/widgets/DialogService.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/base/AppDir.h"
#include "logic/base/WholeFile.h"
#include "logic/records/DocumentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString DocumentSuffix = u"tvx"_s;

// Whether path lies in folder or below it, links followed.
bool inside(const QString &path, const QString &folder)
{
    // canonicalPath follows links and is empty for a folder that does not exist, in which case the
    // path never counts as inside.
    const QString parent = QFileInfo(path).absoluteDir().canonicalPath();
    const QString root = QDir(folder).canonicalPath();
    // The added '/' keeps a sibling such as /app2 from matching the root /app.
    return !parent.isEmpty() && !root.isEmpty() &&
           (parent == root || parent.startsWith(root + u'/'));
}

} // namespace

ExportTarget::ExportTarget(const Parts &parts, const Kind &kind) : m_parts(parts), m_kind(kind) {}

QString ExportTarget::withSuffix(const QString &fileName, const QString &suffix)
{
    // Any extension is kept, even a foreign one: "a.txt" stays, while "a" and "a." both become
    // "a.pdf".
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName.endsWith(u'.') ? fileName + suffix : fileName + u'.' + suffix;
}

QString ExportTarget::refusal(const QString &path, const QString &documentPath,
                              const QString &suffix, const QString &what)
{
    const QFileInfo target(path);
    const bool exported = target.suffix().compare(suffix, Qt::CaseInsensitive) == 0;
    // Everything in the application folder but exported files is the
    // program's own: the working copy, the unnamed document, the report page.
    if (target.suffix().compare(DocumentSuffix, Qt::CaseInsensitive) == 0 ||
        DocumentFiles::samePath(path, documentPath) || (!exported && inside(path, AppDir::path())))
        return u"不能把%1文件写成“%2”：那是本软件的文档或工作文件。请换一个文件名再导出。"_s.arg(
            what, target.fileName());
    // A link is never written through, whatever it points at.
    return WholeFile::linkRefusal(path);
}

void ExportTarget::choose(const Steps &steps, const QString &fileName)
{
    const DialogService::Result chosen = m_parts.dialogs.show(
        {.title = m_kind.title, .filter = m_kind.filter, .fileName = fileName, .save = true});
    // A cancel or an empty name calls no step, not even refused.
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    const QString path = withSuffix(chosen.fileName, m_kind.suffix);
    if (const QString refused = refusal(path, m_parts.document.path(), m_kind.suffix, m_kind.what);
        !refused.isEmpty()) {
        m_parts.speaker.say(refused, Animation::惊叹);
        steps.refused();
        return;
    }
    const QFileInfo target(path);
    // A directory is not asked about; it goes straight to write.
    if (target.exists() && !target.isDir()) {
        m_waiting = Waiting{path, steps};
        m_parts.ask(m_kind.question, u"文件“%1”已经存在，请问是否覆盖？"_s.arg(target.fileName()));
        return;
    }
    steps.write(path);
}

void ExportTarget::answer(int button)
{
    // Cleared before the steps run, so again() can call choose and store a new Waiting that
    // survives; with nothing waiting, answer does nothing.
    const std::optional<Waiting> waiting = std::exchange(m_waiting, std::nullopt);
    if (!waiting)
        return;
    // Any button other than 0 counts as No.
    if (button == 0)
        waiting->steps.write(waiting->path);
    else
        waiting->steps.again();
}
