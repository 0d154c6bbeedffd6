/*
 * Shows the splash window at once and builds the main window in the wait before a single-shot
 * timer fires. makeOnce lets the build run only once, whether the first paint or the timer starts
 * it. The timer then calls loadMainWindow.
 */
#include "gui/frame/Splash.h"

#include "logic/base/AppDir.h"
#include "logic/base/TimeScale.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

Splash::Splash(std::function<void()> makeMainWindow, std::function<void()> loadMainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_makeMainWindow(std::move(makeMainWindow))
{
    setObjectName(u"frmSplash"_s);
    // Closing the splash deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel(this);
    const QPixmap pixmap(AppDir::file(u"images/启动.png"_s));
    if (pixmap.isNull())
        picture->setText(u"干部任免审批表"_s);
    else
        picture->setPixmap(pixmap);
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    // Without the picture, the window falls back to a 480 by 300 text panel.
    resize(pixmap.isNull() ? QSize(480, 300) : pixmap.size());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_loadTimer.setObjectName(u"Timer1"_s);
    m_loadTimer.setSingleShot(true);
    TimeScale::setInterval(m_loadTimer, 10);
    // makeOnce runs first in case no paint has started the build yet, so loadMainWindow always
    // finds a built window.
    connect(&m_loadTimer, &QTimer::timeout, this, [this, loadMainWindow] {
        makeOnce();
        loadMainWindow();
    });
    m_loadTimer.start();
}

void Splash::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The main window takes longer to build than the timer's wait: it is
    // built in that wait, after the splash is on the screen.
    if (m_makeMainWindow)
        QTimer::singleShot(0, this, &Splash::makeOnce);
}

void Splash::makeOnce()
{
    // The function is cleared before it runs, so any paint-queued call or timer call that comes
    // later finds it empty.
    if (const std::function<void()> make = std::exchange(m_makeMainWindow, nullptr))
        make();
}
