// The record store: data sources and record sets over real SQLite files.

#include "TestDocuments.h"
#include "logic/store/DataSource.h"
#include "logic/store/DatabaseFile.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;
using TestDocuments::RawFile;

// Exercises DataSource and its RecordSet against real SQLite files built in a temporary directory
// with RawFile, then checks both what the record set reports and what a second connection finds on
// disk. Each test starts with makeFile, which replaces the shared file at m_path, and bindSource,
// which points a DataSource at table t, binds field a and refreshes. current reads field a of the
// current row. Many tests depend on call order: a write goes through a bound field, is stored when
// the record set moves, refreshes or runs UpdateRecord, and reaches the disk at once, on
// DatabaseFile::commitAll, or when the event loop turns.
class TestRecordStore : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run; every test writes t.db, and one also writes other.db, inside it.
    QTemporaryDir m_dir;
    // Path of the current test file, set by makeFile and read by bindSource and countOnDisk, so
    // makeFile must run before either of them.
    QString m_path;

    // A file with table t holding the rows "r1" .. "r<count>".
    void makeFile(int count)
    {
        m_path = m_dir.filePath(u"t.db"_s);
        // Removing the old file first means each test starts from a fresh table rather than rows
        // left behind by an earlier test.
        QFile::remove(m_path);
        RawFile raw(m_path);
        // Column a holds the text rows the tests walk through; column b is a BLOB column used only
        // by photoIsStoredAsBlob.
        QVERIFY(raw.exec(u"CREATE TABLE t (a TEXT, b BLOB)"_s));
        // The inserts run inside one explicit transaction and land together at COMMIT; with a
        // count of 0 only the empty table is made.
        raw.exec(u"BEGIN"_s);
        for (int i = 1; i <= count; ++i)
            QVERIFY(raw.exec(u"INSERT INTO t (a) VALUES ('r%1')"_s.arg(i)));
        raw.exec(u"COMMIT"_s);
    }

    void bindSource(DataSource &source)
    {
        // Refresh at the end opens the record set; a failing QVERIFY inside this helper returns
        // from the helper only, so the calling test records the failure but carries on.
        source.setDatabaseName(m_path);
        source.setRecordSource(u"t"_s);
        source.bind(u"a"_s);
        QVERIFY(source.Refresh());
    }

    static QString current(const DataSource &source)
    {
        // Reads through the record set, not the bound field, so it shows the record set's copy of
        // the row; moveZeroRereadsTheRow shows that copy is kept until the row is read again.
        return source.Recordset().value(u"a"_s).toString();
    }

    // A new connection on every call, so the count is what another program would see on disk, not
    // what the record set believes.
    int countOnDisk() { return RawFile(m_path).value(u"SELECT count(*) FROM t"_s).toInt(); }

