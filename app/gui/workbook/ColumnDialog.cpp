/*
 * Builds the roster column dialog and keeps its two lists in step. choose() rebuilds both lists
 * from names, and add, remove and move shift items between or within them. Each change ends in
 * updateButtons, which enables the buttons from the current selection and counts. The combo lists
 * the standard set first, then the saved sets.
 */
#include "gui/workbook/ColumnDialog.h"

#include "gui/widgets/WidgetNames.h"
#include "logic/workbook/RosterColumns.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *made = new QPushButton(text, parent);
    // The third argument gets the caption without its mnemonic ampersand, so "添加(&A) →" becomes
    // "添加(A) →".
    nameWidget(made, name, QString(text).remove(u'&'));
    return made;
}

QListWidget *list(const QString &name, const QString &label, QWidget *parent)
{
    auto *made = new QListWidget(parent);
    nameWidget(made, name, label);
    // Extended selection lets add and remove move several columns at once.
    made->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return made;
}

} // namespace

ColumnDialog::ColumnDialog(const QStringList &chosen, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"Form导出Excel花名册"_s);
    setAccessibleDescription(objectName());
    setWindowTitle(u"导出Excel花名册"_s);
    auto *layout = new QVBoxLayout(this);

    auto *setRow = new QHBoxLayout;
    auto *setCaption = new QLabel(u"栏目组(&G)："_s, this);
    setBox = new QComboBox(this);
    nameWidget(setBox, u"Combo栏目组"_s, u"栏目组"_s);
    setCaption->setBuddy(setBox);
    saveSetButton = button(u"Command保存栏目组"_s, u"保存为栏目组(&S)..."_s, this);
    setRow->addWidget(setCaption);
    setRow->addWidget(setBox, 1);
    setRow->addWidget(saveSetButton);
    layout->addLayout(setRow);

    auto *grid = new QGridLayout;
    auto *availableCaption = new QLabel(u"可选栏目(&V)"_s, this);
    availableList = list(u"List可选栏目"_s, u"可选栏目"_s, this);
    availableCaption->setBuddy(availableList);
    auto *chosenCaption = new QLabel(u"花名册栏目，依次排列(&C)"_s, this);
    chosenList = list(u"List花名册栏目"_s, u"花名册栏目"_s, this);
    // Dragging reorders the chosen columns without a button click, so the rowsMoved connection
    // below keeps the up and down buttons right.
    chosenList->setDragDropMode(QAbstractItemView::InternalMove);
    chosenCaption->setBuddy(chosenList);
    addButton = button(u"Command添加栏目"_s, u"添加(&A) →"_s, this);
    removeButton = button(u"Command移除栏目"_s, u"← 移除(&R)"_s, this);
    upButton = button(u"Command上移栏目"_s, u"上移(&U)"_s, this);
    downButton = button(u"Command下移栏目"_s, u"下移(&D)"_s, this);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton *b : {addButton, removeButton, upButton, downButton})
        middle->addWidget(b);
    middle->addStretch();
    grid->addWidget(availableCaption, 0, 0);
    grid->addWidget(chosenCaption, 0, 2);
    grid->addWidget(availableList, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(chosenList, 1, 2);
    layout->addLayout(grid);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setText(u"导出(&E)..."_s);
    nameWidget(okButton, u"Command导出"_s, u"导出"_s);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(u"取消"_s);
    nameWidget(cancel, u"Command取消"_s, u"取消"_s);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(addButton, &QPushButton::clicked, this, &ColumnDialog::add);
    connect(removeButton, &QPushButton::clicked, this, &ColumnDialog::remove);
    connect(upButton, &QPushButton::clicked, this, [this] { move(-1); });
    connect(downButton, &QPushButton::clicked, this, [this] { move(1); });
    connect(saveSetButton, &QPushButton::clicked, this, &ColumnDialog::saveSet);
    connect(availableList, &QListWidget::itemDoubleClicked, this, &ColumnDialog::add);
    connect(chosenList, &QListWidget::itemDoubleClicked, this, &ColumnDialog::remove);
    for (QListWidget *widget : {availableList, chosenList})
        connect(widget, &QListWidget::itemSelectionChanged, this, &ColumnDialog::updateButtons);
    connect(chosenList->model(), &QAbstractItemModel::rowsMoved, this,
            &ColumnDialog::updateButtons);
    // activated fires only on the user's pick, not on setCurrentIndex, so the reselection in
    // saveSet does not rebuild the lists.
    connect(setBox, &QComboBox::activated, this,
            [this](int index) { choose(setBox->itemData(index).toStringList()); });

    // choose calls updateButtons, so it must come after every button above exists.
    fillSets();
    choose(chosen);
    resize(560, 420);
}

