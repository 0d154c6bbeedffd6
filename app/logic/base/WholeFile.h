#pragma once

#include <QByteArray>
#include <QString>

// Writing a file whole: the bytes go into a file of their own beside the
// target, which replaces the target only once every byte has reached the
// disk. A disk that fills up, a missing folder or a folder in the way leave
// the target as it was and no half file beside it.
namespace WholeFile {

// Replaces (or creates) path with bytes. false when that could not be done;
// error then says why, in the system's words.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace WholeFile
