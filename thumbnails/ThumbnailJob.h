// The thumbnail of one image file: the image reader's upright thumbnail of at
// most the asked size, made from the file's own when it has one (or, when
// asked, always from the image). What a thumbnail helper runs for each file;
// any thread.
#pragma once
#include <QByteArray>
#include <QImage>
#include <string>

namespace ThumbnailJob {

// Null when the file gives no picture.
QImage Make(const std::string& path, int maxPixelSize, bool fromImageAlways = false);

// A thumbnail is kept and handed over in few bytes, as a JPEG of this quality
// (a tenth or less of its pixels' bytes).
constexpr int kPackQuality = 85;
// The packed bytes of an opaque RGB32 image; empty for any other image.
QByteArray Pack(const QImage& image);
// The image again, within the JPEG's error; null when the bytes do not hold one of that size.
QImage Unpack(const QByteArray& packed, int width, int height);

} // namespace ThumbnailJob
