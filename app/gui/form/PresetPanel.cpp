/*
 * Builds a framed floating panel of flat buttons, one per caption, and reports a clicked caption
 * through entryChosen. Up to six captions stand in one column, and longer lists form a four-column
 * keypad. The panel filters focus-out events on itself and on each of its buttons. It hides once
 * the focus has left all of them, and only popUpAt shows it again. presetsOf maps a panel number
 * to its list of captions.
 */
#include "gui/form/PresetPanel.h"

#include "gui/widgets/FlatButton.h"
#include "gui/widgets/WidgetNames.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>

using namespace Qt::StringLiterals;

namespace {
// Longer lists, the digits, are laid out as a small keypad.
constexpr int LongestColumn = 6;
constexpr int KeypadColumns = 4;
} // namespace

PresetPanel::PresetPanel(int panel, const QStringList &entries, QWidget *parent)
    : QFrame(parent), m_panel(panel)
{
    nameWidget(this, u"Picture下拉菜单(%1)"_s.arg(panel), u"常用文字"_s);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette faces = palette();
    faces.setColor(QPalette::Window, FlatButton::restingFace());
    setPalette(faces);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    // For example, panel 13 has eleven captions, more than six, so they take four columns in three
    // rows. Panel 9 has five captions and stays in one column.
    const int columns = entries.size() > LongestColumn ? KeypadColumns : 1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto *entry = new FlatButton(u"SmartNetButton下拉菜单"_s, entries[i], this);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        entry->setMinimumWidth(columns == 1 ? 72 : 28);
        // The panel watches every button, so focus leaving a button is seen as well as focus
        // leaving the frame.
        entry->installEventFilter(this);
        connect(entry, &FlatButton::Click, this,
                [this, caption = entries[i]] { emit entryChosen(caption); });
        grid->addWidget(entry, int(i / columns), int(i % columns));
        m_entries << entry;
    }
    if (!m_entries.isEmpty())
        setFocusProxy(m_entries.first());
    installEventFilter(this);
    adjustSize();
    // The panel starts hidden; popUpAt is what shows it.
    hide();
}

QStringList PresetPanel::presetsOf(int panel)
{
    switch (panel) {
    case 1:
        return {u"男"_s, u"女"_s};
    case 3:
        return {u"汉族"_s, u"少数民族"_s};
    case 4:
        return {u"省"_s, u"市"_s, u"县"_s};
    case 6:
        return {u"健康"_s};
    case 9:
        return {u"研究生"_s, u"本科"_s, u"专科"_s, u"高中"_s, u"初中"_s};
    case 10:
        return {u"院士"_s, u"博士后"_s, u"博士"_s, u"硕士"_s, u"学士"_s};
    case 13:
        return {u"."_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"0"_s};
    case 25:
        return {u"父亲"_s, u"母亲"_s};
    case 27:
        return {u"共产党员"_s, u"群众"_s};
    case 67:
        return {u"共产党员"_s, u"民主党派"_s};
    default:
        return {};
    }
}

void PresetPanel::popUpAt(const QPoint &pos)
{
    move(pos);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

bool PresetPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A pop-up menu or another window taking the keyboard is not the user
    // leaving the panel.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            hideUnlessFocusInside();
    }
    // The base result is passed on, so the event is not consumed and the buttons still see their
    // own focus changes.
    return QFrame::eventFilter(watched, event);
}

// Moving between the panel's own entries keeps it open.
void PresetPanel::hideUnlessFocusInside()
{
    QWidget *focus = QApplication::focusWidget();
    // The panel stays up while the focus is on the frame or on any of its buttons; the focus going
    // anywhere else hides it.
    if (focus != this && !isAncestorOf(focus))
        hide();
}
