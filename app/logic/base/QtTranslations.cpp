/*
 * Loads Qt's Simplified Chinese base translation from a folder and installs it.
 */
#include "logic/base/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString QtTranslations::defaultFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::install(QCoreApplication &app, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    // A failed load deletes the translator at once, so it is not left as a child of app.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
