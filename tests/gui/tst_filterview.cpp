// The record filters of the data-application view in the real window: the
// keyword and field-value filters narrow the temporary copy, a run that
// keeps nobody shows everybody again, runs within the results accumulate,
// the working copy stays as it was, and the keyword menu names fields.

#include "ReportPageFile.h"
#include "WindowSession.h"
#include "gui/application/FilterController.h"
#include "gui/application/ReportMaker.h"
#include "gui/application/ReportPane.h"
#include "gui/commands/AppMenus.h"
#include "gui/widgets/PopupMenu.h"
#include "logic/records/RecordSources.h"
#include "logic/records/WorkingCopy.h"
#include "logic/reports/Templates.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// One person to fill in. An empty birth means no date is entered for that person.
struct Person
{
    QString name;
    QString birth;
};

// A birth date whose two-digit year lies age years back.
QString bornYearsAgo(int age)
{
    // The year comes from the current date minus age, followed by -3-1. For age 30 the text is the
    // year thirty back, then -3-1.
    return u"%1-3-1"_s.arg(QDate::currentDate().year() - age);
}

// The name of custom field 1, the same for everybody.
constexpr int CustomName = 61;
// Written only while the first person is filled in, yet the custom field name row expects all
// three persons to match it.
const QString CustomNameText = u"外语水平"_s;

// The names left in the temporary copy, in their order.
QStringList namesLeft()
{
    // Reads the temporary copy straight through SQL rather than through the window. Names are
    // joined in rowid order and split with empty parts skipped, so an empty table gives an empty
    // list.
    TestDocuments::RawFile copy(WorkingCopy::temporaryPath());
    const QString names = copy.value(u"SELECT group_concat(\"姓名\", ',') FROM "
                                     u"(SELECT \"姓名\" FROM \"主表\" ORDER BY rowid)"_s)
                              .toString();
    return names.split(u',', Qt::SkipEmptyParts);
}

} // namespace

class TestFilterView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    WindowSession m_session;

    MainWindow &window() { return *m_session.window; }
    ReportPane *pane() { return window().reports()->pane(); }

    // Builds the people file from the blank document. The first person is written into the current
    // record, and each later one goes through addPerson. Any failed step returns an empty string,
    // and the sources are detached before the path is returned.
    QString makePeople(const QList<Person> &people)
    {
        const QString file = m_session.path(u"名单.tvx"_s);
        if (!TestDocuments::copyBlank(file))
            return QString();
        RecordSources sources;
        if (!sources.bind(file))
            return QString();
        for (qsizetype n = 0; n < people.size(); ++n) {
            // Maps an editor index to this person's text: 0 gives the name, 2 gives the birth, and
            // any other index gives an empty string.
            const auto text = [&person = people[n]](int editor) {
                return editor == 0 ? person.name : editor == 2 ? person.birth : QString();
            };
            if (n == 0) {
                sources.setFieldText(CustomName, CustomNameText);
                sources.setFieldText(0, text(0));
                sources.setFieldText(2, text(2));
                sources.updateAll();
            } else if (!TestDocuments::addPerson(sources, text)) {
                return QString();
            }
        }
        sources.updateAll();
        sources.detachAll();
        return file;
    }

    // The people in the application view, the working copy's hash kept.
    QByteArray startApplying(const QList<Person> &people)
    {
        // An empty result means the file could not be built. The caller checks the returned hash
        // for emptiness.
        const QString file = makePeople(people);
        if (file.isEmpty())
            return {};
        m_session.started(file);
        // Clicking the view-switch button enters the application view.
        QTest::mouseClick(window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s),
                          Qt::LeftButton);
        // The hash is taken after entering the view, so later comparisons show the filters never
        // touch the working copy.
        return TestDocuments::fileHash(WorkingCopy::workingPath());
    }

    void runKeyword(const QString &keyword, bool contains, bool withinResults)
    {
        pane()->keywordBox->setText(keyword);
        // Mode 0 keeps matches and mode 1 keeps the others.
        pane()->keywordModes[contains ? 0 : 1]->setChecked(true);
        pane()->keywordWithinResult->setChecked(withinResults);
        QTest::mouseClick(pane()->keywordFilterButton, Qt::LeftButton);
    }

    void runValue(const QString &name, int comparison, const QString &value, bool withinResults)
    {
        pane()->valueFilterBoxes[0]->setText(name);
        pane()->valueFilterBoxes[1]->setText(value);
        // From the tests, index 0 keeps values above the given one, 1 keeps values below, 2 is
        // checked at the start and 3 is 不等于.
        pane()->valueComparisons[comparison]->setChecked(true);
        pane()->valueWithinResult->setChecked(withinResults);
        QTest::mouseClick(pane()->valueFilterButton, Qt::LeftButton);
    }

    // What the bound sources and the report show agrees with the copy.
    void verifyShown(const QStringList &names)
    {
        QCOMPARE(namesLeft(), names);
        // The report's last position is one less than the number of names left, and the bound
        // sources sit on the first record.
        QCOMPARE(window().reports()->lastPosition(), names.size() - 1);
        QCOMPARE(window().sources()->position(), 0);
        QVERIFY(reportPageText().contains(names.first()));
        QVERIFY(!window().documents()->modified());
    }

