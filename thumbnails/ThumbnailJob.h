// The thumbnail of one image file: the image reader's upright thumbnail of at
// most the asked size, made from the file's own when it has one (or, when
// asked, always from the image). What a thumbnail helper runs for each file;
// any thread.
#pragma once
#include <QImage>
#include <string>

namespace ThumbnailJob {

// Null when the file gives no picture.
QImage Make(const std::string& path, int maxPixelSize, bool fromImageAlways = false);

} // namespace ThumbnailJob
