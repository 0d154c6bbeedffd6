// The data check's rules: each one passes a sound value and finds a faulty one.

#include "logic/check/CheckRules.h"
#include "logic/check/DocumentCheck.h"
#include "logic/check/FindingsPage.h"

#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

using Edits = QMap<int, QString>;

// context() hands this fixed date to the check as today, so the "after today" row has a steady
// boundary: 2026-12-13 passes and 2026-12-14 fails.
const QDate Today(2026, 12, 13);
// Editor indices of items come from FieldMap, so the rows below never hard-code them.
const int IdEditor = FieldMap::editorOfItem(ExchangeItems::IdNumber);
const int OtherFamilyEditor = FieldMap::editorOfItem(ExchangeItems::OtherFamily);
const int FormFillerEditor = FieldMap::editorOfItem(ExchangeItems::FormFiller);
const int AgesCountedAtEditor = FieldMap::editorOfItem(ExchangeItems::AgesCountedAt);
// Its digits 7 to 14 read 19800520, the sound person's birth date, and it goes with sex 男. It
// passes id.checkdigit, id.birth and id.sex.
const QString SoundId = u"32010219800520001X"_s;
// Lines are joined by CRLF. Each period starts where the last one ended, and only the last is
// open, so the sequence and open-line rules find nothing.
const QString SoundResume = u"1998.09--2002.07　南京大学学习\r\n2002.07--2010.01　某局科员\r\n"
                            u"2010.01--　某局科长"_s;
const QString CutName = u"姓名（超出255字的部分）"_s;

// A person every rule passes.
CheckRules::Subject soundPerson()
{
    CheckRules::Subject s;
    // Keys are editor indices of text fields: 0 is the name, 1 the sex, 2 the birth date, 20 the
    // résumé, and 24 to 26 a father born 1950, thirty years before the person.
    const Edits texts{{0, u"张三"_s},        {1, u"男"_s},       {2, u"1980-05-20"_s},
                      {3, u"汉族"_s},        {4, u"江苏南京"_s}, {5, u"2000.07"_s},
                      {7, u"江苏南京"_s},    {8, u"2002.07"_s},  {17, u"科长"_s},
                      {20, SoundResume},     {25, u"父亲"_s},    {24, u"张一"_s},
                      {26, u"1950-03-01"_s}, {67, u"中共党员"_s}};
    for (auto it = texts.begin(); it != texts.end(); ++it)
        s.texts[it.key()] = it.value();
    // Items are stored apart from texts, keyed by ExchangeItems ids. apply() sends each edit to
    // one map or the other.
    s.items[ExchangeItems::IdNumber] = SoundId;
    s.items[ExchangeItems::FormFiller] = u"李四"_s;
    s.items[ExchangeItems::AgesCountedAt] = u"2026.12.01"_s;
    // 300×400 passes both photo limits. The photo rows change one side at a time.
    s.photo = CheckRules::Subject::Photo::Present;
    s.photoPixels = {300, 400};
    return s;
}

void apply(CheckRules::Subject &s, const Edits &edits)
{
    for (auto it = edits.begin(); it != edits.end(); ++it) {
        // An editor index that FieldMap maps to an item (item >= 0) edits that item, and any other
        // index edits the text field of that number. So rows may use editor indices for either
        // kind.
        const int item = FieldMap::itemOf(it.key());
        (item >= 0 ? s.items[item] : s.texts[it.key()]) = it.value();
    }
}

CheckRules::Context context()
{
    CheckRules::Context c;
    c.today = Today;
    // Three custom names, of which only the first is set.
    c.customNames = {CutName, QString(), QString()};
    return c;
}

QList<CheckRules::Finding> findingsOf(const QList<CheckRules::Subject> &persons)
{
    // This runs the whole check on the list, so the rules that compare persons, such as id.shared
    // and duplicate, run too.
    return DocumentCheck::run(persons, context()).findings;
}

QList<CheckRules::Finding> withKey(const QList<CheckRules::Finding> &all, const QString &key)
{
    // Keeping only the row's key means findings of other rules on the edited person do not count.
    QList<CheckRules::Finding> found;
    for (const CheckRules::Finding &f : all)
        if (f.key == key)
            found << f;
    return found;
}

