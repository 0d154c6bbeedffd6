/*
 * Builds the frameless window's title bar, caption, three title buttons and eight edge pieces, and
 * keeps the window's place in twips in m_geometry, which setWindowGeometry writes through to the
 * widget in pixels. Mouse events on the title bar, caption and pieces arrive through eventFilter:
 * a left press sets the anchor, and each move with the left button held hands geometry, mouse and
 * anchor to FrameGeometry::move or resize. Every step that comes back is applied and followed by
 * the arrange hook. Maximise and restore swap between the screen's work area and restoreGeometry,
 * updating the maximise button and the pieces' cursors.
 */
#include "gui/frame/WindowFrame.h"

#include "gui/widgets/TitleButton.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/Names.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;
using FrameGeometry::Piece;

namespace {

constexpr int px(int twips)
{
    return Twips::toPixels(twips);
}

QPoint twips(const QPointF &pixels)
{
    // Rounds to whole pixels before scaling, so every result is a multiple of Twips::PerPixel;
    // (10.6, 3.2) becomes (11, 3) pixels first.
    return pixels.toPoint() * Twips::PerPixel;
}

const QColor FrameColour(31, 63, 120);

} // namespace

WindowFrame::WindowFrame(QWidget *window, const Hooks &hooks, QObject *parent)
    : QObject(parent), m_window(window), m_hooks(hooks)
{
    // Both hooks are called unconditionally later, by the close button and after every geometry
    // change.
    Q_ASSERT(hooks.arrange && hooks.close);
    m_titleBar = new QFrame(window);
    nameWidget(m_titleBar, u"Picture标题栏"_s, u"标题栏"_s);
    m_titleBar->setStyleSheet(u"#Picture标题栏 { background: qlineargradient(x1:0, y1:0, x2:0, "
                              u"y2:1, stop:0 #3d74c9, stop:1 #21509e); }"_s);
    m_caption = new QLabel(window->windowTitle(), m_titleBar);
    nameWidget(m_caption, u"Label标题"_s);
    m_caption->setStyleSheet(u"color: white; font-weight: bold;"_s);
    m_caption->adjustSize();
    // The caption lies over the title bar, so it gets the filter too; eventFilter treats both as
    // the grip that moves the window.
    for (QWidget *grip : {static_cast<QWidget *>(m_titleBar), static_cast<QWidget *>(m_caption)})
        grip->installEventFilter(this);

    minimiseButton = new TitleButton(u"xpmin"_s, u"最小化"_s, m_titleBar);
    minimiseButton->setValue(TitleButton::Minimise);
    minimiseButton->setToolTip(u"最小化"_s);
    maximiseButton = new TitleButton(u"xpmr"_s, u"最大化"_s, m_titleBar);
    maximiseButton->setValue(TitleButton::Maximise);
    maximiseButton->setToolTip(u"最大化"_s);
    closeButton = new TitleButton(u"xpclose"_s, u"关闭"_s, m_titleBar);
    closeButton->setValue(TitleButton::Close);
    closeButton->setToolTip(u"关闭"_s);
    connect(minimiseButton, &TitleButton::Click, this, &WindowFrame::minimise);
    connect(maximiseButton, &TitleButton::Click, this, &WindowFrame::toggle);
    connect(closeButton, &TitleButton::Click, this, [this] { m_hooks.close(); });

    // The order must match Piece, because eventFilter casts a piece's index to Piece; the cursor
    // table in setResizePointers follows the same order.
    const QString names[FrameGeometry::PieceCount] = {
        u"Picture左上"_s, u"Picture上"_s,   u"Picture右上"_s, u"Picture左"_s,
        u"Picture右"_s,   u"Picture左下"_s, u"Picture下"_s,   u"Picture右下"_s};
    for (int i = 0; i < FrameGeometry::PieceCount; ++i) {
        auto *piece = new QWidget(window);
        piece->setObjectName(names[i]);
        fillBackground(piece, FrameColour);
        // Drags on a piece reach eventFilter and resize the window.
        piece->installEventFilter(this);
        m_pieces[i] = piece;
    }
    // The starting place comes from the widget in pixels, scaled to twips.
    m_geometry =
        QRect(window->geometry().topLeft() * Twips::PerPixel, window->size() * Twips::PerPixel);
}

QRect WindowFrame::available() const
{
    // The screen's work area stands for a maximised window of the system's.
    const QScreen *screen = m_window->screen();
    // Without a screen, maximising keeps the window where it is.
    if (!screen)
        return m_geometry;
    const QRect area = screen->availableGeometry();
    return QRect(area.topLeft() * Twips::PerPixel, area.size() * Twips::PerPixel);
}

void WindowFrame::setWindowGeometry(const QRect &geometry)
{
    // The twips value is kept exactly, even though the widget only gets the rounded pixels.
    m_geometry = geometry;
    m_window->setGeometry(px(geometry.left()), px(geometry.top()), px(geometry.width()),
                          px(geometry.height()));
}

void WindowFrame::adoptWindowSize()
{
    const QSize size = m_window->size();
    // A size is replaced only when its pixels differ, so a stored twips size that still rounds to
    // the widget's size keeps its finer value.
    if (size.width() != px(m_geometry.width()))
        m_geometry.setWidth(size.width() * Twips::PerPixel);
    if (size.height() != px(m_geometry.height()))
        m_geometry.setHeight(size.height() * Twips::PerPixel);
}

