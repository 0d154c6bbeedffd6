#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <array>

class LiveLabel;
class QFrame;
class QWidget;

// The status row at the bottom of the main window: three sunken panes, the
// four status texts in them and the progress bar of long commands.
class StatusStrip : public QObject
{
    Q_OBJECT
public:
    // The panes are made on parent, the window's background.
    explicit StatusStrip(QWidget *parent);

    // Label提示0 in Picture状态1: the clock.
    LiveLabel *clock() const { return m_clock; }
    // Label提示1 in Picture状态3: what the program is doing.
    LiveLabel *programState() const { return m_programState; }
    // Label提示2 in Picture状态2: the document's path.
    LiveLabel *document() const { return m_document; }
    // Label提示3 in Picture状态1, beside the progress bar.
    LiveLabel *progressText() const { return m_progressText; }
    // Label提示i, as the status texts are numbered.
    LiveLabel *label(int i) const;
    // Picture进度 and the bar Shape进度 inside it.
    QFrame *progressPane() const { return m_progressPane; }
    QFrame *progressBar() const { return m_progressBar; }

    void setStatus(const QString &text);
    void setDocumentText(const QString &text);
    // Places Picture状态1 … 3 at the given places in twips.
    void place(const std::array<QRect, 3> &panes);
    // Draws the progress at once, while a long command holds the event loop.
    void repaintProgress();

private:
    // Picture状态1 (progress and clock), 状态2 (document), 状态3 (program state).
    std::array<QFrame *, 3> m_panes{};
    LiveLabel *m_clock;
    LiveLabel *m_programState;
    LiveLabel *m_document;
    LiveLabel *m_progressText;
    QFrame *m_progressPane;
    QFrame *m_progressBar;
};
