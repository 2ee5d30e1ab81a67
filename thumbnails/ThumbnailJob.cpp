#include "thumbnails/ThumbnailJob.h"

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImageReader.h"

QImage ThumbnailJob::Make(const std::string& path, int maxPixelSize, bool fromImageAlways) {
  auto source = EncodedSource::FromFile(path);
  if (!source)
    return {};
  auto reader = ImageReader::Open(source);
  if (!reader || reader->count() < 1)
    return {};
  ImageReader::ThumbnailOptions options;
  options.maxPixelSize = maxPixelSize;
  options.fromImageIfAbsent = true;
  options.fromImageAlways = fromImageAlways;
  options.withTransform = true;
  PixelBuffer pixels = reader->thumbnail(0, options);
  return pixels.view().copy();
}
