/*
 * These tests check FlatButton on its own in a small window: one Click for each way of activating
 * it, nothing from a disabled button, mouse signals carrying the buttons and position, face
 * colours following focus, setFaceColours repainting, and the names exposed to accessibility. Each
 * activation test ends by pressing the marker button's access key and waiting for that click; this
 * works as a barrier, so everything the activation set off has been handled before the counts are
 * read. Face colours are read from a grabbed image of the button.
 */
#include "TestPointer.h"
#include "gui/widgets/FlatButton.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with the button under test, a button whose access key marks the
// end of a key sequence, and an editor to take the focus away.
struct ButtonWindow
{
    // Both buttons carry an & access key in their captions (Y and N), which the tests press with
    // Alt on the window.
    ButtonWindow()
        : button(QStringLiteral("SmartNetButtonMSG(0)"), QStringLiteral("是(&Y)  "), &window),
          marker(QStringLiteral("SmartNetButtonMSG(1)"), QStringLiteral("否(&N)  "), &window),
          editor(&window)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&button);
        layout->addWidget(&marker);
        layout->addWidget(&editor);
        window.resize(300, 200);
        // The pointer is parked before the window is shown, and the editor takes the focus, so the
        // button starts unfocused and unhovered.
        TestPointer::park();
        window.show();
        window.activateWindow();
        editor.setFocus();
    }
    // Declared before the children, so it is destroyed after them; each child is gone before the
    // window would otherwise delete it as its child.
    QWidget window;
    FlatButton button;
    FlatButton marker;
    QLineEdit editor;
};

// Samples x = 3 at half the height; for a button 30 pixels tall that is the pixel at (3, 15).
QColor shownFace(FlatButton &button)
{
    // A spot clear of the caption and the focus frame.
    return button.grab().toImage().pixelColor(3, button.height() / 2);
}

} // namespace

class TestFlatButton : public QObject
{
    Q_OBJECT

private slots:
    void oneClickPerActivation_data();
    void oneClickPerActivation();
    void disabledButtonRaisesNothing_data();
    void disabledButtonRaisesNothing();
    void mouseEventsCarryPositionAndButtons();
    void faceColoursFollowFocus_data();
    void faceColoursFollowFocus();
    void setFaceColoursPaintsTheFace();
    void namesForAutomation_data();
    void namesForAutomation();

private:
    void activate(ButtonWindow &w, const QString &how);
    // Shared rows for oneClickPerActivation and disabledButtonRaisesNothing, so both cover the
    // same five routes.
    void activation_data();
};

void TestFlatButton::activation_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("space") << "space";
    QTest::newRow("return") << "return";
    QTest::newRow("keypad enter") << "enter";
    QTest::newRow("access key") << "access key";
}

void TestFlatButton::activate(ButtonWindow &w, const QString &how)
{
    if (how == QLatin1String("mouse")) {
        QTest::mouseClick(&w.button, Qt::LeftButton);
    } else if (how == QLatin1String("access key")) {
        // Alt+Y is sent to the window, not the button, because the access key has to reach the
        // button through the window.
        QTest::keyClick(&w.window, Qt::Key_Y, Qt::AltModifier);
    } else {
        // The three keyboard routes give the button focus first. Keypad enter is Key_Enter with
        // the keypad modifier.
        w.button.setFocus();
        if (how == QLatin1String("space"))
            QTest::keyClick(&w.button, Qt::Key_Space);
        else if (how == QLatin1String("return"))
            QTest::keyClick(&w.button, Qt::Key_Return);
        else
            QTest::keyClick(&w.button, Qt::Key_Enter, Qt::KeypadModifier);
    }
}

void TestFlatButton::oneClickPerActivation_data()
{
    activation_data();
}

void TestFlatButton::oneClickPerActivation()
{
    QFETCH(QString, how);
    ButtonWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy clicks(&w.button, &FlatButton::Click);
    QSignalSpy markerClicks(&w.marker, &FlatButton::Click);

    activate(w, how);
    // The marker's access key is handled after everything the activation set
    // off, so a second click would be counted by then.
    QTest::keyClick(&w.window, Qt::Key_N, Qt::AltModifier);
    // Only after the marker's click has arrived is the button's count fixed; exactly one is
    // allowed.
    QTRY_COMPARE(markerClicks.count(), 1);
    QCOMPARE(clicks.count(), 1);
}

void TestFlatButton::disabledButtonRaisesNothing_data()
{
    activation_data();
}

void TestFlatButton::disabledButtonRaisesNothing()
{
    QFETCH(QString, how);
    ButtonWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // The button is disabled before the spies are attached. The marker still answers, so the
    // barrier holds for this test too.
    w.button.setEnabled(false);
    QSignalSpy clicks(&w.button, &FlatButton::Click);
    QSignalSpy downs(&w.button, &FlatButton::MouseDown);
    QSignalSpy ups(&w.button, &FlatButton::MouseUp);
    QSignalSpy markerClicks(&w.marker, &FlatButton::Click);

    activate(w, how);
    QTest::keyClick(&w.window, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(markerClicks.count(), 1);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(downs.count(), 0);
    QCOMPARE(ups.count(), 0);
}

void TestFlatButton::mouseEventsCarryPositionAndButtons()
{
    ButtonWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy downs(&w.button, &FlatButton::MouseDown);
    QSignalSpy moves(&w.button, &FlatButton::MouseMove);
    QSignalSpy ups(&w.button, &FlatButton::MouseUp);
    QSignalSpy clicks(&w.button, &FlatButton::Click);

    QTest::mouseMove(&w.button, QPoint(6, 7));
    QTRY_VERIFY(!moves.isEmpty());
    // Argument 0 of each mouse signal is the held buttons and argument 1 is the position. A move
    // with nothing pressed reports NoButton.
    QCOMPARE(moves.last().at(0).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::NoButton));
    QCOMPARE(moves.last().at(1).toPoint(), QPoint(6, 7));

    QTest::mousePress(&w.button, Qt::RightButton, {}, QPoint(5, 8));
    QCOMPARE(downs.count(), 1);
    QCOMPARE(downs.first().at(0).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::RightButton));
    QCOMPARE(downs.first().at(1).toPoint(), QPoint(5, 8));

    QTest::mouseRelease(&w.button, Qt::RightButton, {}, QPoint(9, 4));
    QCOMPARE(ups.count(), 1);
    QCOMPARE(ups.first().at(0).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::RightButton));
    QCOMPARE(ups.first().at(1).toPoint(), QPoint(9, 4));
    // Only the left button clicks.
    QCOMPARE(clicks.count(), 0);

    QTest::mouseClick(&w.button, Qt::LeftButton, {}, QPoint(4, 4));
    // The left click adds a second down and up and the first Click; the earlier right press and
    // release gave none.
    QCOMPARE(downs.count(), 2);
    QCOMPARE(ups.count(), 2);
    QCOMPARE(clicks.count(), 1);
}

