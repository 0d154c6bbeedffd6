#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>

#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/PaneSections.h"

class Assistant;
class FlatButton;
class QFrame;
class QLabel;
class QWidget;

// The left pane: a tall inner area of sections, moved up and down inside the
// visible pane by its two scroll buttons or to a section on request. Its
// first section, 打开文档, holds the file dialog link and the four recent
// documents.
class LeftPane : public QObject, public PaneSections
{
    Q_OBJECT
public:
    LeftPane(Assistant &assistant, QWidget *window);

    QFrame *pane() const { return m_pane; }
    QFrame *inner() const { return m_inner; }
    QFrame *addSection(const QString &name, const QString &caption, int top, int height) override;

    // Label窗格按钮(i): 0 the file dialog, 1 to 4 the recent documents.
    ClickLabel *label(int i) const { return m_labels.at(i); }
    // Relabels recent label k (1 to 4) from a stored path: the file name
    // without its extension; a value without "\" or "/" or with too short a
    // name leaves the label as it was.
    void showRecent(int k, const QString &path);

    // Moves the inner area so the section at position (twips) comes into
    // view, then asks the user to look there.
    void GuideToLeftPane(int position);
    // The inner area's top inside the pane, in twips.
    int innerTop() const { return m_innerTop; }

    // The scroll buttons: held down, they move the inner area 20 twips per
    // tick of their timer, down (上) until its top passes 200 twips, up (下)
    // until its top passes minus its height.
    FlatButton *upButton;   // SmartNetButton上
    FlatButton *downButton; // SmartNetButton下

signals:
    // Label窗格按钮(i) was clicked.
    void labelClicked(int i);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveInner(int twips);
    void placeLowerButton();
    // The pane's link labels Label窗格按钮(k), whichever area made them.
    QList<QLabel *> paneLabels() const;
    // Underlines the label under the pointer and no other.
    void underlineOnly(const QLabel *hovered);

    Assistant &m_assistant;
    QFrame *m_pane;
    QFrame *m_inner;
    std::array<ClickLabel *, 5> m_labels{};
    // Tick while a scroll button is held (Timer上, Timer下).
    QTimer m_upTimer{this};
    QTimer m_downTimer{this};
    int m_innerTop = 230;
};
