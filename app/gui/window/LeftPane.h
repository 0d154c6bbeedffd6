#pragma once

#include <QObject>
#include <QString>
#include <array>

#include "widgets/ClickLabel.h"
#include "widgets/PaneSections.h"

class Assistant;
class QFrame;
class QWidget;

// The left pane: a tall inner area of sections, moved up and down inside the
// visible pane. Its first section, 打开文档, holds the file dialog link and
// the four recent documents.
class LeftPane : public QObject, public PaneSections
{
    Q_OBJECT
public:
    LeftPane(Assistant &assistant, QWidget *window);

    QFrame *pane() const { return m_pane; }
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

signals:
    // Label窗格按钮(i) was clicked.
    void labelClicked(int i);

private:
    Assistant &m_assistant;
    QFrame *m_pane;
    QFrame *m_inner;
    std::array<ClickLabel *, 5> m_labels{};
    int m_innerTop = 230;
};
