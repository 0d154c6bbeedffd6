#pragma once

#include <QWidget>

#include <array>

class QScrollBar;
class QTimer;

// The program's own scroll bar, drawn in the window's colours: a track, an
// arrow box at each end and a thumb, around a standard scroll bar that holds
// the value (0 to 100) and carries the focus and the keyboard. Vertical it is
// `VScroll`, horizontal `HScroll`; the parts are named after the vertical or
// horizontal pictures they stand for.
class ScrollBar : public QWidget
{
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation orientation, const QString &objectName, const QString &accessibleName,
              QWidget *parent);

    int Value() const;
    // A value from 0 to 100 goes to the holder; any other is ignored. The
    // bar is laid out again in either case.
    void setValue(int value);
    // The visible share in percent: the holder's large change and the
    // thumb's length follow the whole number the text begins with.
    void setLargeChange(const QString &percentText);

    // The focusable value holder: arrow keys change the value by 10, page
    // keys by the large change.
    QWidget *holder() const;
    Qt::Orientation orientation() const { return m_orientation; }
    // Thumb start and length in twips along the bar.
    int thumbStart() const { return m_thumbStart; }
    int thumbLength() const { return m_thumbLength; }
    QSize sizeHint() const override;

signals:
    // The value changed, whoever changed it.
    void Change(int value);
    // A part was clicked or the holder took the focus.
    void focusReceived();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum End { Start = 0, Finish = 1 };

    // Twips along the bar: the track's length and a point of a part.
    int trackLength() const;
    int along(const QPoint &pixels) const;
    QRect across(int startTwips, int lengthTwips, int insetTwips, int thicknessTwips) const;
    void resizeStep();
    void placeThumb(int start);
    void placeThumbFromValue();
    void takeFocus();
    bool keyPressed(int key);
    void arrowTick(End end);
    void arrowPressed(End end, bool down);

    Qt::Orientation m_orientation;
    QScrollBar *m_holder;
    QWidget *m_track;
    std::array<QWidget *, 2> m_arrowBoxes{};
    std::array<QWidget *, 2> m_arrows{};
    QWidget *m_thumb;
    QTimer *m_followUp;
    std::array<QTimer *, 2> m_repeat{};
    int m_thumbStart = 0;
    int m_thumbLength;
    bool m_placedOnShow = false;
    // Where the mouse last rested on the thumb, twips along the bar.
    int m_grab = 0;
};
