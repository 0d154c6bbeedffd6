#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// A Word document's package read from its bytes: its parts by name, and a
// copy of it with some parts replaced or added, every other part kept as it
// was. Through libzip, in memory, so that the caller writes the result whole.
class DocxPackage
{
public:
    // nullopt when the bytes are no zip archive; error then says why.
    static std::optional<DocxPackage> open(const QByteArray &bytes, QString *error);

    // The part of that name ("word/document.xml"), or nullopt when there is
    // none or it is larger than any part a form needs.
    std::optional<QByteArray> part(const QString &name, QString *error) const;

    // The package with these parts replaced or added; empty, error saying
    // why, when it could not be made.
    using Parts = QList<QPair<QString, QByteArray>>;
    QByteArray with(const Parts &parts, QString *error) const;

    // A part is never read past this size: a template is tens of kilobytes,
    // and a crafted archive may claim gigabytes.
    static constexpr qint64 LargestPart = 64 * 1024 * 1024;

private:
    explicit DocxPackage(const QByteArray &bytes) : m_bytes(bytes) {}
    QByteArray m_bytes;
};
