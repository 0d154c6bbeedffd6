/*
 * Handles the File menu's photo commands. Import checks the folder and that a document is open,
 * and settles the current person. It then reads the persons from the working copy and lets
 * PhotoFolder::plan match the folder's files to them. The results go into a PhotoMatchDialog; only
 * when that dialog is accepted are the chosen photos written in one PhotoFolder::write call, after
 * which the record sets and editors are refreshed and the document is marked modified. Export
 * stores pending edits, then PhotoExport::exportAll writes every photo and the balloon reports the
 * counts.
 */
#include "gui/photos/PhotoCommands.h"

#include "gui/form/RecordNavigator.h"
#include "gui/photos/PhotoMatchDialog.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/OpenDocument.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/photos/PhotoExport.h"
#include "logic/photos/PhotoFolder.h"
#include "logic/records/RecordSources.h"
#include "logic/store/DatabaseFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Failures the balloon names one by one; the rest are counted.
constexpr int BalloonLines = 6;

// On Windows, "C:/a/b" is shown as "C:\a\b".
QString folderText(const QString &folder)
{
    return QDir::toNativeSeparators(folder);
}

} // namespace

PhotoCommands::PhotoCommands(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
{
}

// Switches to the edit view if another is shown, and gives up if it still is not shown or
// validation keeps the person. Otherwise it settles a new person and stores the edits, so the file
// read next holds what the form shows.
bool PhotoCommands::settleCurrentPerson()
{
    if (!m_parts.editViewShown()) {
        m_parts.showEditView();
        if (!m_parts.editViewShown())
            return false;
    }
    if (!m_parts.validateRecord())
        return false;
    m_parts.navigator.settleNewPerson();
    m_parts.sources.storeEdits();
    return true;
}

PhotoMatchDialog *PhotoCommands::matchDialog() const
{
    return m_dialog;
}

void PhotoCommands::importThroughDialog()
{
    const QString folder = m_parts.dialogs.chooseFolder(u"选择照片文件夹"_s);
    // An empty folder means the dialog was cancelled.
    if (!folder.isEmpty())
        importFolder(folder);
}

void PhotoCommands::importFolder(const QString &folder)
{
    if (!QFileInfo(folder).isDir()) {
        m_parts.speaker.say(u"文件夹“%1”不存在。"_s.arg(folderText(folder)), Animation::惊叹);
        return;
    }
    // An empty database name means no document is open.
    if (m_parts.sources.databaseName().isEmpty()) {
        m_parts.speaker.say(u"没有打开的文档，照片无处可放。"_s, Animation::惊叹);
        return;
    }
    if (!settleCurrentPerson())
        return;
    const std::shared_ptr<DatabaseFile> file = DatabaseFile::find(m_parts.workingCopyPath());
    QList<PhotoFolder::DocumentPerson> persons;
    QString error;
    if (!file || !PhotoFolder::readPersons(*file, persons, &error)) {
        m_parts.speaker.say(u"无法读取文档中的人员（%1）。"_s.arg(error), Animation::惊叹);
        return;
    }
    // Planning reads the whole folder before returning, so the wait cursor covers that time and is
    // restored right after.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<PhotoFolder::Entry> entries = PhotoFolder::plan(folder, persons);
    QApplication::restoreOverrideCursor();
    if (entries.isEmpty()) {
        m_parts.speaker.say(
            u"文件夹“%1”中没有图片文件（.jpg、.jpeg、.png、.bmp）。"_s.arg(folderText(folder)),
            Animation::注意);
        return;
    }

    // Only one match dialog stays open; closing the earlier one, with WA_DeleteOnClose set,
    // deletes it, and the QPointer then clears.
    if (m_dialog)
        m_dialog->close();
    m_dialog = new PhotoMatchDialog(entries, persons, m_parts.window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda captures this dialog rather than m_dialog, which a later import may point at a
    // newer dialog.
    PhotoMatchDialog *dialog = m_dialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog, entries, persons] {
        const bool replace = dialog->replaceExisting();
        QList<std::pair<qint64, QByteArray>> photos;
        int kept = 0;
        for (const PhotoFolder::Entry &entry : entries) {
            if (entry.kind != PhotoFolder::Kind::Matched)
                continue;
            // A Matched entry's first person index selects its person; entries and persons are
            // captured by value, so the indexes stay valid.
            const PhotoFolder::DocumentPerson &person = persons[entry.persons.first()];
            if (person.hasPhoto && !replace)
                ++kept;
            else
                photos.append({person.rowid, entry.photo.jpeg});
        }
        // Entries that are neither written nor kept are the ambiguous, repeated, unmatched and
        // non-picture files: 10 entries, 6 photos and 2 kept leave 2.
        const int left = int(entries.size()) - int(photos.size()) - kept;
        QString why;
        // The file is the one the match was made on while the dialog stood
        // in front of the window.
        const std::shared_ptr<DatabaseFile> target = DatabaseFile::find(m_parts.workingCopyPath());
        // If every matched person already has a photo and replace is unchecked, nothing is
        // written.
        if (photos.isEmpty()) {
            m_parts.speaker.say(u"没有导入任何照片。"_s, Animation::注意);
            return;
        }
        if (!target || !PhotoFolder::write(*target, photos, &why)) {
            m_parts.speaker.say(u"照片未能写入文档（%1），文档没有改变。"_s.arg(why),
                                Animation::惊叹);
            return;
        }
        // The person on show may be one of them.
        m_parts.sources.moveAll([](RecordSet &set) { set.move(0); });
        // After every record set moves back to row 0, refilling the editors makes the form show
        // the newly stored photo; markModified then counts the import as a change to the document.
        m_parts.navigator.RefillEditors();
        m_parts.document.markModified();
        QString text = u"已导入%1张照片。"_s.arg(photos.size());
        if (kept > 0)
            text += u"%1位人员保留了原有照片。"_s.arg(kept);
        if (left > 0)
            text += u"%1个文件未导入（对应多人、无人对应或不是图片）。"_s.arg(left);
        m_parts.speaker.say(text, left > 0 ? Animation::注意 : Animation::鼓励);
    });
    // open() shows the dialog window-modal and returns at once; the import happens only in the
    // accepted handler above.
    dialog->open();
}

