/*
 * Builds the left pane's frames and its first section, 打开文档, with five link labels, and moves the
 * pane's inner area. Positions are kept in twips and turned into pixels only when geometry is set.
 * Clicks on the labels are passed on only as an index, through labelClicked. The recent-document
 * labels get their text through showRecent. GuideToLeftPane changes m_innerTop, the one stored
 * position, and moves the inner frame to match it.
 */
#include "window/LeftPane.h"

#include "base/Names.h"
#include "widgets/WidgetNames.h"
#include "window/Assistant.h"

#include <QFrame>

using namespace Qt::StringLiterals;

namespace {
// One width in pixels, used for the inner area, each section and, less a margin, each label.
constexpr int PaneWidth = Twips::toPixels(2655);
} // namespace

LeftPane::LeftPane(Assistant &assistant, QWidget *window) : QObject(window), m_assistant(assistant)
{
    m_pane = new QFrame(window);
    nameWidget(m_pane, u"Picture左窗格"_s, u"左窗格"_s);
    m_pane->setFrameShape(QFrame::StyledPanel);
    fillBackground(m_pane, QColor(239, 237, 222));
    m_inner = new QFrame(m_pane);
    nameWidget(m_inner, u"Picture窗格内区"_s, u"左窗格内区"_s);
    // The inner frame starts at m_innerTop (230 twips) and is 12000 twips tall, so sections far
    // below the visible pane are reached by moving this frame.
    m_inner->setGeometry(0, Twips::toPixels(m_innerTop), PaneWidth, Twips::toPixels(12000));

    // The section body sits one row below its heading, at top 0 and 1500 twips high.
    QFrame *open = addSection(u"打开文档"_s, u"打开文档>>>"_s, 0, 1500);
    for (int i = 0; i < 5; ++i) {
        // Label 0 always opens the file dialog; labels 1 to 4 start as "[空]" until showRecent
        // renames them.
        auto *label = new ClickLabel(i == 0 ? u"Windows打开文件对话框"_s : u"[空]"_s, open);
        nameWidget(label, u"Label窗格按钮(%1)"_s.arg(i), label->text());
        label->setCursor(Qt::PointingHandCursor);
        label->setFocusPolicy(Qt::TabFocus);
        label->setStyleSheet(u"color: rgb(0, 0, 160); text-decoration: underline;"_s);
        label->setGeometry(12, RowHeight * i, PaneWidth - 24, RowHeight);
        // i is captured by value, so each label reports its own index.
        connect(label, &ClickLabel::clicked, this, [this, i] { emit labelClicked(i); });
        m_labels[i] = label;
    }
}

QFrame *LeftPane::addSection(const QString &name, const QString &caption, int top, int height)
{
    auto *heading = new QLabel(caption, m_inner);
    nameWidget(heading, u"Label窗格标题"_s + name, caption);
    heading->setStyleSheet(u"font-weight: bold; color: rgb(60, 60, 120);"_s);
    heading->setGeometry(6, Twips::toPixels(top), PaneWidth - 12, RowHeight);
    auto *section = new QFrame(m_inner);
    section->setObjectName(u"Picture左窗格"_s + name);
    section->setGeometry(0, Twips::toPixels(top) + RowHeight, PaneWidth, Twips::toPixels(height));
    return section;
}

void LeftPane::showRecent(int k, const QString &path)
{
    // Index 0 is the dialog link and is never renamed here.
    if (k < 1 || k > 4)
        return;
    // The later of either separator wins, so mixed paths such as "C:\docs/张三.tvx" still yield
    // "张三.tvx".
    const qsizetype slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (slash < 0)
        return;
    const QString name = path.mid(slash + 1);
    if (name.size() < 4)
        return;
    // The last four characters are dropped as the extension: "张三.tvx" shows "张三".
    m_labels[k]->setText(name.left(name.size() - 4));
}

void LeftPane::GuideToLeftPane(int position)
{
    // Moved in 20-twip steps; a remainder under 20 twips is not covered.
    const int target = 230 - position;
    // Integer division rounds toward the target. From 230 with position 1510 the target is -1280,
    // the distance 1510 becomes 1500, and m_innerTop ends at -1270.
    if (target > m_innerTop)
        m_innerTop += (target - m_innerTop) / 20 * 20;
    else
        m_innerTop -= (m_innerTop - target) / 20 * 20;
    m_inner->move(m_inner->x(), Twips::toPixels(m_innerTop));
    m_assistant.say(u"请您注意左窗格的变化，请您在左窗格中与我对话。"_s, Animation::招呼);
}
