#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QListWidget;
class QPushButton;

// The columns of an Excel roster (Form导出Excel花名册): the items not chosen
// on the left, the chosen ones on the right in the roster's order, which the
// clerk arranges; the usual 花名册 and the saved sets offered at the top.
class ColumnDialog : public QDialog
{
    Q_OBJECT
public:
    ColumnDialog(const QStringList &chosen, QWidget *parent);

    QStringList chosen() const;
    // Shows names as the chosen columns; the others as available.
    void choose(const QStringList &names);

    QComboBox *setBox = nullptr;
    QListWidget *availableList = nullptr;
    QListWidget *chosenList = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QPushButton *upButton = nullptr;
    QPushButton *downButton = nullptr;
    QPushButton *saveSetButton = nullptr;
    QPushButton *okButton = nullptr;

private:
    void fillSets();
    void add();
    void remove();
    // Moves the chosen column on show by step places.
    void move(int step);
    void saveSet();
    void updateButtons();
};
