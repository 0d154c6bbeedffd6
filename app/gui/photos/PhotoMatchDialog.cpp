/*
 * Builds the match dialog from PhotoFolder's planned entries and the document's persons. Each
 * entry goes into one of four titled lists according to its kind, and each list's title carries
 * its count. The replace box appears only when some matched person already has a photo. The import
 * button works only when there is a match. The dialog writes nothing; its owner reads
 * replaceExisting() once it is accepted.
 */
#include "gui/photos/PhotoMatchDialog.h"

#include "gui/widgets/WidgetNames.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Three-quarters of the thumbnail's height is about a photo's width.
const QSize IconSize(PhotoFolder::ThumbnailHeight * 3 / 4, PhotoFolder::ThumbnailHeight);

// A person without a name gets the placeholder; an ID number, if present, follows in full-width
// parentheses, as in "name（id）".
QString personText(const PhotoFolder::DocumentPerson &person)
{
    const QString name = person.key.name.isEmpty() ? u"（无姓名）"_s : person.key.name;
    return person.key.idNumber.isEmpty() ? name : u"%1（%2）"_s.arg(name, person.key.idNumber);
}

// A titled list; stretch is its share of the dialog's height.
QListWidget *section(const QString &name, const QString &caption, int count, QVBoxLayout *layout,
                     QWidget *parent, int stretch = 1)
{
    // The count goes into the group title, as in "caption：4个", and the list is named with that
    // same title.
    const QString title = u"%1：%2个"_s.arg(caption).arg(count);
    auto *box = new QGroupBox(title, parent);
    auto *boxLayout = new QVBoxLayout(box);
    auto *list = new QListWidget(box);
    nameWidget(list, name, title);
    boxLayout->addWidget(list);
    layout->addWidget(box, stretch);
    return list;
}

} // namespace

PhotoMatchDialog::PhotoMatchDialog(const QList<PhotoFolder::Entry> &entries,
                                   const QList<PhotoFolder::DocumentPerson> &persons,
                                   QWidget *parent)
    : QDialog(parent)
{
    nameWidget(this, u"Form导入照片"_s, u"导入照片文件夹"_s);
    setWindowTitle(u"导入照片文件夹"_s);
    using K = PhotoFolder::Kind;
    // Counts the entries whose kind is any of kinds, so Ambiguous and Repeated entries add up to
    // the one list they share.
    const auto count = [&entries](std::initializer_list<K> kinds) {
        return int(std::count_if(entries.begin(), entries.end(), [kinds](const auto &entry) {
            return std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end();
        }));
    };
    // Counted the same way PhotoCommands counts kept photos: matched entries whose first person
    // already has a photo.
    int withPhoto = 0;
    for (const PhotoFolder::Entry &entry : entries) {
        if (entry.kind == K::Matched && persons[entry.persons.first()].hasPhoto)
            ++withPhoto;
    }

    auto *layout = new QVBoxLayout(this);
    auto *heading =
        new QLabel(u"文件夹中的图片文件按文件名（身份证号、姓名或“姓名_身份证号”）对应到人员。"
                   "确认后才写入文档。"_s,
                   this);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    // The matched list gets three times the stretch of each other list and room for at least three
    // thumbnails.
    matchedList =
        section(u"List照片匹配"_s, u"对应到人员的照片"_s, count({K::Matched}), layout, this, 3);
    matchedList->setIconSize(IconSize);
    matchedList->setMinimumHeight(IconSize.height() * 3);
    ambiguousList = section(u"List照片多人"_s, u"对应多个人员或重复的文件（不导入）"_s,
                            count({K::Ambiguous, K::Repeated}), layout, this);
    unmatchedList = section(u"List照片无人"_s, u"没有对应人员的文件（不导入）"_s,
                            count({K::Unmatched}), layout, this);
    notPictureList = section(u"List照片非图片"_s, u"不是可读图片的文件（不导入）"_s,
                             count({K::NotPicture}), layout, this);

    // Person names are built for every entry; Unmatched entries show only the file name.
    for (const PhotoFolder::Entry &entry : entries) {
        QStringList names;
        for (const int k : entry.persons)
            names << personText(persons[k]);
        switch (entry.kind) {
        case K::Matched: {
            const PhotoFolder::DocumentPerson &person = persons[entry.persons.first()];
            auto *item = new QListWidgetItem(
                QPixmap::fromImage(entry.photo.thumbnail),
                u"%1 → %2%3"_s.arg(entry.fileName, personText(person),
                                   person.hasPhoto ? u"，已有照片"_s : QString()),
                matchedList);
            // The tooltip repeats the full text, which a narrow list may cut off.
            item->setToolTip(item->text());
            break;
        }
        case K::Ambiguous:
            new QListWidgetItem(u"%1 → %2"_s.arg(entry.fileName, names.join(u"、"_s)),
                                ambiguousList);
            break;
        case K::Repeated:
            new QListWidgetItem(
                u"%1 → %2：已有另一文件对应此人"_s.arg(entry.fileName, names.join(u"、"_s)),
                ambiguousList);
            break;
        case K::Unmatched:
            new QListWidgetItem(entry.fileName, unmatchedList);
            break;
        case K::NotPicture:
            new QListWidgetItem(u"%1 → %2"_s.arg(entry.fileName, names.join(u"、"_s)),
                                notPictureList);
            break;
        }
    }

    // The & marks R as the shortcut key; it is removed from the accessible name.
    replaceBox = new QCheckBox(u"替换%1位人员已有的照片(&R)"_s.arg(withPhoto), this);
    nameWidget(replaceBox, u"Check替换照片"_s, replaceBox->text().remove(u'&'));
    replaceBox->setVisible(withPhoto > 0);
    layout->addWidget(replaceBox);

    auto *buttons = new QDialogButtonBox(this);
    takeButton = buttons->addButton(u"导入照片(&I)"_s, QDialogButtonBox::AcceptRole);
    nameWidget(takeButton, u"Button导入照片"_s, u"导入照片"_s);
    // With no matched entry, the dialog cannot be accepted, so the accepted handler never runs
    // with nothing to take.
    takeButton->setEnabled(count({K::Matched}) > 0);
    takeButton->setDefault(true);
    QPushButton *cancel = buttons->addButton(u"取消"_s, QDialogButtonBox::RejectRole);
    nameWidget(cancel, u"Button取消导入照片"_s, u"取消"_s);
    // Accept emits QDialog::accepted, the signal PhotoCommands waits on.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 640);
}

bool PhotoMatchDialog::replaceExisting() const
{
    // A hidden box stays unchecked, so this is false when no matched person has a photo.
    return replaceBox->isChecked();
}
