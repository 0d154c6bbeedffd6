#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

// frmSplash: the first window, a borderless picture in the middle of the
// screen. Its timer loads and shows the main window once the splash is up.
class Splash : public QWidget
{
    Q_OBJECT
public:
    // makeMainWindow builds the main window unseen; it runs once the splash
    // is painted, while the timer waits, or else when the timer fires.
    // loadMainWindow then loads and shows it.
    Splash(std::function<void()> makeMainWindow, std::function<void()> loadMainWindow);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void makeOnce();

    std::function<void()> m_makeMainWindow;
    // Timer1: fires once the splash is up.
    QTimer m_loadTimer;
};
