#pragma once

#include "logic/pagesetup/PageShift.h"

#include <QRectF>
#include <QSize>
#include <QString>

// How a report page of a given control size goes onto paper: the margins
// from the page shift, the twelve tiles (three columns by four rows) the page
// is taken in, where each tile comes from on the page and where it lands on
// the paper, and the paper's size and orientation. All in twips.
//
//   PrintPlan plan(12000, 9000, PrintPlan::Portrait, PageShift::saved());
//   plan.paperSize();        // 13341 x 10888
//   plan.targetRect(1);      // (670.5, 894) 4000 x 2250
class PrintPlan
{
public:
    enum Orientation { Portrait = 1, Landscape = 2 };

    static constexpr int Columns = 3;
    static constexpr int Rows = 4;
    static constexpr int Tiles = Columns * Rows;
    // The page shift is counted in units of this many twips, not centimetres.
    static constexpr double TwipsPerShiftUnit = 447;
    // The shifts that keep the page on its paper: from the paper's edge
    // (-1.5 right, -2 down: no margin) to MaxShift, about 8 cm further in.
    static constexpr double MinShiftRight = -1.5;
    static constexpr double MinShiftDown = -2;
    static constexpr double MaxShift = 10;
    // The smallest control the web view lays out is one pixel.
    static constexpr double MinControlTwips = 15;

    // controlWidth and controlHeight are the report view control's size;
    // orientation is the number the print command carries (any value but
    // Landscape prints upright); the shift's texts are read by their leading
    // number ("" and "abc" give 0).
    PrintPlan(double controlWidth, double controlHeight, int orientation, const PageShift &shift);

    double controlWidth() const { return m_width; }
    double controlHeight() const { return m_height; }
    bool landscape() const { return m_landscape; }

    // (1.5 + shift right) x 447 and (2 + shift down) x 447, within 0 and
    // PrintArguments::MaxTwips.
    double marginLeft() const { return m_marginLeft; }
    double marginTop() const { return m_marginTop; }

    // A third of the control's width, a quarter of its height.
    double tileWidth() const { return m_width / Columns; }
    double tileHeight() const { return m_height / Rows; }

    // Tile n (1 to 12) in reading order: row (n - 1) / 3, column (n - 1) % 3.
    static int row(int n) { return (n - 1) / Columns; }
    static int column(int n) { return (n - 1) % Columns; }

    // The part of the page tile n shows, from the page's top-left corner.
    QRectF sourceRect(int n) const;
    // Where tile n is drawn on the paper, in the paper's own orientation.
    QRectF targetRect(int n) const;

    // The paper described by its upright sides, rounded to whole twips:
    // portrait 2 x marginLeft + width by 100 + 2 x marginTop + height;
    // landscape 2 x marginTop + height by 400 + 2 x marginLeft + width, the
    // landscape orientation turning it.
    QSize paperSize() const;

    // Empty when the page can go onto paper; otherwise why not, in a
    // sentence for the user: a shift outside the limits above (or no finite
    // number at all), a control smaller than a pixel or larger than the
    // print program lays out.
    QString refusal() const;

private:
    double m_width;
    double m_height;
    bool m_landscape;
    double m_shiftRight;
    double m_shiftDown;
    double m_marginLeft;
    double m_marginTop;
};
