/*
 * Loads or clears the current person's photo from the form's two photo buttons, wired in the
 * constructor: button 0 clears and button 1 loads. load() asks DialogService for a file, turns it
 * into bytes with pictureBytes and stores them through m_sources.setPhoto, then shows the picture
 * and marks the document modified. clear() stores empty bytes the same way. A false from setPhoto
 * stops either one before the form or the document changes.
 */
#include "gui/form/PhotoController.h"

#include "gui/form/RecordForm.h"
#include "gui/widgets/DialogService.h"
#include "gui/widgets/FlatButton.h"
#include "gui/widgets/OpenDocument.h"
#include "logic/records/PhotoBytes.h"
#include "logic/records/RecordSources.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

using namespace Qt::StringLiterals;

PhotoController::PhotoController(OpenDocument &document, RecordForm &form, RecordSources &sources,
                                 DialogService &dialogs, QObject *parent)
    : QObject(parent), m_document(document), m_form(form), m_sources(sources), m_dialogs(dialogs)
{
    connect(m_form.photoButtons[0], &FlatButton::Click, this, &PhotoController::clear);
    connect(m_form.photoButtons[1], &FlatButton::Click, this, &PhotoController::load);
}

QByteArray PhotoController::pictureBytes(const QString &fileName)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size is read from the header before any decoding, and an unreadable file or one with no
    // valid size gives empty bytes.
    if (!reader.canRead() || !size.isValid())
        return {};
    // A 1000×800 picture is kept byte for byte, while a 4000×3000 one is decoded at 1200×900.
    if (size.width() <= MaxSide && size.height() <= MaxSide) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        // A truncated file may announce a size and still not decode.
        return QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
    }
    // Decoded straight at the reduced size: a 20-megapixel photo never needs
    // to be held whole.
    reader.setScaledSize(size.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // The reduced image is encoded anew through PhotoBytes, since the file's own bytes hold the
    // full-size picture.
    return PhotoBytes::fromImage(image);
}

void PhotoController::load()
{
    DialogService::Request request;
    request.title = u"打开一个图片文件作为照片"_s;
    request.filter =
        u"图片文件(*.bmp;*.jpg;*.gif;*.ico)|*.bmp;*.jpg;*.gif;*.ico|所有文件(*.*)|*.*"_s;
    const DialogService::Result result = m_dialogs.show(request);
    // A cancelled dialog leaves no file name, and an empty name loads an
    // empty picture: the photo is cleared.
    if (result.fileName.isEmpty()) {
        clear();
        return;
    }
    const QByteArray bytes = pictureBytes(result.fileName);
    // A file that is not a picture changes nothing, unlike a cancelled dialog, which clears the
    // photo.
    if (bytes.isEmpty())
        return;
    // When the sources refuse the bytes, the form keeps its old photo and the document is not
    // marked modified.
    if (!m_sources.setPhoto(bytes))
        return;
    m_form.showPhoto(QImage::fromData(bytes));
    m_document.markModified();
}

void PhotoController::clear()
{
    if (!m_sources.setPhoto(QByteArray()))
        return;
    m_form.showPhoto(QImage());
    m_document.markModified();
}
