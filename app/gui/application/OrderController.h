#pragma once

#include "logic/records/PersonOrder.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class PostListDialog;
class ReportMaker;
class Speaker;
class QWidget;

// 排序 of the data-application view: the persons of the report's temporary
// copy put in the order of the keys chosen, so the reports, the batch
// output and whatever reads the copy follow it; 保存此顺序到文档 puts the
// document's persons in that order too, and 职务顺序 edits the office's
// list of posts.
class OrderController : public QObject
{
    Q_OBJECT
public:
    struct Surroundings
    {
        ReportMaker &reports;
        Speaker &speaker;
        // The documents' steps around the temporary copy.
        std::function<bool()> detachAll;
        std::function<bool()> bindTemporaryDatabase;
        // The working copy's file, and marking the document changed.
        std::function<QString()> workingCopyPath;
        std::function<void()> markModified;
        // The owner of the list of posts.
        QWidget *window;
    };
    OrderController(const Surroundings &around, QObject *parent);

    // 排序 with the keys chosen in the control bar.
    bool sortReport();
    // 保存此顺序到文档: the order last applied, to every person of the document.
    bool saveOrder();
    // 职务顺序...: the list of posts in its dialog.
    void editPosts();
    // The list of posts while its dialog is open; nullptr otherwise.
    PostListDialog *postDialog() const;

private:
    struct Applied
    {
        PersonOrder::Key first;
        PersonOrder::Key second;
        QStringList posts;
    };
    // Orders the persons of the file at path; nullopt, with the balloon
    // told why, when it cannot; false when they were in that order already.
    std::optional<bool> orderFile(const QString &path, const Applied &keys);

    Surroundings m_around;
    std::optional<Applied> m_applied;
    QPointer<PostListDialog> m_postDialog;
};
