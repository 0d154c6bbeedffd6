#pragma once

// The main window of the window benchmarks: a large document built in an
// application folder and settings of its own, opened in the shown window.

#include "BenchDocuments.h"
#include "gui/documents/Documents.h"
#include "gui/form/DataEditView.h"
#include "gui/form/RecordNavigator.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "gui/window/PersonCommands.h"
#include "gui/window/ReportOutputs.h"
#include "logic/base/AppDir.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

class BenchWindow
{
public:
    explicit BenchWindow(QTextStream &out) : m_out(out) {}
    ~BenchWindow()
    {
        if (m_window)
            m_window->lifecycle()->allowExit();
    }

    // Reads "<blank document> [persons]" from the program's arguments, builds
    // the document and opens it. Returns 0 when the window is up, else the
    // program's exit status, the reason printed.
    int open(const QStringList &args, int defaultPersons)
    {
        if (args.size() < 2) {
            m_out << "usage: " << QFileInfo(args.value(0)).fileName()
                  << " <blank document> [persons]" << Qt::endl;
            return 2;
        }
        m_persons = args.size() > 2 ? args.at(2).toInt() : defaultPersons;
        const QString path = m_dir.filePath(QStringLiteral("bench.tvx"));
        if (!BenchDocuments::build(args.at(1), path, m_persons)) {
            m_out << "cannot build a document from " << args.at(1) << Qt::endl;
            return 1;
        }
        start().documents()->openFile(path);
        QApplication::processEvents();
        m_out << "persons: " << m_window->dataEdit()->navigator()->lastPosition() + 1 << Qt::endl;
        return 0;
    }

    // Shows the window on a new document in an application folder and
    // settings of the benchmark's own.
    MainWindow &start()
    {
        qputenv("ZANTHE_APPDIR", m_dir.filePath(QStringLiteral("app")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        AppDir::seed();
        m_window = std::make_unique<MainWindow>();
        m_window->lifecycle()->load(QString());
        m_window->show();
        return *m_window;
    }

    MainWindow &window() { return *m_window; }
    int persons() const { return m_persons; }
    // A file in the benchmark's own temporary folder.
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTextStream &m_out;
    QTemporaryDir m_dir;
    int m_persons = 0;
    std::unique_ptr<MainWindow> m_window;
};
