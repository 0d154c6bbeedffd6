// Writes the blank document that New copies: makeblank <path>.
#include "logic/records/DocumentSchema.h"

#include <QCoreApplication>
#include <QTextStream>

// Exactly one argument after the program name is the blank document's path; createBlank reports
// failure by returning false and filling error, which is printed with exit code 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: makeblank <path>\n";
        return 2;
    }
    QString error;
    if (!DocumentSchema::createBlank(args.at(1), &error)) {
        QTextStream(stderr) << "makeblank: " << error << '\n';
        return 1;
    }
    return 0;
}
