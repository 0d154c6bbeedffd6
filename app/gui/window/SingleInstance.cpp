#include "gui/window/SingleInstance.h"

#include "gui/assistant/Assistant.h"
#include "gui/documents/Documents.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "logic/base/TimeScale.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// How long a later start keeps trying: long enough for a program that has
// just taken the lock to reach its event loop, and for one that is closing
// (its 5-second goodbye) to end and let go of the directory.
constexpr int Patience = 10000;
// A path is one line; anything longer than this is not ours.
constexpr qsizetype LongestLine = 64 * 1024;
// Between two looks whether the window can take a waiting document.
constexpr int DeliveryInterval = 200;

QString serverName(const QString &appDir)
{
    // The same directory however it was spelled, and one name per user.
    const QFileInfo info(appDir);
    const QString dir =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(dir.toUtf8() + '\0' + qgetenv("USER"), QCryptographicHash::Sha1);
    return u"zanthe-"_s + QString::fromLatin1(hash.toHex().left(24));
}

int remaining(const QDeadlineTimer &deadline)
{
    return int(std::max<qint64>(deadline.remainingTime(), 0));
}

} // namespace

SingleInstance::SingleInstance(const QString &appDir, QObject *parent)
    : QObject(parent), m_appDir(appDir), m_name(serverName(appDir)), m_lock(lockFilePath(appDir))
{
    // A lock is stale only when the program that took it is gone, however
    // long a live program has held it.
    m_lock.setStaleLockTime(0);
    m_deliveryTimer.setObjectName(u"Timer转交"_s);
    TimeScale::setInterval(m_deliveryTimer, DeliveryInterval);
    connect(&m_deliveryTimer, &QTimer::timeout, this, &SingleInstance::deliver);
}

QString SingleInstance::lockFilePath(const QString &appDir)
{
    return QDir(appDir).filePath(u"Zanthe.lock"_s);
}

SingleInstance::Start SingleInstance::start(const QString &path)
{
    const QDeadlineTimer deadline(Patience);
    bool locked = m_lock.tryLock(0);
    while (!locked) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_error = u"Zanthe：无法在应用程序文件夹 %1 中建立锁文件。"_s.arg(
                QDir::toNativeSeparators(m_appDir));
            return Start::Refused;
        }
        if (handOver(m_appDir, path, remaining(deadline)))
            return Start::HandedOver;
        if (deadline.hasExpired()) {
            qint64 pid = 0;
            QString host;
            QString application;
            m_lock.getLockInfo(&pid, &host, &application);
            m_error = u"Zanthe：应用程序文件夹 %1 正由另一个程序（进程 %2）使用，它没有接收文档。"
                      u"同一文件夹不能同时运行两个程序。"_s.arg(QDir::toNativeSeparators(m_appDir))
                          .arg(pid);
            return Start::Refused;
        }
        // The holder is about to serve, or closing and about to let go.
        locked = m_lock.tryLock(100);
    }
    serve();
    return Start::Serving;
}

bool SingleInstance::handOver(const QString &appDir, const QString &path, int msecs)
{
    const QDeadlineTimer deadline(msecs);
    QLocalSocket socket;
    socket.connectToServer(serverName(appDir));
    if (!socket.waitForConnected(remaining(deadline)))
        return false;
    // Percent-encoded, so any file name fits on one line.
    socket.write(path.toUtf8().toPercentEncoding() + '\n');
    // The running program answers once the path is in its queue; a program
    // that is closing hangs up instead.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(remaining(deadline)))
            return false;
    }
    return socket.readLine() == "ok\n";
}

void SingleInstance::serve()
{
    // Only the holder of the lock gets here, so a socket under our name is
    // left over from a program that was killed.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // The directory is still ours alone; later starts just cannot hand
        // anything over.
        std::fputs(u"Zanthe：无法建立本地套接字 %1（%2），后来启动的程序无法转交文档。\n"_s
                       .arg(m_name, m_server->errorString())
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            receive(socket);
    });
}

void SingleInstance::receive(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > LongestLine) {
                socket->abort();
                socket->deleteLater();
            }
            return;
        }
        if (closing()) {
            // Unanswered, the later start keeps trying and takes the
            // directory over once this program has ended.
            socket->abort();
            socket->deleteLater();
            return;
        }
        const QString path =
            QString::fromUtf8(QByteArray::fromPercentEncoding(socket->readLine().trimmed()));
        socket->write("ok\n");
        socket->flush();
        if (m_window) {
            m_window->raise();
            m_window->activateWindow();
        }
        if (path.isEmpty())
            return;
        m_pending << path;
        if (!m_deliveryTimer.isActive())
            m_deliveryTimer.start();
    });
}

bool SingleInstance::closing() const
{
    return m_windowSet && (!m_window || m_window->lifecycle()->closing());
}

void SingleInstance::setWindow(MainWindow *window)
{
    m_window = window;
    m_windowSet = true;
    if (!m_pending.isEmpty())
        m_deliveryTimer.start();
}

void SingleInstance::deliver()
{
    if (m_pending.isEmpty() || !m_window) {
        m_deliveryTimer.stop();
        return;
    }
    if (!m_window->lifecycle()->idle())
        return;
    if (m_recordRefused && m_window->assistant()->messageShowing())
        return;
    Documents *documents = m_window->documents();
    m_recordRefused = !documents->validateRecord();
    if (m_recordRefused)
        return;
    // 打开指定文件 asks about unsaved changes itself; the next document
    // waits until that question and what it sets off are over.
    documents->openFile(m_pending.takeFirst());
    if (m_window->documents()->noDocument())
        documents->newDocument();
}
