#pragma once

#include <QString>

// The application directory: the program's own writable, per-user folder that
// holds the working copy, the unnamed document, the report page and the
// shipped data files (blank document, templates, pictures). Files in it are
// named by their path inside it, such as "数据库.mdb" or "images/开始.gif".
namespace AppDir {

// ZANTHE_APPDIR when set, else the per-user data location; created if missing.
QString path();
// The file of that name in the folder: "images/开始.gif" is <path>/images/开始.gif.
QString file(const QString &name);
// Where the shipped data files are: ZANTHE_DATADIR when set, else the data
// folder beside the program or under ../share/zanthe.
QString shippedDataDir();
// Copies every shipped file that the application directory lacks; files
// already there (a user's own templates, say) are left alone. Returns false
// when a file could not be copied.
bool seed();

} // namespace AppDir
