#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// The office's list of posts, one a line, highest first: what 职务顺序
// orders the persons by. Kept in the settings.
class PostListDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PostListDialog(QWidget *parent);

    // The list as the settings keep it.
    static QStringList storedPosts();
    static void storePosts(const QStringList &posts);

    QPlainTextEdit *postsBox; // RichTextBox职务顺序
};
