/*
 * Turns images and stored pictures into JPEG bytes at JpegQuality, re-encoding only what is not
 * already a JPEG.
 */
#include "logic/records/PhotoBytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace PhotoBytes {

QByteArray fromImage(const QImage &image)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // A null image or a failed save gives empty bytes, never a partial encoding.
    if (image.isNull() || !image.save(&out, "JPG", JpegQuality))
        return {};
    return bytes;
}

QByteArray asJpeg(const QByteArray &stored)
{
    if (stored.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(stored);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return {};
    // An existing JPEG is kept byte for byte, so it is not encoded again with further loss.
    if (reader.format() == "jpeg")
        return stored;
    return fromImage(reader.read());
}

} // namespace PhotoBytes
