#pragma once

#include <QSet>
#include <QString>

// The files of a batch output in one folder, one per person, named after
// the person's 姓名 as the exchange export names its files: unusable
// characters replaced, a repeated name numbered "(2)", "(3)", ..., never
// the name of anything the folder already holds, a link pointing nowhere too.
class BatchNames
{
public:
    static constexpr QLatin1StringView Suffix{".pdf"};
    static constexpr QLatin1StringView WordSuffix{".docx"};

    // Files ending in suffix: the PDFs by default, the Word documents
    // (".docx") or the photos (".jpg").
    explicit BatchNames(const QString &folder, QLatin1StringView suffix = Suffix);

    // The full path of the next file for a person called name.
    QString take(const QString &name);

private:
    QString m_folder;
    QLatin1StringView m_suffix;
    QSet<QString> m_taken;
};
