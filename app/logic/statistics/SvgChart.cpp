/*
 * Builds SVG markup as plain strings for horizontal bar charts and pie charts. Each call to bars
 * or pie first takes a new number from a program-wide counter and uses it to name its hatching and
 * dot patterns, so two charts embedded in one page never point at each other's definitions. Series
 * and slices pick one of four fills by their index, repeating after the fourth. Bars are scaled
 * against the largest value of all series together, and pie slices are laid clockwise from the
 * top.
 */
#include "logic/statistics/SvgChart.h"

#include <QtMath>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace SvgChart {

namespace {

// Bars start at this x. Labels are right-aligned just left of it, and the axis line is drawn on
// it.
constexpr int LabelWidth = 84;
constexpr int BarSpace = 170;
constexpr int BarHeight = 11;
constexpr int RowGap = 5;
constexpr int KeyHeight = 15;
constexpr int FontSize = 10;
// Must match the number of cases in fill(). With five series, the fifth takes fill 0 (solid)
// again.
constexpr int FillCount = 4;

// Each chart's fills under its own names, so that charts on one page never
// take another's patterns.
int nextChart()
{
    // Counts for the whole program run; the first chart gets 1.
    static int chart = 0;
    return ++chart;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString fills(int chart)
{
    // Pattern h is a vertical stroke rotated by 45 degrees (hatching), and pattern d is a centred
    // dot. Both sit on a white ground so they read in black and white print. fill() refers to them
    // by the same chart number.
    return uR"svg(<defs><pattern id="h%1" width="6" height="6" patternUnits="userSpaceOnUse" patternTransform="rotate(45)"><rect width="6" height="6" fill="#fff"/><line x1="0" y1="0" x2="0" y2="6" stroke="#000" stroke-width="2"/></pattern><pattern id="d%1" width="5" height="5" patternUnits="userSpaceOnUse"><rect width="5" height="5" fill="#fff"/><circle cx="2.5" cy="2.5" r="1.2" fill="#000"/></pattern></defs>)svg"_s
        .arg(chart);
}

QString fill(int chart, int k)
{
    // Example: k = 5 gives 5 % 4 = 1, the hatching.
    switch (k % FillCount) {
    case 0:
        return u"#333"_s;
    case 1:
        return u"url(#h%1)"_s.arg(chart);
    case 2:
        return u"#aaa"_s;
    default:
        return u"url(#d%1)"_s.arg(chart);
    }
}

QString keyEntry(int chart, int k, int x, int y, const QString &text)
{
    // The swatch is 12 by 12 px. Its text starts 16 px to the right, with the baseline 10 px below
    // the swatch top.
    return uR"(<rect x="%1" y="%2" width="12" height="12" fill="%3" stroke="#000" stroke-width="0.8"/><text x="%4" y="%5">%6</text>)"_s
        .arg(x)
        .arg(y)
        .arg(fill(chart, k))
        .arg(x + 16)
        .arg(y + 10)
        .arg(escaped(text));
}

QString opening(int width, int height)
{
    // The viewBox equals the size, so one user unit is one pixel at natural size. The font size is
    // set once on the root for all text.
    return uR"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%2" viewBox="0 0 %1 %2" font-size="%3">)"_s
        .arg(width)
        .arg(height)
        .arg(FontSize);
}

} // namespace

