#pragma once

#include <QLabel>

// A label that reacts to a click or, when focused, to Enter and Space, as the
// left pane's links do.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
