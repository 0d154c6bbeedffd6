#pragma once

#include "logic/photos/PhotoFolder.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

// What a photos folder would bring, shown before anything is written: the
// photos matched to a person, each with a small picture; the files that fit
// several persons, nobody, or are no readable picture; and whether photos
// the persons already have are replaced.
class PhotoMatchDialog : public QDialog
{
    Q_OBJECT
public:
    PhotoMatchDialog(const QList<PhotoFolder::Entry> &entries,
                     const QList<PhotoFolder::DocumentPerson> &persons, QWidget *parent);

    // The matched photos of persons who already have one are taken as well.
    bool replaceExisting() const;

    QListWidget *matchedList;    // List照片匹配
    QListWidget *ambiguousList;  // List照片多人
    QListWidget *unmatchedList;  // List照片无人
    QListWidget *notPictureList; // List照片非图片
    QCheckBox *replaceBox;       // Check替换照片
    QPushButton *takeButton;     // Button导入照片
};
