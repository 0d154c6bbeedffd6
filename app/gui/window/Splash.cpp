/*
 * Builds the borderless start window, showing the shipped start picture or a text caption when it
 * cannot load, centred on the primary screen, with a one-shot timer that calls the given loader.
 */
#include "gui/window/Splash.h"

#include "logic/base/AppDir.h"
#include "logic/base/TimeScale.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Splash::Splash(std::function<void()> loadMainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(u"frmSplash"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel(this);
    const QPixmap pixmap(AppDir::file(u"images/启动.png"_s));
    // A missing or unreadable picture leaves pixmap null, so the caption and a fixed 480 by 300
    // size are used instead.
    if (pixmap.isNull())
        picture->setText(u"干部任免审批表"_s);
    else
        picture->setPixmap(pixmap);
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    resize(pixmap.isNull() ? QSize(480, 300) : pixmap.size());
    // Centring subtracts the window's own centre, so it needs the size set above; with no primary
    // screen the window keeps its default place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_loadTimer.setObjectName(u"Timer1"_s);
    m_loadTimer.setSingleShot(true);
    TimeScale::setInterval(m_loadTimer, 10);
    // The loader runs from the event loop rather than the constructor, so the splash can appear
    // first.
    connect(&m_loadTimer, &QTimer::timeout, this, [loadMainWindow] { loadMainWindow(); });
    m_loadTimer.start();
}
