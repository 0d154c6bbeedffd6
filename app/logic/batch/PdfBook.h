#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Finished PDFs joined into one, their pages in order and kept as drawn
// (text stays text), with outline entries (bookmarks) opening a part's first
// page.
namespace PdfBook {

// A book put together part after part, for instance while the next part is
// being drawn, and written once at the end.
class Book
{
public:
    Book();
    ~Book();
    Book(const Book &) = delete;
    Book &operator=(const Book &) = delete;

    // Adds the pages of a PDF at the end, the first with an outline entry
    // title when title is not empty; "" when they were added, else why not,
    // and the book is not to be written.
    QString add(const QByteArray &pdf, const QString &title);
    // Writes the book as path: it is made beside path and renamed over it
    // once whole, so path is either the complete book or untouched. Returns
    // "" when it was written, else why not. Once.
    QString write(const QString &path);

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

// The pages of the PDFs in order as one PDF, without an outline; empty when
// one cannot be read, error then says why.
QByteArray join(const QList<QByteArray> &pdfs, QString *error);

// The texts of a PDF's outline entries at the top level, in order.
QStringList outline(const QString &path);

} // namespace PdfBook