void TestFlatButton::faceColoursFollowFocus_data()
{
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<QColor>("focused");
    QTest::addColumn<QColor>("unfocused");
    // The default row passes no colours, while the balloon row passes its focused colour with the
    // same unfocused colour by hand. In every row focused and unfocused differ, so each switch is
    // visible in the pixels.
    QTest::newRow("default faces") << true << QColor(255, 255, 255) << QColor(239, 237, 222);
    QTest::newRow("balloon faces") << false << QColor(255, 255, 192) << QColor(239, 237, 222);
    QTest::newRow("other faces") << false << QColor(200, 220, 255) << QColor(90, 90, 90);
}

void TestFlatButton::faceColoursFollowFocus()
{
    QFETCH(bool, defaults);
    QFETCH(QColor, focused);
    QFETCH(QColor, unfocused);
    ButtonWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTRY_VERIFY(w.editor.hasFocus());
    // Keep the pointer off the button so no hover shading covers the face.
    QTest::mouseMove(&w.editor);

    if (defaults)
        w.button.setFocusFaceColours();
    else
        w.button.setFocusFaceColours(focused, unfocused);
    // Still unfocused right after the call, so the face must already show the unfocused colour
    // without any focus change.
    QCOMPARE(w.button.faceColour(), unfocused);
    QCOMPARE(shownFace(w.button), unfocused);

    // The access key brings the focus as well as the click; once the click
    // has come the button is drawn released again.
    QSignalSpy clicks(&w.button, &FlatButton::Click);
    QTest::keyClick(&w.window, Qt::Key_Y, Qt::AltModifier);
    QTRY_COMPARE(clicks.count(), 1);
    QVERIFY(w.button.hasFocus());
    QCOMPARE(w.button.faceColour(), focused);
    QCOMPARE(shownFace(w.button), focused);

    // Tab moves the focus on to the editor, and the face goes back to unfocused.
    QTest::keyClick(&w.button, Qt::Key_Tab);
    QTRY_VERIFY(!w.button.hasFocus());
    QCOMPARE(w.button.faceColour(), unfocused);
    QCOMPARE(shownFace(w.button), unfocused);

    // A mouse click also brings the focus, in line with the StrongFocus policy checked in
    // namesForAutomation.
    QTest::mouseClick(&w.button, Qt::LeftButton);
    QTRY_VERIFY(w.button.hasFocus());
    QCOMPARE(w.button.faceColour(), focused);
}

void TestFlatButton::setFaceColoursPaintsTheFace()
{
    // This button is never shown; grab still paints it, so the resting face can be read without a
    // window.
    FlatButton button(QStringLiteral("SmartNetButton页(0)"), QStringLiteral("数据编辑  "));
    QCOMPARE(button.faceColour(), FlatButton::restingFace());
    QCOMPARE(shownFace(button), FlatButton::restingFace());

    const QColor selected(255, 255, 255);
    button.setFaceColours(selected);
    // setFaceColours sets both the Button and the Window palette roles to the one colour.
    QCOMPARE(button.palette().color(QPalette::Button), selected);
    QCOMPARE(button.palette().color(QPalette::Window), selected);
    QCOMPARE(shownFace(button), selected);
}

void TestFlatButton::namesForAutomation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("answer") << "SmartNetButtonMSG(0)"
                            << "是(&Y)  "
                            << "是(Y)  ";
    QTest::newRow("about") << "SmartNetButton"
                           << "确定(&E)   "
                           << "确定(E)   ";
    QTest::newRow("pane") << "SmartNetButton按钮(5)"
                          << "分页/继续分页       "
                          << "分页/继续分页       ";
    // The spoken name drops a single &, turns && into &, and keeps trailing blanks. The
    // description always carries the object name.
    QTest::newRow("ampersand") << "SmartNetButton按钮(9)"
                               << "A && B"
                               << "A & B";
    QTest::newRow("picture only") << "SmartNetButtonTOOL(6)"
                                  << ""
                                  << "";
}

void TestFlatButton::namesForAutomation()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    FlatButton button(name, caption);

    QCOMPARE(button.objectName(), name);
    QCOMPARE(button.caption(), caption);
    QCOMPARE(button.text(), caption);
    QCOMPARE(button.accessibleName(), spoken);
    QCOMPARE(button.accessibleDescription(), name);
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);

    // The same name and description must also come through Qt's accessibility interface, not just
    // the widget properties.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), spoken);
    QCOMPARE(face->text(QAccessible::Description), name);
}

QTEST_MAIN(TestFlatButton)
#include "tst_flatbutton.moc"
