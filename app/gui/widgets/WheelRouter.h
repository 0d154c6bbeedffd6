#pragma once

#include <QObject>
#include <QPointer>

#include <array>

class ScrollBar;
class QWidget;

// Turns the mouse wheel over the main window into steps of the scroll bar
// that last took the focus. It sees only the wheel events that reach the
// window itself, those no control inside it took for its own scrolling.
class WheelRouter : public QObject
{
    Q_OBJECT
public:
    enum Target { ViewVertical = 0, ViewHorizontal = 1, FormPersons = 2, ReportPersons = 3 };

    // Installs itself on window.
    explicit WheelRouter(QWidget *window);

    // The bar for target; when it takes the focus it becomes the wheel's.
    void setBar(int target, ScrollBar *bar);
    int WheelTarget() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::array<QPointer<ScrollBar>, 4> m_bars{};
    int m_target = ViewVertical;
};
