// What a screen reader or an automation tool finds in the real window: every
// visible control has a role and a name, and whatever reacts to a click has
// an action that does the same; the title-bar buttons are push buttons.

#include "WindowSession.h"
#include "gui/widgets/TitleButton.h"
#include "gui/widgets/UiNames.h"
#include "gui/assistant/Assistant.h"
#include "gui/window/MainWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// A control reacts to a click of its own.
bool clickable(const QWidget *widget)
{
    // Buttons, ClickLabel and TitleButton widgets, and anything that shows the pointing-hand
    // cursor, count as clickable. inherits() matches by class name, so subclasses count too.
    return qobject_cast<const QAbstractButton *>(widget) || widget->inherits("ClickLabel") ||
           widget->inherits("TitleButton") || widget->cursor().shape() == Qt::PointingHandCursor;
}

// The listed roles make a widget a control by themselves; any other widget is one only if it is
// clickable or can take the keyboard focus.
bool isControl(const QWidget *widget, QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::Link:
    case QAccessible::PageTab:
        return true;
    default:
        return clickable(widget) || widget->focusPolicy() != Qt::NoFocus;
    }
}

// Unnamed widgets fall back to their class name, so each fault's path stays readable.
QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// The faults of interface and everything below it that is on show.
void walk(QAccessibleInterface *accessible, const QString &path, QStringList &faults)
{
    // Goes depth first. Each fault is reported with the path of names from the window down, so it
    // points at one widget.
    if (!accessible || !accessible->isValid())
        return;
    // Below the widgets (a web page's own nodes) the page speaks for itself.
    auto *widget = qobject_cast<QWidget *>(accessible->object());
    // A hidden widget is skipped together with everything inside it.
    if (!widget || !widget->isVisible())
        return;
    const QString here = path + u'/' + nameOf(widget);
    const QAccessible::Role role = accessible->role();
    if (role == QAccessible::NoRole)
        faults << here + u": no role"_s;
    if (isControl(widget, role)) {
        // A name made only of whitespace counts as no name.
        if (accessible->text(QAccessible::Name).trimmed().isEmpty())
            faults << here + u": no name"_s;
        // A filler that takes the keyboard tells a screen reader nothing of
        // what it is.
        if (role == QAccessible::Client && widget->focusPolicy() != Qt::NoFocus)
            faults << here + u": takes the focus but has no role"_s;
    }
    if (clickable(widget)) {
        // Client and Pane are the roles of plain containers, so a clickable widget with either one
        // does not present itself as a control.
        if (role == QAccessible::Client || role == QAccessible::Pane)
            faults << here + u": clickable but not a control"_s;
        QStringList actions;
        if (QAccessibleActionInterface *action = accessible->actionInterface())
            actions = action->actionNames();
        // Set focus alone cannot stand in for the click, so it is removed before the check.
        actions.removeAll(QAccessibleActionInterface::setFocusAction());
        // A disabled widget may have no action left.
        if (widget->isEnabled() && actions.isEmpty())
            faults << here + u": clickable without an action"_s;
    }
    // Children are visited in the interface's own order.
    for (int i = 0; i < accessible->childCount(); ++i)
        walk(accessible->child(i), here, faults);
}

} // namespace

// Settings go to a temporary folder prepared once in initTestCase. Each test gets a fresh session,
// begun in init and ended in cleanup.
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }

    TitleButton *titleButton(const QString &name)
    {
        return window().findChild<TitleButton *>(name);
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void everyControlHasARoleANameAndAnAction_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("question");
        QTest::newRow("数据编辑") << 0 << false;
        QTest::newRow("数据应用") << 1 << false;
        QTest::newRow("a question in the balloon") << 0 << true;
    }
    void everyControlHasARoleANameAndAnAction()
    {
        QFETCH(int, view);
        QFETCH(bool, question);
        // A document with one record, so the views have content to show.
        MainWindow &w = m_session.started(m_session.makeDocument(u"名单.tvx"_s, u"张三"_s));
        // View 1 is reached by clicking its switch button, as a user would.
        if (view == 1) {
            auto *button = w.findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(w.viewShown(1));
        }
        if (question) {
            // A question puts answer buttons into the assistant's balloon, and these must pass the
            // same checks.
            w.assistant()->ask(Question::新建是否更改, u"是否保存对当前文档的更改？"_s);
            QTRY_VERIFY(w.assistant()->answersShown());
        }
        QStringList faults;
        // The walk starts at the main window's own interface.
        walk(QAccessible::queryAccessibleInterface(&w), QString(), faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void titleButtonsArePushButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("minimise") << u"xpmin"_s << u"最小化"_s;
        QTest::newRow("maximise and restore") << u"xpmr"_s << u"还原"_s;
        QTest::newRow("close") << u"xpclose"_s << u"关闭"_s;
    }
    // Title-bar buttons are drawn by hand, yet they must present themselves as push buttons with a
    // spoken name and a press action.
    void titleButtonsArePushButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        m_session.started();
        TitleButton *button = titleButton(name);
        QVERIFY(button);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), spoken);
        QVERIFY(accessible->actionInterface());
        QVERIFY(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // The face is still the drawn one.
        QVERIFY(!button->shownPicture().isNull());

        // The press is the click. The close command itself is not run here:
        // it would end the session's window.
        if (name == u"xpclose"_s)
            disconnect(button, &TitleButton::Click, nullptr, nullptr);
        QSignalSpy clicks(button, &TitleButton::Click);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.size(), 1);
        // For the maximise and restore button, the press must also change its state to Maximise.
        if (name == u"xpmr"_s)
            QTRY_COMPARE(button->Value(), int(TitleButton::Maximise));

        // A disabled button offers no press action, and pressing it anyway sends no click, so the
        // count stays at 1.
        button->setEnabled(false);
        QVERIFY(!accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.size(), 1);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