void ColumnDialog::fillSets()
{
    setBox->clear();
    // The standard set always comes first, and a saved set with its name is skipped; the other
    // saved sets follow in QMap key order.
    setBox->addItem(RosterColumns::StandardSetName, RosterColumns::standardSet());
    const QMap<QString, QStringList> saved = RosterColumns::savedSets();
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        if (it.key() != RosterColumns::StandardSetName)
            setBox->addItem(it.key(), it.value());
    }
}

QStringList ColumnDialog::chosen() const
{
    QStringList names;
    for (int row = 0; row < chosenList->count(); ++row)
        names << chosenList->item(row)->text();
    return names;
}

void ColumnDialog::choose(const QStringList &names)
{
    availableList->clear();
    chosenList->clear();
    // The right list shows what header(columns(names)) yields rather than names itself, and the
    // left list takes every column of all() missing from it, so each of those columns sits in one
    // list only.
    const QStringList known = RosterColumns::header(RosterColumns::columns(names));
    chosenList->addItems(known);
    for (const RosterColumns::Column &column : RosterColumns::all()) {
        if (!known.contains(column.name))
            availableList->addItem(column.name);
    }
    updateButtons();
}

void ColumnDialog::add()
{
    for (QListWidgetItem *item : availableList->selectedItems())
        chosenList->addItem(availableList->takeItem(availableList->row(item)));
    updateButtons();
}

void ColumnDialog::remove()
{
    // Back in the vocabulary's order, where the clerk looks for them.
    QStringList names = chosen();
    for (QListWidgetItem *item : chosenList->selectedItems())
        names.removeAll(item->text());
    // choose rebuilds both lists, which also clears every selection.
    choose(names);
}

void ColumnDialog::move(int step)
{
    // Works on the current row, not the selection. Example: with four rows, current row 3 and step
    // 1, the target is 4, which is not below the count, so nothing moves.
    const int row = chosenList->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= chosenList->count())
        return;
    chosenList->insertItem(target, chosenList->takeItem(row));
    // The current row follows the moved item, so repeated clicks keep moving the same column.
    chosenList->setCurrentRow(target);
    updateButtons();
}

void ColumnDialog::saveSet()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, u"保存栏目组"_s, u"栏目组的名称："_s,
                                               QLineEdit::Normal, QString(), &ok)
                             .trimmed();
    // A cancelled input, a blank name or the standard set's name saves nothing; any other name,
    // including an existing one, goes to RosterColumns::saveSet.
    if (!ok || name.isEmpty() || name == RosterColumns::StandardSetName)
        return;
    RosterColumns::saveSet(name, chosen());
    fillSets();
    // After the refill the new set is selected by its text; this emits no activated, so the lists
    // stay as they are.
    setBox->setCurrentIndex(setBox->findText(name));
}

void ColumnDialog::updateButtons()
{
    addButton->setEnabled(!availableList->selectedItems().isEmpty());
    removeButton->setEnabled(!chosenList->selectedItems().isEmpty());
    const int row = chosenList->currentRow();
    upButton->setEnabled(row > 0);
    // Example: with three chosen rows and row 2 current, up is enabled but down is not, since 3 is
    // not below 3.
    downButton->setEnabled(row >= 0 && row + 1 < chosenList->count());
    // An empty roster can be neither exported nor saved as a set.
    okButton->setEnabled(chosenList->count() > 0);
    saveSetButton->setEnabled(chosenList->count() > 0);
}
