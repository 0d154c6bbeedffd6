#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// The photo files beside the report page, named by the reported person's
// position ("3.jpg"). After a page they are exactly the photos that page
// shows: a position's file from an earlier page may belong to somebody else
// (after a delete, a filter or another document), so it is never left for a
// later page to find, and a roster of thousands leaves no pile behind.
class PhotoFiles
{
public:
    explicit PhotoFiles(const QString &folder);

    // A new page begins; it refers to no photo yet.
    void beginPage();
    // The photo of the person at position, from the picture the document
    // stores, as a JPEG file: its name relative to the folder, or "" when the
    // person has no picture, it is not one or it could not be written, in
    // which case no file of that position is left.
    QString write(int position, const QByteArray &stored);
    // Removes every photo file the page does not refer to, the bitmaps of
    // earlier versions of the program included.
    void endPage();

    static QString fileName(int position);

private:
    QString m_folder;
    QSet<QString> m_onPage;
};
