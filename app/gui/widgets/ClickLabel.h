#pragma once

#include "gui/widgets/LiveLabel.h"

// A label that reacts to a click or, when focused, to Enter and Space, as the
// left pane's links do. Its text is what a screen reader reads; to it the
// label is a link with a press action.
class ClickLabel : public LiveLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);
    ClickLabel(const QString &name, const QString &text, QWidget *parent);

    // A click that comes from no pointer (a screen reader's press action).
    void press();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