void PhotoCommands::exportThroughDialog()
{
    // Unlike import, export does not switch to the edit view; it only validates a person who is
    // being edited.
    if (m_parts.editViewShown() && !m_parts.validateRecord())
        return;
    const QString folder = m_parts.dialogs.chooseFolder(u"选择存放照片的文件夹"_s);
    if (!folder.isEmpty())
        exportTo(folder);
}

// Returns true only when at least one photo was written.
bool PhotoCommands::exportTo(const QString &folder)
{
    if (m_parts.editViewShown()) {
        // The photo on show reaches the file first.
        if (m_parts.navigator.newPersonPending() && m_parts.navigator.RecordHasContent())
            m_parts.navigator.keepNewPerson();
        m_parts.sources.storeEdits();
    }
    if (!QFileInfo(folder).isDir()) {
        m_parts.speaker.say(u"导出失败：文件夹“%1”不存在。"_s.arg(folderText(folder)),
                            Animation::惊叹);
        return false;
    }
    const std::shared_ptr<DatabaseFile> file = DatabaseFile::find(m_parts.workingCopyPath());
    PhotoExport::Result result;
    QString error;
    if (!file || !PhotoExport::exportAll(*file, folder, result, &error)) {
        m_parts.speaker.say(u"无法读取文档中的照片（%1）。"_s.arg(error), Animation::惊叹);
        return false;
    }
    QString text = result.written > 0
                       ? u"已将%1张照片导出到“%2”。"_s.arg(result.written).arg(folderText(folder))
                       : u"没有导出任何照片。"_s;
    if (result.withoutPhoto > 0)
        text += u"%1位人员没有照片。"_s.arg(result.withoutPhoto);
    if (!result.failed.isEmpty()) {
        text += u"%1张未能写入："_s.arg(result.failed.size()) +
                result.failed.mid(0, BalloonLines).join(u"；"_s);
        if (result.failed.size() > BalloonLines)
            text += u"……"_s;
    }
    // The encouraging animation is used only when at least one photo was written and none failed.
    m_parts.speaker.say(text, result.failed.isEmpty() && result.written > 0 ? Animation::鼓励
                                                                            : Animation::惊叹);
    return result.written > 0;
}
