/*
 * Sorts the persons of the report's temporary copy by up to two keys and the stored list of posts,
 * and can write the same order into the working copy. orderFile does the work for both: it reads
 * each person's order values, asks PersonOrder for the new order, and rewrites the file in one
 * commit. sortReport records in m_applied the keys of a sort that succeeded, and saveOrder refuses
 * until there is one. The post-list dialog is made on demand and deleted on close, after which the
 * QPointer reads null.
 */
#include "gui/application/OrderController.h"

#include "gui/application/PostListDialog.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "logic/records/PersonRows.h"
#include "logic/records/WorkingCopy.h"
#include "logic/store/DatabaseFile.h"

#include <QApplication>
#include <QComboBox>

using namespace Qt::StringLiterals;

OrderController::OrderController(const Surroundings &around, QObject *parent)
    : QObject(parent), m_around(around)
{
    Q_ASSERT(around.detachAll && around.bindTemporaryDatabase && around.workingCopyPath &&
             around.markModified);
    ReportPane *pane = around.reports.pane();
    connect(pane->sortButton, &FlatButton::Click, this, &OrderController::sortReport);
    connect(pane->saveOrderButton, &FlatButton::Click, this, &OrderController::saveOrder);
    connect(pane->postListButton, &FlatButton::Click, this, &OrderController::editPosts);
}

std::optional<bool> OrderController::orderFile(const QString &path, const Applied &keys)
{
    // A file that will not open, rows that cannot be read, or a failed reorder or commit all end
    // at the one message below.
    const std::shared_ptr<DatabaseFile> file = DatabaseFile::open(path);
    QList<PersonOrder::Person> persons;
    QString error;
    if (file && PersonRows::readOrderValues(*file, persons, &error)) {
        const QList<int> order = PersonOrder::order(persons, keys.first, keys.second, keys.posts);
        // An order equal to the present one returns false without writing, which saveOrder reports
        // as already in order.
        if (PersonRows::isUnchanged(order))
            return false;
        if (PersonRows::reorder(*file, order, &error) && file->commit())
            return true;
        // When the failing step left no message, the file's own last error is shown.
        if (error.isEmpty())
            error = file->lastError();
    }
    m_around.speaker.say(u"无法排序（%1），人员的顺序没有改变。"_s.arg(error), Animation::惊叹);
    return std::nullopt;
}

bool OrderController::sortReport()
{
    const ReportPane *pane = m_around.reports.pane();
    const Applied keys{PersonOrder::Key(pane->sortKeys[0]->currentIndex()),
                       PersonOrder::Key(pane->sortKeys[1]->currentIndex()),
                       PostListDialog::storedPosts()};
    if (keys.first == PersonOrder::Key::None && keys.second == PersonOrder::Key::None) {
        m_around.speaker.say(u"请先选择排序依据。"_s, Animation::注意);
        return false;
    }
    const bool byRank =
        keys.first == PersonOrder::Key::Rank || keys.second == PersonOrder::Key::Rank;
    // Sorting by rank needs the list of posts; without it the copy is left untouched.
    if (byRank && keys.posts.isEmpty()) {
        m_around.speaker.say(u"职务顺序还是空的：请先点“职务顺序...”，每行填写一个职务。"_s,
                             Animation::注意);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The copy is rewritten unbound, in one transaction, as the filters
    // narrow it.
    m_around.detachAll();
    const std::optional<bool> done = orderFile(WorkingCopy::temporaryPath(), keys);
    // The copy is rebound and the report regenerated even when ordering failed, so the view is
    // never left detached.
    m_around.bindTemporaryDatabase();
    m_around.reports.generateShown();
    QApplication::restoreOverrideCursor();
    if (!done)
        return false;
    m_applied = keys;
    const QStringList captions = PersonOrder::keyCaptions();
    QString by = captions.at(int(keys.first));
    // The second key is named only when it is set and differs from the first: Rank then Rank reads
    // as one caption.
    if (keys.second != PersonOrder::Key::None && keys.second != keys.first)
        by += u"、"_s + captions.at(int(keys.second));
    m_around.speaker.say(u"报表中的人员已按%1排序。"_s.arg(by), Animation::鼓励);
    return true;
}

bool OrderController::saveOrder()
{
    if (!m_applied) {
        m_around.speaker.say(u"请先按需要的依据排序，再保存此顺序到文档。"_s, Animation::注意);
        return false;
    }
    const std::optional<bool> done = orderFile(m_around.workingCopyPath(), *m_applied);
    if (!done)
        return false;
    if (!*done) {
        m_around.speaker.say(u"文档中的人员已经是这个顺序。"_s, Animation::注意);
        return true;
    }
    m_around.markModified();
    m_around.speaker.say(u"文档中的人员已改为此顺序，数据编辑视图按此顺序显示。"_s,
                         Animation::鼓励);
    return true;
}

void OrderController::editPosts()
{
    if (!m_postDialog) {
        m_postDialog = new PostListDialog(m_around.window);
        m_postDialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_postDialog->open();
}

PostListDialog *OrderController::postDialog() const
{
    return m_postDialog;
}
