/*
 * Builds the floating panel of the date tool. At the top is a draggable title label; below it is a
 * row with the date-to-years button, the year box and the years-to-date button, then the today and
 * close buttons stretched across the middle three columns. The panel starts hidden, and DateTool
 * places and shows it. Dragging works through an event filter on the title label that moves the
 * whole frame.
 */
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
    // The background takes FlatButton's resting face colour, so the panel matches its buttons.
    QPalette faces = palette();
    faces.setColor(QPalette::Window, FlatButton::restingFace());
    setPalette(faces);

    // The title bar is the handle the panel is dragged by.
    handle = new QLabel(title, this);
    nameWidget(handle, u"Picture日期岁句柄"_s, title);
    handle->setCursor(Qt::SizeAllCursor);
    handle->setStyleSheet(
        u"QLabel { background: rgb(60, 80, 140); color: white; padding: 3px 6px; }"_s);
    handle->installEventFilter(this);

    dateToYearsButton = new FlatButton(u"SmartNetButton日期岁"_s, u"↓"_s, this);
    dateToYearsButton->setToolTip(u"由日期算出距今年数"_s);
    yearsBox = new QLineEdit(this);
    nameWidget(yearsBox, u"RichTextBox岁日期"_s, u"距今年限"_s);
    yearsBox->setAlignment(Qt::AlignCenter);
    yearsToDateButton = new FlatButton(u"SmartNetButton岁日期"_s, u"↑"_s, this);
    yearsToDateButton->setToolTip(u"由距今年数算出日期"_s);
    todayButton = new FlatButton(u"SmartNetButton日期岁当前时间"_s, u"当前的日期"_s, this);
    closeButton = new FlatButton(u"SmartNetButton日期岁关"_s, u"关闭此活动工具箱"_s, this);
    for (FlatButton *wide : {todayButton, closeButton})
        wide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->addWidget(handle, 0, 0, 1, 5);
    // Columns 0 and 4 are narrow margins, and the controls sit in columns 1 to 3.
    grid->setColumnMinimumWidth(0, 2);
    grid->setColumnMinimumWidth(4, 2);
    grid->addWidget(dateToYearsButton, 1, 1);
    grid->addWidget(yearsBox, 1, 2);
    grid->addWidget(yearsToDateButton, 1, 3);
    grid->addWidget(todayButton, 2, 1, 1, 3);
    grid->addWidget(closeButton, 3, 1, 1, 3);
    // The panel is sized to its layout here, because DateTool reads its width and height to clamp
    // its position before showing it.
    adjustSize();
    hide();
}

bool DateToolPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == handle) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press point is kept in handle coordinates, and the press is consumed.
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
