#include "TileCapture.h"

#include "logic/base/Names.h"
#include "reportview/Lumeth.h"

#include <QEvent>
#include <QPixmap>
#include <QWebEngineView>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// How often the picture is compared with the last one, and how many equal
// looks in a row count as settled.
constexpr int LookInterval = 60;
constexpr int SettledLooks = 3;

} // namespace

TileCapture::TileCapture(Lumeth &control, const PrintPlan &plan, int timeout, QObject *parent)
    : QObject(parent), m_control(control), m_plan(plan)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(m_loaded ? u"报表页面已经打开，但在时限内没有显示完整。"_s
                      : u"报表页面在时限内没有打开。"_s);
    });
    m_deadline.start(timeout);
    m_look.setInterval(LookInterval);
    connect(&m_look, &QTimer::timeout, this, &TileCapture::look);
    connect(&control, &Lumeth::pageLoaded, this, &TileCapture::loaded);
    // The web view draws through a child widget; its paints tell when a
    // picture of the page has arrived.
    for (QWidget *part : control.view()->findChildren<QWidget *>())
        part->installEventFilter(this);
    control.view()->installEventFilter(this);
}

bool TileCapture::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && m_loaded)
        ++m_paints;
    return QObject::eventFilter(watched, event);
}

void TileCapture::loaded(bool ok)
{
    if (m_done)
        return;
    if (!ok) {
        fail(u"报表页面无法打开。"_s);
        return;
    }
    m_loaded = true;
    m_paints = 0;
    m_sameLooks = 0;
    m_last = QImage();
    m_look.start();
}

QImage TileCapture::picture() const
{
    QWebEngineView *view = m_control.view();
    const QRect area(view->mapFrom(&m_control, QPoint(0, 0)), m_control.size());
    return view->grab(area).toImage();
}

void TileCapture::look()
{
    if (m_paints == 0)
        return;
    const QImage now = picture();
    if (now.isNull() || now != m_last) {
        m_last = now;
        m_sameLooks = 0;
        return;
    }
    if (++m_sameLooks < SettledLooks)
        return;

    m_look.stop();
    m_deadline.stop();
    m_done = true;
    // Tile n, in reading order, from the settled picture: its place on the
    // page in twips, at the picture's own pixels per twip.
    const double perTwip = m_last.width() / double(m_control.width() * Twips::PerPixel);
    QList<QImage> tiles;
    for (int n = 1; n <= PrintPlan::Tiles; ++n) {
        const QRectF source = m_plan.sourceRect(n);
        const QPoint from(int(std::lround(source.left() * perTwip)),
                          int(std::lround(source.top() * perTwip)));
        const QPoint to(int(std::lround(source.right() * perTwip)),
                        int(std::lround(source.bottom() * perTwip)));
        tiles << m_last.copy(QRect(from, to - QPoint(1, 1)));
    }
    emit captured(tiles);
}

void TileCapture::fail(const QString &why)
{
    if (m_done)
        return;
    m_done = true;
    m_look.stop();
    m_deadline.stop();
    emit failed(why);
}
