#include "browser/browserThumbnail.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/imageio/JpegCodec.h"
#include "platform/imageio/PixelBuffer.h"

namespace {

// The pictures expanded last, newest at the back (GUI thread).
std::deque<PictureRef>& Expanded() {
  static std::deque<PictureRef> cache;
  return cache;
}

} // namespace

QByteArray browserThumbnail::Pack(const QImage& image) {
  if (image.isNull() || image.format() != QImage::Format_RGB32)
    return {};
  for (int y = 0; y < image.height(); ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(px[x]) != 255)
        return {}; // a pad byte that is not opaque would not come back
  }
  JpegCodec::EncodeOptions options;
  options.quality = kQuality;
  options.optimizeCoding = true;
  std::string bytes;
  if (!JpegCodec::Encode(PixelBuffer::FromQImage(image), options, bytes))
    return {};
  // Copied on the caller's thread, to the size it needs.
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QImage browserThumbnail::Unpack(const QByteArray& packed, int width, int height) {
  if (packed.isEmpty() || width < 1 || height < 1)
    return {};
  JpegCodec::Header header;
  const auto* data = reinterpret_cast<const uint8_t*>(packed.constData());
  if (!JpegCodec::ReadHeader(data, std::size_t(packed.size()), header) || header.width != width ||
      header.height != height)
    return {};
  const PixelBuffer pixels = JpegCodec::Decode(data, std::size_t(packed.size()));
  if (pixels.width() != width || pixels.height() != height ||
      pixels.layout() != PixelBuffer::Layout::BGRX8)
    return {};
  return pixels.view().convertToFormat(QImage::Format_RGB32);
}

browserThumbnailRef browserThumbnail::Create(int width, int height, QByteArray packed) {
  if (packed.isEmpty() || width < 1 || height < 1)
    return nullptr;
  return std::make_shared<browserThumbnail>(width, height, std::move(packed));
}

browserThumbnail::browserThumbnail(int width, int height, QByteArray packed)
    : ExtendedPicture(PictureRef()), width_(width), height_(height), packed_(std::move(packed)) {}

browserThumbnail::~browserThumbnail() {
  if (PictureRef p = expanded_.lock()) {
    std::deque<PictureRef>& cache = Expanded();
    cache.erase(std::remove(cache.begin(), cache.end(), p), cache.end());
  }
}

PictureRef browserThumbnail::Picture() {
  std::deque<PictureRef>& cache = Expanded();
  PictureRef p = expanded_.lock();
  if (p) {
    // Drawn again: kept the longest.
    auto at = std::find(cache.begin(), cache.end(), p);
    if (at != cache.end() && at + 1 != cache.end()) {
      cache.erase(at);
      cache.push_back(p);
    }
    return p;
  }
  p = Picture::Adopt(Unpack(packed_, width_, height_), 32);
  if (!p)
    return nullptr;
  expanded_ = p;
  cache.push_back(p);
  while (cache.size() > std::size_t(kCachedPictures))
    cache.pop_front();
  return p;
}
