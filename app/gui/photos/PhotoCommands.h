#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class DialogService;
class OpenDocument;
class PhotoMatchDialog;
class QWidget;
class RecordNavigator;
class RecordSources;
class Speaker;

// The File menu's photos. 导入照片文件夹: the picture files of a chosen
// folder are matched to the persons by their names, the match is shown, and
// the photos the user takes are written into the working copy in one step,
// the document then having changed, as a photo loaded in the form does.
// 导出全部照片: every person's photo into a chosen folder.
class PhotoCommands : public QObject
{
    Q_OBJECT
public:
    // What the commands use of the window; every one is required.
    struct Parts
    {
        OpenDocument &document;
        RecordSources &sources;
        RecordNavigator &navigator;
        Speaker &speaker;
        DialogService &dialogs;
        // ValidateRecord: may the current person be left?
        std::function<bool()> validateRecord;
        // The data-edit view is the one shown, and showing it.
        std::function<bool()> editViewShown;
        std::function<void()> showEditView;
        // The working copy's file, every person of the document.
        std::function<QString()> workingCopyPath;
        // The owner of the match dialog.
        QWidget *window;
    };

    PhotoCommands(const Parts &parts, QObject *parent);

    // 导入照片文件夹: the folder chosen in the dialog.
    void importThroughDialog();
    // Matches the pictures of folder and shows the match dialog; its
    // 导入照片 takes them.
    void importFolder(const QString &folder);
    // 导出全部照片: into the folder chosen in the dialog.
    void exportThroughDialog();
    bool exportTo(const QString &folder);

    // The match dialog while it is open; nullptr otherwise.
    PhotoMatchDialog *matchDialog() const;

private:
    bool settleCurrentPerson();

    Parts m_parts;
    QPointer<PhotoMatchDialog> m_dialog;
};
