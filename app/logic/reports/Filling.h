#pragma once

#include "logic/records/FieldMap.h"
#include "logic/reports/Templates.h"
#include "logic/reports/Vocabulary.h"

#include <QDate>
#include <QSizeF>
#include <QString>
#include <array>
#include <functional>
#include <limits>
#include <optional>

// Filling templates with persons: the rendering of values, the record table
// of one person and the global table of a page of persons.
namespace Filling {

// One person as the report sees them: the texts of the form's editors, the
// 68 fields' and the exchange items' (long texts joined, line breaks as
// CR LF), and the 0-based position in the report's 主表.
struct Person
{
    std::array<QString, FieldMap::FormEditorCount> editors;
    int position = 0;
};

// A page is never made larger than this many characters: values that hold
// placeholders are filled again, and a large row template is repeated for
// every person of a page, so a page could otherwise grow past any memory.
constexpr qsizetype MaximumPageCharacters = 64'000'000;
// Said instead of showing a page that would pass MaximumPageCharacters.
QString pageTooLargeMessage();

// The custom fields 1 to 3 chosen for appending.
using AppendChoice = std::array<bool, Vocabulary::CustomFieldCount>;

struct Context
{
    // Report date pattern 0 to DatesAges::PatternCount - 1; -1 leaves dates
    // as typed.
    int datePattern = 0;
    // Ages are counted to this date for a person without 计算年龄时间.
    QDate cutOff = QDate::currentDate();
    // The page as the report view draws it (the paper less its margins), in
    // centimetres: what a résumé is fitted to. An A4 page's by default.
    QSizeF pageCm = {18.0, 25.7};
    // Told when a résumé to be fitted to side one is too long even in the
    // smallest face, so it runs on to a second page.
    std::function<void()> resumeRunsOn = [] {};
    // Custom-field rows appended below the résumé's box (the record table
    // sets it).
    int appendedRows = 0;
    // The progress bar's width in twips as the filling goes on.
    std::function<void(int twips)> progress = [](int) {};
    // Writes the photo of the person at position beside the page and gives
    // its file name relative to the page, or "" for a person without one.
    std::function<QString(int position)> writePhoto = [](int) { return QString(); };
    // The page is refused rather than grown past this many characters.
    qsizetype pageLimit = MaximumPageCharacters;
    // What a global table's title mark shows, as plain text.
    QString title;
};

// Blanks become "&nbsp;" and each CR LF a paragraph break; nothing else is
// escaped, so markup typed into a field reaches the page as it is.
QString renderText(const QString &text);
// Rendered as text, then written with the date pattern when it reads as a date.
QString renderDate(const QString &text, int pattern);
// Full years from the date text to `to` (0 when none can be read), rendered;
// zero shows as the placeholder's rule says.
QString renderAge(const QString &dateText, Vocabulary::ZeroAge zero, const QDate &to);
// The date a person's ages are counted to: their 计算年龄时间 when it gives a
// date, else the context's cut-off.
QDate countingDate(const Person &person, const Context &context);

// Whether a template may write option after placeholder's separator
// ("yyyy.mm" after "[出生日期:").
bool takesOption(const Vocabulary::Placeholder &placeholder, QStringView option);
// The value of placeholder for person as plain text, for documents that are
// not page markup: line breaks stay CR LF, dates and ages as the page shows
// them. The résumé and the family members after the sixth come as their
// fields hold them, for the caller to lay out; the photo as nothing.
QString plainValue(const Vocabulary::Placeholder &placeholder, const Person &person,
                   const Context &context, const QString &option = QString());

// What "[简历:适应一页]" asks: the résumé fitted to side one of the form.
inline const QString FitToPage = QStringLiteral("适应一页");

// Replaces every placeholder in text with the person's values, in the
// vocabulary's order; a later placeholder is found inside earlier values too.
// Stops and returns false, text half filled, before text would grow past
// limit characters.
bool fill(QString &text, const Person &person, const Context &context,
          qsizetype limit = MaximumPageCharacters);

// The record-table page of one person; nullopt when it would pass the
// context's page limit.
std::optional<QString> recordTable(const QString &templateText, const Person &person,
                                   const AppendChoice &append, const Context &context);

// The report's persons as the global table walks them.
class Walk
{
public:
    virtual ~Walk() = default;
    virtual int position() const = 0;
    // Position of the last person when the report was bound.
    virtual int last() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual Person current() const = 0;
};

// Records per page from the box's text: the whole number the text begins with.
int pageSize(const QString &boxText);
// The page size of a roster printed whole.
constexpr int WholeRoster = std::numeric_limits<int>::max();

// The global-table page starting at the walk's current person; leaves the
// walk where the next page begins. A pageSize of WholeRoster puts every
// person from the first on the page and leaves the walk on the first. nullopt, the walk left where
// the filling stopped, when the page would pass the context's page limit.
std::optional<QString> globalTable(const Templates::GlobalParts &parts, Walk &walk, int pageSize,
                                   const AppendChoice &append, const Context &context);

} // namespace Filling
