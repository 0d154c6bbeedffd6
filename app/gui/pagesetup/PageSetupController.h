#pragma once

#include <QObject>
#include <functional>

class PaneCommands;
class PaneSections;
class PopupMenu;
class QLineEdit;
class QWidget;
class ReportPane;
class Speaker;

// Page setup: the width and height boxes and "横向" of the report control
// bar size the report view control and the pane around it; the presets
// (pane button 8's pop-up and the main menu) fill them; the page-shift boxes
// of the left pane keep the page shift that printing reads.
class PageSetupController : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        ReportPane &pane;
        // Picture视图(1), sized around the control.
        QWidget &view;
        PopupMenu &presetMenu;
        PaneCommands &paneCommands;
        PaneSections &leftPane;
        Speaker &speaker;
        // The work area's width in twips, which bounds the page size.
        std::function<double()> workAreaWidth;
        // Lays the window out again after the pane changed size.
        std::function<void()> arrange;
    };

    explicit PageSetupController(const Parts &parts, QObject *parent = nullptr);

    // Sizes control and pane from the boxes as the program starts: without
    // the landscape rule and without the limits.
    void startUp();
    // Fills the page-shift boxes from the settings, saving nothing.
    void fillShiftBoxes();
    // Preset n (1 to 8) as the menus offer it; other numbers do nothing.
    void applyPreset(int n);

    QLineEdit *shiftRight() const { return m_shiftRight; }
    QLineEdit *shiftDown() const { return m_shiftDown; }

private:
    void widthChanged();
    void heightChanged();
    void landscapeClicked();
    void popUpPresets();
    // Writes a page box and runs its change step.
    void setBoxText(QLineEdit *box, const QString &text);
    void sizeView();
    // Keeps the page's size and orientation for the next start.
    void keepPage();

    Parts m_parts;
    QLineEdit *m_shiftRight = nullptr;
    QLineEdit *m_shiftDown = nullptr;
    bool m_filling = false;
};
