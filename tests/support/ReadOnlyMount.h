#pragma once

// A folder made read-only where even the superuser cannot write: the folder
// bind-mounted onto itself and remounted read-only, as a share a clerk may
// only read. Unmounted when the object goes.

#include <QProcess>
#include <QString>
#include <QStringList>

class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const QString &folder) : m_folder(folder)
    {
        if (!run({QStringLiteral("--bind"), m_folder, m_folder}))
            return;
        m_mounted = true;
        m_readOnly = run({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), m_folder});
    }
    ~ReadOnlyMount()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    ReadOnlyMount(const ReadOnlyMount &) = delete;
    ReadOnlyMount &operator=(const ReadOnlyMount &) = delete;

    // False when mounting is not possible here (not root, no mount).
    bool readOnly() const { return m_readOnly; }

private:
    static bool run(const QStringList &arguments)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), arguments);
        return mount.waitForFinished(30000) && mount.exitStatus() == QProcess::NormalExit &&
               mount.exitCode() == 0;
    }

    QString m_folder;
    bool m_mounted = false;
    bool m_readOnly = false;
};
