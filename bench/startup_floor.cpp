// The floor for start-up timing: a Qt Widgets program that shows an empty
// main window and, once it is up, writes the file named by its argument.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 720);
    window.show();
    const QString marker = app.arguments().value(1);
    QTimer::singleShot(0, &window, [marker] {
        QFile file(marker);
        file.open(QIODevice::WriteOnly);
    });
    return app.exec();
}
