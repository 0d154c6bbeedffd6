#pragma once

#include <QDialog>
#include <array>

class QRadioButton;
class QSpinBox;

// What a batch output makes (Form批量输出): one PDF of all persons, a PDF
// for each person or one print job with its copies, and with which record
// tables: the current template, both sides of the approval form, or two
// templates the user picks next; or a Word document of the approval form
// for each person, from the Word template.
class BatchDialog : public QDialog
{
    Q_OBJECT
public:
    enum Kind { OneFile = 0, FilePerPerson = 1, PrintJob = 2, WordPerPerson = 3 };
    static constexpr int KindCount = 4;
    enum Sides { CurrentTemplate = 0, ApprovalForm = 1, TwoChosen = 2 };

    // currentTemplate names the record-table template in force.
    BatchDialog(Kind kind, const QString &currentTemplate, QWidget *parent);

    Kind kind() const;
    Sides sides() const;
    int copies() const;

    std::array<QRadioButton *, KindCount> kindOptions{};
    std::array<QRadioButton *, 3> sideOptions{};
    QSpinBox *copiesBox = nullptr;
};
