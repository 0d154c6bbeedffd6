// The working copy's file steps on real files in an application directory
// of the test's own: New, open, rescue, save, the temporary copy and the
// clearing at shutdown, with full disks, locked files and crashed writers.

#include "TestDocuments.h"
#include "logic/records/DocumentFiles.h"
#include "logic/records/RecordSources.h"
#include "logic/records/WorkingCopy.h"
#include "logic/store/DatabaseFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using DocumentFiles::CopyError;
using TestDocuments::entries;
using TestDocuments::firstName;
using TestDocuments::RawFile;

namespace {

} // namespace

// Each test function runs against a fresh temporary directory whose "app" subfolder stands as the
// application folder, so WorkingCopy's fixed paths land there and nowhere else. Most tests take
// file hashes and directory listings before a step and compare them after it, which is how a
// failing step is shown to leave no stray or changed file behind.
class TestWorkingCopy : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init can make a new directory for each test function and cleanup can
    // delete it with reset; a plain member would live for the whole run and let one test's files
    // reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;

    // The folder that init names in ZANTHE_APPDIR, so WorkingCopy's paths resolve under it; files
    // made with path() lie one level up, outside the application folder.
    QString appDir() const { return m_dir->filePath(u"app"_s); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A document whose first person is called name.
    QString makeDocument(const QString &file, const QString &name)
    {
        // An empty result tells the caller that the blank could not be copied; only some callers
        // check it.
        if (!TestDocuments::copyBlank(file))
            return QString();
        // With no WHERE clause every row of 主表 gets the name, and firstName or fieldText(0) later
        // read it back as the mark of whose contents are being seen.
        RawFile(file).exec(u"UPDATE \"主表\" SET \"姓名\" = '%1'"_s.arg(name));
        return file;
    }

    // The working copy as a program killed in the middle of a write leaves
    // it: some uncommitted pages already in the database file, and beside it
    // the journal that takes them back out.
    void makeCrashedWorkingCopy()
    {
        // Built outside the application folder; only its broken state is copied to the working
        // path further down.
        const QString scratch = path(u"写到一半.tvx"_s);
        QVERIFY(!makeDocument(scratch, u"已提交"_s).isEmpty());
        {
            RawFile raw(scratch);
            // 300 rows of 2000 characters each, about 600,000 characters, spread the table over
            // far more pages than the 10-page cache set below, so the uncommitted update has to
            // spill pages into the file.
            QVERIFY(raw.exec(u"CREATE TABLE \"填充\" (x TEXT)"_s));
            QVERIFY(raw.exec(u"BEGIN"_s));
            for (int i = 0; i < 300; ++i)
                QVERIFY(raw.exec(u"INSERT INTO \"填充\" VALUES ('%1')"_s.arg(QString(2000, u'c'))));
            QVERIFY(raw.exec(u"COMMIT"_s));
        }
        // Hash of the fully committed file, taken after the first connection has closed; the check
        // at the end compares the broken working copy against it.
        const QByteArray committed = TestDocuments::fileHash(scratch);
        const QString working = WorkingCopy::workingPath();
        {
            // This transaction is never committed; the file and its journal are copied while it is
            // still open, which captures exactly what a writer killed at this point leaves on
            // disk.
            RawFile raw(scratch);
            // A small cache makes SQLite write pages before the commit.
            QVERIFY(raw.exec(u"PRAGMA cache_size = 10"_s));
            QVERIFY(raw.exec(u"BEGIN"_s));
            QVERIFY(raw.exec(u"UPDATE \"填充\" SET x = 'uncommitted' || x"_s));
            QVERIFY(raw.exec(u"UPDATE \"主表\" SET \"姓名\" = '未提交'"_s));
            // Without a journal there would be nothing that can roll the spilled pages back, and
            // the copies below would not show a crashed writer.
            QVERIFY(QFileInfo::exists(scratch + u"-journal"_s));
            QVERIFY(QFile::copy(scratch, working));
            QVERIFY(QFile::copy(scratch + u"-journal"_s, working + u"-journal"_s));
        }
        // If the working copy still hashed as the committed file, the cache would not have spilled
        // and the rescue test would have nothing to roll back.
        QVERIFY(TestDocuments::fileHash(working) != committed);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Set before any WorkingCopy path is asked for; the folder must exist before the blank is
        // copied into it.
        qputenv("ZANTHE_APPDIR", appDir().toUtf8());
        QVERIFY(QDir().mkpath(appDir()));
        // The blank template is present for every test; the sweep test checks it survives, and New
        // takes its contents from it.
        QVERIFY(TestDocuments::copyBlank(WorkingCopy::blankPath()));
    }

    void cleanup()
    {
        // A nonzero count makes that numbered write fail; zero turns this off. Resetting here
        // stops an injected failure from reaching the next test when a check returned early.
        DocumentFiles::failWrite(0);
        m_dir.reset();
    }

    void fixedFilesInTheApplicationFolder()
    {
        QCOMPARE(WorkingCopy::workingPath(), appDir() + u"/数据库.mdb"_s);
        QCOMPARE(WorkingCopy::temporaryPath(), appDir() + u"/数据库.tmp"_s);
        QCOMPARE(WorkingCopy::unnamedPath(), appDir() + u"/未命名.tvx"_s);
        QCOMPARE(WorkingCopy::blankPath(), appDir() + u"/数据库.sys"_s);
    }

    // A copy killed midway leaves its hidden half copy beside the target;
    // the sweep takes those and nothing else, not a user's hidden file
    // whose name happens to end in a dot and six letters.
    void sweepTakesOnlyHalfCopies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("swept");
        // Only a hidden name that carries the ".zanthe-copy-" marker and then exactly six letters
        // or digits is swept; each false row drops one of these conditions or, like the lock file,
        // carries another marker.
        QTest::newRow("half working copy") << u".数据库.mdb.zanthe-copy-Ab12Cd"_s << true;
        QTest::newRow("half rescued copy") << u".未命名.tvx.zanthe-copy-x9Y8z7"_s << true;
        QTest::newRow("working copy") << u"数据库.mdb"_s << false;
        QTest::newRow("not hidden") << u"数据库.mdb.zanthe-copy-Ab12Cd"_s << false;
        QTest::newRow("five letters") << u".数据库.mdb.zanthe-copy-Ab12C"_s << false;
        QTest::newRow("other hidden file") << u".settings"_s << false;
        QTest::newRow("user's backup") << u".notes.backup"_s << false;
        QTest::newRow("hidden name and six letters") << u".数据库.mdb.Ab12Cd"_s << false;
        QTest::newRow("lock file") << u".档案.tvx.zanthe-lock"_s << false;
    }

    void sweepTakesOnlyHalfCopies()
    {
        QFETCH(QString, name);
        QFETCH(bool, swept);
        // This local hides the path() helper for the rest of the function.
        const QString path = QDir(appDir()).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content is a database header, so the sweep has to decide by the name and not by what
        // the file holds.
        file.write("SQLite format 3");
        file.close();
        // The sweep returns how many files it removed: 1 for a half copy, 0 otherwise.
        QCOMPARE(DocumentFiles::sweepHalfCopies(appDir()), swept ? 1 : 0);
        QCOMPARE(QFileInfo::exists(path), !swept);
        QVERIFY(QFileInfo::exists(WorkingCopy::blankPath()));
    }

    // The half copy a copy really writes is one the sweep knows.
    void sweepKnowsTheProgramsOwnHalfCopy()
    {
        makeDocument(WorkingCopy::workingPath(), u"工作中"_s);
        const QStringList before = entries(appDir());
        // The half copy stays in scope and is never completed, so the sweep has to find it by the
        // name prepareCopy gave it; the listing shows it as exactly one extra entry.
        DocumentFiles::PendingCopy half =
            DocumentFiles::prepareCopy(WorkingCopy::workingPath(), WorkingCopy::unnamedPath());
        QVERIFY(half.isValid());
        QCOMPARE(entries(appDir()).size(), before.size() + 1);
        QCOMPARE(DocumentFiles::sweepHalfCopies(appDir()), 1);
        QCOMPARE(entries(appDir()), before);
    }

    // New writes two files; a full disk at either leaves both as they were
    // and the open document bound.
    void startFromBlankReplacesBothOrNeither_data()
    {
        QTest::addColumn<int>("failingWrite");
        QTest::newRow("both written") << 0;
        QTest::newRow("first write fails") << 1;
        QTest::newRow("second write fails") << 2;
    }
    void startFromBlankReplacesBothOrNeither()
    {
        QFETCH(int, failingWrite);
        makeDocument(WorkingCopy::unnamedPath(), u"旧的未命名"_s);
        makeDocument(WorkingCopy::workingPath(), u"工作中"_s);
        RecordSources sources;
        WorkingCopy copy(sources);
        QVERIFY(copy.bind());
        const QByteArray unnamedBefore = TestDocuments::fileHash(WorkingCopy::unnamedPath());
        const QByteArray workingBefore = TestDocuments::fileHash(WorkingCopy::workingPath());
        const QStringList before = entries(appDir());

        // Set only after the setup, so the count applies to the writes that startFromBlank itself
        // makes; with 2, the first file is written and the second fails.
        DocumentFiles::failWrite(failingWrite);
        const bool made = copy.startFromBlank();
        // Whichever write fails, the listing must match the one before, so no half-written file
        // stays in the application folder.
        QCOMPARE(made, failingWrite == 0);
        QCOMPARE(entries(appDir()), before);
        if (made) {
            // A successful New leaves the copy unbound; the test binds again and finds the empty
            // name of the blank and position 0.
            QVERIFY(!copy.bound());
            QCOMPARE(firstName(WorkingCopy::unnamedPath()), QString());
            QVERIFY(copy.bind());
            QCOMPARE(sources.fieldText(0), QString());
            QCOMPARE(copy.lastPosition(), 0);
            return;
        }
        QCOMPARE(copy.lastFailure(), CopyError::TargetUnwritable);
        QVERIFY(!copy.lastError().isEmpty());
        QCOMPARE(TestDocuments::fileHash(WorkingCopy::unnamedPath()), unnamedBefore);
        QCOMPARE(TestDocuments::fileHash(WorkingCopy::workingPath()), workingBefore);
        QVERIFY(copy.bound());
        QCOMPARE(sources.fieldText(0), u"工作中"_s);
    }

    void copyInKeepsTheOldWorkingCopyOnFailure_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("failingWrite");
        QTest::addColumn<int>("failure");
        QTest::newRow("copied") << u"document"_s << 0 << int(CopyError::None);
        QTest::newRow("full disk") << u"document"_s << 1 << int(CopyError::TargetUnwritable);
        QTest::newRow("not a database") << u"text"_s << 0 << int(CopyError::NotADatabase);
        QTest::newRow("missing") << u"missing"_s << 0 << int(CopyError::SourceUnreadable);
        QTest::newRow("locked by another program")
            << u"locked"_s << 0 << int(CopyError::SourceUnreadable);
    }
    void copyInKeepsTheOldWorkingCopyOnFailure()
    {
        QFETCH(QString, source);
        QFETCH(int, failingWrite);
        QFETCH(int, failure);
        makeDocument(WorkingCopy::workingPath(), u"工作中"_s);
        const QString document = makeDocument(path(u"文档.tvx"_s), u"文档里的人"_s);
        // Kept by pointer so the exclusive lock can be dropped at a chosen point, before the
        // sources are bound to check the result.
        std::unique_ptr<RawFile> locker;
        if (source == u"text"_s) {
            QFile file(document);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("这不是文档");
        } else if (source == u"missing"_s) {
            QVERIFY(QFile::remove(document));
        } else if (source == u"locked"_s) {
            locker = std::make_unique<RawFile>(document);
            // An exclusive lock keeps every other connection from reading the file, so copyIn sees
            // the source as unreadable rather than as a broken database.
            QVERIFY(locker->exec(u"BEGIN EXCLUSIVE"_s));
        }
        RecordSources sources;
        WorkingCopy copy(sources);
        QVERIFY(copy.bind());
        const QByteArray workingBefore = TestDocuments::fileHash(WorkingCopy::workingPath());
        const QStringList before = entries(appDir());

        DocumentFiles::failWrite(failingWrite);
        QCOMPARE(copy.copyIn(document), failure == CopyError::None);
        QCOMPARE(int(copy.lastFailure()), failure);
        // Also on success the folder listing is unchanged: the working copy is replaced in place
        // and no half copy is left beside it.
        QCOMPARE(entries(appDir()), before);
        locker.reset();
        if (failure == CopyError::None) {
            QVERIFY(copy.bind());
            QCOMPARE(sources.fieldText(0), u"文档里的人"_s);
            return;
        }
        QCOMPARE(TestDocuments::fileHash(WorkingCopy::workingPath()), workingBefore);
        QVERIFY(copy.bound());
        QCOMPARE(sources.fieldText(0), u"工作中"_s);
    }

    // What a killed program committed is rescued whole; what it had not
    // committed is taken back out by its journal, which goes with it.
    void rescueTakesBackWhatACrashedWriterLeft()
    {
        makeCrashedWorkingCopy();
        const QString working = WorkingCopy::workingPath();
        const QString unnamed = WorkingCopy::unnamedPath();
        RecordSources sources;
        WorkingCopy copy(sources);
        // The crashed working copy from the helper is what leftOver reports, before anything has
        // been bound.
        QVERIFY(WorkingCopy::leftOver());
        QVERIFY(copy.rescue());

        RawFile rescued(unnamed);
        QCOMPARE(rescued.value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        QCOMPARE(rescued.value(u"SELECT \"姓名\" FROM \"主表\""_s).toString(), u"已提交"_s);
        QCOMPARE(
            rescued.value(u"SELECT count(*) FROM \"填充\" WHERE x LIKE 'uncommitted%'"_s).toInt(),
            0);
        // All 300 committed rows are there and none carries the uncommitted prefix, so the journal
        // was applied before the copy, not after.
        QCOMPARE(rescued.value(u"SELECT count(*) FROM \"填充\""_s).toInt(), 300);
        QVERIFY(!QFileInfo::exists(unnamed + u"-journal"_s));
        // The working copy was made whole too, not left apart from its journal.
        QVERIFY(!QFileInfo::exists(working + u"-journal"_s));
        QCOMPARE(firstName(working), u"已提交"_s);
    }

    void rescueThatCannotWriteKeepsBothFiles_data()
    {
        QTest::addColumn<bool>("unnamedIsFolder");
        QTest::newRow("full disk") << false;
        QTest::newRow("unnamed document is a folder") << true;
    }
    void rescueThatCannotWriteKeepsBothFiles()
    {
        QFETCH(bool, unnamedIsFolder);
        makeDocument(WorkingCopy::workingPath(), u"挽救者"_s);
        const QString unnamed = WorkingCopy::unnamedPath();
        if (unnamedIsFolder)
            QVERIFY(QDir().mkpath(unnamed));
        else
            makeDocument(unnamed, u"更早的"_s);
        const QByteArray workingBefore = TestDocuments::fileHash(WorkingCopy::workingPath());
        const QByteArray unnamedBefore = TestDocuments::fileHash(unnamed);
        const QStringList before = entries(appDir());
        RecordSources sources;
        WorkingCopy copy(sources);
        // A folder at the unnamed path cannot be written in any case, so only the full-disk row
        // needs an injected failure.
        DocumentFiles::failWrite(unnamedIsFolder ? 0 : 1);
        QVERIFY(!copy.rescue());
        QCOMPARE(copy.lastFailure(), CopyError::TargetUnwritable);
        QCOMPARE(entries(appDir()), before);
        QCOMPARE(TestDocuments::fileHash(WorkingCopy::workingPath()), workingBefore);
        QCOMPARE(QFileInfo(unnamed).isDir(), unnamedIsFolder);
        if (!unnamedIsFolder)
            QCOMPARE(TestDocuments::fileHash(unnamed), unnamedBefore);
        // After the failed rescue the working copy still binds and shows its own contents.
        QVERIFY(copy.bind());
        QCOMPARE(sources.fieldText(0), u"挽救者"_s);
    }

    // Writes still in the connection's transaction belong in the saved file.
    void saveCarriesEveryWrite()
    {
        makeDocument(WorkingCopy::workingPath(), u"原名"_s);
        const QString document = makeDocument(path(u"文档.tvx"_s), u"原名"_s);
        RecordSources sources;
        WorkingCopy copy(sources);
        QVERIFY(copy.bind());
        QVERIFY(sources.setFieldText(0, u"改过的"_s));
        sources.storeEdits();
        // storeEdits leaves the edit inside a transaction on the working copy's connection that is
        // still open; saveTo must carry it although it is not yet committed.
        QVERIFY(DatabaseFile::find(WorkingCopy::workingPath())->inTransaction());
        const QStringList before = entries(m_dir->path());
        QVERIFY(copy.saveTo(document));
        QCOMPARE(firstName(document), u"改过的"_s);
        // Listing the parent folder shows that no half copy is left beside the target document.
        QCOMPARE(entries(m_dir->path()), before);
        QVERIFY(!QFileInfo::exists(document + u"-journal"_s));
        // Saving again, and to a new file, works the same.
        QVERIFY(sources.setFieldText(0, u"又改了"_s));
        QVERIFY(sources.updateAll());
        const QString other = path(u"另一个.tvx"_s);
        QVERIFY(copy.saveTo(other));
        QCOMPARE(firstName(other), u"又改了"_s);
        QCOMPARE(RawFile(other).value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    }

    // A save that cannot carry every edit fails, leaves the document as it
    // was and keeps the edit for the next try.
    void saveFailsWhileTheWorkingCopyIsLocked_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::newRow("exclusive") << u"BEGIN EXCLUSIVE"_s;
        QTest::newRow("reader") << u"BEGIN"_s;
    }
    void saveFailsWhileTheWorkingCopyIsLocked()
    {
        QFETCH(QString, lock);
        makeDocument(WorkingCopy::workingPath(), u"原名"_s);
        const QString document = makeDocument(path(u"文档.tvx"_s), u"原名"_s);
        const QByteArray documentBefore = TestDocuments::fileHash(document);
        const QStringList before = entries(m_dir->path());
        RecordSources sources;
        WorkingCopy copy(sources);
        QVERIFY(copy.bind());
        {
            RawFile other(WorkingCopy::workingPath());
            QVERIFY(other.exec(lock));
            // For the "reader" row BEGIN is deferred; this read is what makes the other connection
            // actually hold its shared lock, so updateAll cannot commit.
            QVERIFY(other.value(u"SELECT count(*) FROM \"主表\""_s).isValid());
            QVERIFY(sources.setFieldText(0, u"新名"_s));
            QVERIFY(!sources.updateAll());
            QVERIFY(!copy.saveTo(document));
            QCOMPARE(TestDocuments::fileHash(document), documentBefore);
            QCOMPARE(entries(m_dir->path()), before);
            // The failed save keeps the edit in the sources, and once the other connection has
            // closed, the retry below carries it into the document.
            QCOMPARE(sources.fieldText(0), u"新名"_s);
        }
        QVERIFY(sources.updateAll());
        QVERIFY(copy.saveTo(document));
        QCOMPARE(firstName(document), u"新名"_s);
    }

    void saveFailsOnAFullDiskOrAFolder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("full disk") << u"full"_s;
        QTest::newRow("document is a folder") << u"folder"_s;
        QTest::newRow("working copy") << u"working"_s;
        QTest::newRow("temporary copy") << u"temporary"_s;
    }
    // Four targets that cannot be written: a full disk by injected failure, a folder, the working
    // copy itself and the temporary copy. Each must fail as TargetUnwritable and leave the target,
    // both folders and the bound contents as they were.
    void saveFailsOnAFullDiskOrAFolder()
    {
        QFETCH(QString, how);
        makeDocument(WorkingCopy::workingPath(), u"工作中"_s);
        QString target = makeDocument(path(u"文档.tvx"_s), u"原名"_s);
        if (how == u"folder"_s) {
            target = path(u"文件夹.tvx"_s);
            QVERIFY(QDir().mkpath(target));
        } else if (how == u"working"_s) {
            target = WorkingCopy::workingPath();
        } else if (how == u"temporary"_s) {
            // The temporary copy is made with its own name, so its hash check would reveal an
            // overwrite.
            target = makeDocument(WorkingCopy::temporaryPath(), u"报表用"_s);
        }
        const QByteArray targetBefore = TestDocuments::fileHash(target);
        const QStringList before = entries(m_dir->path());
        const QStringList appBefore = entries(appDir());
        RecordSources sources;
        WorkingCopy copy(sources);
        QVERIFY(copy.bind());
        DocumentFiles::failWrite(how == u"full"_s ? 1 : 0);
        QVERIFY(!copy.saveTo(target));
        QCOMPARE(copy.lastFailure(), CopyError::TargetUnwritable);
        QCOMPARE(TestDocuments::fileHash(target), targetBefore);
        QCOMPARE(entries(m_dir->path()), before);
        QCOMPARE(entries(appDir()), appBefore);
        QCOMPARE(sources.fieldText(0), u"工作中"_s);
    }

    // A save never takes the journal from another program that is writing
    // the document: that program's commit still works, and the save waits
    // for it or fails. A journal a killed writer left is rolled back first.
    void saveLeavesAnotherWritersJournal_data()
    {
        QTest::addColumn<bool>("writerAlive");
        QTest::newRow("live writer") << true;
        QTest::newRow("killed writer") << false;
    }
    void saveLeavesAnotherWritersJournal()
    {
        QFETCH(bool, writerAlive);
        makeDocument(WorkingCopy::workingPath(), u"我的"_s);
        const QString document = makeDocument(path(u"文档.tvx"_s), u"原名"_s);
        const QString journal = document + u"-journal"_s;
        RecordSources sources;
        WorkingCopy copy(sources);
        QVERIFY(copy.bind());
        {
            RawFile writer(document);
            // BEGIN IMMEDIATE takes the write lock at once; after the update the journal exists
            // beside the document, as it does while any writer is at work.
            QVERIFY(writer.exec(u"BEGIN IMMEDIATE"_s));
            QVERIFY(writer.exec(u"UPDATE \"主表\" SET \"姓名\" = '别人的'"_s));
            QVERIFY(QFileInfo::exists(journal));
            if (!writerAlive) {
                // The file and journal as a killed writer leaves them.
                const QString crashed = path(u"崩溃.tvx"_s);
                QVERIFY(QFile::copy(document, crashed));
                QVERIFY(QFile::copy(journal, crashed + u"-journal"_s));
                // The rollback gives up the writer's lock, so the pair swapped in below is a file
                // with a journal that no live connection holds, as a killed writer leaves it.
                QVERIFY(writer.exec(u"ROLLBACK"_s));
                QVERIFY(QFile::remove(document));
                QVERIFY(QFile::rename(crashed, document));
                QVERIFY(QFile::rename(crashed + u"-journal"_s, journal));
                QVERIFY(copy.saveTo(document));
                // The journal was rolled back and removed before the save wrote the working copy's
                // contents.
                QVERIFY(!QFileInfo::exists(journal));
                QCOMPARE(firstName(document), u"我的"_s);
                QCOMPARE(RawFile(document).value(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
                return;
            }
            QVERIFY(!copy.saveTo(document));
            QCOMPARE(copy.lastFailure(), CopyError::TargetUnwritable);
            QVERIFY(QFileInfo::exists(journal));
            // The live writer can still commit, which shows the failed save left its journal
            // alone; only after that commit does the next save go through.
            QVERIFY(writer.exec(u"COMMIT"_s));
        }
        QCOMPARE(firstName(document), u"别人的"_s);
        QVERIFY(copy.saveTo(document));
        QCOMPARE(firstName(document), u"我的"_s);
    }

    // The temporary copy is the working copy as it is at the time, also
    // when the sources are still bound to an older temporary copy.
    void temporaryCopyFollowsTheWorkingCopy()
    {
        makeDocument(WorkingCopy::workingPath(), u"第一版"_s);
        RecordSources sources;
        WorkingCopy copy(sources);
        QVERIFY(copy.bind());
        QVERIFY(sources.setFieldText(0, u"第二版"_s));
        sources.storeEdits();
        // The copy takes edits that storeEdits has written but not committed, since the temporary
        // copy shows 第二版.
        QVERIFY(copy.makeTemporaryCopy());
        QVERIFY(copy.bindTemporary());
        QCOMPARE(sources.fieldText(0), u"第二版"_s);
        QCOMPARE(sources.databaseName(), WorkingCopy::temporaryPath());
        QVERIFY(!copy.bound());

        // Written straight into the working copy while the sources are bound to the temporary
        // copy; the next makeTemporaryCopy must replace the file the sources are bound to.
        RawFile(WorkingCopy::workingPath()).exec(u"UPDATE \"主表\" SET \"姓名\" = '第三版'"_s);
        QVERIFY(copy.makeTemporaryCopy());
        QVERIFY(copy.bindTemporary());
        QCOMPARE(sources.fieldText(0), u"第三版"_s);
        QVERIFY(copy.bind());
        QCOMPARE(sources.fieldText(0), u"第三版"_s);
    }

    void clearRemovesTheWorkingFilesAndTheirJournals()
    {
        makeDocument(WorkingCopy::workingPath(), u"工作中"_s);
        makeDocument(WorkingCopy::unnamedPath(), u"未命名"_s);
        RecordSources sources;
        WorkingCopy copy(sources);
        QVERIFY(copy.bind());
        QVERIFY(copy.makeTemporaryCopy());
        QVERIFY(sources.setFieldText(0, u"不保存"_s));
        // clear removes the working and temporary copies and their journals but keeps the blank
        // and the unnamed document, and the unstored edit never reaches the unnamed document.
        QVERIFY(copy.clear());
        QVERIFY(!copy.bound());
        QVERIFY(!WorkingCopy::leftOver());
        QStringList left{u"数据库.sys"_s, u"未命名.tvx"_s};
        // Sorted so that it can be compared with the listing entries returns.
        left.sort();
        QCOMPARE(entries(appDir()), left);
        QCOMPARE(firstName(WorkingCopy::unnamedPath()), u"未命名"_s);
    }
};

// A test main without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWorkingCopy)
#include "tst_workingcopy.moc"
