#pragma once

#include "gui/widgets/UiNames.h"

#include <QObject>
#include <array>

class FlatButton;
class QFrame;
class QWidget;

// The toolbar: fifteen picture buttons in one row. Hiding a button closes
// its gap and showing it opens the gap again, so a button's place depends
// on how many buttons before it are shown.
class Toolbar : public QObject
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = ToolButton::Count;

    Toolbar(QWidget *parent, const QString &iconDir);

    QFrame *widget() const { return m_bar; }
    FlatButton *button(int n) const { return m_buttons.at(n); }
    // Left of button n in twips.
    int left(int n) const { return m_left.at(n); }

    // Shows button n if it is enabled and hidden, moving the buttons after it
    // one button width to the right.
    void ShowToolButton(int n);
    // Hides button n if it is enabled and shown, moving the buttons after it
    // one button width to the left.
    void HideToolButton(int n);
    void setButtonEnabled(int n, bool enabled);

signals:
    void clicked(int n);
    // The pointer moved over a button.
    void hovered(int n);

private:
    void shiftAfter(int n, int twips);

    QFrame *m_bar;
    std::array<FlatButton *, ButtonCount> m_buttons{};
    std::array<int, ButtonCount> m_left{};
};
