/*
 * Builds an xlsx workbook with libxlsxwriter in constant-memory mode inside a temporary folder,
 * then hands the finished bytes to WholeFile::write for the target path. write() makes one shared
 * Formats set, gives each Table a cleaned, unique sheet name through sheetName(), and lets
 * writeSheet() lay out the page setup, column widths, title, header and rows strictly top to
 * bottom. columnWidths() and writeCell() measure text the same way, through displayWidth() and
 * widestLine(), so a text wider than its capped column gets the wrapping format. The first
 * libxlsxwriter error stops any further sheets and is reported as that library's message.
 */
#include "logic/workbook/Workbook.h"

#include "logic/base/WholeFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Workbook {

namespace {

// Column widths in character units: no column narrower than a short date's
// number, none so wide that a long text pushes the rest off the page; a
// longer text wraps inside its column instead.
constexpr int NarrowestColumn = 4;
// Clamping is applied after padding. A 50-unit text gives min(52, 40) = 40, and writeCell then
// wraps it.
constexpr int WidestColumn = 40;
constexpr int ColumnPadding = 2;
// A spreadsheet names a sheet in at most this many characters.
constexpr int SheetNameLength = 31;
// The title sits on row 0 and the header on row 1, so data starts at row 2. The frozen panes and
// the repeated print rows both key off HeaderRow.
constexpr lxw_row_t TitleRow = 0;
constexpr lxw_row_t HeaderRow = 1;
constexpr uint8_t A4Paper = 9;
constexpr double TitlePoints = 16;
constexpr double TitleRowPoints = 30;
const char *const Face = "宋体";
const char *const PageFooter = "&C第 &P 页，共 &N 页";

// Created once per workbook in makeFormats and shared by every sheet. The pointers belong to the
// book they were added to.
struct Formats
{
    lxw_format *title;
    lxw_format *header;
    lxw_format *text;
    lxw_format *wrapped;
    lxw_format *number;
};

// The common base of the header and body formats: the sheet's font, thin borders and vertical
// centring. Callers add to the returned format.
lxw_format *bordered(lxw_workbook *book)
{
    lxw_format *format = workbook_add_format(book);
    format_set_font_name(format, Face);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    return format;
}

Formats makeFormats(lxw_workbook *book)
{
    Formats formats{};
    formats.title = workbook_add_format(book);
    format_set_font_name(formats.title, Face);
    format_set_bold(formats.title);
    format_set_font_size(formats.title, TitlePoints);
    format_set_align(formats.title, LXW_ALIGN_CENTER);
    format_set_align(formats.title, LXW_ALIGN_VERTICAL_CENTER);
    // The text and wrapped formats differ only in wrapping, so writeCell can choose per cell.
    // Numbers are centred.
    formats.header = bordered(book);
    format_set_bold(formats.header);
    format_set_align(formats.header, LXW_ALIGN_CENTER);
    format_set_text_wrap(formats.header);
    formats.text = bordered(book);
    formats.wrapped = bordered(book);
    format_set_text_wrap(formats.wrapped);
    formats.number = bordered(book);
    format_set_align(formats.number, LXW_ALIGN_CENTER);
    return formats;
}

// The widest line of text.
int widestLine(const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, displayWidth(line));
    return widest;
}

// Turns Windows line ends into single newlines, so that splitting on newlines in widestLine sees
// each line once. A lone carriage return is left as it is.
QString cellText(const QString &text)
{
    QString plain = text;
    plain.replace(u"\r\n"_s, u"\n"_s);
    return plain;
}

// Gives up to 15 significant digits with no trailing zeros, e.g. 3.0 gives "3" and 1234.5 gives
// "1234.5". It is used only to measure a number's width.
QString numberText(double number)
{
    return QString::number(number, 'g', 15);
}

