/*
 * Builds the batch-output dialog: two radio groups for the output kind and for the record tables
 * each person gets, a copies spin box, and Start and Cancel buttons, each with an accessible name.
 * A lambda keeps the controls consistent whenever the kind changes. After acceptance, kind(),
 * sides() and copies() read the choices back. showFindings can add a data-check row just above the
 * buttons later.
 */
#include "gui/batch/BatchDialog.h"

#include "gui/widgets/WidgetNames.h"
#include "logic/pagesetup/PrintArguments.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Registers the button in group under id, so that idToggled and checkedId report that id. The
// button is then added to the layout, whose widget becomes its parent.
QRadioButton *option(const QString &name, const QString &text, QButtonGroup *group, int id,
                     QBoxLayout *layout)
{
    auto *button = new QRadioButton(text);
    // A screen reader speaks the caption without its access-key marker.
    nameWidget(button, name, QString(text).remove(u'&'));
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

} // namespace

BatchDialog::BatchDialog(Kind kind, const QString &currentTemplate, const QString &currentRoster,
                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"Form批量输出"_s);
    setAccessibleDescription(objectName());
    setWindowTitle(u"批量输出"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"输出报表中全部人员的记录表，依人员顺序。"_s, this));

    auto *kinds = new QGroupBox(u"输出为"_s, this);
    auto *kindLayout = new QVBoxLayout(kinds);
    auto *kindGroup = new QButtonGroup(this);
    // Indexed by Kind, so option k carries id k, and kind() returns Kind(k) for it.
    const QString kindTexts[KindCount] = {
        u"一个PDF文件（每人一个书签）(&O)"_s, u"每人一个PDF文件，存入文件夹(&E)"_s,
        u"在默认打印机上打印(&P)"_s, u"每人一个Word文档（干部任免审批表），存入文件夹(&W)"_s};
    for (int k = 0; k < KindCount; ++k)
        kindOptions[k] =
            option(u"Option批量输出(%1)"_s.arg(k), kindTexts[k], kindGroup, k, kindLayout);
    layout->addWidget(kinds);

    auto *sides = new QGroupBox(u"每人输出的记录表"_s, this);
    auto *sideLayout = new QVBoxLayout(sides);
    auto *sideGroup = new QButtonGroup(this);
    // Indexed by Sides; the first and last captions embed the template names passed in.
    const QString sideTexts[4] = {
        u"当前模板：%1(&C)"_s.arg(currentTemplate), u"干部任免审批表两面：（上）和（下）(&A)"_s,
        u"另选两个模板，依次为第一面和第二面(&T)..."_s,
        u"不输出记录表，输出全部人员的全局表：%1(&G)"_s.arg(currentRoster)};
    for (int k = 0; k < 4; ++k)
        sideOptions[k] =
            option(u"Option批量输出模板(%1)"_s.arg(k), sideTexts[k], sideGroup, k, sideLayout);
    layout->addWidget(sides);

    auto *copiesRow = new QFormLayout;
    copiesBox = new QSpinBox(this);
    copiesBox->setRange(1, PrintArguments::MaxCopies);
    nameWidget(copiesBox, u"Text批量输出份数"_s, u"打印份数"_s);
    copiesRow->addRow(u"打印份数(&N)："_s, copiesBox);
    layout->addLayout(copiesRow);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *start = buttons->button(QDialogButtonBox::Ok);
    start->setText(u"开始"_s);
    nameWidget(start, u"Command批量输出开始"_s, u"开始"_s);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(u"取消"_s);
    nameWidget(cancel, u"Command批量输出取消"_s, u"取消"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The copies belong to the print job only; the roster is one whole, never
    // a file per person; a Word document is made from the Word template, not
    // from record tables.
    const auto follow = [this, sides] {
        copiesBox->setEnabled(this->kind() == PrintJob);
        sides->setEnabled(this->kind() != WordPerPerson);
        sideOptions[Roster]->setEnabled(this->kind() != FilePerPerson);
        // Moving to one file per person while the roster is chosen would leave a disabled option
        // checked, so the approval form takes its place.
        if (this->kind() == FilePerPerson && sideOptions[Roster]->isChecked())
            sideOptions[ApprovalForm]->setChecked(true);
    };
    // idToggled fires for the button turned off and for the one turned on, so follow runs twice
    // per switch; it only reads the current state, so both runs give the same result.
    connect(kindGroup, &QButtonGroup::idToggled, this, follow);
    // Checking the given kind already runs follow through idToggled. The explicit call after the
    // default side is set applies follow again once both groups have a checked option.
    kindOptions[kind]->setChecked(true);
    sideOptions[ApprovalForm]->setChecked(true);
    follow();
}

QPushButton *BatchDialog::showFindings(int errors, int notices)
{
    auto *row = new QHBoxLayout;
    // Zero findings give the plain message; any finding shows both counts, so 2 errors and 0
    // notices still use the counted text.
    auto *counts = new QLabel(
        errors + notices == 0
            ? u"信息校核：这些人员没有发现问题。"_s
            : u"信息校核：这些人员有错误%1条，提醒%2条（不影响输出）。"_s.arg(errors).arg(notices),
        this);
    nameWidget(counts, u"Label批量输出校核"_s, counts->text());
    row->addWidget(counts, 1);
    auto *open = new QPushButton(u"查看(&K)..."_s, this);
    nameWidget(open, u"Command批量输出校核"_s, u"查看信息校核结果"_s);
    row->addWidget(open);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // count() - 1 is the position of the button box, added last by the constructor, so the row
    // lands just above it.
    layout->insertLayout(layout->count() - 1, row);
    return open;
}

BatchDialog::Kind BatchDialog::kind() const
{
    for (int k = 0; k < KindCount; ++k) {
        if (kindOptions[k]->isChecked())
            return Kind(k);
    }
    // Reached only if no option is checked; the constructor checks one and the exclusive group
    // keeps one checked.
    return OneFile;
}

BatchDialog::Sides BatchDialog::sides() const
{
    for (int k = 0; k < int(sideOptions.size()); ++k) {
        if (sideOptions[k]->isChecked())
            return Sides(k);
    }
    return ApprovalForm;
}

int BatchDialog::copies() const
{
    return copiesBox->value();
}
