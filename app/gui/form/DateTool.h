#pragma once

#include "logic/records/DatesAges.h"

#include <QDate>
#include <QObject>
#include <array>
#include <functional>

class Speaker;
class DateToolPanel;
class QRadioButton;
class QWidget;
class RecordForm;
class EditorWrites;

// The date/age tool beside the date fields, and the choice of the date
// pattern reports use (the left pane's "格式化日期>>>" options).
class DateTool : public QObject
{
    Q_OBJECT
public:
    // panelParent holds the floating tool; optionArea the pattern options.
    DateTool(EditorWrites &writes, RecordForm &form, Speaker &assistant, QWidget *panelParent,
             QWidget *optionArea, QObject *parent = nullptr);

    // Today, for the conversions; the system date unless a test sets it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    DateToolPanel *panel() const { return m_panel; }
    // The report date pattern chosen: 0 to 9, or -1 when none is set.
    int chosenPattern() const;
    QRadioButton *option(int k) const { return m_options.at(k); }

    void open(int editor);
    void dateToYears();
    void yearsToDate();
    void enterToday();

private:
    // The editor the tool works on: the one last focused when it is a date
    // editor, else the one whose button opened the tool, so a date never
    // lands in a name or a post.
    int target() const;
    void converted(bool ok);

    EditorWrites &m_writes;
    RecordForm &m_form;
    Speaker &m_assistant;
    QWidget *m_panelParent;
    // The date editor whose button opened the tool.
    int m_openedFor = 2;
    DateToolPanel *m_panel;
    std::array<QRadioButton *, DatesAges::PatternCount> m_options{};
};