void WindowFrame::startMaximised()
{
    maximiseButton->setValue(TitleButton::Restore);
    // Unlike maximise, the return place is the fixed design geometry, not the current one, and
    // arrange is not called here.
    restoreGeometry = FrameGeometry::DesignGeometry;
    setWindowGeometry(FrameGeometry::maximised(available()));
    m_maximised = true;
    maximiseButton->setToolTip(u"还原"_s);
    maximiseButton->setAccessibleName(u"还原"_s);
    setResizePointers(false);
}

void WindowFrame::maximise()
{
    maximiseButton->setValue(TitleButton::Restore);
    // Saved before the move, in twips, so restore returns exactly to the place before maximising.
    restoreGeometry = m_geometry;
    setWindowGeometry(FrameGeometry::maximised(available()));
    // arrange runs while maximised() still reports the old state; the flag flips only afterwards.
    m_hooks.arrange();
    m_maximised = true;
    maximiseButton->setToolTip(u"还原"_s);
    maximiseButton->setAccessibleName(u"还原"_s);
    // The pieces show no resize cursor while maximised.
    setResizePointers(false);
}

void WindowFrame::restore()
{
    maximiseButton->setValue(TitleButton::Maximise);
    setWindowGeometry(restoreGeometry);
    m_hooks.arrange();
    m_maximised = false;
    maximiseButton->setToolTip(u"最大化"_s);
    maximiseButton->setAccessibleName(u"最大化"_s);
    setResizePointers(true);
}

void WindowFrame::toggle()
{
    if (m_maximised)
        restore();
    else
        maximise();
}

void WindowFrame::minimise()
{
    // Minimising leaves m_maximised and m_geometry unchanged.
    m_window->showMinimized();
}

void WindowFrame::setResizePointers(bool resizable)
{
    static const Qt::CursorShape shapes[FrameGeometry::PieceCount] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeHorCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
    for (int i = 0; i < FrameGeometry::PieceCount; ++i) {
        if (resizable)
            m_pieces[i]->setCursor(shapes[i]);
        else
            m_pieces[i]->unsetCursor();
    }
}

void WindowFrame::place(const FrameGeometry::Layout &layout)
{
    m_caption->move(px(FrameGeometry::CaptionPosition.x()), px(FrameGeometry::CaptionPosition.y()));
    for (int i = 0; i < FrameGeometry::PieceCount; ++i) {
        m_pieces[i]->setGeometry(layout.framePixels[i]);
        m_pieces[i]->raise();
    }
    const int titleHeight = px(FrameGeometry::TitleHeight);
    m_titleBar->setGeometry(0, 0, px(layout.background.width()), titleHeight);
    // Centres the buttons vertically: a 30-pixel title with 20-pixel buttons puts their tops at 5.
    const int buttonTop = (titleHeight - TitleButton::Side) / 2;
    const std::array<TitleButton *, 3> buttons = {minimiseButton, maximiseButton, closeButton};
    // Button i takes titleButtonLeft[i], in the order minimise, maximise, close.
    for (int i = 0; i < 3; ++i)
        buttons[i]->move(px(layout.titleButtonLeft[i]), buttonTop);
}

void WindowFrame::applySteps(const FrameGeometry::Drag &drag)
{
    // Later moves measure from the drag's anchor, not the press point; each step is applied and
    // laid out in turn, so the layout follows every intermediate size.
    m_anchor = drag.anchor;
    for (const QRect &step : drag.steps) {
        setWindowGeometry(step);
        m_hooks.arrange();
    }
}

bool WindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const bool titleGrip = watched == m_titleBar || watched == m_caption;
    // A double-click is swallowed only on the title grip; on the pieces it passes on.
    if (type == QEvent::MouseButtonDblClick) {
        if (titleGrip && mouse->button() == Qt::LeftButton)
            toggle();
        return titleGrip;
    }
    if (type == QEvent::MouseButtonPress) {
        // Any filtered widget starts a drag here; returning false lets the widget still see the
        // press.
        if (mouse->button() == Qt::LeftButton) {
            m_anchor = twips(mouse->globalPosition());
            m_dragging = true;
        }
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (mouse->button() == Qt::LeftButton)
            m_dragging = false;
        return false;
    }
    // buttons() is checked as well, so a move after a release the filter never saw does not drag.
    if (!m_dragging || !(mouse->buttons() & Qt::LeftButton))
        return false;
    const QPoint pos = twips(mouse->globalPosition());
    if (titleGrip) {
        applySteps(FrameGeometry::move(m_geometry, pos, m_anchor, m_maximised));
        return true;
    }
    const auto it = std::find(m_pieces.begin(), m_pieces.end(), watched);
    if (it != m_pieces.end()) {
        // The piece's index in m_pieces becomes its Piece value.
        const auto piece = Piece(it - m_pieces.begin());
        applySteps(FrameGeometry::resize(m_geometry, piece, pos, m_anchor, m_maximised));
        return true;
    }
    return false;
}