QString bars(const QStringList &labels, const QList<Series> &series)
{
    const int chart = nextChart();
    // Starts at 1, not 0, so an empty or all-zero chart divides by 1 and every bar gets length 0.
    int largest = 1;
    for (const Series &one : series) {
        for (int value : one.values)
            largest = std::max(largest, value);
    }
    // Example: 2 series give 2 * 11 + 5 = 27 px per label.
    const int groupHeight = int(series.size()) * BarHeight + RowGap;
    const int key = series.size() > 1 ? KeyHeight : 0;
    // Example: 3 labels and 2 series give 3 * 27 + 5 + 15 = 101 px.
    const int height = int(labels.size()) * groupHeight + RowGap + key;
    const int width = LabelWidth + BarSpace + 40;
    QString svg = opening(width, height) + fills(chart);
    // The axis stops above the key strip.
    svg += uR"(<line x1="%1" y1="0" x2="%1" y2="%2" stroke="#000" stroke-width="1"/>)"_s
               .arg(LabelWidth)
               .arg(height - key);
    for (int row = 0; row < labels.size(); ++row) {
        const int top = RowGap + row * groupHeight;
        // Centres the label on its group: top + series * 11 / 2, then half the font size down,
        // less 1.
        svg += uR"(<text x="%1" y="%2" text-anchor="end">%3</text>)"_s.arg(LabelWidth - 4)
                   .arg(top + int(series.size()) * BarHeight / 2 + FontSize / 2 - 1)
                   .arg(escaped(labels.at(row)));
        for (int s = 0; s < series.size(); ++s) {
            // A series with fewer values than labels counts 0 for the missing rows.
            const int value = row < series[s].values.size() ? series[s].values.at(row) : 0;
            // Example: value 30 with largest 60 gives 170 * 30 / 60 = 85 px.
            const int length = int(std::lround(double(BarSpace) * value / largest));
            const int y = top + s * BarHeight;
            // A zero bar draws no rectangle, but its count "0" is still written, just right of the
            // axis.
            if (length > 0) {
                svg +=
                    uR"(<rect x="%1" y="%2" width="%3" height="%4" fill="%5" stroke="#000" stroke-width="0.8"/>)"_s
                        .arg(LabelWidth)
                        .arg(y)
                        .arg(length)
                        .arg(BarHeight - 1)
                        .arg(fill(chart, s));
            }
            svg += uR"(<text x="%1" y="%2">%3</text>)"_s.arg(LabelWidth + length + 3)
                       .arg(y + BarHeight - 2)
                       .arg(value);
        }
    }
    if (key) {
        int x = LabelWidth;
        for (int s = 0; s < series.size(); ++s) {
            svg += keyEntry(chart, s, x, height - KeyHeight + 3, series[s].name);
            // Advances by a rough width of the swatch plus one font size per character. A
            // one-character name moves 24 + 10 = 34 px.
            x += 24 + FontSize * int(series[s].name.size());
        }
    }
    return svg + u"</svg>"_s;
}

QString pie(const QStringList &labels, const QList<int> &values)
{
    const int chart = nextChart();
    constexpr int Radius = 42;
    constexpr int Centre = Radius + 4;
    const int keyRows = int(labels.size());
    // Tall enough for whichever is taller, the pie or the key column.
    const int height = std::max(2 * Centre, keyRows * KeyHeight + 4);
    const int width = 2 * Centre + 160;
    QString svg = opening(width, height) + fills(chart);
    int total = 0;
    for (int value : values)
        total += value;
    svg += uR"(<circle cx="%1" cy="%1" r="%2" fill="#fff" stroke="#000" stroke-width="0.8"/>)"_s
               .arg(Centre)
               .arg(Radius);
    // -π/2 is straight up in SVG's downward y axis, so increasing angles run clockwise.
    double angle = -M_PI / 2;
    // With a zero or negative total no slice is drawn and only the white circle remains.
    for (int k = 0; k < values.size() && total > 0; ++k) {
        const int value = values.at(k);
        if (value <= 0)
            continue;
        // An arc from a point back to itself draws nothing, so a slice holding the whole total is
        // drawn as a filled circle instead.
        if (value == total) {
            svg +=
                uR"(<circle cx="%1" cy="%1" r="%2" fill="%3" stroke="#000" stroke-width="0.8"/>)"_s
                    .arg(Centre)
                    .arg(Radius)
                    .arg(fill(chart, k));
            break;
        }
        const double sweep = 2 * M_PI * value / total;
        const double end = angle + sweep;
        svg +=
            uR"(<path d="M%1,%1 L%2,%3 A%4,%4 0 %5 1 %6,%7 Z" fill="%8" stroke="#000" stroke-width="0.8"/>)"_s
                .arg(Centre)
                .arg(Centre + Radius * std::cos(angle), 0, 'f', 2)
                .arg(Centre + Radius * std::sin(angle), 0, 'f', 2)
                .arg(Radius)
                .arg(sweep > M_PI ? 1 : 0)
                .arg(Centre + Radius * std::cos(end), 0, 'f', 2)
                .arg(Centre + Radius * std::sin(end), 0, 'f', 2)
                .arg(fill(chart, k));
        angle = end;
    }
    for (int k = 0; k < labels.size(); ++k) {
        const int value = k < values.size() ? values.at(k) : 0;
        // Example: 3 of 8 persons gives 37.5%.
        const QString share =
            total > 0 ? QString::number(100.0 * value / total, 'f', 1) + u'%' : u"0.0%"_s;
        // One key entry per label, right of the pie, even for labels with zero or missing values.
        svg += keyEntry(chart, k, 2 * Centre + 12, 4 + k * KeyHeight,
                        u"%1 %2人 %3"_s.arg(labels.at(k), QString::number(value), share));
    }
    return svg + u"</svg>"_s;
}

} // namespace SvgChart
