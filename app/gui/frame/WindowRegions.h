#pragma once

#include "logic/shell/FrameGeometry.h"

#include <array>
#include <functional>
#include <optional>

class Assistant;
class FlatButton;
class LeftPane;
class QFrame;
class QLabel;
class QWidget;
class StatusStrip;
class ViewScrolling;
class WindowFrame;

// The main window's regions below the title bar: the background
// Picture背景, the toolbar band, the left and main frames, the work area
// Picture工作内区 with the two views Picture视图(0) and (1), the view buttons
// and the resize grip Picture角; and ArrangeMainWindow, which places them and
// the areas that live in them from the window's size.
class WindowRegions
{
public:
    // What lives in the regions, placed with them; made after the regions,
    // since most of it is drawn on the background.
    struct Occupants
    {
        WindowFrame &frame;
        StatusStrip &status;
        Assistant &assistant;
        LeftPane &leftPane;
        ViewScrolling &scrolling;
        QWidget *menuBar;
        // The data-edit view's size as its form unscrolled (twips).
        std::function<FrameGeometry::ViewSize()> editViewSize;
    };

    // makeToolbar makes the toolbar on the background and gives its widget;
    // it runs right after the toolbar band is made, so the toolbar's buttons
    // come before the work area in the keyboard's order.
    WindowRegions(QWidget *window,
                  const std::function<QWidget *(QWidget *background)> &makeToolbar);

    void setOccupants(const Occupants &occupants);
    // Places every region from the window's size; the views return to their
    // top-left corners and the view scroll bars to 0.
    void arrange();

    QFrame *background() const { return m_background; }
    QFrame *workArea() const { return m_workArea; }
    const std::array<QFrame *, 2> &views() const { return m_views; }
    // SmartNetButton视图切换(0) "数据编辑" and (1) "数据应用".
    const std::array<FlatButton *, 2> &viewButtons() const { return m_viewButtons; }
    // View i is the one shown (whether or not the window itself is on screen).
    bool viewShown(int i) const;

private:
    QWidget *m_window;
    QFrame *m_background;
    QFrame *m_toolbarBand;
    QWidget *m_toolbar;
    QFrame *m_leftFrame;
    QFrame *m_mainFrame;
    QLabel *m_corner;
    QFrame *m_workArea;
    std::array<QFrame *, 2> m_views{};
    std::array<FlatButton *, 2> m_viewButtons{};
    std::optional<Occupants> m_occupants;
};
