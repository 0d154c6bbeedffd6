// The two walks of a report through its persons: through the data sources
// and straight from the file. Both give the same persons in the same order,
// and the scan leaves the data sources where it ended.

#include "TestDocuments.h"
#include "logic/records/RecordSources.h"
#include "logic/reports/PersonWalks.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The first editor of every person the walk passes, from the first to the
// last, as a report walks.
QStringList names(Filling::Walk &walk)
{
    QStringList seen;
    walk.moveFirst();
    while (walk.position() >= 0) {
        seen << walk.current().editors[0];
        if (walk.position() == walk.last())
            break;
        walk.moveNext();
    }
    return seen;
}

} // namespace

class TestPersonWalks : public QObject
{
    Q_OBJECT

private slots:
    void bothWalksGiveThePersonsInOrder_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("one") << 1;
        QTest::newRow("several") << 7;
    }
    void bothWalksGiveThePersonsInOrder()
    {
        QFETCH(int, persons);
        QTemporaryDir dir;
        const QString path = TestDocuments::makePeople(
            dir.filePath(u"walks.tvx"_s), persons,
            [](int person, int editor) { return TestDocuments::sampleText(person, editor); });
        QVERIFY(!path.isEmpty());
        RecordSources sources;
        QVERIFY(sources.bind(path));
        const int last = sources.count() - 1;
        QStringList expected;
        for (int n = 0; n < persons; ++n)
            expected << TestDocuments::sampleText(n, 0);

        PersonWalks::SourceWalk throughSources(sources, last);
        QCOMPARE(names(throughSources), expected);

        sources.goTo(0);
        PersonWalks::ScanWalk scan(sources, last, path);
        QCOMPARE(names(scan), expected);
        // Going back starts the forward scan again.
        scan.moveFirst();
        QCOMPARE(scan.current().editors[0], expected.first());
        for (int n = 0; n < persons - 1; ++n)
            scan.moveNext();
        scan.settle();
        QCOMPARE(sources.position(), persons - 1);
        QCOMPARE(sources.fieldText(0), expected.last());
        sources.detachAll();
    }
};

QTEST_MAIN(TestPersonWalks)
#include "tst_personwalks.moc"
