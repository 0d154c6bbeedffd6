#pragma once

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;
class QSpinBox;

// What a batch output makes (Form批量输出): one PDF of all persons, a PDF
// for each person or one print job with its copies, and with which record
// tables: the current template, both sides of the approval form, or two
// templates the user picks next; or the roster of all persons with the
// global-table template in force, as one PDF or one print job; or a Word
// document of the approval form for each person, from the Word template.
class BatchDialog : public QDialog
{
    Q_OBJECT
public:
    enum Kind { OneFile = 0, FilePerPerson = 1, PrintJob = 2, WordPerPerson = 3 };
    static constexpr int KindCount = 4;
    enum Sides { CurrentTemplate = 0, ApprovalForm = 1, TwoChosen = 2, Roster = 3 };

    // currentTemplate and currentRoster name the record-table and the
    // global-table template in force.
    BatchDialog(Kind kind, const QString &currentTemplate, const QString &currentRoster,
                QWidget *parent);

    Kind kind() const;
    Sides sides() const;
    int copies() const;

    // A row above the buttons with the data check's counts for the batch's
    // persons; its button opens the check. The output starts regardless.
    QPushButton *showFindings(int errors, int notices);
    std::array<QRadioButton *, KindCount> kindOptions{};
    std::array<QRadioButton *, 4> sideOptions{};
    QSpinBox *copiesBox = nullptr;
};
