// Start-up time and memory of Zanthe beside the floor program, on the
// current display:
//   bench_startup [runs] [other Zanthe]
// Zanthe counts as up when its new document is bound (the working copy and
// the unnamed document exist), on a first start and on a later one; the floor
// when its empty window is shown. Its resident memory is read at that moment. Another build of
// Zanthe given as the second argument is measured in the same runs, for a before and after.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

struct Run
{
    qint64 milliseconds = 0;
    qint64 residentKiB = 0;
};

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

Run timeUntil(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
              const std::function<bool()> &up)
{
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (!up() && timer.elapsed() < 30000)
        QThread::usleep(500);
    const Run run{timer.elapsed(), residentKiB(process.processId())};
    process.kill();
    process.waitForFinished();
    return run;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A fresh application folder and settings in temp.
QProcessEnvironment freshEnvironment(const QTemporaryDir &temp)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZANTHE_APPDIR"), temp.filePath(QStringLiteral("app")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
    return env;
}

// A first start on a fresh application folder, then a later start on the
// folder and settings it left, its working copy removed so that no rescue
// runs.
std::pair<Run, Run> zantheRuns(const QString &program)
{
    QTemporaryDir temp;
    const QProcessEnvironment env = freshEnvironment(temp);
    const QString working = temp.filePath(QStringLiteral("app/数据库.mdb"));
    const QString unnamed = temp.filePath(QStringLiteral("app/未命名.tvx"));
    const auto up = [&] { return QFileInfo::exists(working) && QFileInfo::exists(unnamed); };
    const Run first = timeUntil(program, {}, env, up);
    QFile::remove(working);
    QFile::remove(unnamed);
    return {first, timeUntil(program, {}, env, up)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 5;
    const QString dir = QCoreApplication::applicationDirPath();
    QStringList programs = {dir + QStringLiteral("/Zanthe")};
    if (app.arguments().size() > 2)
        programs << QFileInfo(app.arguments().at(2)).absoluteFilePath();
    std::vector<std::vector<qint64>> times(programs.size()), later(programs.size()),
        memory(programs.size());
    std::vector<qint64> floor;
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < programs.size(); ++p) {
            const auto [first, again] = zantheRuns(programs[p]);
            times[p].push_back(first.milliseconds);
            memory[p].push_back(first.residentKiB);
            later[p].push_back(again.milliseconds);
        }
        QTemporaryDir temp;
        const QString marker = temp.filePath(QStringLiteral("floor-up"));
        floor.push_back(timeUntil(dir + QStringLiteral("/startup_floor"), {marker},
                                  freshEnvironment(temp), [&] { return QFileInfo::exists(marker); })
                            .milliseconds);
    }
    const qint64 f = median(floor);
    const auto ratio = [f](qint64 z) {
        return QString::number(double(z) / double(std::max<qint64>(f, 1)), 'f', 2);
    };
    out << "Floor (empty QMainWindow shown): " << f << " ms (median of " << runs << ")\n";
    for (int p = 0; p < programs.size(); ++p) {
        const qint64 z = median(times[p]);
        const qint64 l = median(later[p]);
        out << programs[p] << "\n  first start, up (new document bound): " << z << " ms, ratio "
            << ratio(z) << ", resident "
            << QString::number(double(median(memory[p])) / 1024.0, 'f', 1) << " MiB"
            << "\n  later start on the same folder: " << l << " ms, ratio " << ratio(l) << "\n";
    }
    out.flush();
    return 0;
}
