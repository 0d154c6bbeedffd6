#include "logic/reports/ResumeLayout.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ResumeLayout {

namespace {

constexpr double CentimetresPerPoint = 2.54 / 72;
// The form's cells set lines at 1.25 times the face.
constexpr double LineHeight = 1.25;
// Between the period and the text, in ems.
constexpr double PeriodGap = 1.0;

// The side-one layout of data/make-templates.py, in centimetres of the drawn
// page: the table is its height less 2.4; the rows above the résumé take 9.4;
// the résumé cell's padding 0.15 above and below and 0.2 left and right; the
// body's margins 0.5 left and 0.9 right; the label column 11 per cent; an
// appended custom-field row 1.
constexpr double TableShortfall = 2.4;
constexpr double RowsAbove = 9.4;
constexpr double CellPaddingHeight = 0.3;
constexpr double CellPaddingWidth = 0.4;
constexpr double BodyMargins = 1.4;
constexpr double TextColumnShare = 0.89;
constexpr double AppendedRow = 1.0;

// Width of text in ems: an ideograph or a full-width sign takes one, a Latin
// letter, digit or sign half of one.
double ems(const QString &text)
{
    double width = 0;
    for (const char32_t c : text.toUcs4())
        width += c < 0x1100 ? 0.5 : 1.0;
    return width;
}

QString blanksKept(QString text)
{
    return text.replace(u' ', u"&nbsp;"_s);
}

} // namespace

double periodColumn(const QList<Line> &lines)
{
    double widest = 0;
    for (const Line &line : lines)
        widest = std::max(widest, ems(line.period));
    return widest > 0 ? widest + PeriodGap : 0;
}

QList<Line> lines(const QString &resume)
{
    // A period is a year and month, a dash of one or two strokes, and an end
    // year and month unless the period is still open.
    static const QRegularExpression period(
        uR"(^[\s\x{3000}]*(\d{4}[.．]\d{1,2}[\s\x{3000}]*(?:-{1,2}|—{1,2}|－{1,2}|–{1,2}|~|～|至)(?:[\s\x{3000}]*\d{4}[.．]\d{1,2})?)[\s\x{3000}]*(.*)$)"_s);
    static const QRegularExpression indented(uR"(^[\s\x{3000}]+(\S.*)$)"_s);
    QList<Line> result;
    if (resume.isEmpty())
        return result;
    for (const QString &text : resume.split(u"\r\n"_s)) {
        if (const auto match = period.match(text); match.hasMatch())
            result.append({match.captured(1), match.captured(2)});
        else if (const auto more = indented.match(text); more.hasMatch())
            result.append({QString(), more.captured(1), true});
        else
            result.append({QString(), text});
    }
    return result;
}

Fit fit(const QList<Line> &lines, const QSizeF &box)
{
    const double column = periodColumn(lines);
    Fit result;
    for (const double points : FaceSteps) {
        const double em = points * CentimetresPerPoint;
        const double full = std::max(1.0, std::floor(box.width() / em));
        const double beside = std::max(1.0, std::floor(box.width() / em - column));
        double count = 0;
        for (const Line &line : lines) {
            const bool indentedText = !line.period.isEmpty() || line.continuation;
            count += std::max(1.0, std::ceil(ems(line.text) / (indentedText ? beside : full)));
        }
        result = {points, count * em * LineHeight <= box.height()};
        if (result.fits)
            break;
    }
    return result;
}

QSizeF frontBox(const QSizeF &pageCm, int appendedRows)
{
    return {(pageCm.width() - BodyMargins) * TextColumnShare - CellPaddingWidth,
            pageCm.height() - TableShortfall - RowsAbove - CellPaddingHeight -
                appendedRows * AppendedRow};
}

QString html(const QList<Line> &lines, std::optional<double> points)
{
    // A grid of two columns, the periods and the texts: light markup, as a
    // roster repeats it for every person of a page.
    if (lines.isEmpty())
        return QString();
    QString out = u"<span class=\"resume\" style=\"display: grid; grid-template-columns: %1em "
                  u"minmax(0, 1fr)"_s.arg(periodColumn(lines));
    if (points)
        out += u"; font-size: %1pt"_s.arg(*points);
    out += u"\">"_s;
    for (const Line &line : lines) {
        if (line.period.isEmpty() && !line.continuation)
            out += u"<span style=\"grid-column: 1 / 3\">"_s +
                   (line.text.isEmpty() ? u"&nbsp;"_s : blanksKept(line.text)) + u"</span>"_s;
        else
            out += u"<span>"_s + line.period + u"</span><span>"_s + blanksKept(line.text) +
                   u"</span>"_s;
    }
    return out + u"</span>"_s;
}

} // namespace ResumeLayout
