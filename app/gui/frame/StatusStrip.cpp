/*
 * Builds the three status panes on the window background and fills them. The clock, progress box
 * and progress text share the first pane, the document path takes the second, and the program
 * state the third. place sets each pane's rectangle from twips, and inside each pane a horizontal
 * layout sizes the texts.
 */
#include "gui/frame/StatusStrip.h"

#include "gui/widgets/LiveLabel.h"
#include "gui/widgets/WidgetNames.h"
#include "logic/base/Names.h"
#include "logic/shell/FrameGeometry.h"

#include <QFrame>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The narrowest a status text gets, in twips.
constexpr int StatusTextMinimum = 600;

constexpr int px(int twips)
{
    return Twips::toPixels(twips);
}

// Indexes into m_panes: ProgressPane is Picture状态1, DocumentPane is 状态2 and StatePane is 状态3.
enum Pane { ProgressPane, DocumentPane, StatePane };

// Label提示n, its role spoken as its tooltip; its accessible name follows
// what it shows.
LiveLabel *statusLabel(int n, const QString &role, QFrame *pane)
{
    auto *label = new LiveLabel(u"Label提示%1"_s.arg(n), QString(), pane);
    label->setToolTip(role);
    // A long path is cut at the pane's end rather than widen the row, and no
    // field ever shrinks to nothing.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(px(StatusTextMinimum));
    return label;
}

QHBoxLayout *row(QFrame *pane)
{
    // Relies on the pane's layout being the QHBoxLayout the constructor set on it.
    return static_cast<QHBoxLayout *>(pane->layout());
}
} // namespace

StatusStrip::StatusStrip(QWidget *parent) : QObject(parent)
{
    const QString paneNames[3] = {u"进度和时钟"_s, u"文档"_s, u"程序状态"_s};
    // Each pane gets its row layout here; the labels are added to the rows once all of them exist.
    for (int k = 0; k < 3; ++k) {
        auto *pane = new QFrame(parent);
        nameWidget(pane, u"Picture状态%1"_s.arg(k + 1), paneNames[k]);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        auto *paneRow = new QHBoxLayout(pane);
        paneRow->setContentsMargins(2, 0, 2, 0);
        paneRow->setSpacing(px(100));
        m_panes[k] = pane;
    }
    // Label numbers follow the status texts, not the panes: Label提示1 goes into the third pane and
    // Label提示2 into the second.
    m_clock = statusLabel(0, u"时钟"_s, m_panes[ProgressPane]);
    m_programState = statusLabel(1, u"程序状态"_s, m_panes[StatePane]);
    m_document = statusLabel(2, u"文档"_s, m_panes[DocumentPane]);
    m_progressText = statusLabel(3, u"报表进度"_s, m_panes[ProgressPane]);

    m_progressPane = new QFrame(m_panes[ProgressPane]);
    nameWidget(m_progressPane, u"Picture进度"_s, u"进度"_s);
    m_progressPane->setFrameShape(QFrame::StyledPanel);
    // The progress box is as tall as the status pane less 4 pixels.
    m_progressPane->setFixedSize(px(2820), px(FrameGeometry::StatusPaneHeight) - 4);
    m_progressBar = new QFrame(m_progressPane);
    nameWidget(m_progressBar, u"Shape进度"_s, u"进度"_s);
    fillBackground(m_progressBar, QColor(60, 110, 200));
    // The bar starts zero wide, and its box is hidden, so no progress shows at first.
    m_progressBar->setGeometry(1, 1, 0, px(300) - 6);
    m_progressPane->hide();
    // The clock keeps its width whole: the progress text beside it gives way.
    m_clock->setFixedWidth(px(2800));
    m_clock->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row(m_panes[StatePane])->addWidget(m_programState);
    row(m_panes[DocumentPane])->addWidget(m_document);
    QHBoxLayout *progressRow = row(m_panes[ProgressPane]);
    progressRow->addWidget(m_progressPane);
    // Stretch 1 gives the progress text all the width left over by the progress box and the
    // fixed-width clock.
    progressRow->addWidget(m_progressText, 1);
    progressRow->addWidget(m_clock);
}

LiveLabel *StatusStrip::label(int i) const
{
    // The order matches the Label提示 numbers, so label(i) is Label提示i; at() throws
    // std::out_of_range for i outside 0 to 3.
    const std::array<LiveLabel *, 4> labels = {m_clock, m_programState, m_document, m_progressText};
    return labels.at(i);
}

void StatusStrip::setStatus(const QString &text)
{
    m_programState->setText(text);
}

void StatusStrip::setDocumentText(const QString &text)
{
    m_document->setText(text);
}

void StatusStrip::place(const std::array<QRect, 3> &panes)
{
    for (int k = 0; k < 3; ++k) {
        const QRect &place = panes[k];
        // Each coordinate is converted separately, so the far edge can differ by a pixel from a
        // converted right or bottom edge.
        m_panes[k]->setGeometry(px(place.left()), px(place.top()), px(place.width()),
                                px(place.height()));
    }
}

void StatusStrip::repaintProgress()
{
    // repaint draws at once rather than waiting for the event loop, as update would.
    m_progressPane->repaint();
    m_progressText->repaint();
}
