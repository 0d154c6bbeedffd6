// Zanthe killed at random moments while it saves, saves under a new name,
// starts a new document and opens one. Whenever the kill comes, every
// document file and the working copy are whole databases holding what they
// held before the step or what the step was writing, no journal is left
// without its database, and the next start rescues the working copy.
//
// The moments are drawn from a seeded generator; the seed is printed and
// ZANTHE_KILL_SEED repeats a run.

#include "ProgramProcess.h"
#include "TestDocuments.h"
#include "logic/records/FieldMap.h"
#include "logic/records/RecordSources.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;
using ProgramProcess::DocumentState;
using ProgramProcess::inspect;
using ProgramProcess::Program;

namespace {

// Trials in all, and the time they may take together.
constexpr int TrialCount = 100;
constexpr int TimeBudgetMs = 200000;
// Persons in every document, so that a copy takes long enough to be hit.
constexpr int Persons = 300;
constexpr int TimeScale = 25;
constexpr int WaitMs = 20000;

enum class Step { Save, SaveAs, New, Open };

QString stepName(Step step)
{
    switch (step) {
    case Step::Save:
        return u"save"_s;
    case Step::SaveAs:
        return u"save as"_s;
    case Step::New:
        return u"New"_s;
    case Step::Open:
        return u"open"_s;
    }
    return QString();
}

QString quoted(const QString &file)
{
    return u"\"%1\""_s.arg(file);
}

// What a file may hold after the kill: the first name it had before the
// step, or the one (and the number of persons) the step was writing; a file
// the step creates may also not be there yet.
struct Expected
{
    QString role;
    QString path;
    std::optional<QString> before;
    QString after;
    int afterPersons;
    bool mayBeMissing = false;
};

} // namespace