QString describe(const QList<CheckRules::Finding> &findings)
{
    QStringList lines;
    for (const CheckRules::Finding &f : findings)
        lines << u"%1 %2: %3"_s.arg(f.key).arg(f.editor).arg(f.problem);
    return lines.join(u"; "_s);
}

} // namespace

class TestCheckRules : public QObject
{
    Q_OBJECT

private slots:
    // Every other test starts from soundPerson and counts on it raising no finding at all.
    void soundPersonHasNoFindings()
    {
        const auto findings = findingsOf({soundPerson()});
        QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
    }

    // Each row names a rule key, the editor its finding must point at, edits that must keep the
    // rule silent, and edits that must make it fire exactly once.
    void rule_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("editor");
        QTest::addColumn<Edits>("passing");
        QTest::addColumn<Edits>("failing");

        // 200 lines, enough to run past side one. Only resume.fits is checked for this row.
        const QString longResume = QStringList(200, u"1998.09--2002.07　学习"_s).join(u"\r\n"_s);
        QTest::newRow("name required")
            << u"required"_s << 0 << Edits{{0, u"王五"_s}} << Edits{{0, u"  "_s}};
        QTest::newRow("nation required")
            << u"required"_s << 3 << Edits{{3, u"回族"_s}} << Edits{{3, QString()}};
        // An empty passing edit means the sound person itself is the passing case.
        QTest::newRow("résumé required")
            << u"required"_s << 20 << Edits{} << Edits{{20, QString()}};
        // ...0019 differs from SoundId only in its last character, so only the check digit is
        // wrong.
        QTest::newRow("id check digit")
            << u"id.checkdigit"_s << IdEditor << Edits{{IdEditor, SoundId}}
            << Edits{{IdEditor, u"320102198005200019"_s}};
        // An empty ID passes this rule, while a ten-digit one fails under the same key.
        QTest::newRow("id length") << u"id.checkdigit"_s << IdEditor << Edits{{IdEditor, QString()}}
                                   << Edits{{IdEditor, u"3201021980"_s}};
        // A birth date written 1980.05 still agrees with the ID. An ID reading 1981 disagrees with
        // the birth date 1980-05-20.
        QTest::newRow("id birth") << u"id.birth"_s << IdEditor << Edits{{2, u"1980.05"_s}}
                                  << Edits{{IdEditor, u"320102198105200017"_s}};
        // The same number with its seventeenth digit 2, and a new check digit, no longer agrees
        // with sex 男.
        QTest::newRow("id sex") << u"id.sex"_s << IdEditor << Edits{{1, u"男"_s}}
                                << Edits{{IdEditor, u"320102198005200028"_s}};
        QTest::newRow("date unreadable")
            << u"date.reads"_s << 8 << Edits{{8, u"2002-7-1"_s}} << Edits{{8, u"2002.13"_s}};
        // 1900 is the lower bound: 1901-01-01 passes and 1899-12-31 fails.
        QTest::newRow("date before 1900") << u"date.reads"_s << 26 << Edits{{26, u"1901-01-01"_s}}
                                          << Edits{{26, u"1899-12-31"_s}};
        QTest::newRow("date after today") << u"date.reads"_s << 57 << Edits{{57, u"2026-12-13"_s}}
                                          << Edits{{57, u"2026-12-14"_s}};
        // 20261201 reads even without separators. Text that is not a date does not.
        QTest::newRow("ages counted at")
            << u"date.reads"_s << AgesCountedAtEditor << Edits{{AgesCountedAtEditor, u"20261201"_s}}
            << Edits{{AgesCountedAtEditor, u"下月"_s}};
        // Family members are CRLF-separated lines of tab-separated columns. The second line's
        // 1988-02-30 is no real date, and the finding points at the other-family editor.
        QTest::newRow("family member's date")
            << u"date.family"_s << OtherFamilyEditor
            << Edits{{OtherFamilyEditor, u"妹妹\t张五\t1985-01-01\t群众\t无"_s}}
            << Edits{{OtherFamilyEditor,
                      u"妹妹\t张五\t1985-01-01\t群众\t无\r\n弟弟\t张六\t1988-02-30"_s}};
        // Born 1980-05, the person turns 18 in 1998.05, so joining in that month passes and
        // 1998.04 fails.
        QTest::newRow("party at 18")
            << u"date.party18"_s << 5 << Edits{{5, u"1998.05"_s}} << Edits{{5, u"1998.04"_s}};
        // The sixteenth birthday, 1996-05-20, passes, and the day before fails.
        QTest::newRow("work at 16")
            << u"date.work16"_s << 8 << Edits{{8, u"1996-05-20"_s}} << Edits{{8, u"1996-05-19"_s}};
        // A father born 1965-05-20 is 15 years older to the day. 1966-01-01 is less.
        QTest::newRow("parent 15 years older")
            << u"date.relatives"_s << 26 << Edits{{26, u"1965-05-20"_s}}
            << Edits{{26, u"1966-01-01"_s}};
        // Field 30 is the relation and 31 the date. A daughter born 2006 is more than 15 years
        // younger than a person born 1980-05-20, and one born 1994 is not.
        QTest::newRow("child 15 years younger")
            << u"date.relatives"_s << 31 << Edits{{30, u"女儿"_s}, {31, u"2006-01-01"_s}}
            << Edits{{30, u"女儿"_s}, {31, u"1994-01-01"_s}};
        // The same 1979 date passes for 哥哥 and fails for 儿子, since only parents and children are
        // judged.
        QTest::newRow("other relatives are not judged")
            << u"date.relatives"_s << 31 << Edits{{30, u"哥哥"_s}, {31, u"1979-01-01"_s}}
            << Edits{{30, u"儿子"_s}, {31, u"1979-01-01"_s}};
        // A son in the other-family item is judged too. 1990 is only ten years after 1980.
        QTest::newRow("child after the sixth")
            << u"date.relatives"_s << OtherFamilyEditor
            << Edits{{OtherFamilyEditor, u"儿子\t张小\t2008-01-01"_s}}
            << Edits{{OtherFamilyEditor, u"儿子\t张小\t1990-01-01"_s}};
        // An indented, bracketed line without a period passes. A plain unindented one fails.
        QTest::newRow("résumé line without a period")
            << u"resume.lines"_s << 20 << Edits{{20, SoundResume + u"\r\n    （其间：在职学习）"_s}}
            << Edits{{20, SoundResume + u"\r\n其间在职学习"_s}};
        QTest::newRow("résumé month out of range")
            << u"resume.lines"_s << 20 << Edits{{20, u"1998.09--2002.12　学习"_s}}
            << Edits{{20, u"1998.09--2002.13　学习"_s}};
        // A gap from 2002.07 to 2002.10 passes and one to 2002.11 fails, which puts the allowed
        // gap between three and four months.
        QTest::newRow("résumé gap") << u"resume.sequence"_s << 20
                                    << Edits{{20, u"1998.09--2002.07 学习\r\n2002.10-- 工作"_s}}
                                    << Edits{{20, u"1998.09--2002.07 学习\r\n2002.11-- 工作"_s}};
        // Starting in the month the previous period ends is no overlap. Starting a month earlier
        // is one.
        QTest::newRow("résumé overlap")
            << u"resume.sequence"_s << 20
            << Edits{{20, u"1998.09--2002.07 学习\r\n2002.07-- 工作"_s}}
            << Edits{{20, u"1998.09--2002.07 学习\r\n2002.06-- 工作"_s}};
        QTest::newRow("résumé order")
            << u"resume.sequence"_s << 20 << Edits{}
            << Edits{{20, u"2002.07--2010.01 工作\r\n1998.09--2002.07 学习"_s}};
        QTest::newRow("résumé open before the last")
            << u"resume.open"_s << 20 << Edits{{20, u"1998.09--2002.07 学习\r\n2002.07-- 工作"_s}}
            << Edits{{20, u"1998.09-- 学习\r\n2002.07-- 工作"_s}};
        // 1996.05 is the month of the sixteenth birthday, so 1996.04 is too early.
        QTest::newRow("résumé from the 16th birthday")
            << u"resume.start16"_s << 20
            << Edits{{20, u"1996.05--2002.07 学习\r\n2002.07-- 工作"_s}}
            << Edits{{20, u"1996.04--2002.07 学习\r\n2002.07-- 工作"_s}};
        QTest::newRow("résumé beyond side one")
            << u"resume.fits"_s << 20 << Edits{} << Edits{{20, longResume}};
        // With the ID and the form filler also empty, a missing ages-counted-at date passes. With
        // both still filled, it fails.
        QTest::newRow("ages counted at of a received person")
            << u"agescountedat"_s << AgesCountedAtEditor
            << Edits{{AgesCountedAtEditor, QString()},
                     {IdEditor, QString()},
                     {FormFillerEditor, QString()}}
            << Edits{{AgesCountedAtEditor, QString()}};
        QTest::newRow("form filler") << u"formfiller"_s << FormFillerEditor << Edits{}
                                     << Edits{{FormFillerEditor, QString()}};
        // 4499 characters pass and 4500 set off the near-limit finding on field 21.
        QTest::newRow("long text near its limit")
            << u"long.nearlimit"_s << 21 << Edits{{21, QString(4499, u'优')}}
            << Edits{{21, QString(4500, u'优')}};
        // The same text in field 62 passes and in field 60 fails, so the finding points at 60.
        QTest::newRow("cut on import")
            << u"import.cut"_s << 60 << Edits{{62, u"续"_s}} << Edits{{60, u"续"_s}};
    }

    void rule()
    {
        QFETCH(QString, key);
        QFETCH(int, editor);
        QFETCH(Edits, passing);
        QFETCH(Edits, failing);

        // Each half starts from a fresh sound person, so the passing edits never carry into the
        // failing check.
        CheckRules::Subject sound = soundPerson();
        apply(sound, passing);
        const auto passed = withKey(findingsOf({sound}), key);
        QVERIFY2(passed.isEmpty(), qPrintable(describe(passed)));

        CheckRules::Subject faulty = soundPerson();
        apply(faulty, failing);
        const auto found = withKey(findingsOf({faulty}), key);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().editor, editor);
        QVERIFY(!found.first().problem.isEmpty());
    }

    void photo_data()
    {
        // The photo state goes through the table as an int and is cast back in photo().
        QTest::addColumn<int>("state");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QString>("key");

        using P = CheckRules::Subject::Photo;
        QTest::newRow("missing") << int(P::Missing) << QSize() << u"required"_s;
        QTest::newRow("unreadable") << int(P::Unreadable) << QSize() << u"photo.size"_s;
        QTest::newRow("too narrow") << int(P::Present) << QSize(147, 400) << u"photo.size"_s;
        QTest::newRow("too low") << int(P::Present) << QSize(300, 206) << u"photo.size"_s;
        QTest::newRow("just enough")
            << int(P::Present) << CheckRules::PhotoPixelsNeeded << QString();
    }

    void photo()
    {
        QFETCH(int, state);
        QFETCH(QSize, pixels);
        QFETCH(QString, key);

        CheckRules::Subject s = soundPerson();
        s.photo = CheckRules::Subject::Photo(state);
        s.photoPixels = pixels;
        const auto findings = findingsOf({s});
        // An empty key means the photo must raise no finding at all.
        if (key.isEmpty()) {
            QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
            return;
        }
        // Exactly one finding, so a photo fault must not set off any other rule.
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().key, key);
        QCOMPARE(findings.first().editor, CheckRules::PhotoEditor);
    }

    void sharedAcrossPersons()
    {
        CheckRules::Subject first = soundPerson();
        CheckRules::Subject second = soundPerson();
        second.position = 1;
        second.texts[0] = u"王五"_s;
        // The same number in lower case is the same number.
        second.items[ExchangeItems::IdNumber] = SoundId.toLower();
        // The third person differs in ID and sex but matches the first on name and on birth date,
        // written 1980.5.20.
        CheckRules::Subject third = soundPerson();
        third.position = 2;
        third.items[ExchangeItems::IdNumber] = u"320102198005200028"_s;
        third.texts[1] = u"女"_s;
        third.texts[2] = u"1980.5.20"_s;

        // The expected result is id.shared on persons 0 and 1 and duplicate on 0 and 2, four
        // findings in all. The second person's other name keeps it from being a duplicate.
        const auto findings = findingsOf({first, second, third});
        const auto shared = withKey(findings, u"id.shared"_s);
        QCOMPARE(shared.size(), 2);
        QCOMPARE(shared[0].position, 0);
        QCOMPARE(shared[1].position, 1);
        // 张三 born 1980-05-20 twice, written two ways.
        const auto duplicates = withKey(findings, u"duplicate"_s);
        QCOMPARE(duplicates.size(), 2);
        QCOMPARE(duplicates[0].position, 0);
        QCOMPARE(duplicates[1].position, 2);
        QCOMPARE(findings.size(), 4);
    }

    // Each key must be unique and each rule must point at least at one editor, or links from a
    // finding would have nowhere to go.
    void everyRuleHasItsKeyOnce()
    {
        QSet<QString> keys;
        for (const CheckRules::Rule &r : CheckRules::rules()) {
            QVERIFY2(!keys.contains(r.key), qPrintable(r.key));
            keys.insert(r.key);
            QVERIFY(!r.editors.isEmpty());
        }
    }

    void pageIsBoundedAndLinked()
    {
        QList<CheckRules::Subject> persons;
        // Each person loses the nation (field 3), which gives one required error. The cleared ID
        // passes id.checkdigit, so result.errors is 3000.
        for (int i = 0; i < 3000; ++i) {
            CheckRules::Subject s = soundPerson();
            s.position = i;
            s.texts[0] = u"<b>员工%1</b>"_s.arg(i);
            s.texts[3].clear();
            s.items[ExchangeItems::IdNumber].clear();
            persons << s;
        }
        const DocumentCheck::Result result = DocumentCheck::run(persons, context());
        QCOMPARE(result.errors, 3000);
        // With a limit of 1000 findings, the other 2000 are only counted. The names' tags must
        // come out escaped, and links use &amp;.
        const QString page = FindingsPage::html(result, 1000);
        QVERIFY(page.contains(u"还有2000条未显示"_s));
        QVERIFY(page.contains(u"&lt;b&gt;员工999&lt;/b&gt;"_s));
        QVERIFY(!page.contains(u"员工1000"_s));
        QVERIFY(!page.contains(u"<b>"_s));
        QVERIFY(page.contains(u"?person=999&amp;item=3"_s));
    }

    void linkTargets_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("followed");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("editor");

        QTest::newRow("field") << u"file:///a/报表.htm?person=4&item=20"_s << true << 4 << 20;
        QTest::newRow("photo") << u"file:///a/报表.htm?person=0&item=-1"_s << true << 0 << -1;
        QTest::newRow("item") << u"file:///a/报表.htm?person=2&item=68"_s << true << 2 << 68;
        QTest::newRow("no query") << u"file:///a/报表.htm"_s << false << 0 << 0;
        // An editor of 79 is rejected as out of range, while -1 is taken as the photo.
        QTest::newRow("editor out of range")
            << u"file:///a/报表.htm?person=1&item=79"_s << false << 0 << 0;
        QTest::newRow("negative person")
            << u"file:///a/报表.htm?person=-1&item=1"_s << false << 0 << 0;
        QTest::newRow("not a number") << u"file:///a/报表.htm?person=x&item=1"_s << false << 0 << 0;
    }

    void linkTargets()
    {
        QFETCH(QString, url);
        QFETCH(bool, followed);
        QFETCH(int, position);
        QFETCH(int, editor);

        const auto target = FindingsPage::target(QUrl(url));
        QCOMPARE(target.has_value(), followed);
        if (followed) {
            QCOMPARE(target->position, position);
            QCOMPARE(target->editor, editor);
            // link() gives HTML with &amp;, so it is turned back into & before resolving. The
            // round trip must give the same person.
            const QUrl again =
                QUrl(u"file:///a/报表.htm"_s)
                    .resolved(QUrl(FindingsPage::link(*target).replace(u"&amp;"_s, u"&"_s)));
            QCOMPARE(FindingsPage::target(again)->position, position);
        }
    }
};

QTEST_GUILESS_MAIN(TestCheckRules)
#include "tst_checkrules.moc"