// What a column needs: the widest of its header and cells, within bounds.
QList<int> columnWidths(const Table &table, int columns)
{
    // There is one slot per column of the widest row, so a row longer than the header still gets a
    // width. Every slot starts at NarrowestColumn.
    QList<int> widths(columns, NarrowestColumn);
    const auto widen = [&widths](int column, int width) {
        widths[column] = std::max(widths[column], width);
    };
    for (int column = 0; column < table.header.size(); ++column)
        widen(column, widestLine(table.header.at(column)));
    for (const QList<Cell> &row : table.rows) {
        for (int column = 0; column < row.size(); ++column) {
            const Cell &cell = row.at(column);
            widen(column, std::holds_alternative<double>(cell)
                              ? displayWidth(numberText(std::get<double>(cell)))
                              : widestLine(cellText(std::get<QString>(cell))));
        }
    }
    // Padding comes before the cap. A header of 10 wide characters measures 20 and gets 22, and
    // anything that would pass 40 gets exactly 40.
    for (int &width : widths)
        width = std::min(width + ColumnPadding, WidestColumn);
    return widths;
}

// A sheet name a spreadsheet takes: none of its forbidden characters, not
// too long, and not one already used.
QString sheetName(const QString &wanted, int index, QSet<QString> &used)
{
    // Removes the characters a sheet name may not hold, trims the rest and cuts it to 31
    // characters. An empty result becomes 表 followed by the 1-based table index.
    static const QRegularExpression forbidden(u"[\\[\\]:*?/\\\\]"_s);
    QString name = wanted;
    name.remove(forbidden);
    name = name.trimmed().left(SheetNameLength);
    if (name.isEmpty())
        name = u"表%1"_s.arg(index + 1);
    const QString base = name;
    // Names are compared by their lower-case form, so case alone does not make a name unique. On a
    // clash the loop appends (2), (3) and so on to the base, shortening the base so the whole
    // stays within 31 characters; a 31-character name becomes its first 28 plus "(2)".
    for (int n = 2; used.contains(name.toLower()); ++n) {
        const QString suffix = u"(%1)"_s.arg(n);
        name = base.left(SheetNameLength - suffix.size()) + suffix;
    }
    used.insert(name.toLower());
    return name;
}

lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const Cell &cell,
                    int width, const Formats &formats)
{
    // A non-finite number becomes a bordered blank cell rather than a number.
    if (std::holds_alternative<double>(cell)) {
        const double number = std::get<double>(cell);
        if (!std::isfinite(number))
            return worksheet_write_blank(sheet, row, column, formats.number);
        return worksheet_write_number(sheet, row, column, number, formats.number);
    }
    const QString text = cellText(std::get<QString>(cell));
    if (text.isEmpty())
        return worksheet_write_blank(sheet, row, column, formats.text);
    // A text wraps when it has several lines or when its widest line plus padding exceeds the
    // column width. With widths from columnWidths, the second case arises only in columns capped
    // at WidestColumn.
    lxw_format *format = widestLine(text) + ColumnPadding > width || text.contains(u'\n')
                             ? formats.wrapped
                             : formats.text;
    return worksheet_write_string(sheet, row, column, text.toUtf8().constData(), format);
}

