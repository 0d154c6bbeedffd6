#pragma once

#include <QFrame>
#include <QStringList>

class FlatButton;

// Preset panel Picture下拉菜单(k): a small floating list of flat buttons
// SmartNetButton下拉菜单 whose captions are common texts for a field. It
// hides again when it loses the focus.
class PresetPanel : public QFrame
{
    Q_OBJECT
public:
    PresetPanel(int panel, const QStringList &entries, QWidget *parent = nullptr);

    int panel() const { return m_panel; }
    QList<FlatButton *> entries() const { return m_entries; }
    // The presets of panel k (1, 3, 4, 6, 9, 10, 13, 25, 27 or 67); empty for others.
    static QStringList presetsOf(int panel);
    // Shows the panel at pos (its parent's coordinates) and gives it the focus.
    void popUpAt(const QPoint &pos);

signals:
    void entryChosen(const QString &caption);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideUnlessFocusInside();

    int m_panel;
    QList<FlatButton *> m_entries;
};
