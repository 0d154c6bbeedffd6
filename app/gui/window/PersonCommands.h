#pragma once

#include <QDate>
#include <QObject>
#include <functional>

class Assistant;
class Commands;
class DialogService;
class Documents;
class PaneCommands;
class PhotoCommands;
class QWidget;
class RecordNavigator;
class RecordSources;

// The commands that bring persons into the document and out of it, wired to
// the menus: 导入任免审批表 and 导出任免审批表 (exchange files, also those
// given to open), 导入照片文件夹 and 导出全部照片, and 上移/下移 of the
// person on show.
class PersonCommands : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        Commands &commands;
        Documents &documents;
        RecordSources &sources;
        RecordNavigator &navigator;
        Assistant &assistant;
        DialogService &dialogs;
        PaneCommands &paneCommands;
        // ValidateRecord: may the current person be left?
        std::function<bool()> validateRecord;
        // The data-edit view is the one shown, and showing it.
        std::function<bool()> editViewShown;
        std::function<void()> showEditView;
        // Paints the progress pane now, within a long import.
        std::function<void()> repaintProgress;
        // Opens a file as the desktop does; false when nothing could open it.
        std::function<bool(const QString &path)> openFile;
        // The date ages are counted to in an exported form.
        std::function<QDate()> cutOff;
        // The owner of the dialogs and the import result window.
        QWidget *window;
    };

    explicit PersonCommands(const Parts &parts, QObject *parent = nullptr);

    PhotoCommands *photos() const { return m_photos; }

private:
    void makeExchange(const Parts &parts);
    void makePhotos(const Parts &parts);

    PhotoCommands *m_photos = nullptr;
};
