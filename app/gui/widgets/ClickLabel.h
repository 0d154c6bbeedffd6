#pragma once

#include "widgets/LiveLabel.h"

// A label that reacts to a click or, when focused, to Enter and Space, as the
// left pane's links do. Its text is what a screen reader reads.
class ClickLabel : public LiveLabel
{
    Q_OBJECT
public:
    using LiveLabel::LiveLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
