#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// An Excel workbook of plain tables, one sheet each, ready to print: a title
// row, a header row repeated on every printed page, the panes frozen below
// it, column widths from the content, long texts wrapped, numbers as numbers;
// A4 landscape, fit to the page's width, page numbers in the footer.
//
// Whatever has rows to hand over (the roster, the statistics, the data
// check's findings) makes a Table per sheet and calls write().
namespace Workbook {

// A cell: a text as typed, or a number a spreadsheet can count with.
using Cell = std::variant<QString, double>;

struct Table
{
    // The sheet's tab; cut and cleaned as a spreadsheet allows.
    QString sheetName;
    // The first row, across all columns; none when empty.
    QString title;
    QStringList header;
    QList<QList<Cell>> rows;
};

// Writes tables as the workbook path, whole or not at all: the target is
// replaced only once the workbook is complete, and a full disk leaves it as
// it was. False with error set when it could not be written.
bool write(const QString &path, const QList<Table> &tables, QString *error);

// The width of text in a spreadsheet's character units: a Han character or
// another wide one counts two.
int displayWidth(const QString &text);

} // namespace Workbook
