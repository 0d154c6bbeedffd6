/*
 * Builds one row of ButtonCount picture buttons inside a frame and passes their clicks and pointer
 * moves on as clicked(n) and hovered(n). Each button's tooltip and accessible name come from
 * Captions[n], and its icon is iconDir/Pictures[n].ico. The left edge of every button is kept in
 * twips in m_left and converted to pixels only when the button is placed. ShowToolButton and
 * HideToolButton change a button's visibility and, through shiftAfter, move every later button by
 * one button width.
 */
#include "gui/commands/Toolbar.h"

#include "gui/widgets/FlatButton.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/Names.h"

#include <QFrame>
#include <QIcon>

using namespace Qt::StringLiterals;

namespace {
// Each button is square with this side in twips, and also steps this far from the one before it.
constexpr int ButtonTwips = 480;
// What each button does, for its tooltip and accessible name, and its picture.
const char16_t *const Captions[Toolbar::ButtonCount] = {u"新建",         u"打开",
                                                        u"保存",         u"打印",
                                                        u"剪切",         u"复制",
                                                        u"粘贴",         u"查找和替换",
                                                        u"撤销",         u"重复",
                                                        u"发送到浏览器", u"发送到Word",
                                                        u"发送到Excel",  u"发送到FrontPage",
                                                        u"帮助"};
// Icon file names. Index n must line up with Captions[n] and with the ToolButton numbering behind
// ButtonCount.
const char16_t *const Pictures[Toolbar::ButtonCount] = {
    u"新建", u"打开", u"保存", u"打印", u"剪切",  u"复制",      u"粘贴", u"查找和替换",
    u"撤销", u"重复", u"IE",   u"Word", u"Excel", u"FrontPage", u"帮助"};
} // namespace

Toolbar::Toolbar(QWidget *parent, const QString &iconDir) : QObject(parent)
{
    m_bar = new QFrame(parent);
    nameWidget(m_bar, u"Picture工具栏"_s, u"工具栏"_s);
    for (int n = 0; n < ButtonCount; ++n) {
        // The object name carries the index, e.g. button 3 is named SmartNetButtonTOOL(3).
        auto *button = new FlatButton(u"SmartNetButtonTOOL(%1)"_s.arg(n), QString(), m_bar);
        const QString caption = QString::fromUtf16(Captions[n]);
        button->setAccessibleName(caption);
        button->setToolTip(caption);
        button->setPicture(QIcon(iconDir + u'/' + QString::fromUtf16(Pictures[n]) + u".ico"_s));
        button->setIconSize(QSize(24, 24));
        // All buttons start shown, so button n starts at n × 480 twips, e.g. button 2 at 960.
        m_left[n] = ButtonTwips * n;
        button->setGeometry(Twips::toPixels(m_left[n]), 0, Twips::toPixels(ButtonTwips),
                            Twips::toPixels(ButtonTwips));
        connect(button, &FlatButton::Click, this, [this, n] { emit clicked(n); });
        connect(button, &FlatButton::MouseMove, this, [this, n] { emit hovered(n); });
        m_buttons[n] = button;
    }
}

// Adds twips to every later left edge, hidden buttons included, so their stored places stay
// consistent when they are shown again; y is kept.
void Toolbar::shiftAfter(int n, int twips)
{
    for (int k = n + 1; k < ButtonCount; ++k) {
        m_left[k] += twips;
        m_buttons[k]->move(Twips::toPixels(m_left[k]), m_buttons[k]->y());
    }
}

void Toolbar::ShowToolButton(int n)
{
    FlatButton *button = m_buttons.at(n);
    // A disabled button is never moved in or out. The hidden check stops a repeated call from
    // shifting the later buttons twice.
    if (!button->isEnabledTo(m_bar) || !button->isHidden())
        return;
    button->show();
    // E.g. showing button 3 moves button 4 from 1440 back to 1920 twips.
    shiftAfter(n, ButtonTwips);
}

void Toolbar::HideToolButton(int n)
{
    FlatButton *button = m_buttons.at(n);
    if (!button->isEnabledTo(m_bar) || button->isHidden())
        return;
    button->hide();
    // E.g. hiding button 3 moves button 4 from 1920 to 1440 twips, into the gap.
    shiftAfter(n, -ButtonTwips);
}

void Toolbar::setButtonEnabled(int n, bool enabled)
{
    // at() throws std::out_of_range for n outside 0..ButtonCount-1. While a button is disabled,
    // ShowToolButton and HideToolButton leave it alone.
    m_buttons.at(n)->setEnabled(enabled);
}
