/*
 * Finds and loads the Lumeth library once per process and keeps its lumethCreate factory, or the
 * reason it could not, in function statics. create then either calls the factory or returns null
 * with that reason.
 */
#include "reportview/loader/LumethLoader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {
using Create = ReportView *(*)(const QString &page, const ReportView::Host &host);

// The library lies beside the program in the build and in the program's
// private folder once installed.
Create loadFactory(QString *why)
{
    static Create create = nullptr;
    static QString failure;
    // After one failure, later calls repeat its reason without trying again.
    if (!create && failure.isEmpty()) {
        const QString dir = QCoreApplication::applicationDirPath();
        for (const QString &folder : {dir, dir + QStringLiteral("/" LUMETH_PRIVATE_DIR)}) {
            QLibrary library(folder + QStringLiteral("/" LUMETH_FILE_NAME));
            if (library.load()) {
                create = reinterpret_cast<Create>(library.resolve("lumethCreate"));
                if (!create)
                    failure = library.errorString();
                break;
            }
            failure = library.errorString();
        }
        // A failure left by the build folder is cleared when the private folder loads.
        if (create)
            failure.clear();
    }
    if (why)
        *why = failure;
    return create;
}
} // namespace

ReportView *LumethLoader::create(const QString &page, const ReportView::Host &host, QString *why)
{
    Create create = loadFactory(why);
    return create ? create(page, host) : nullptr;
}
