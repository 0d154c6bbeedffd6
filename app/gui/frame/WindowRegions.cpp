/*
 * Builds the regions on the window's background: the toolbar band and toolbar, two outlined
 * frames, the work area with its two views and view buttons, and the corner grip. arrange does
 * nothing until setOccupants has been called. After that it turns the window's twips size and the
 * two views' sizes into one FrameGeometry layout. It then places its own widgets and hands the
 * layout to the frame, the status strip and the scrolling, which place their own parts.
 */
#include "gui/frame/WindowRegions.h"

#include "gui/assistant/Assistant.h"
#include "gui/frame/LeftPane.h"
#include "gui/frame/StatusStrip.h"
#include "gui/frame/ViewScrolling.h"
#include "gui/frame/WindowFrame.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/Names.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {
constexpr int px(int twips)
{
    return Twips::toPixels(twips);
}

// The resize grip Picture角: three ridges across the bottom-right corner.
QPixmap cornerGrip()
{
    // A square of 300 twips, converted to pixels.
    QPixmap grip(px(300), px(300));
    grip.fill(Qt::transparent);
    QPainter painter(&grip);
    const int side = grip.width();
    // Three ridges 5 pixels apart, each a white line beside a grey one from the bottom edge to the
    // right edge; with a 20-pixel side the offsets are 15, 10 and 5.
    for (int k = 1; k <= 3; ++k) {
        const int offset = side - 5 * k;
        painter.setPen(QColor(255, 255, 255));
        painter.drawLine(offset + 1, side - 1, side - 1, offset + 1);
        painter.setPen(QColor(150, 156, 170));
        painter.drawLine(offset, side - 1, side - 1, offset);
    }
    return grip;
}

QFrame *outlinedFrame(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    // The #name selector keeps the border on this frame alone; without it, the style sheet would
    // also outline its children.
    frame->setStyleSheet(u"#%1 { border: 1px solid rgb(150, 160, 190); }"_s.arg(name));
    return frame;
}
} // namespace

WindowRegions::WindowRegions(QWidget *window,
                             const std::function<QWidget *(QWidget *background)> &makeToolbar)
    : m_window(window)
{
    m_background = new QFrame(window);
    nameWidget(m_background, u"Picture背景"_s, u"工作区"_s);
    fillBackground(m_background, QColor(222, 226, 236));

    m_toolbarBand = new QFrame(m_background);
    m_toolbarBand->setObjectName(u"Shapetool"_s);
    m_toolbarBand->setFrameShape(QFrame::StyledPanel);
    fillBackground(m_toolbarBand, QColor(239, 237, 222));
    m_toolbar = makeToolbar(m_background);

    m_leftFrame = outlinedFrame(u"Shape左框"_s, m_background);
    m_mainFrame = outlinedFrame(u"Shape主框"_s, m_background);
    m_workArea = new QFrame(m_background);
    nameWidget(m_workArea, u"Picture工作内区"_s, u"工作内区"_s);
    fillBackground(m_workArea, Qt::white);
    for (int i = 0; i < 2; ++i) {
        auto *view = new QFrame(m_workArea);
        nameWidget(view, u"Picture视图(%1)"_s.arg(i),
                   i == 0 ? u"数据编辑视图"_s : u"数据应用视图"_s);
        // Only the data-edit view starts visible.
        view->setVisible(i == 0);
        m_views[i] = view;
        const QString caption = i == 0 ? u"数据编辑"_s : u"数据应用"_s;
        m_viewButtons[i] =
            new FlatButton(u"SmartNetButton视图切换(%1)"_s.arg(i), caption, m_background);
        m_viewButtons[i]->hide();
    }
    // The work area and the view buttons stay hidden until a document shows the work area; arrange
    // shows the buttons whenever the work area is not hidden.
    m_workArea->hide();
    m_corner = new QLabel(m_background);
    m_corner->setObjectName(u"Picture角"_s);
    m_corner->setPixmap(cornerGrip());
    m_corner->resize(m_corner->pixmap().size());
}

void WindowRegions::setOccupants(const Occupants &occupants)
{
    // Occupants holds references, so it cannot be assigned; emplace rebuilds it and replaces any
    // earlier set.
    m_occupants.emplace(occupants);
}

bool WindowRegions::viewShown(int i) const
{
    // isVisibleTo ignores whether the window itself is on screen.
    return m_workArea->isVisibleTo(m_window) && m_views.at(i)->isVisibleTo(m_window);
}

void WindowRegions::arrange()
{
    if (!m_occupants)
        return;
    const Occupants &in = *m_occupants;
    const QRect window = in.frame.geometry();
    // The data-edit view counts as large as its form unscrolled (the form
    // scrolls inside it, so its control bar stays in sight); the
    // data-application view is as large as its page.
    const std::array<FrameGeometry::ViewSize, 2> views = {
        in.editViewSize(),
        FrameGeometry::ViewSize{.visible = !m_views[1]->isHidden(),
                                .width = m_views[1]->width() * Twips::PerPixel,
                                .height = m_views[1]->height() * Twips::PerPixel}};
    const FrameGeometry::Layout layout =
        FrameGeometry::arrange(window.width(), window.height(), views);
    const int w = px(window.width());

    in.frame.place(layout);
    const int titleHeight = px(FrameGeometry::TitleHeight);
    if (in.menuBar) {
        in.menuBar->setGeometry(FrameGeometry::FrameThickness, titleHeight,
                                w - 2 * FrameGeometry::FrameThickness,
                                in.menuBar->sizeHint().height());
        in.menuBar->raise();
    }

    m_corner->move(px(layout.corner.x()), px(layout.corner.y()));
    in.status.place(layout.statusPanes);
    // Raised after the status panes are placed, so the grip stays above them.
    m_corner->raise();

    // The left pane, the balloon and the picture belong to the window itself,
    // so the waiting state that disables the work area leaves them alone.
    in.assistant.balloon()->setGeometry(px(120), layout.balloonTopPixels, px(2655), px(2000));
    in.assistant.picture()->setGeometry(px(360), px(layout.assistantTop), px(2295), px(2175));
    m_leftFrame->setGeometry(px(120), px(1560), px(2655), px(layout.leftFrameHeight));
    in.leftPane.pane()->setGeometry(px(120), px(1560), px(2655), layout.leftPaneHeightPixels);

    m_mainFrame->setGeometry(Twips::toPixels(layout.mainFrame));
    m_workArea->setGeometry(Twips::toPixels(layout.workArea));
    // A document is open exactly when the work area is not explicitly hidden.
    const bool document = !m_workArea->isHidden();
    for (int i = 0; i < 2; ++i) {
        m_viewButtons[i]->setGeometry(px(2880 + i * 1200), px(layout.viewButtonTop), px(1200),
                                      px(240));
        m_viewButtons[i]->setVisible(document);
    }
    // View 0 fills the work area; view 1 keeps its own size and only returns to the origin, since
    // the scroll bars move it.
    m_views[0]->setGeometry(QRect(QPoint(0, 0), m_workArea->size()));
    m_views[1]->move(0, 0);
    in.scrolling.place(layout, document, !m_views[0]->isHidden());

    m_toolbarBand->setGeometry(px(120), px(840), px(layout.toolbarBandWidth), px(615));
    // The toolbar sits 60 twips inside the band at left and top: the band starts at (120, 840),
    // the toolbar at (180, 900).
    m_toolbar->setGeometry(px(180), px(900), px(layout.toolbarWidth), px(510));
}
