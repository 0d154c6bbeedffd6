/*
 * Drives the floating date/age panel and the report date-pattern radio buttons. A date field's
 * button opens the panel under that button and records the field. The panel's buttons then convert
 * between the field's date and a year count in yearsBox, or enter today, always on the editor
 * target() picks. Writes to an editor are announced through EditorWrites first, and conversion
 * results are spoken by the assistant.
 */
#include "gui/form/DateTool.h"

#include "gui/form/DateToolPanel.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/RecordForm.h"
#include "gui/widgets/EditorWrites.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/PaneSections.h"
#include "gui/widgets/Speaker.h"
#include "gui/widgets/UiNames.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/records/DatesAges.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

DateTool::DateTool(EditorWrites &writes, RecordForm &form, Speaker &assistant, QWidget *panelParent,
                   QWidget *optionArea, QObject *parent)
    : QObject(parent), m_writes(writes), m_form(form), m_assistant(assistant),
      m_panelParent(panelParent)
{
    m_panel = new DateToolPanel(panelParent);
    m_panel->hide();
    connect(m_panel->dateToYearsButton, &FlatButton::Click, this, &DateTool::dateToYears);
    connect(m_panel->yearsToDateButton, &FlatButton::Click, this, &DateTool::yearsToDate);
    connect(m_panel->todayButton, &FlatButton::Click, this, &DateTool::enterToday);
    connect(m_panel->closeButton, &FlatButton::Click, m_panel, &QWidget::hide);
    // There is one connection per date editor, and each button opens the panel for the editor
    // number it is keyed by.
    for (auto it = m_form.dateToolButtons.cbegin(); it != m_form.dateToolButtons.cend(); ++it) {
        const int editor = it.key();
        connect(it.value(), &FlatButton::Click, this, [this, editor] { open(editor); });
    }

    auto *group = new QButtonGroup(this);
    for (int k = 0; k < DatesAges::PatternCount; ++k) {
        auto *option = new QRadioButton(DatesAges::patternCaption(k), optionArea);
        nameWidget(option, u"Option时间(%1)"_s.arg(k), option->text());
        // The options stack one RowHeight apart: option k has its top at k × RowHeight, so option
        // 2 sits two rows down.
        option->setGeometry(12, PaneSections::RowHeight * k, optionArea->width() - 16,
                            PaneSections::RowHeight);
        group->addButton(option, k);
        m_options[k] = option;
    }
    // Set at every start; the choice is not kept.
    m_options[0]->setChecked(true);
}

int DateTool::chosenPattern() const
{
    for (int k = 0; k < DatesAges::PatternCount; ++k) {
        if (m_options[k]->isChecked())
            return k;
    }
    // -1 comes only when no option is checked; the constructor checks option 0.
    return -1;
}

int DateTool::target() const
{
    const int current = m_form.currentEditor();
    return m_form.dateToolButtons.contains(current) ? current : m_openedFor;
}

void DateTool::open(int editor)
{
    m_openedFor = editor;
    // Focus and the current editor are set first, so that target() resolves to this editor
    // afterwards.
    m_form.editors[editor]->setFocus();
    m_form.setCurrentEditor(editor);
    FlatButton *button = m_form.dateToolButtons.value(editor);
    QPoint at = button->mapTo(m_panelParent, QPoint(0, button->height()));
    // The panel is clamped inside its parent. With a 600-wide parent and a 200-wide panel, an x of
    // 450 becomes 400 and a negative x becomes 0; y is clamped the same way.
    at.setX(std::max(0, std::min(at.x(), m_panelParent->width() - m_panel->width())));
    at.setY(std::max(0, std::min(at.y(), m_panelParent->height() - m_panel->height())));
    m_panel->move(at);
    m_panel->show();
    m_panel->raise();
}

void DateTool::converted(bool ok)
{
    if (ok)
        m_assistant.say(u"恭喜,成功转换!"_s, Animation::鼓励);
    else
        m_assistant.say(u"转换错误!"_s, Animation::惊叹);
}

void DateTool::dateToYears()
{
    const auto years = DatesAges::fullYears(m_form.editors[target()]->fieldText(), today());
    if (years)
        m_panel->yearsBox->setText(QString::number(*years));
    // A date text that fullYears cannot turn into years leaves yearsBox as it was and reports the
    // error.
    converted(years.has_value());
}

void DateTool::yearsToDate()
{
    // The write is announced to EditorWrites before the editor's text is replaced.
    m_writes.userEdits();
    FieldEditor *editor = m_form.editors[target()];
    editor->setFocus();
    editor->setFieldText(DatesAges::yearsToDate(m_panel->yearsBox->text(), today()));
    converted(true);
}

void DateTool::enterToday()
{
    m_writes.userEdits();
    m_form.editors[target()]->setFieldText(DatesAges::todayText(today()));
}
