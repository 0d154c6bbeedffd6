#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running Zanthe per application directory: a second start would share
// the working copy and destroy the first one's work. The second program
// hands its document path to the running one and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key tells programs apart: the application directory.
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);

    // Hands path ("" for none) to a running program; true when one took it.
    bool handOver(const QString &path);
    // Becomes the running program; false when that is impossible.
    bool listen();

signals:
    // A later start handed over its document path ("" when it had none).
    void pathReceived(const QString &path);

private:
    QString m_name;
    QLocalServer *m_server = nullptr;
};
