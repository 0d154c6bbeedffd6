#pragma once

#include "logic/shell/FrameGeometry.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QWidget;
class TitleButton;

// The main window's own frame: the title bar Picture标题栏 with its caption
// Label标题 and the buttons xpmin, xpmr and xpclose, and the eight 3-pixel
// frame pieces. It keeps the window's place in twips, resizes the window from
// the pieces, moves it from the title bar and maximises, restores and
// minimises it. The window has no frame of the window system.
class WindowFrame : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // ArrangeMainWindow: lays the window out after every change of size.
        std::function<void()> arrange;
        // The close command (xpclose).
        std::function<void()> close;
    };

    WindowFrame(QWidget *window, const Hooks &hooks, QObject *parent = nullptr);

    // The window covers the screen's work area (WindowMaximised).
    bool maximised() const { return m_maximised; }
    // Where restoring returns to (twips).
    QRect restoreGeometry;
    // The window's place and size (twips).
    QRect geometry() const { return m_geometry; }

    // The start: maximised, returning to the design place 7000 twips high.
    // The caller lays the window out.
    void startMaximised();
    void maximise();
    void restore();
    // Maximises a restored window and restores a maximised one.
    void toggle();
    void minimise();

    // The window was resized from outside the frame (by the window system).
    void adoptWindowSize();

    // The frame's share of ArrangeMainWindow: the caption's place, the
    // frame pieces and the title buttons.
    void place(const FrameGeometry::Layout &layout);

    QFrame *titleBar() const { return m_titleBar; }
    QLabel *caption() const { return m_caption; }
    QWidget *piece(FrameGeometry::Piece piece) const { return m_pieces.at(int(piece)); }
    TitleButton *minimiseButton = nullptr; // xpmin
    TitleButton *maximiseButton = nullptr; // xpmr, also restores
    TitleButton *closeButton = nullptr;    // xpclose

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setWindowGeometry(const QRect &twips);
    void applySteps(const FrameGeometry::Drag &drag);
    void setResizePointers(bool resizable);
    QRect available() const;

    QWidget *m_window;
    Hooks m_hooks;
    QRect m_geometry;
    bool m_maximised = false;
    QFrame *m_titleBar;
    QLabel *m_caption;
    std::array<QWidget *, FrameGeometry::PieceCount> m_pieces{};
    // The mouse where the last accepted drag step left it (twips, screen).
    QPoint m_anchor;
    bool m_dragging = false;
};
