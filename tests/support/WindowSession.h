#pragma once

// The real main window in the test process, each test with its own
// application directory and empty settings, and a scripted file dialog.

#include "ScriptedDialogs.h"
#include "TestDocuments.h"
#include "TestPointer.h"
#include "gui/assistant/Assistant.h"
#include "gui/documents/Documents.h"
#include "gui/widgets/FlatButton.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "gui/window/PersonCommands.h"
#include "gui/window/ReportOutputs.h"
#include "logic/base/AppDir.h"
#include "logic/base/Settings.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

class WindowSession
{
public:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainWindow> window;
    ScriptedDialogs *dialogs = nullptr;

    // Once per test program, before any settings are read.
    static void setUpProgram(const QTemporaryDir &config)
    {
        qputenv("ZANTHE_TIME_SCALE", "40");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    }

    bool begin()
    {
        dir = std::make_unique<QTemporaryDir>();
        qputenv("ZANTHE_APPDIR", dir->filePath(QStringLiteral("app")).toUtf8());
        QFile::remove(Settings::filePath());
        return dir->isValid() && AppDir::seed();
    }

    void end()
    {
        if (window)
            window->lifecycle()->allowExit();
        window.reset();
        dir.reset();
    }

    QString path(const QString &name) const { return dir->filePath(name); }

    // A document whose first person is called name.
    QString makeDocument(const QString &fileName, const QString &name)
    {
        const QString file = path(fileName);
        TestDocuments::copyBlank(file);
        TestDocuments::RawFile(file).exec(
            QStringLiteral("UPDATE \"主表\" SET \"姓名\" = '%1'").arg(name));
        return file;
    }

    // Opens the window with the pointer out of the way and the focus in the
    // window, whatever the test before left.
    MainWindow &start(const QString &commandLine = QString())
    {
        if (!TestPointer::park())
            qWarning("the pointer could not be put out of the way");
        window = std::make_unique<MainWindow>(std::make_unique<ScriptedDialogs>());
        dialogs = static_cast<ScriptedDialogs *>(window->dialogs());
        window->lifecycle()->load(commandLine);
        window->show();
        // Focus moves between editors only in the active window.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window did not become active");
        return *window;
    }

    // Started and settled: the deferred initialisation has run.
    MainWindow &started(const QString &commandLine = QString())
    {
        MainWindow &w = start(commandLine);
        if (!QTest::qWaitFor([&w] { return !w.lifecycle()->starting(); }, 10000))
            qWarning("start-up did not finish");
        return w;
    }

    QString balloon() const { return window->assistant()->balloonText(); }

    // Presses answer button i (0 Yes, 1 No); false when it is not shown.
    bool answer(int i)
    {
        auto *button =
            window->findChild<FlatButton *>(QStringLiteral("SmartNetButtonMSG(%1)").arg(i));
        if (!button || !button->isVisible())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
};