private slots:
    void initTestCase() { WindowSession::setUpProgram(m_config); }
    void init() { QVERIFY(m_session.begin()); }
    void cleanup() { m_session.end(); }

    void keywordKeepsOrDropsMatches_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("contains") << u"张"_s << true << QStringList{u"王张三"_s, u"张五"_s};
        QTest::newRow("does not contain") << u"张"_s << false << QStringList{u"李四"_s};
        // The ? in the pattern lets 李? match 李四 but neither 张 name.
        QTest::newRow("pattern") << u"李?"_s << true << QStringList{u"李四"_s};
        // The custom fields' names are among every person's texts.
        QTest::newRow("custom field name")
            << CustomNameText << true << QStringList{u"王张三"_s, u"李四"_s, u"张五"_s};
    }

    void keywordKeepsOrDropsMatches()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        QFETCH(QStringList, left);
        const QByteArray working =
            startApplying({{u"王张三"_s, {}}, {u"李四"_s, {}}, {u"张五"_s, {}}});
        QVERIFY(!working.isEmpty());
        runKeyword(keyword, contains, false);
        verifyShown(left);
        QCOMPARE(m_session.balloon(), FilterController::FoundMessage);
        // A second run from a fresh copy ends with the same persons.
        runKeyword(keyword, contains, false);
        verifyShown(left);
        QCOMPARE(TestDocuments::fileHash(WorkingCopy::workingPath()), working);
    }

    void nothingFoundShowsEverybody()
    {
        const QByteArray working = startApplying({{u"王张三"_s, {}}, {u"李四"_s, {}}});
        // No one matches 赵, so the copy is back to everybody and the nothing-found message is
        // shown.
        runKeyword(u"赵"_s, true, false);
        QCOMPARE(m_session.balloon(), FilterController::NothingFoundMessage);
        verifyShown({u"王张三"_s, u"李四"_s});
        // A field that stands for nothing counts as 0, which is not above 1.
        runValue(u"没有这个字段"_s, 0, u"1"_s, false);
        QCOMPARE(m_session.balloon(), FilterController::NothingFoundMessage);
        verifyShown({u"王张三"_s, u"李四"_s});
        QCOMPARE(TestDocuments::fileHash(WorkingCopy::workingPath()), working);
    }

    void ageThenKeywordWithinResults()
    {
        const QByteArray working = startApplying({{u"老张"_s, bornYearsAgo(70)},
                                                  {u"少张"_s, bornYearsAgo(30)},
                                                  {u"老李"_s, bornYearsAgo(60)}});
        // Ages 70, 30 and 60 above 50 keep 老张 and 老李. Within those, 张 keeps 老张. 张 alone keeps 老张
        // and 少张, and below 50 within those keeps 少张.
        runValue(u"年龄"_s, 0, u"50"_s, false);
        verifyShown({u"老张"_s, u"老李"_s});
        runKeyword(u"张"_s, true, true);
        verifyShown({u"老张"_s});
        // Without the box the keyword starts again from everybody.
        runKeyword(u"张"_s, true, false);
        verifyShown({u"老张"_s, u"少张"_s});
        runValue(u"年龄"_s, 1, u"50"_s, true);
        verifyShown({u"少张"_s});
        QCOMPARE(TestDocuments::fileHash(WorkingCopy::workingPath()), working);
        // Leaving and entering the view again shows everybody.
        QTest::mouseClick(window().findChild<FlatButton *>(u"SmartNetButton视图切换(1)"_s),
                          Qt::LeftButton);
        QCOMPARE(namesLeft(), (QStringList{u"老张"_s, u"少张"_s, u"老李"_s}));
    }

    void startStateAndKeywordMenu()
    {
        startApplying({{u"王张三"_s, {}}});
        // The starting state: contains mode, comparison 2, and both within-results boxes cleared.
        QVERIFY(pane()->keywordModes[0]->isChecked());
        QVERIFY(pane()->valueComparisons[2]->isChecked());
        QVERIFY(!pane()->keywordWithinResult->isChecked());
        QVERIFY(!pane()->valueWithinResult->isChecked());
        QCOMPARE(pane()->valueComparisons[3]->accessibleDescription(), u"Option字段值过滤(3)"_s);
        QCOMPARE(pane()->valueComparisons[3]->accessibleName(), u"不等于"_s);

        PopupMenu *menu = window().menus()->fieldMenu;
        QTest::mouseClick(pane()->fieldMenuButton, Qt::LeftButton);
        // The keyword submenu must open after the menu button is clicked. It is closed again
        // before the entries are triggered directly.
        QMenu *shown = menu->menu(menu->indexOfKey(u"key关键字"_s));
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        shown->close();

        const auto choose = [menu](const char16_t *key) {
            menu->action(menu->indexOfKey(QString::fromUtf16(key)))->trigger();
        };
        QLineEdit *field = pane()->valueFilterBoxes[0];
        choose(u"key1170102");
        QCOMPARE(field->text(), u"社会关系1的姓名"_s);
        choose(u"key1170604");
        QCOMPARE(field->text(), u"社会关系6的年龄"_s);
        choose(u"key206");
        QCOMPARE(field->text(), u"级别工资级别"_s);
        // key11703 leaves the same text as key206, so both keys must fill in 级别工资级别.
        choose(u"key11703");
        QCOMPARE(field->text(), u"级别工资级别"_s);
        choose(u"key105");
        QCOMPARE(field->text(), u"年龄"_s);
    }
};

QTEST_MAIN(TestFilterView)
#include "tst_filterview.moc"
