#pragma once

#include <QFrame>
#include <QPoint>

class FlatButton;
class QLabel;
class QLineEdit;

// The date/age tool Picture下拉菜单日期岁: a small floating panel, titled
// "日期与距今年限转换", with the years box and four buttons; dragged by its
// handle Picture日期岁句柄.
class DateToolPanel : public QFrame
{
    Q_OBJECT
public:
    explicit DateToolPanel(QWidget *parent = nullptr);

    QLineEdit *yearsBox = nullptr;           // RichTextBox岁日期
    FlatButton *dateToYearsButton = nullptr; // SmartNetButton日期岁
    FlatButton *yearsToDateButton = nullptr; // SmartNetButton岁日期
    FlatButton *todayButton = nullptr;       // SmartNetButton日期岁当前时间
    FlatButton *closeButton = nullptr;       // SmartNetButton日期岁关
    QLabel *handle = nullptr;                // Picture日期岁句柄

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_dragStart;
};
