#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <optional>

// The résumé as the approval form prints it: a period a line
// ("1990.09--1994.07"), the text beside it, its continuation lines indented
// under the text, not under the period; and on side one, a face small enough
// that the whole résumé stays on the page when it can.
namespace ResumeLayout {

struct Line
{
    // "1990.09--1994.07", "1994.07--"; empty for a line without one.
    QString period;
    QString text;
    // A line without a period that the clerk indented: it continues the text
    // above, so it stands under the text.
    bool continuation = false;
};

// The lines of a résumé as the form holds it (line breaks CR LF).
QList<Line> lines(const QString &resume);

// The width of the period column in ems: the widest period and the gap
// before the text; 0 when no line has a period.
double periodColumn(const QList<Line> &lines);

// The sizes of the face tried in turn, in points, when the résumé must fit:
// the form's own first.
inline constexpr double FaceSteps[] = {10.0, 9.0, 8.0};

struct Fit
{
    double points = FaceSteps[0];
    // False when even the smallest face leaves the résumé too long for the
    // box: it then runs on to a second page.
    bool fits = true;
};

// The first face of FaceSteps at which the lines need no more than the box
// (centimetres), as a Song face sets them at the form's line height.
Fit fit(const QList<Line> &lines, const QSizeF &box);

// The box the résumé fills on side one of the shipped approval form on a page
// whose drawn area is pageCm (the report view's size), with appendedRows
// custom-field rows appended below it.
QSizeF frontBox(const QSizeF &pageCm, int appendedRows);

// The résumé as page markup, at points when given, else at the template's own
// face. Blanks become "&nbsp;"; other markup typed into the résumé reaches
// the page as it is, as in every other field.
QString html(const QList<Line> &lines, std::optional<double> points = std::nullopt);

} // namespace ResumeLayout
