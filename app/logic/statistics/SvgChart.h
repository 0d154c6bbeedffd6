#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Charts the program writes itself as SVG, so a page shows them sharp at any
// size and a PDF keeps them as vector graphics. Each series and each slice
// has a fill of its own that tells it apart also in black and white print:
// solid black, hatching, grey, dots.
namespace SvgChart {

struct Series
{
    QString name;
    QList<int> values;
};

// Horizontal bars, one group per label with a bar for each series, the
// count written at its end; a key below when there are several series.
QString bars(const QStringList &labels, const QList<Series> &series);

// A pie of the values with a key of the labels, their counts and shares;
// nothing is drawn for a zero value, and an all-zero pie is an empty circle.
QString pie(const QStringList &labels, const QList<int> &values);

} // namespace SvgChart
