// Page setup in the real window: the page boxes and "横向" of the report
// control bar size the report view control, the presets from the pane button
// and the main menu fill them, refused sizes are said in the balloon, and the
// page-shift boxes keep their settings.

#include "WindowSession.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/commands/AppMenus.h"
#include "gui/pagesetup/PageSetupController.h"
#include "gui/widgets/PopupMenu.h"
#include "logic/pagesetup/PageSetup.h"
#include "reportview/Lumeth.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace {

// Twips to pixels as the control takes them: the nearest whole pixel.
QSize pixels(double width, double height)
{
    return {int(std::lround(width / 15)), int(std::lround(height / 15))};
}

// Replaces a box's text as typed: everything selected, then the keys;
// characters beyond the keyboard's come in as an input method would put them.
void retype(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(box, QString(c));
        else
            box->insert(QString(c));
    }
}

// Replaces a box's text in one change, as pasting over it does.
void paste(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    box->insert(text);
}

// A click on the box's tick mark.
void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

} // namespace

class TestPageSetupView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }
    QLineEdit *widthBox() { return pane()->pageWidthBox; }
    QLineEdit *heightBox() { return pane()->pageHeightBox; }

    // A document of one person, shown in the data-application view.
    void showApplicationView()
    {
        // A second start in one test opens the document the first made.
        const QString file = m_session.path(u"页面.tvx"_s);
        m_session.started(
            QFileInfo::exists(file) ? file : m_session.makeDocument(u"页面.tvx"_s, u"王一"_s));
        auto *button = window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        QVERIFY(pane()->hasLumeth());
        QVERIFY(pane()->controlBar->isVisible());
    }

    void choose(PopupMenu *menu, const QString &key)
    {
        QAction *action = menu->action(menu->indexOfKey(key));
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void startsAtTheStartPage()
    {
        showApplicationView();
        QCOMPARE(widthBox()->text(), u"18.2"_s);
        QCOMPARE(heightBox()->text(), u"25.7"_s);
        QVERIFY(!pane()->landscapeCheck->isChecked());
        QCOMPARE(pane()->lumeth()->size(), pixels(15.2 * 567, 21.7 * 567));
        QCOMPARE(Lumeth::OrientationText(), u"1"_s);
    }

    // The pane takes the page's width plus its margin, but above a page
    // narrower than the control bar it keeps the bar's width, so no button or
    // box of the bar lies over another.
    void paneKeepsTheControlBarWhole()
    {
        showApplicationView();
        QWidget *view = window().view(1);
        const int barNeeds = pane()->minimumSizeHint().width();
        const int pageNeeds = pixels(PageSetup::paneWidth(10 * 567), 0).width();
        QVERIFY(pageNeeds < barNeeds);
        retype(widthBox(), u"13"_s);
        QCOMPARE(pane()->lumeth()->width(), pixels(10 * 567, 0).width());
        QCOMPARE(view->width(), barNeeds);
        for (QWidget *child : pane()->controlBar->findChildren<QWidget *>()) {
            if (child->isVisibleTo(pane()))
                QVERIFY2(child->width() >= child->minimumSizeHint().width() ||
                             child->minimumSizeHint().width() <= 0,
                         qPrintable(child->objectName()));
        }
        // A wide page widens the pane beyond the bar.
        choose(window().menus()->pagePresetMenu, u"key预设页面设置2"_s);
        QTRY_COMPARE(widthBox()->text(), u"42"_s);
        QCOMPARE(view->width(), pixels(PageSetup::paneWidth(39 * 567), 0).width());
    }

    void presets_data()
    {
        QTest::addColumn<bool>("fromMainMenu");
        QTest::newRow("pane button's pop-up") << false;
        QTest::newRow("main menu") << true;
    }

    void presets()
    {
        QFETCH(bool, fromMainMenu);
        showApplicationView();
        PopupMenu *menu =
            fromMainMenu ? window().menus()->mainMenu : window().menus()->pagePresetMenu;

        // A4 landscape: the height keeps 2.6 cm for its margins.
        choose(menu, u"key预设页面设置4"_s);
        QTRY_COMPARE(widthBox()->text(), u"29.7"_s);
        QCOMPARE(heightBox()->text(), u"21"_s);
        QVERIFY(pane()->landscapeCheck->isChecked());
        QCOMPARE(Lumeth::OrientationText(), u"2"_s);
        QCOMPARE(pane()->lumeth()->size(), pixels(15138.9, 10432.8));
        QCOMPARE(Lumeth::ViewWidth(), 1009 * 15.0);
        QCOMPARE(Lumeth::ViewHeight(), 696 * 15.0);

        // A4 upright again.
        choose(menu, u"key预设页面设置3"_s);
        QTRY_COMPARE(widthBox()->text(), u"21"_s);
        QCOMPARE(heightBox()->text(), u"29.7"_s);
        QVERIFY(!pane()->landscapeCheck->isChecked());
        QCOMPARE(Lumeth::OrientationText(), u"1"_s);
        QCOMPARE(pane()->lumeth()->size(), pixels(10206, 14571.9));
        QVERIFY(window().assistant()->balloonText() != PageSetup::WidthTooLarge);
    }

    // The page's size and orientation are kept for the next start, which
    // shows the report on the same page.
    void pageIsKeptAcrossStarts_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("control");
        QTest::newRow("A4 upright")
            << u"key预设页面设置3"_s << u"21"_s << u"29.7"_s << false << pixels(10206, 14571.9);
        QTest::newRow("A4 landscape")
            << u"key预设页面设置4"_s << u"29.7"_s << u"21"_s << true << pixels(15138.9, 10432.8);
    }

    void pageIsKeptAcrossStarts()
    {
        QFETCH(QString, preset);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, landscape);
        QFETCH(QSize, control);
        showApplicationView();
        choose(window().menus()->pagePresetMenu, preset);
        QTRY_COMPARE(widthBox()->text(), width);

        // Closed and started again on the same settings.
        window().lifecycle()->allowExit();
        m_session.window.reset();
        showApplicationView();
        QCOMPARE(widthBox()->text(), width);
        QCOMPARE(heightBox()->text(), height);
        QCOMPARE(pane()->landscapeCheck->isChecked(), landscape);
        QCOMPARE(pane()->lumeth()->size(), control);
    }

    void landscapeSwapsTheSides()
    {
        showApplicationView();
        retype(widthBox(), u"21"_s);
        retype(heightBox(), u"29.7"_s);
        QCOMPARE(pane()->lumeth()->size(), pixels(18 * 567, 25.7 * 567));

        tick(pane()->landscapeCheck);
        QVERIFY(pane()->landscapeCheck->isChecked());
        QCOMPARE(widthBox()->text(), u"29.7"_s);
        QCOMPARE(heightBox()->text(), u"21"_s);
        QCOMPARE(Lumeth::OrientationText(), u"2"_s);
        QCOMPARE(pane()->lumeth()->size(), pixels(15138.9, 10432.8));

        tick(pane()->landscapeCheck);
        QCOMPARE(widthBox()->text(), u"21"_s);
        QCOMPARE(heightBox()->text(), u"29.7"_s);
        QCOMPARE(Lumeth::OrientationText(), u"1"_s);
        QCOMPARE(pane()->lumeth()->size(), pixels(10206, 14571.9));
    }

    void orientationFollowsTheViews()
    {
        showApplicationView();
        tick(pane()->landscapeCheck);
        QCOMPARE(Lumeth::OrientationText(), u"2"_s);
        // The other group of the control bar keeps landscape.
        QTest::mouseClick(pane()->barTabs[1], Qt::LeftButton);
        QTRY_VERIFY(pane()->tabPanes[1]->isVisible());
        QCOMPARE(Lumeth::OrientationText(), u"2"_s);
        // Without the control bar the page prints upright.
        QTest::mouseClick(window().findChild<FlatButton *>(u"SmartNetButton视图切换(0)"_s),
                          Qt::LeftButton);
        QVERIFY(window().viewShown(0));
        QCOMPARE(Lumeth::OrientationText(), u"1"_s);
        QTest::mouseClick(window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s),
                          Qt::LeftButton);
        QVERIFY(window().viewShown(1));
        QCOMPARE(Lumeth::OrientationText(), u"2"_s);
    }

    void refusedSizesLeaveTheControl_data()
    {
        QTest::addColumn<bool>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        QTest::newRow("width cleared") << true << "" << PageSetup::WidthTooLarge;
        QTest::newRow("width not a number") << true << "21厘米" << PageSetup::WidthTooLarge;
        QTest::newRow("width beyond the limit") << true << "limit" << PageSetup::WidthTooLarge;
        QTest::newRow("width too small") << true << "3" << PageSetup::WidthTooSmall;
        QTest::newRow("height cleared") << false << "" << PageSetup::HeightTooLarge;
        QTest::newRow("height beyond the limit") << false << "limit" << PageSetup::HeightTooLarge;
        QTest::newRow("height too small") << false << "-1" << PageSetup::HeightTooSmall;
    }

    void refusedSizesLeaveTheControl()
    {
        QFETCH(bool, width);
        QFETCH(QString, text);
        QFETCH(QString, message);
        showApplicationView();
        const QSize before = pane()->lumeth()->size();
        const double workArea = window().screen()->availableGeometry().width() * 15.0;
        const double limitCm = (width ? 3 : 4) + 4 * workArea / 567;
        if (text == u"limit") {
            // Just within the limit is taken, just beyond it refused.
            paste(width ? widthBox() : heightBox(), QString::number(limitCm - 0.01, 'f', 2));
            QVERIFY(pane()->lumeth()->size() != before);
            paste(width ? widthBox() : heightBox(), width ? u"18.2"_s : u"25.7"_s);
            QCOMPARE(pane()->lumeth()->size(), before);
            text = QString::number(limitCm + 0.01, 'f', 2);
        }
        paste(width ? widthBox() : heightBox(), text);
        QCOMPARE(m_session.balloon(), message);
        QCOMPARE((width ? widthBox() : heightBox())->text(), text);
        QCOMPARE(pane()->lumeth()->size(), before);
    }

    void pageShiftIsSavedAtOnce()
    {
        for (const auto &[key, value] : Lifecycle::firstRunSettings())
            Settings::write(key, value);
        Settings::write(u"PL"_s, u"0.5"_s);
        Settings::write(u"PT"_s, u"1厘米"_s);
        m_session.started();
        PageSetupController *pageSetup = window().outputs()->pageSetup();
        QCOMPARE(pageSetup->shiftRight()->objectName(), u"RichTextBox左窗格B(6)"_s);
        QCOMPARE(pageSetup->shiftDown()->objectName(), u"RichTextBox左窗格B(5)"_s);
        QCOMPARE(pageSetup->shiftRight()->text(), u"0.5"_s);
        QCOMPARE(pageSetup->shiftDown()->text(), u"1厘米"_s);

        retype(pageSetup->shiftRight(), u"1.5"_s);
        QCOMPARE(Settings::read(u"PL"_s), u"1.5"_s);
        pageSetup->shiftDown()->setFocus();
        pageSetup->shiftDown()->end(false);
        pageSetup->shiftDown()->insert(u"半"_s);
        QCOMPARE(Settings::read(u"PT"_s), u"1厘米半"_s);
        retype(pageSetup->shiftDown(), QString());
        QCOMPARE(Settings::read(u"PT"_s), QString());
        QCOMPARE(Settings::read(u"PL"_s), u"1.5"_s);
    }
};

QTEST_MAIN(TestPageSetupView)
#include "tst_pagesetupview.moc"
