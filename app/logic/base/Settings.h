#pragma once

#include <QString>

// The per-user settings store that Zanthe and the print program share: an INI
// file of application "MarquellTavrin", every key in section "程序状态信息".
namespace Settings {

// The stored text of key, or "" when it was never written or cannot be read.
QString read(const QString &key);
void write(const QString &key, const QString &value);
// The file behind the store (under $XDG_CONFIG_HOME/MarquellTavrin).
QString filePath();

} // namespace Settings