private slots:
    // Every later test writes into this directory, so nothing can run if it was not made.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void opensOnFirstRowInRowidOrder()
    {
        // An empty table lets the test choose the rowids itself.
        makeFile(0);
        {
            // The block ends this connection before the data source opens the file.
            RawFile raw(m_path);
            // Inserted out of order: the record set follows rowid order.
            QVERIFY(raw.exec(u"INSERT INTO t (rowid, a) VALUES (30, 'c')"_s));
            QVERIFY(raw.exec(u"INSERT INTO t (rowid, a) VALUES (10, 'a')"_s));
            QVERIFY(raw.exec(u"INSERT INTO t (rowid, a) VALUES (20, 'b')"_s));
        }
        DataSource source(u"Data(1)"_s);
        bindSource(source);
        RecordSet &rs = source.Recordset();
        QCOMPARE(rs.recordCount(), 3);
        // Positions are zero-based: three rows give 0 to 2, and the moveNext that finds no fourth
        // row fails without moving, leaving 2.
        QCOMPARE(rs.absolutePosition(), 0);
        QStringList seen{current(source)};
        while (rs.moveNext())
            seen << current(source);
        QCOMPARE(seen, QStringList({u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(rs.absolutePosition(), 2);
    }

    void failingMovesChangeNothing()
    {
        makeFile(3);
        DataSource source(u"s"_s);
        bindSource(source);
        RecordSet &rs = source.Recordset();
        // At position 0 a step back fails and leaves the position where it was.
        QVERIFY(!rs.movePrevious());
        QCOMPARE(rs.absolutePosition(), 0);
        QVERIFY(rs.moveLast());
        QVERIFY(!rs.moveNext());
        QCOMPARE(rs.absolutePosition(), 2);
        QCOMPARE(current(source), u"r3"_s);
        QVERIFY(rs.moveFirst());
        // move is relative to the current row: from 0, +5 would pass the last of three rows at
        // position 2, so it fails and the position stays 0; +2 then reaches r3 and -1 goes back to
        // r2.
        QVERIFY(!rs.move(5));
        QCOMPARE(rs.absolutePosition(), 0);
        QVERIFY(rs.move(2));
        QCOMPARE(current(source), u"r3"_s);
        QVERIFY(rs.move(-1));
        QCOMPARE(current(source), u"r2"_s);
    }

    void moveZeroRereadsTheRow()
    {
        makeFile(2);
        DataSource source(u"s"_s);
        bindSource(source);
        // Changes the file behind the record set's back through a separate connection.
        RawFile(m_path).exec(u"UPDATE t SET a = 'changed' WHERE a = 'r1'"_s);
        // The record set still shows the copy it read when it reached the row.
        QCOMPARE(current(source), u"r1"_s);
        // move(0) stays on the same row but reads it again, picking up the change made on disk.
        QVERIFY(source.Recordset().move(0));
        QCOMPARE(current(source), u"changed"_s);
    }

    void writtenAddedRowIsStoredByAMove()
    {
        makeFile(2);
        DataSource source(u"s"_s);
        bindSource(source);
        RecordSet &rs = source.Recordset();
        // addNew starts a new row that is not yet part of the stored rows.
        QVERIFY(rs.addNew());
        QVERIFY(rs.isAdding());
        // While adding, the position is -1 because the new row has no place among the rows yet.
        QCOMPARE(rs.absolutePosition(), -1);
        // Writing a field is what marks the added row as worth storing.
        QVERIFY(source.bind(u"a"_s).setText(u"new"_s));
        // Leaving the written row stores it as the last row; a step back
        // from it reaches the row before it.
        QVERIFY(rs.movePrevious());
        QCOMPARE(current(source), u"r2"_s);
        QVERIFY(rs.moveNext());
        QCOMPARE(current(source), u"new"_s);
        // Storing the written row raised the count from 2 to 3.
        QCOMPARE(rs.recordCount(), 3);
        // commitAll pushes the pending store to disk now instead of waiting for the event loop, so
        // the separate connection counts 3.
        DatabaseFile::commitAll();
        QCOMPARE(countOnDisk(), 3);
    }

    void unwrittenAddedRowIsAbandonedByAMove()
    {
        makeFile(2);
        DataSource source(u"s"_s);
        bindSource(source);
        RecordSet &rs = source.Recordset();
        QVERIFY(rs.addNew());
        // Nothing was written to the added row, so moving away drops it: moveLast lands on r2 at
        // position 1 and the count stays 2.
        QVERIFY(rs.moveLast());
        QCOMPARE(rs.absolutePosition(), 1);
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY(rs.addNew());
        // A second unwritten row is dropped the same way, and a step back from it lands on the
        // last stored row, r2.
        QVERIFY(rs.movePrevious());
        QCOMPARE(current(source), u"r2"_s);
        DatabaseFile::commitAll();
        // Neither abandoned row reached the file.
        QCOMPARE(countOnDisk(), 2);
    }

    void requeryDiscardsPendingAddedRow()
    {
        makeFile(2);
        DataSource source(u"s"_s);
        bindSource(source);
        RecordSet &rs = source.Recordset();
        QVERIFY(rs.addNew());
        QVERIFY(source.bind(u"a"_s).setText(u"dropped"_s));
        // requery throws away the added row even though it was written, and reopens on the first
        // row; Refresh, by contrast, stores it.
        QVERIFY(rs.requery());
        QCOMPARE(rs.absolutePosition(), 0);
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY(rs.moveLast());
        QCOMPARE(current(source), u"r2"_s);
        // With the added row gone, this Refresh has nothing to store, so the disk still holds two
        // rows.
        QVERIFY(source.Refresh());
        QCOMPARE(countOnDisk(), 2);
    }

    void refreshStoresPendingRowAndReopensOnFirst()
    {
        makeFile(3);
        DataSource source(u"s"_s);
        bindSource(source);
        RecordSet &rs = source.Recordset();
        QVERIFY(rs.moveLast());
        // The last row is edited without any explicit update.
        QVERIFY(source.bind(u"a"_s).setText(u"edited"_s));
        // Refresh stores the edit before reopening, and the reopened record set stands on row 0
        // again.
        QVERIFY(source.Refresh());
        QCOMPARE(rs.absolutePosition(), 0);
        // The row with the highest rowid is the edited r3, so the edit replaced it rather than
        // adding a row.
        QCOMPARE(RawFile(m_path).value(u"SELECT a FROM t ORDER BY rowid DESC LIMIT 1"_s).toString(),
                 u"edited"_s);
        // An added row is stored by a refresh even when nothing was written.
        QVERIFY(rs.addNew());
        QVERIFY(source.Refresh());
        // Three rows plus the stored, empty added row.
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(countOnDisk(), 4);
    }

    void emptyDatabaseNameClosesTheFile()
    {
        makeFile(1);
        DataSource source(u"s"_s);
        bindSource(source);
        // An empty database name followed by Refresh closes the record set; Refresh still reports
        // success, the position becomes -1 and moves fail.
        source.setDatabaseName(QString());
        QVERIFY(source.Refresh());
        QVERIFY(!source.Recordset().isOpen());
        QCOMPARE(source.Recordset().absolutePosition(), -1);
        QVERIFY(!source.Recordset().moveFirst());
    }

    void deleteLeavesAGapTheNextMoveCloses_data()
    {
        // deleteAt is the zero-based position of the deleted row among r1 to r5; expected names
        // the row the following move should reach, or is empty when that move must fail.
        QTest::addColumn<int>("deleteAt");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("expected");
        // Deleting position 2 (r3): a step forward reaches r4 and a step back reaches r2, its
        // neighbours.
        QTest::newRow("middle, next") << 2 << true << u"r4"_s;
        QTest::newRow("middle, previous") << 2 << false << u"r2"_s;
        QTest::newRow("first, next") << 0 << true << u"r2"_s;
        // Deleting the first or the last row leaves no row on one side, so that move fails.
        QTest::newRow("first, previous") << 0 << false << QString();
        QTest::newRow("last, next") << 4 << true << QString();
        QTest::newRow("last, previous") << 4 << false << u"r4"_s;
    }
    void deleteLeavesAGapTheNextMoveCloses()
    {
        QFETCH(int, deleteAt);
        QFETCH(bool, forward);
        QFETCH(QString, expected);
        makeFile(5);
        DataSource source(u"s"_s);
        bindSource(source);
        RecordSet &rs = source.Recordset();
        // From position 0 a relative move of deleteAt reaches that position.
        QVERIFY(rs.move(deleteAt));
        QVERIFY(rs.remove());
        QCOMPARE(rs.recordCount(), 4);
        // After remove the record set stands in a gap at -1 with one row fewer, and a second
        // remove there fails because no row is current.
        QCOMPARE(rs.absolutePosition(), -1);
        QVERIFY(!rs.remove());
        // The move after a delete starts from the deleted row's place, not from position -1.
        const bool moved = forward ? rs.moveNext() : rs.movePrevious();
        QCOMPARE(moved, !expected.isEmpty());
        if (moved)
            QCOMPARE(current(source), expected);
    }

    void burstOfWritesIsOneTransaction()
    {
        makeFile(200);
        DataSource source(u"s"_s);
        bindSource(source);
        RecordSet &rs = source.Recordset();
        // Delete every second row, as a filter does: delete, then move on.
        int position = 0;
        while (position < rs.recordCount()) {
            // Because move is relative, the offset from the current position reaches the target.
            // Trace: r1 is deleted at 0, moveNext lands on r2 now at 0, position becomes 1, and
            // move(1) reaches r3; so every odd row goes and r2 is the first row left.
            QVERIFY(rs.move(position - rs.absolutePosition()));
            QVERIFY(rs.remove());
            // Stops when the deleted row was the last one, since no row follows the gap.
            if (!rs.moveNext())
                break;
            position = rs.absolutePosition() + 1;
        }
        QCOMPARE(rs.recordCount(), 100);
        // Not yet on disk: the deletions of one event-loop turn are one
        // transaction, committed when control returns to the loop.
        QCOMPARE(countOnDisk(), 200);
        // QTRY_COMPARE turns the event loop until the count matches or its timeout ends, which
        // lets the pending commit run.
        QTRY_COMPARE(countOnDisk(), 100);
        QCOMPARE(RawFile(m_path).value(u"SELECT a FROM t ORDER BY rowid LIMIT 1"_s).toString(),
                 u"r2"_s);
    }

    void updateRecordReachesTheDiskAtOnce()
    {
        makeFile(1);
        DataSource source(u"s"_s);
        bindSource(source);
        QVERIFY(source.bind(u"a"_s).setText(u"saved"_s));
        // UpdateRecord stores and commits at once without waiting for the event loop, and leaves
        // the record set on row 0.
        QVERIFY(source.UpdateRecord());
        // Another program (or a file copy) sees it before the event loop runs.
        QCOMPARE(RawFile(m_path).value(u"SELECT a FROM t"_s).toString(), u"saved"_s);
        QCOMPARE(current(source), u"saved"_s);
        QCOMPARE(source.Recordset().absolutePosition(), 0);
    }

    // Another program holds the file: with "exclusive" nobody else may even
    // read it, so the row cannot be stored; with "reader" the row is stored
    // but cannot be committed while the reader's transaction lasts.
    void lockedFileKeepsTheWrite_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("exclusive") << u"BEGIN EXCLUSIVE"_s;
        QTest::newRow("reader") << u"BEGIN"_s;
    }
    void lockedFileKeepsTheWrite()
    {
        QFETCH(QString, lock);
        makeFile(2);
        DataSource source(u"s"_s);
        bindSource(source);
        // Counts the Error signals the data source emits; each failed store must report exactly
        // once.
        QSignalSpy errors(&source, &DataSource::Error);
        {
            // The other connection exists only inside this block; its lock ends when it goes out
            // of scope.
            RawFile other(m_path);
            QVERIFY(other.exec(lock));
            // Reading makes the other connection's transaction actually hold its lock; in SQLite a
            // plain BEGIN takes no lock until the first read.
            QVERIFY(other.value(u"SELECT count(*) FROM t"_s).isValid());
            QVERIFY(source.bind(u"a"_s).setText(u"kept"_s));
            QElapsedTimer waited;
            waited.start();
            // The update fails while the other connection holds the file.
            QVERIFY(!source.UpdateRecord());
            // Fails after a short wait instead of freezing the program.
            QVERIFY2(waited.elapsed() < 3000, qPrintable(QString::number(waited.elapsed())));
            QCOMPARE(errors.count(), 1);
            // The failed write is still what the record set shows for the row.
            QCOMPARE(current(source), u"kept"_s);
        }
        // Once the other program lets go, nothing was lost: the write is
        // still pending (or still in the open transaction) and goes in.
        QVERIFY(source.UpdateRecord());
        // The first row by rowid is r1's row, now holding the write, and the count shows that no
        // row was added.
        QCOMPARE(RawFile(m_path).value(u"SELECT a FROM t ORDER BY rowid"_s).toString(), u"kept"_s);
        QCOMPARE(countOnDisk(), 2);
    }

    void detachingClosesEvenWhenTheRowCannotBeStored()
    {
        makeFile(2);
        DataSource source(u"s"_s);
        bindSource(source);
        QSignalSpy errors(&source, &DataSource::Error);
        {
            RawFile other(m_path);
            // The exclusive lock keeps the pending write from being stored.
            QVERIFY(other.exec(u"BEGIN EXCLUSIVE"_s));
            QVERIFY(source.bind(u"a"_s).setText(u"lost"_s));
            // Detaching while the write cannot be stored: Refresh fails and reports one error, yet
            // the record set closes and DatabaseFile::find no longer knows the path.
            source.setDatabaseName(QString());
            QVERIFY(!source.Refresh());
            QCOMPARE(errors.count(), 1);
            QVERIFY(!source.Recordset().isOpen());
            QVERIFY(!DatabaseFile::find(m_path));
        }
        // The file can go: nothing of this program holds it any more.
        QVERIFY(QFile::remove(m_path));
        // The same DataSource can be bound again to a new file made at the same path.
        makeFile(3);
        bindSource(source);
        QCOMPARE(source.Recordset().recordCount(), 3);
    }

    // A connection kept by one data source is never handed to another once
    // the path names a different file.
    void replacedFileIsOpenedAfresh_data()
    {
        QTest::addColumn<bool>("renamedOver");
        QTest::newRow("renamed over") << true;
        QTest::newRow("deleted and made again") << false;
    }
    void replacedFileIsOpenedAfresh()
    {
        QFETCH(bool, renamedOver);
        makeFile(2);
        // holder keeps its connection open on the first file at the path for the rest of the test.
        DataSource holder(u"holder"_s);
        bindSource(holder);
        const QString path = m_path;
        const QString other = m_dir.filePath(u"other.db"_s);
        QFile::remove(other);
        {
            RawFile raw(other);
            QVERIFY(raw.exec(u"CREATE TABLE t (a TEXT, b BLOB)"_s));
            QVERIFY(raw.exec(u"INSERT INTO t (a) VALUES ('new')"_s));
        }
        // ::rename replaces the path in one step while holder's file is still open; the other
        // branch removes the path first because QFile::rename does not overwrite an existing file.
        if (renamedOver) {
            QVERIFY(::rename(QFile::encodeName(other).constData(),
                             QFile::encodeName(path).constData()) == 0);
        } else {
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        }
        // fresh must get a new connection that sees the one-row file, not the one holder still has
        // open.
        DataSource fresh(u"fresh"_s);
        bindSource(fresh);
        QCOMPARE(fresh.Recordset().recordCount(), 1);
        QCOMPARE(current(fresh), u"new"_s);
        // The holder still reads its own, older file.
        QCOMPARE(holder.Recordset().recordCount(), 2);
    }

    void textsComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        // The texts cover an empty value, CR LF pairs, characters outside the BMP, a long value,
        // SQL quote characters and leading and trailing blanks.
        QTest::newRow("empty") << QString(u""_s);
        QTest::newRow("CR LF pairs") << u"第一行\r\n第二行\r\n\r\n"_s;
        QTest::newRow("beyond the BMP") << u"𠀀𪚥 名字 😀"_s;
        QTest::newRow("10000 characters") << QString(10000, u'档');
        QTest::newRow("quotes and SQL") << u"'); DROP TABLE t; --\""_s;
        QTest::newRow("blanks kept") << u"  两端空格  "_s;
    }
    void textsComeBackUnchanged()
    {
        QFETCH(QString, text);
        makeFile(1);
        {
            DataSource source(u"s"_s);
            bindSource(source);
            // Each value must survive both the reread by moveFirst and a new DataSource opened
            // after this one is destroyed.
            QVERIFY(source.bind(u"a"_s).setText(text));
            QVERIFY(source.Recordset().moveFirst());
            QCOMPARE(source.bind(u"a"_s).text(), text);
        }
        DataSource again(u"s"_s);
        bindSource(again);
        const QString back = again.bind(u"a"_s).text();
        QCOMPARE(back, text);
        // An empty text comes back as an empty string, not as SQL NULL.
        QVERIFY(!again.Recordset().value(u"a"_s).isNull());
    }

    void photoIsStoredAsBlob()
    {
        makeFile(1);
        // The explicit length of 16 keeps the embedded zero bytes, where a plain C-string
        // constructor would stop at the first one.
        QByteArray picture("\x89PNG\r\n\x1a\n\0\0binary", 16);
        {
            DataSource source(u"s"_s);
            bindSource(source);
            BoundField photo = source.bind(u"b"_s);
            QVERIFY(photo.setBytes(picture));
            // UpdateRecord stores and commits the bytes before the data source is destroyed.
            QVERIFY(source.UpdateRecord());
        }
        RawFile raw(m_path);
        // typeof must report blob, so the bytes were bound as a blob and not as text.
        QCOMPARE(raw.value(u"SELECT typeof(b) FROM t"_s).toString(), u"blob"_s);
        QCOMPARE(raw.value(u"SELECT b FROM t"_s).toByteArray(), picture);
    }

    void bookmarkSelectsSamePositionInOtherRecordSets()
    {
        // Two tables whose rowids differ: the bookmark of one picks the row
        // at the same position in the other, not the same rowid.
        makeFile(0);
        {
            RawFile raw(m_path);
            raw.exec(u"CREATE TABLE u (a TEXT)"_s);
            for (int i = 1; i <= 5; ++i) {
                // t gets rowids 1 to 5 and u gets 7, 14, up to 35, so equal positions never share
                // a rowid.
                raw.exec(u"INSERT INTO t (rowid, a) VALUES (%1, 't%2')"_s.arg(i).arg(i));
                raw.exec(u"INSERT INTO u (rowid, a) VALUES (%1, 'u%2')"_s.arg(i * 7).arg(i));
            }
        }
        DataSource main(u"Data(1)"_s), aux(u"DataFZ(0)"_s);
        bindSource(main);
        // aux is opened without binding any field.
        aux.setDatabaseName(m_path);
        aux.setRecordSource(u"u"_s);
        QVERIFY(aux.Refresh());
        // main moves to position 1 (t2) and the bookmark is taken there.
        QVERIFY(main.Recordset().move(1));
        const RecordBookmark mark = main.Recordset().bookmark();
        // Delete the row after it in both, as the delete command does.
        QVERIFY(main.Recordset().move(1));
        QVERIFY(aux.Recordset().move(2));
        QVERIFY(main.Recordset().remove());
        QVERIFY(aux.Recordset().remove());
        // After the deletions the bookmarked row is still at position 1 in both sets, so aux lands
        // on u2 there.
        QVERIFY(main.Recordset().setBookmark(mark));
        QVERIFY(aux.Recordset().setBookmark(mark));
        QCOMPARE(current(main), u"t2"_s);
        QCOMPARE(aux.Recordset().value(u"a"_s).toString(), u"u2"_s);
        QCOMPARE(aux.Recordset().absolutePosition(), 1);

        // A bookmark of a deleted row, or of a closed record set, fails.
        QVERIFY(main.Recordset().moveLast());
        const RecordBookmark gone = main.Recordset().bookmark();
        QVERIFY(main.Recordset().remove());
        // A bookmark of a removed row also fails on aux and leaves aux where it stood.
        QVERIFY(!aux.Recordset().setBookmark(gone));
        QCOMPARE(aux.Recordset().absolutePosition(), 1);
        // Closing main makes its earlier bookmark fail on aux as well.
        main.setDatabaseName(QString());
        main.Refresh();
        QVERIFY(!aux.Recordset().setBookmark(mark));
    }

    void badFilesFailCleanly_data()
    {
        // content is either the bytes written over the file or a word naming a change to a real
        // 50-row database.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("table");
        QTest::newRow("text file") << QByteArray("这不是数据库\r\n") << u"t"_s;
        // truncate cuts the database to 1500 bytes, whole leaves it untouched but asks for a
        // missing table, and nofield drops column a.
        QTest::newRow("truncated database") << QByteArray("truncate") << u"t"_s;
        QTest::newRow("empty file") << QByteArray() << u"t"_s;
        QTest::newRow("missing table") << QByteArray("whole") << u"nosuchtable"_s;
        QTest::newRow("missing field") << QByteArray("nofield") << u"t"_s;
    }
    void badFilesFailCleanly()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, table);
        makeFile(50);
        if (content == "truncate" || content == "whole" || content == "nofield") {
            if (content == "nofield")
                RawFile(m_path).exec(u"ALTER TABLE t DROP COLUMN a"_s);
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            if (content == "truncate")
                QVERIFY(file.resize(1500));
        } else {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        // The hash and size are taken here so the test can prove that the failed open left the
        // file exactly as it was.
        const QByteArray before = TestDocuments::fileHash(m_path);
        const qint64 sizeBefore = QFileInfo(m_path).size();

        DataSource source(u"s"_s);
        QSignalSpy errors(&source, &DataSource::Error);
        source.setDatabaseName(m_path);
        source.setRecordSource(table);
        source.bind(u"a"_s);
        // Refresh fails, emits Error once and leaves the record set closed; moves and field writes
        // then fail too.
        QVERIFY(!source.Refresh());
        QCOMPARE(errors.count(), 1);
        QVERIFY(!source.Recordset().isOpen());
        QVERIFY(!source.Recordset().moveFirst());
        QVERIFY(!source.bind(u"a"_s).setText(u"x"_s));
        QCOMPARE(TestDocuments::fileHash(m_path), before);
        QCOMPARE(QFileInfo(m_path).size(), sizeBefore);
        // No rollback journal may appear next to the file, so nothing was written.
        QVERIFY(!QFileInfo::exists(m_path + u"-journal"_s));
    }

    void missingFileIsNotCreated()
    {
        DataSource source(u"s"_s);
        const QString path = m_dir.filePath(u"没有.tvx"_s);
        source.setDatabaseName(path);
        source.setRecordSource(u"t"_s);
        // SQLite's default open mode would create an absent file; here Refresh fails and the path
        // stays absent.
        QVERIFY(!source.Refresh());
        QVERIFY(!QFileInfo::exists(path));
    }
};

// A QCoreApplication-based main with no GUI; its event loop is what commits the delayed writes in
// burstOfWritesIsOneTransaction.
QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
