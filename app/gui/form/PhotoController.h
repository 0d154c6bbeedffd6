#pragma once

#include <QObject>

class DialogService;
class RecordForm;
class RecordSources;
class OpenDocument;

// The current person's photo: loaded from a picture file or cleared. It is
// kept in the person's row as a picture file's bytes, reduced first when
// the picture is far larger than a photo needs to be.
class PhotoController : public QObject
{
    Q_OBJECT
public:
    PhotoController(OpenDocument &document, RecordForm &form, RecordSources &sources,
                    DialogService &dialogs, QObject *parent = nullptr);

    // The largest side a stored photo keeps, in pixels.
    static constexpr int MaxSide = 1200;

    void load();
    void clear();
    // Reads a picture file: its bytes as they are when small enough, else the
    // picture reduced to MaxSide. Empty when the file is not a picture.
    static QByteArray pictureBytes(const QString &fileName);

private:
    OpenDocument &m_document;
    RecordForm &m_form;
    RecordSources &m_sources;
    DialogService &m_dialogs;
};
