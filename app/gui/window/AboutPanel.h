#pragma once

#include <QObject>

class FlatButton;
class QFrame;
class QWidget;

// The about panel: shown centred over the window in the waiting state, left
// only through its own button.
class AboutPanel : public QObject
{
    Q_OBJECT
public:
    explicit AboutPanel(QWidget *window);

    QFrame *panel() const { return m_panel; }
    FlatButton *closeButton() const { return m_close; }
    // Centres the panel in the window, shows it and focuses its button.
    void showCentred();

signals:
    void closed();

private:
    QWidget *m_window;
    QFrame *m_panel;
    FlatButton *m_close;
};