lxw_error writeSheet(lxw_workbook *book, const Table &table, const QString &name,
                     const Formats &formats)
{
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.toUtf8().constData());
    if (!sheet)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    // The column count is the widest of the header and of every row. The range check counts the
    // title and header rows ahead of the data.
    qsizetype columns = table.header.size();
    for (const QList<Cell> &row : table.rows)
        columns = std::max(columns, row.size());
    if (columns > LXW_COL_MAX || table.rows.size() + HeaderRow + 1 > LXW_ROW_MAX)
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    // For a table with no columns this is 0, so the title goes into the first cell without a
    // merge.
    const int lastColumn = int(std::max<qsizetype>(columns, 1)) - 1;

    // Sets landscape A4, one page wide and as many pages tall as needed, with the header row
    // repeated on each page, panes frozen under it and page numbers in the footer.
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, A4Paper);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, HeaderRow, HeaderRow);
    worksheet_freeze_panes(sheet, HeaderRow + 1, 0);
    worksheet_set_footer(sheet, PageFooter);

    const QList<int> widths = columnWidths(table, int(columns));
    for (int column = 0; column < columns; ++column)
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), widths.at(column),
                             nullptr);

    // Rows go out in order: the sheet keeps no more than one in memory.
    lxw_error error = worksheet_set_row(sheet, TitleRow, TitleRowPoints, nullptr);
    // The title row's height is set even when there is no title. A title over several columns is
    // merged across the full table width.
    if (!table.title.isEmpty() && !error) {
        const QByteArray title = table.title.toUtf8();
        error = lastColumn > 0
                    ? worksheet_merge_range(sheet, TitleRow, 0, TitleRow, lxw_col_t(lastColumn),
                                            title.constData(), formats.title)
                    : worksheet_write_string(sheet, TitleRow, 0, title.constData(), formats.title);
    }
    // The header and rows are written left to right and top to bottom. The first error ends every
    // loop and is returned, leaving the rest unwritten.
    for (int column = 0; column < table.header.size() && !error; ++column)
        error = worksheet_write_string(sheet, HeaderRow, lxw_col_t(column),
                                       cellText(table.header.at(column)).toUtf8().constData(),
                                       formats.header);
    lxw_row_t row = HeaderRow + 1;
    for (const QList<Cell> &cells : table.rows) {
        for (int column = 0; column < cells.size() && !error; ++column)
            error = writeCell(sheet, row, lxw_col_t(column), cells.at(column), widths.at(column),
                              formats);
        if (error)
            break;
        ++row;
    }
    return error;
}

} // namespace

// Counts code points rather than UTF-16 units, so a character from 0x20000 upward counts 2 only
// once. For example "张三ab" measures 2+2+1+1 = 6.
int displayWidth(const QString &text)
{
    int width = 0;
    for (const char32_t c : text.toUcs4()) {
        // Han, kana, Hangul, full-width forms and the CJK punctuation.
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

// The scratch folder is also libxlsxwriter's tmpdir in constant-memory mode. scratchFolder must
// live until workbook_close, because options only points into it.
bool write(const QString &path, const QList<Table> &tables, QString *error)
{
    // The workbook is made in a folder of its own, then put in place whole.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *error = scratch.errorString();
        return false;
    }
    const QString made = scratch.filePath(u"workbook.xlsx"_s);
    QByteArray scratchFolder = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = scratchFolder.data();
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(made).constData(), &options);
    if (!book) {
        *error = u"无法建立工作簿。"_s;
        return false;
    }
    lxw_error failure = LXW_NO_ERROR;
    {
        const Formats formats = makeFormats(book);
        QSet<QString> used;
        for (int i = 0; i < tables.size() && !failure; ++i)
            failure =
                writeSheet(book, tables.at(i), sheetName(tables.at(i).sheetName, i, used), formats);
        // With no tables, one empty sheet named 表1 is written so the workbook still has a sheet.
        if (tables.isEmpty())
            failure = writeSheet(book, Table{}, sheetName(QString(), 0, used), formats);
    }
    // workbook_close runs even after a failure so the book is freed. Its own error is kept only
    // when nothing failed earlier.
    const lxw_error closed = workbook_close(book);
    if (!failure)
        failure = closed;
    if (failure) {
        *error = QString::fromUtf8(lxw_strerror(failure));
        return false;
    }
    // The finished file is read whole and passed to WholeFile::write. The scratch copy disappears
    // with its folder when write returns.
    QFile finished(made);
    if (!finished.open(QIODevice::ReadOnly)) {
        *error = finished.errorString();
        return false;
    }
    return WholeFile::write(path, finished.readAll(), error);
}

} // namespace Workbook
