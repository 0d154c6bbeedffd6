#pragma once

#include <QString>

class QCoreApplication;

// Qt's own texts (the file dialogs, the standard buttons, the messages Qt
// draws) in Simplified Chinese, from the translations shipped with Qt.
namespace QtTranslations {

// Qt's translation folder.
QString defaultFolder();
// Loads qtbase_zh_CN from folder into app. Without the file Qt keeps its
// English texts and the program runs on: false.
bool install(QCoreApplication &app, const QString &folder = defaultFolder());

} // namespace QtTranslations