class TestKillStress : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    QTemporaryDir m_dir;
    QPoint m_nameEditor;
    QString m_filled;
    QRandomGenerator m_random;
    int m_trials = 0;
    QStringList m_failures;
    // How long each step took when it was left to finish: kills are drawn
    // from a little more than that.
    std::map<Step, qint64> m_spanUs;
    std::map<QString, int> m_outcomes;
    int m_leftovers = 0;
    // Half copies in the application folder that a start swept.
    int m_swept = 0;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString appDir() const { return path(u"app"_s); }
    QString appFile(const QString &name) const { return path(u"app/"_s + name); }
    QString working() const { return appFile(u"数据库.mdb"_s); }
    QString unnamed() const { return appFile(u"未命名.tvx"_s); }

    // A copy of the filled document whose first person is called name.
    QString makeDocument(const QString &fileName, const QString &name)
    {
        const QString file = path(u"docs/"_s + fileName);
        QFile::remove(file);
        QFile::copy(m_filled, file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        TestDocuments::RawFile(file).exec(
            u"UPDATE \"主表\" SET \"姓名\" = '%1' WHERE rowid = (SELECT min(rowid) FROM \"主表\")"_s
                .arg(name));
        return file;
    }

    std::unique_ptr<Program> program()
    {
        auto started = std::make_unique<Program>(appDir(), path(u"config"_s), TimeScale);
        // Two hundred starts' warnings would bury the trials' own lines.
        started->process().setProcessChannelMode(QProcess::SeparateChannels);
        started->process().setStandardErrorFile(QProcess::nullDevice());
        return started;
    }

    bool fail(const QString &what)
    {
        m_failures << what;
        qWarning().noquote() << what;
        return false;
    }

    // Kills the program at a random moment of step, started just now; the
    // first time a step is tried it is left to finish (done says when), which
    // both proves that it works and measures how long it takes.
    bool killDuring(Program &running, Step step, const std::function<bool()> &done, QString *when)
    {
        QElapsedTimer clock;
        clock.start();
        auto span = m_spanUs.find(step);
        if (span == m_spanUs.end()) {
            if (!QTest::qWaitFor(done, WaitMs))
                return fail(u"%1 never finished"_s.arg(stepName(step)));
            m_spanUs[step] = clock.nsecsElapsed() / 1000;
            running.kill();
            *when = u"after it finished (%1 ms)"_s.arg(m_spanUs[step] / 1000.0);
            return true;
        }
        // The random moment is what the trial is about: nothing to wait for.
        const qint64 delay = qint64(m_random.bounded(double(span->second) * 1.25));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        running.kill();
        *when = u"%1 ms in"_s.arg(delay / 1000.0);
        return true;
    }

    // Checks a file left by a kill and counts which content it held.
    bool check(const QString &trial, const Expected &expected)
    {
        const DocumentState state = inspect(expected.path, true);
        const bool after = state.holds(expected.after) && state.persons == expected.afterPersons;
        const bool before = !after && expected.before && state.holds(*expected.before);
        const bool missing = !state.exists && expected.mayBeMissing;
        if (!after && !before && !missing) {
            return fail(u"%1: %2 %3 is %4, expected %5\"%6\" with %7 persons"_s.arg(
                trial, expected.role, QFileInfo(expected.path).fileName(), state.describe(),
                expected.before ? u"\"%1\" or "_s.arg(*expected.before) : QString(), expected.after,
                QString::number(expected.afterPersons)));
        }
        ++m_outcomes[u"%1 %2"_s.arg(expected.role, after    ? u"new"_s
                                                   : before ? u"old"_s
                                                            : u"not made"_s)];
        return true;
    }

    bool checkJournals(const QString &trial)
    {
        bool ok = true;
        for (const QString &folder : {appDir(), path(u"docs"_s)}) {
            const QStringList stray = ProgramProcess::strayJournals(folder);
            if (!stray.isEmpty())
                ok = fail(
                    u"%1: journals without their database: %2"_s.arg(trial, stray.join(u", ")));
        }
        return ok;
    }

    // Removes what a trial left in the application folder (the unnamed
    // document stays, as it does between runs) and its documents, counting
    // the hidden half-made copies a kill left beside their targets.
    void clearUp()
    {
        for (const QString &folder : {appDir(), path(u"docs"_s)}) {
            QDir dir(folder);
            for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
                const bool halfMade = name.startsWith(u'.');
                m_leftovers += halfMade;
                if (halfMade || folder != appDir() || name.startsWith(u"数据库.mdb"_s) ||
                    name.startsWith(u"数据库.tmp"_s))
                    dir.remove(name);
            }
        }
    }

    // Opens document from the command line and waits until it is shown;
    // the name editor then has the keyboard focus.
    std::unique_ptr<Program> startWith(const QString &document, const QString &name,
                                       const QString &trial)
    {
        auto running = program();
        if (!running->start({quoted(document)}) ||
            !QTest::qWaitFor([&] { return inspect(working(), false).holds(name); }, WaitMs) ||
            !running->focusMainWindow() || !running->click(m_nameEditor)) {
            fail(u"%1: the program did not show %2"_s.arg(trial, document));
            return nullptr;
        }
        return running;
    }

    bool saveTrial(int n, const QString &trial)
    {
        const QString before = u"旧名%1"_s.arg(n), after = u"New%1"_s.arg(n);
        const QString document = makeDocument(u"save%1.tvx"_s.arg(n), before);
        auto running = startWith(document, before, trial);
        if (!running)
            return false;
        if (!ProgramProcess::pressKeys(u"ctrl+a"_s) || !ProgramProcess::typeText(after) ||
            !QTest::qWaitFor([&] { return inspect(working(), false).holds(after); }, WaitMs))
            return fail(u"%1: the typed name did not reach the working copy"_s.arg(trial));
        if (!ProgramProcess::pressKeys(u"ctrl+s"_s))
            return fail(u"%1: Ctrl+S could not be pressed"_s.arg(trial));
        QString when;
        if (!killDuring(
                *running, Step::Save, [&] { return inspect(document, false).holds(after); }, &when))
            return false;
        const QString named = u"%1 (%2)"_s.arg(trial, when);
        return check(named, {u"save: document"_s, document, before, after, Persons}) &
               check(named, {u"save: working copy"_s, working(), std::nullopt, after, Persons}) &
               checkJournals(named);
    }

    bool newTrial(int n, const QString &trial)
    {
        const QString before = u"旧名%1"_s.arg(n), unnamedBefore = u"未命名%1"_s.arg(n);
        const QString document = makeDocument(u"new%1.tvx"_s.arg(n), before);
        QFile::remove(unnamed());
        QFile::copy(makeDocument(u"unnamed%1.tvx"_s.arg(n), unnamedBefore), unnamed());
        const QByteArray hash = TestDocuments::fileHash(document);
        auto running = startWith(document, before, trial);
        if (!running)
            return false;
        if (!ProgramProcess::pressKeys(u"ctrl+n"_s))
            return fail(u"%1: Ctrl+N could not be pressed"_s.arg(trial));
        QString when;
        if (!killDuring(
                *running, Step::New,
                [&] {
                    const DocumentState copy = inspect(working(), false);
                    return copy.holds(QString()) && copy.persons == 1 &&
                           inspect(unnamed(), false).holds(QString());
                },
                &when))
            return false;
        const QString named = u"%1 (%2)"_s.arg(trial, when);
        bool ok =
            check(named, {u"New: working copy"_s, working(), before, QString(), 1}) &
            check(named, {u"New: unnamed document"_s, unnamed(), unnamedBefore, QString(), 1}) &
            checkJournals(named);
        if (TestDocuments::fileHash(document) != hash)
            ok = fail(u"%1: New changed the document it left"_s.arg(named));
        return ok;
    }

    bool openTrial(int n, const QString &trial)
    {
        const QString first = u"甲%1"_s.arg(n), second = u"乙%1"_s.arg(n);
        const QString leaving = makeDocument(u"open%1a.tvx"_s.arg(n), first);
        const QString coming = makeDocument(u"open%1b.tvx"_s.arg(n), second);
        const QByteArray leavingHash = TestDocuments::fileHash(leaving);
        const QByteArray comingHash = TestDocuments::fileHash(coming);
        auto running = startWith(leaving, first, trial);
        if (!running)
            return false;
        // A second start hands the document to the running program.
        auto handing = program();
        if (!handing->start({quoted(coming)}) || !handing->process().waitForFinished(WaitMs) ||
            handing->process().exitCode() != 0)
            return fail(u"%1: the second start did not hand its document over"_s.arg(trial));
        QString when;
        if (!killDuring(
                *running, Step::Open, [&] { return inspect(working(), false).holds(second); },
                &when))
            return false;
        const QString named = u"%1 (%2)"_s.arg(trial, when);
        bool ok = check(named, {u"open: working copy"_s, working(), first, second, Persons}) &
                  checkJournals(named);
        if (TestDocuments::fileHash(leaving) != leavingHash ||
            TestDocuments::fileHash(coming) != comingHash)
            ok = fail(u"%1: opening changed a document"_s.arg(named));
        return ok;
    }

    // The start after a kill rescues the working copy into the unnamed
    // document; its Ctrl+S asks for a name, and the kill comes while the
    // document is saved under it.
    bool rescueAndSaveAsTrial(int n, const QString &trial)
    {
        const DocumentState left = inspect(working(), true);
        if (!left.whole)
            return fail(u"%1: no whole working copy to rescue"_s.arg(trial));
        QFile::remove(unnamed());
        const auto hiddenFiles = [this] {
            return QDir(appDir()).entryList({u".*"_s}, QDir::Files | QDir::Hidden);
        };
        const QStringList leftByTheKill = hiddenFiles();
        auto running = program();
        if (!running->start({}) ||
            !QTest::qWaitFor([&] { return inspect(unnamed(), false).holds(left.name); }, WaitMs))
            return fail(
                u"%1: the working copy holding \"%2\" was not rescued"_s.arg(trial, left.name));
        // The start swept the half copies the kill left in its own folder
        // (a copy of its own may be under way by now).
        QStringList stillThere;
        for (const QString &name : leftByTheKill) {
            if (hiddenFiles().contains(name))
                stillThere << name;
        }
        m_swept += leftByTheKill.size() - stillThere.size();
        if (!stillThere.isEmpty())
            return fail(
                u"%1: half copies left after the start: %2"_s.arg(trial, stillThere.join(u", ")));
        const QString target = path(u"docs/saved%1.tvx"_s.arg(n));
        if (!running->focusMainWindow() || !running->click(m_nameEditor) ||
            !ProgramProcess::pressKeys(u"ctrl+s"_s) ||
            running->focusWindowTitled(u"文件另存为"_s).isEmpty() ||
            !ProgramProcess::typeText(target) || !ProgramProcess::pressKeys(u"Return"_s))
            return fail(u"%1: the Save As dialog did not take the file name"_s.arg(trial));
        QString when;
        if (!killDuring(
                *running, Step::SaveAs, [&] { return inspect(target, false).holds(left.name); },
                &when))
            return false;
        const QString named = u"%1 (%2)"_s.arg(trial, when);
        return check(named, {u"save as: new document"_s, target, std::nullopt, left.name,
                             left.persons, true}) &
               check(named, {u"save as: working copy"_s, working(), std::nullopt, left.name,
                             left.persons}) &
               check(named, {u"save as: rescued unnamed document"_s, unnamed(), std::nullopt,
                             left.name, left.persons}) &
               checkJournals(named);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        WindowSession::setUpProgram(m_config);
        m_nameEditor = ProgramProcess::editorInMainWindow(0);
        QVERIFY(!m_nameEditor.isNull());
        QVERIFY(QDir().mkpath(path(u"docs"_s)));

        bool seeded = false;
        const quint32 seed = qEnvironmentVariable("ZANTHE_KILL_SEED").toUInt(&seeded);
        const quint32 used = seeded ? seed : QRandomGenerator::system()->generate();
        m_random.seed(used);
        qInfo("seed %u (ZANTHE_KILL_SEED=%u repeats this run)", used, used);

        // Persons after the first, with long texts; the first person stays
        // blank, so that it passes the checks a save makes.
        m_filled = path(u"filled.tvx"_s);
        QVERIFY(TestDocuments::copyBlank(m_filled));
        RecordSources sources;
        QVERIFY(sources.bind(m_filled));
        for (int n = 2; n <= Persons; ++n) {
            QVERIFY(TestDocuments::addPerson(sources, [n](int editor) {
                const QString text = TestDocuments::sampleText(n, editor);
                return FieldMap::isLong(editor) ? text.repeated(40) : text;
            }));
        }
        QVERIFY(sources.updateAll());
        QVERIFY(sources.detachAll());
    }

    void killedAtRandomMomentsLeavesWholeDocuments()
    {
        QElapsedTimer budget;
        budget.start();
        const Step fresh[] = {Step::Save, Step::New, Step::Open};
        for (int n = 0; m_trials < TrialCount && budget.elapsed() < TimeBudgetMs; ++n) {
            const Step step = fresh[n % 3];
            const QString trial = u"trial %1, %2"_s.arg(++m_trials).arg(stepName(step));
            bool ok = false;
            switch (step) {
            case Step::Save:
                ok = saveTrial(n, trial);
                break;
            case Step::New:
                ok = newTrial(n, trial);
                break;
            default:
                ok = openTrial(n, trial);
                break;
            }
            if (ok)
                rescueAndSaveAsTrial(n, u"trial %1, save as"_s.arg(++m_trials));
            clearUp();
        }
        QStringList outcomes;
        for (const auto &[what, count] : m_outcomes)
            outcomes << u"%1: %2"_s.arg(what).arg(count);
        qInfo().noquote() << u"%1 trials in %2 s; %3 half-made copies left beside their "
                             u"targets, %4 swept by the next start; files after the kills: %5"_s
                                 .arg(m_trials)
                                 .arg(budget.elapsed() / 1000.0)
                                 .arg(m_leftovers)
                                 .arg(m_swept)
                                 .arg(outcomes.join(u", "));
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(u'\n')));
        QCOMPARE(int(m_spanUs.size()), 4);
    }
};

QTEST_MAIN(TestKillStress)
#include "tst_killstress.moc"
