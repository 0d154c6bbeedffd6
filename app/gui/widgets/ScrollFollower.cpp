/*
 * Converts between the drawn bar's 0 to 100 and the content bar's minimum-to-maximum range, in
 * both directions. The content-to-bar path holds m_following raised while it sets the bar, so the
 * Change that setting raises does not write a rounded value back into the content.
 */
#include "gui/widgets/ScrollFollower.h"

#include "gui/widgets/RaisedFlag.h"
#include "gui/widgets/ScrollBar.h"

#include <QScrollBar>
#include <cmath>

ScrollFollower::ScrollFollower(ScrollBar &bar, QScrollBar &content, QObject *parent)
    : QObject(parent), m_bar(bar), m_content(content)
{
    connect(&m_bar, &ScrollBar::Change, this, &ScrollFollower::barMoved);
    connect(&m_content, &QScrollBar::valueChanged, this, &ScrollFollower::contentMoved);
}

void ScrollFollower::barMoved(int value)
{
    if (!m_enabled || m_following)
        return;
    const int range = m_content.maximum() - m_content.minimum();
    // For example, with a content range of 0 to 250, a bar value of 40 gives 0 + lround(40 × 250 /
    // 100) = 100.
    m_content.setValue(m_content.minimum() + int(std::lround(double(value) * range / 100)));
}

void ScrollFollower::contentMoved(int value)
{
    const int range = m_content.maximum() - m_content.minimum();
    // A range of zero is also the guard for the division below.
    if (!m_enabled || range <= 0)
        return;
    const RaisedFlag following(m_following);
    // For example, content value 37 in 0 to 250 gives lround(14.8) = 15.
    m_bar.setValue(int(std::lround(100.0 * (value - m_content.minimum()) / range)));
}
