// Start-up time of Zanthe beside the floor program, on the current display:
//   bench_startup [runs]
// Zanthe counts as up when its new document is bound (the working copy and
// the unnamed document exist); the floor when its empty window is shown.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

qint64 timeUntil(const QString &program, const QStringList &arguments,
                 const QProcessEnvironment &env, const std::function<bool()> &up)
{
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (!up() && timer.elapsed() < 30000)
        QThread::usleep(500);
    const qint64 elapsed = timer.elapsed();
    process.kill();
    process.waitForFinished();
    return elapsed;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 5;
    const QString dir = QCoreApplication::applicationDirPath();
    std::vector<qint64> zanthe, floor;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir temp;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZANTHE_APPDIR"), temp.filePath(QStringLiteral("app")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
        const QString working = temp.filePath(QStringLiteral("app/数据库.mdb"));
        const QString unnamed = temp.filePath(QStringLiteral("app/未命名.tvx"));
        zanthe.push_back(timeUntil(dir + QStringLiteral("/Zanthe"), {}, env, [&] {
            return QFileInfo::exists(working) && QFileInfo::exists(unnamed);
        }));
        const QString marker = temp.filePath(QStringLiteral("floor-up"));
        floor.push_back(timeUntil(dir + QStringLiteral("/startup_floor"), {marker}, env,
                                  [&] { return QFileInfo::exists(marker); }));
    }
    const qint64 z = median(zanthe), f = median(floor);
    out << "Zanthe up (new document bound): " << z << " ms (median of " << runs << ")\n";
    out << "Floor (empty QMainWindow shown): " << f << " ms\n";
    out << "Ratio: " << QString::number(double(z) / double(std::max<qint64>(f, 1)), 'f', 2)
        << Qt::endl;
    return 0;
}
