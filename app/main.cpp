#include "gui/form/RecordForm.h"
#include "gui/window/Lifecycle.h"
#include "gui/window/MainWindow.h"
#include "gui/window/SingleInstance.h"
#include "gui/frame/Splash.h"
#include "logic/base/AppDir.h"
#include "logic/base/QtTranslations.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("MarquellTavrin"));
    QApplication::setApplicationName(QStringLiteral("Zanthe"));
    // Chinese text in its Simplified Chinese letter forms everywhere.
    QApplication::setFont(RecordForm::simplifiedChineseFont(QApplication::font()));
    // The dialogs and buttons Qt draws speak Chinese too, when Qt's
    // translations are installed.
    QtTranslations::install(app);

    QString path = Lifecycle::pathFromArguments(app.arguments());
    if (!path.isEmpty())
        path = QFileInfo(path).absoluteFilePath();

    // A second program on the same application directory would share its
    // working copy: it hands its document over and ends.
    SingleInstance instance(AppDir::path());
    switch (instance.start(path)) {
    case SingleInstance::Start::HandedOver:
        return 0;
    case SingleInstance::Start::Refused:
        std::fputs((instance.errorString() + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    case SingleInstance::Start::Serving:
        break;
    }
    AppDir::seed();

    QPointer<MainWindow> window;
    Splash *splash = nullptr;
    splash = new Splash(
        [&] {
            window = new MainWindow;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setSplash(splash);
        },
        [&] {
            window->lifecycle()->load(path);
            window->show();
            // Documents handed over meanwhile open once start-up has finished.
            instance.setWindow(window);
        });
    splash->show();
    return app.exec();
}
