#include "core/AppDir.h"
#include "core/MainWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("MarquellTavrin"));
    QApplication::setApplicationName(QStringLiteral("Zanthe"));
    AppDir::seed();

    MainWindow window;
    window.show();
    return app.exec();
}
