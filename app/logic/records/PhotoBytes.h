#pragma once

#include <QByteArray>

class QImage;

// Photos as documents store them: JPEG of one quality, whoever writes them
// (the form, an exchange file, the report's photo files).
namespace PhotoBytes {

constexpr int JpegQuality = 90;

// image as stored JPEG bytes; empty when it cannot be encoded.
QByteArray fromImage(const QImage &image);
// A stored picture as JPEG bytes: a JPEG as it is, anything else that reads
// as a picture converted; empty when it is no picture.
QByteArray asJpeg(const QByteArray &stored);

} // namespace PhotoBytes
