#pragma once

#include "gui/widgets/PopupMenu.h"

#include <QIcon>
#include <QObject>
#include <QString>

// The seven menus of the main window, built once.
//
// Other parts enable and dispatch their items by key and by number, so the
// order in which pBuildMenus() adds them is part of the program: a new item
// in the middle of a menu renumbers every item after it.
class AppMenus : public QObject
{
    Q_OBJECT

public:
    explicit AppMenus(QObject *parent = nullptr);

    // Adds every item of the seven menus in the documented order. iconDir is
    // the folder holding the ".ico" icons (the application directory's
    // "images" folder). Only the first call adds anything: a second one would
    // renumber the separators.
    void pBuildMenus(const QString &iconDir);
    // The icon "<iconDir>/<name>.ico"; a null icon when missing.
    QIcon pGetPicture(const QString &sFileName) const;

    PopupMenu *SmartMenuXP1;          // main menu bar
    PopupMenu *SmartMenuXP编辑;       // right click in a field editor
    PopupMenu *SmartMenuXP操作助理;   // right click on the assistant
    PopupMenu *SmartMenuXP记录表模板; // built-in record-table templates
    PopupMenu *SmartMenuXP全局表模板; // built-in global-table templates
    PopupMenu *SmartMenuXP页面设置;   // page presets
    PopupMenu *SmartMenuXP关键字;     // field chooser of the field-value filter

private:
    QString m_iconDir;
};
