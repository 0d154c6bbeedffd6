#pragma once

#include <QString>

// File operations on documents and the working copies. A document file the
// user owns is only ever replaced whole: the new content is written beside
// it, flushed and renamed over it, so a failed save leaves the old file as it
// was.
namespace DocumentFiles {

// Replaces (or creates) target with a copy of source. Fails, leaving target
// untouched, when source cannot be read or target cannot be written (a
// read-only file or folder, a missing folder, a full disk).
bool replaceWithCopy(const QString &source, const QString &target, QString *error = nullptr);
// Makes a file of the program's own writable again; true when it is.
bool clearAttributes(const QString &path);
// Deletes a file; true when it is gone afterwards.
bool remove(const QString &path);
// Two paths name the same file (spelled alike once made absolute and clean).
bool samePath(const QString &a, const QString &b);

} // namespace DocumentFiles
