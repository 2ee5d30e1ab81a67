/*
 * Turns an image file into a small upright QImage, and takes such images to and from JPEG bytes.
 * Make runs the file through EncodedSource and ImageReader, while Pack and Unpack work only on
 * what they are passed and share just the rule that a packed image is opaque RGB32. Nothing is
 * kept between calls, and a step that fails gives a null image or an empty array, which callers
 * must test for.
 */
#include "thumbnails/ThumbnailJob.h"

#include <string>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/JpegCodec.h"
#include "platform/imageio/PixelBuffer.h"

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
  // pixels ends with this function, so copy() gives the returned image memory of its own.
  return pixels.view().copy();
}

QByteArray ThumbnailJob::Pack(const QImage& image) {
  if (image.isNull() || image.format() != QImage::Format_RGB32)
    return {};
  for (int y = 0; y < image.height(); ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(px[x]) != 255)
        return {}; // a pad byte that is not opaque would not come back
  }
  JpegCodec::EncodeOptions options;
  options.quality = kPackQuality;
  options.optimizeCoding = true;
  std::string bytes;
  if (!JpegCodec::Encode(PixelBuffer::FromQImage(image), options, bytes))
    return {};
  // Copied on the caller's thread, to the size it needs.
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QImage ThumbnailJob::Unpack(const QByteArray& packed, int width, int height) {
  if (packed.isEmpty() || width < 1 || height < 1)
    return {};
  JpegCodec::Header header;
  const auto* data = reinterpret_cast<const uint8_t*>(packed.constData());
  // Comparing the size in the header first spares a full decode for bytes that hold another size.
  if (!JpegCodec::ReadHeader(data, std::size_t(packed.size()), header) || header.width != width ||
      header.height != height)
    return {};
  const PixelBuffer pixels = JpegCodec::Decode(data, std::size_t(packed.size()));
  if (pixels.width() != width || pixels.height() != height ||
      pixels.layout() != PixelBuffer::Layout::BGRX8)
    return {};
  return pixels.view().convertToFormat(QImage::Format_RGB32);
}
