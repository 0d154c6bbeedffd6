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

    QLineEdit *RichTextBox岁日期 = nullptr;
    FlatButton *SmartNetButton日期岁 = nullptr;
    FlatButton *SmartNetButton岁日期 = nullptr;
    FlatButton *SmartNetButton日期岁当前时间 = nullptr;
    FlatButton *SmartNetButton日期岁关 = nullptr;
    QLabel *Picture日期岁句柄 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_dragStart;
};
