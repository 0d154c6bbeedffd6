#pragma once

#include <QObject>
#include <QString>
#include <optional>

class LeftPane;

// The four documents opened last: the settings 文件1 … 文件4, newest first,
// shown on the left pane's labels 1 … 4.
class RecentDocuments : public QObject
{
    Q_OBJECT
public:
    explicit RecentDocuments(LeftPane &leftPane, QObject *parent = nullptr);

    // path becomes the newest, the others move down one place and the
    // oldest drops out. No path and the unnamed document are not kept.
    void remember(const QString &path);
    // Relabels the left pane's labels from the settings.
    void showLabels();
    // The document behind label k (1 … 4); none while the label shows "[空]".
    std::optional<QString> pathOf(int k) const;

private:
    LeftPane &m_leftPane;
};
