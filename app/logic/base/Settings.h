#pragma once

#include <QList>
#include <QString>
#include <utility>

// The per-user settings store that Zanthe and the print program share: an INI
// file of application "MarquellTavrin", every key in section "程序状态信息".
namespace Settings {

// The stored text of key, or "" when it was never written or cannot be read.
QString read(const QString &key);
void write(const QString &key, const QString &value);
// Writes the values in their order with one save of the file, which costs a
// flush to disk each time: the file holds all of them or none.
void write(const QList<std::pair<QString, QString>> &values);
// The file behind the store (under $XDG_CONFIG_HOME/MarquellTavrin).
QString filePath();

} // namespace Settings
