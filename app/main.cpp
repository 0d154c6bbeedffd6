#include "base/AppDir.h"
#include "form/RecordForm.h"
#include "window/Documents.h"
#include "window/Lifecycle.h"
#include "window/MainWindow.h"
#include "window/SingleInstance.h"
#include "window/Splash.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("MarquellTavrin"));
    QApplication::setApplicationName(QStringLiteral("Zanthe"));
    // Chinese text in its Simplified Chinese letter forms everywhere.
    QApplication::setFont(RecordForm::simplifiedChineseFont(QApplication::font()));

    QString path = Lifecycle::pathFromArguments(app.arguments());
    if (!path.isEmpty())
        path = QFileInfo(path).absoluteFilePath();

    // A second program on the same application directory would share its
    // working copy: it hands its document over and ends.
    SingleInstance instance(AppDir::path());
    if (instance.handOver(path))
        return 0;
    instance.listen();
    AppDir::seed();

    QPointer<MainWindow> window;
    Splash *splash = nullptr;
    splash = new Splash([&] {
        window = new MainWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setSplash(splash);
        window->lifecycle()->load(path);
        window->showMaximizedInWorkArea();
    });
    QObject::connect(&instance, &SingleInstance::pathReceived, &app, [&](const QString &given) {
        if (!window)
            return;
        window->raise();
        window->activateWindow();
        if (!given.isEmpty())
            window->documents()->打开指定文件(given);
    });
    splash->show();
    return app.exec();
}
