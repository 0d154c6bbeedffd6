/*
 * Edits the list of posts in a plain text box, one per line, and keeps it in the settings under a
 * single key, joined by newlines. The text passes through PersonOrder::postsFromText both when
 * read back and when the box is accepted. Only OK stores the list; Cancel or closing leaves the
 * settings as they were.
 */
#include "gui/application/PostListDialog.h"

#include "gui/widgets/WidgetNames.h"
#include "logic/base/Settings.h"
#include "logic/records/PersonOrder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString PostsKey = u"职务顺序"_s;

} // namespace

PostListDialog::PostListDialog(QWidget *parent) : QDialog(parent)
{
    nameWidget(this, u"Form职务顺序"_s, u"职务顺序"_s);
    setWindowTitle(u"职务顺序"_s);
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(
        u"每行一个职务，排在前面的职务在前（如：书记、县长、副书记……）。"
        "现任职务与某行相同，或包含某行的文字时，按该行排序；不在列表中的排在最后。(&L)"_s,
        this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    postsBox = new QPlainTextEdit(storedPosts().join(u'\n'), this);
    nameWidget(postsBox, u"RichTextBox职务顺序"_s, u"职务列表"_s);
    // Tab moves on to the buttons instead of inserting a tab character.
    postsBox->setTabChangesFocus(true);
    // The &L in the hint gives Alt+L, which moves focus to the box through the buddy.
    hint->setBuddy(postsBox);
    layout->addWidget(postsBox);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(u"确定"_s, QDialogButtonBox::AcceptRole);
    nameWidget(ok, u"Button职务顺序确定"_s, u"确定"_s);
    QPushButton *cancel = buttons->addButton(u"取消"_s, QDialogButtonBox::RejectRole);
    nameWidget(cancel, u"Button职务顺序取消"_s, u"取消"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        storePosts(PersonOrder::postsFromText(postsBox->toPlainText()));
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(360, 420);
}

QStringList PostListDialog::storedPosts()
{
    return PersonOrder::postsFromText(Settings::read(PostsKey));
}

void PostListDialog::storePosts(const QStringList &posts)
{
    Settings::write(PostsKey, posts.join(u'\n'));
}
