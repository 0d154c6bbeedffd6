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
    explicit Splash(std::function<void()> loadMainWindow);

private:
    // Timer1: fires once the splash is up.
    QTimer m_loadTimer;
};
