#pragma once

#include "gui/widgets/LiveLabel.h"
#include "logic/records/FieldMap.h"

#include <QMap>
#include <QWidget>
#include <array>

class FieldEditor;
class FlatButton;
class QLabel;
class QScrollArea;
class ScrollBar;

// The record form of the data-edit view: the control bar with the record
// buttons, the record scroller and the position caption, and below it the
// 68 field editors in the six sections of the form, with the photo box, the
// preset buttons and the date-tool buttons, and after them the exchange
// items' editors in a section of their own. Widgets only: what they do is
// wired up by the record controllers.
class RecordForm : public QWidget
{
    Q_OBJECT
public:
    explicit RecordForm(QWidget *parent = nullptr);

    // The 68 fields' editors, then one for each exchange item.
    std::array<FieldEditor *, FieldMap::FormEditorCount> editors{};
    // Control bar Picture顶部控制栏(0).
    QWidget *controlBar = nullptr;
    std::array<FlatButton *, 6> barButtons{}; // SmartNetButtonDATA
    ScrollBar *personScroll = nullptr;        // HScroll2
    // The position " p/ L"; a screen reader reads the position shown.
    LiveLabel *positionLabel = nullptr; // LabelDATA
    // The photo box and its buttons: 0 clear, 1 browse.
    QLabel *photoBox = nullptr;                 // Picture照片
    std::array<FlatButton *, 2> photoButtons{}; // SmartNetButton照片
    // Preset button beside editor i, for each editor with presets.
    QMap<int, FlatButton *> presetButtons; // SmartNetButton菜单
    // Date-tool button beside each of the twelve date editors.
    QMap<int, FlatButton *> dateToolButtons; // SmartNetButton菜单日期岁
    // The scrolling area that holds the sections.
    QScrollArea *scrollArea = nullptr;

    // Shows picture (scaled to the box, aspect kept); a null image empties the box.
    void showPhoto(const QImage &picture);
    bool hasPhoto() const;
    // The editor that last had the focus, whose text the edit commands,
    // the presets and the date tool work on.
    int currentEditor() const { return m_currentEditor; }
    void setCurrentEditor(int editor) { m_currentEditor = editor; }
    // The editor that last had the focus has text selected, and is on show:
    // text left selected in a hidden form does not count.
    bool hasShownSelection() const;
    // Scrolls the form so editor i is in view.
    void ensureVisible(int editor);

    // base with a face made for Simplified Chinese put first, when one is
    // installed, and the other Han faces after it, those of its weight
    // first: Han characters otherwise fall back to whichever CJK face
    // fontconfig ranks first for the system language, often a Japanese one,
    // or a lighter one.
    static QFont simplifiedChineseFont(const QFont &base);

private:
    int m_currentEditor = 0;
};
