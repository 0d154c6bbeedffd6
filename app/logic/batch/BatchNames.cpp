/*
 * Hands out unused paths in one folder: take() tries the export base name, then numbered ones,
 * skipping anything on disk and every name already given, kept case-folded.
 */
#include "logic/batch/BatchNames.h"

#include "logic/base/WholeFile.h"
#include "logic/exchange/ExchangeStore.h"

#include <QDir>

using namespace Qt::StringLiterals;

BatchNames::BatchNames(const QString &folder, QLatin1StringView suffix)
    : m_folder(folder), m_suffix(suffix)
{
}

QString BatchNames::take(const QString &name)
{
    const QString base = ExchangeStore::ExportNames::baseName(name);
    const QDir folder(m_folder);
    for (int n = 1;; ++n) {
        // For base A and suffix ".pdf" the tries are A.pdf, A(2).pdf, A(3).pdf; the first never
        // carries a number.
        const QString fileName = (n == 1 ? base : u"%1(%2)"_s.arg(base).arg(n)) + m_suffix;
        // Case differences too: the folder may lie on a file system that ignores them.
        if (m_taken.contains(fileName.toCaseFolded()) ||
            WholeFile::taken(folder.filePath(fileName)))
            continue;
        m_taken.insert(fileName.toCaseFolded());
        return folder.filePath(fileName);
    }
}
