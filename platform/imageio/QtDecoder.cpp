/*
 * Reads pictures through Qt from bytes already in memory, first bounding the size each states.
 * Probe and Decode both build an Opened on their own stack and have Open connect it, so no reader
 * outlives a call. Fits then judges the stated size before any pixels are decoded.
 */
#include "platform/imageio/QtDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <mutex>

namespace {

using Id = ImageFormat::Id;

const char* NameOf(Id format) {
  switch (format) {
  case Id::BMP:
    return "bmp";
  case Id::GIF:
    return "gif";
  case Id::PNG:
    return "png";
  case Id::TIFF:
    return "tiff";
  case Id::TGA:
    return "tga";
  default:
    return nullptr;
  }
}

// A reader over the source's bytes, which the buffer borrows.
struct Opened {
  // Destroyed in reverse order, so the reader goes before its buffer, and the buffer before the
  // bytes.
  QByteArray bytes;
  QBuffer buffer;
  QImageReader reader;
};

bool Open(const EncodedSource& source, Id format, Opened& o) {
  if (!QtDecoder::Reads(format))
    return false;
  // Qt's own bound (128 MB by default) would refuse pictures the reader's
  // bound allows; Fits below keeps that one.
  static std::once_flag once;
  std::call_once(once, [] { QImageReader::setAllocationLimit(int(PixelBuffer::MaxBytes >> 20)); });
  o.bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(source.data()),
                                    qsizetype(source.size()));
  o.buffer.setBuffer(&o.bytes);
  if (!o.buffer.open(QIODevice::ReadOnly))
    return false;
  o.reader.setDevice(&o.buffer);
  o.reader.setFormat(NameOf(format));
  // Holds Qt to the named format, so that the content cannot pick another reader.
  o.reader.setDecideFormatFromContent(false);
  return o.reader.canRead();
}

bool Fits(const QSize& size) {
  // Widened before multiplying, since the product can overflow int; an unknown size (-1 by -1)
  // fails here too.
  return size.width() > 0 && size.height() > 0 &&
         std::size_t(size.width()) * std::size_t(size.height()) * 4 <= PixelBuffer::MaxBytes;
}

} // namespace

bool QtDecoder::Reads(Id format) {
  const char* name = NameOf(format);
  return name && QImageReader::supportedImageFormats().contains(name);
}

bool QtDecoder::Probe(const EncodedSource& source, Id format, int maxImages,
                      std::vector<ImageInfo>& out) {
  out.clear();
  Opened o;
  if (!Open(source, format, o))
    return false;
  // A reader that cannot count its images may give 0 or less; the first is tried even so.
  const int count = std::clamp(o.reader.imageCount(), 1, std::max(maxImages, 1));
  for (int i = 0; i < count; ++i) {
    // A failed jump ends the list but keeps the images before it.
    if (i > 0 && !o.reader.jumpToImage(i))
      break;
    const QSize size = o.reader.size();
    if (!Fits(size))
      return false;
    const QImage::Format f = o.reader.imageFormat();
    // A one-pixel image of the same format tells of alpha without decoding the picture.
    out.push_back({size.width(), size.height(),
                   f != QImage::Format_Invalid && QImage(1, 1, f).hasAlphaChannel()});
  }
  return !out.empty();
}

PixelBuffer QtDecoder::Decode(const EncodedSource& source, Id format, int index) {
  Opened o;
  if (!Open(source, format, o) || (index > 0 && !o.reader.jumpToImage(index)) ||
      !Fits(o.reader.size()))
    return {};
  QImage image = o.reader.read();
  if (image.isNull())
    return {};
  image =
      image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  return PixelBuffer::FromQImage(std::move(image));
}
