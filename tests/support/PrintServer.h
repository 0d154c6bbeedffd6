#pragma once

// A private print server for the tests that print (scripts/cups-test-server.sh):
// one PDF printer, the default, writing every job to one file. CUPS_SERVER
// points this process and the programs it starts at it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class PrintServer
{
public:
    // Runs a tool with arguments; its standard output, or a null text when
    // it failed.
    static QString run(const QString &program, const QStringList &arguments, int timeout = 60000)
    {
        QProcess tool;
        tool.start(program, arguments);
        if (!tool.waitForFinished(timeout) || tool.exitStatus() != QProcess::NormalExit ||
            tool.exitCode() != 0)
            return QString();
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        return out.isNull() ? QStringLiteral("") : out;
    }

    bool start()
    {
        if (!m_dir.isValid())
            return false;
        const QString socket =
            run(QStringLiteral(CUPS_TEST_SERVER), {QStringLiteral("start"), m_dir.path()})
                .trimmed();
        if (socket.isEmpty())
            return false;
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        m_started = true;
        return true;
    }
    ~PrintServer()
    {
        if (m_started)
            run(QStringLiteral(CUPS_TEST_SERVER), {QStringLiteral("stop"), m_dir.path()});
    }

    static QString printer() { return QStringLiteral("zanthe-pdf"); }
    // Where the printer writes the last job.
    QString output() const { return m_dir.filePath(QStringLiteral("out/job.pdf")); }
    // The server's page log: a line for each finished job, "total N" with
    // N the sheets printed, every copy counted.
    QString pageLog() const { return m_dir.filePath(QStringLiteral("log/page_log")); }
    // A socket nobody listens on.
    QString deadSocket() const { return m_dir.filePath(QStringLiteral("nobody.sock")); }

    // Jobs the server has finished; -1 when it does not answer.
    static int completedJobs()
    {
        const QString list =
            run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                           QStringLiteral("-o"), printer()});
        if (list.isNull())
            return -1;
        return int(list.split(u'\n', Qt::SkipEmptyParts).size());
    }
    // Jobs still waiting or printing.
    static int pendingJobs()
    {
        const QString list = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), printer()});
        return list.isNull() ? -1 : int(list.split(u'\n', Qt::SkipEmptyParts).size());
    }
    // Waits until the server has finished count jobs in all.
    static bool waitForCompleted(int count)
    {
        return QTest::qWaitFor([count] { return completedJobs() >= count && pendingJobs() == 0; },
                               60000);
    }

    // The page size of a PDF in points, from pdfinfo.
    static QSizeF pageSize(const QString &pdf)
    {
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                .match(info);
        if (!match.hasMatch())
            return {};
        return {match.captured(1).toDouble(), match.captured(2).toDouble()};
    }

    // The pictures in a PDF: one row of pdfimages -list each, its columns
    // split (width at 3, height at 4, x-ppi at 12).
    static QList<QStringList> images(const QString &pdf)
    {
        QList<QStringList> rows;
        const QStringList lines =
            run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
        for (const QString &line : lines.mid(2)) {
            const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
            if (columns.size() > 12)
                rows << columns;
        }
        return rows;
    }

    // The first page of a PDF as a picture at dpi (96 gives 15 twips a pixel).
    static QImage raster(const QString &pdf, int dpi)
    {
        const QString prefix = QFileInfo(pdf).dir().filePath(QStringLiteral("raster"));
        QFile::remove(prefix + QStringLiteral(".png"));
        if (run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, prefix})
                .isNull())
            return {};
        return QImage(prefix + QStringLiteral(".png"));
    }

private:
    QTemporaryDir m_dir;
    bool m_started = false;
};
