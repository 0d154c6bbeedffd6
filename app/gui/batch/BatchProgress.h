#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a batch output (Form批量输出进度): the person being done,
// how many of how many, and 取消. It holds the window while it is shown, but
// the window goes on drawing.
class BatchProgress : public QDialog
{
    Q_OBJECT
public:
    BatchProgress(int total, QWidget *parent);

    // Person done + 1 of the total, called name, is being made.
    void showPerson(int done, const QString &name);
    // The last step, which cannot be cancelled: text says what it is.
    void showFinishing(const QString &text);

    QLabel *label = nullptr;
    QProgressBar *bar = nullptr;
    QPushButton *cancelButton = nullptr;

signals:
    void cancelled();

protected:
    // Escape and the window's close button cancel, as 取消 does.
    void reject() override;
};
