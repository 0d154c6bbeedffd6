#include "gui/form/DateToolPanel.h"

#include "gui/widgets/FlatButton.h"
#include "gui/widgets/WidgetNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

DateToolPanel::DateToolPanel(QWidget *parent) : QFrame(parent)
{
    const QString title = u"日期与距今年限转换"_s;
    nameWidget(this, u"Picture下拉菜单日期岁"_s, title);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette faces = palette();
    faces.setColor(QPalette::Window, FlatButton::restingFace());
    setPalette(faces);

    // The title bar is the handle the panel is dragged by.
    Picture日期岁句柄 = new QLabel(title, this);
    nameWidget(Picture日期岁句柄, u"Picture日期岁句柄"_s, title);
    Picture日期岁句柄->setCursor(Qt::SizeAllCursor);
    Picture日期岁句柄->setStyleSheet(
        u"QLabel { background: rgb(60, 80, 140); color: white; padding: 3px 6px; }"_s);
    Picture日期岁句柄->installEventFilter(this);

    SmartNetButton日期岁 = new FlatButton(u"SmartNetButton日期岁"_s, u"↓"_s, this);
    SmartNetButton日期岁->setToolTip(u"由日期算出距今年数"_s);
    RichTextBox岁日期 = new QLineEdit(this);
    nameWidget(RichTextBox岁日期, u"RichTextBox岁日期"_s, u"距今年限"_s);
    RichTextBox岁日期->setAlignment(Qt::AlignCenter);
    SmartNetButton岁日期 = new FlatButton(u"SmartNetButton岁日期"_s, u"↑"_s, this);
    SmartNetButton岁日期->setToolTip(u"由距今年数算出日期"_s);
    SmartNetButton日期岁当前时间 =
        new FlatButton(u"SmartNetButton日期岁当前时间"_s, u"当前的日期"_s, this);
    SmartNetButton日期岁关 =
        new FlatButton(u"SmartNetButton日期岁关"_s, u"关闭此活动工具箱"_s, this);
    for (FlatButton *wide : {SmartNetButton日期岁当前时间, SmartNetButton日期岁关})
        wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->addWidget(Picture日期岁句柄, 0, 0, 1, 5);
    grid->setColumnMinimumWidth(0, 2);
    grid->setColumnMinimumWidth(4, 2);
    grid->addWidget(SmartNetButton日期岁, 1, 1);
    grid->addWidget(RichTextBox岁日期, 1, 2);
    grid->addWidget(SmartNetButton岁日期, 1, 3);
    grid->addWidget(SmartNetButton日期岁当前时间, 2, 1, 1, 3);
    grid->addWidget(SmartNetButton日期岁关, 3, 1, 1, 3);
    adjustSize();
    hide();
}

bool DateToolPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture日期岁句柄) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragStart = static_cast<QMouseEvent *>(event)->position().toPoint();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto *drag = static_cast<QMouseEvent *>(event);
            // The handle moves with the panel, so the pointer's place on it
            // is measured against where the press caught it.
            if (drag->buttons() & Qt::LeftButton)
                move(pos() + drag->position().toPoint() - m_dragStart);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
