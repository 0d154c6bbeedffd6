/*
 * Modal progress dialog for a batch output. The constructor sets the bar's range to the person
 * count. showPerson advances the label and the bar once per person, and showFinishing fills the
 * bar and disables 取消, after which cancelling by any route stops working.
 */
#include "gui/batch/BatchProgress.h"

#include "gui/widgets/WidgetNames.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

BatchProgress::BatchProgress(int total, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"Form批量输出进度"_s);
    setAccessibleDescription(objectName());
    setWindowTitle(u"批量输出"_s);
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    label = new QLabel(this);
    label->setMinimumWidth(320);
    nameWidget(label, u"Label批量输出进度"_s, u"进度"_s);
    layout->addWidget(label);
    bar = new QProgressBar(this);
    bar->setRange(0, total);
    bar->setValue(0);
    nameWidget(bar, u"ProgressBar批量输出"_s, u"进度"_s);
    layout->addWidget(bar);
    cancelButton = new QPushButton(u"取消"_s, this);
    nameWidget(cancelButton, u"Command批量输出进度取消"_s, u"取消"_s);
    layout->addWidget(cancelButton, 0, Qt::AlignRight);
    connect(cancelButton, &QPushButton::clicked, this, &BatchProgress::cancelled);
}

void BatchProgress::showPerson(int done, const QString &name)
{
    // done counts the persons already finished, so the text runs one ahead of the bar: with done 2
    // and total 5 it reads 第3人（共5人） while the bar stands at 2 of 5.
    label->setText(u"正在输出第%1人（共%2人）：%3"_s.arg(done + 1).arg(bar->maximum()).arg(name));
    label->setAccessibleName(label->text());
    bar->setValue(done);
}

void BatchProgress::showFinishing(const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
    bar->setValue(bar->maximum());
    cancelButton->setEnabled(false);
}

void BatchProgress::reject()
{
    // QDialog::reject is not called, so Escape or the close button never hides the dialog here.
    // They only emit cancelled, and they do nothing once showFinishing has disabled the button.
    if (cancelButton->isEnabled())
        emit cancelled();
}
