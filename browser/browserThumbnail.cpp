#include "browser/browserThumbnail.h"

#include <algorithm>
#include <deque>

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
  const int w = image.width(), h = image.height();
  QByteArray rows(qsizetype(w) * h * 3, Qt::Uninitialized);
  auto* out = reinterpret_cast<uint8_t*>(rows.data());
  for (int y = 0; y < h; ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uint8_t r0 = 0, g0 = 0, b0 = 0;
    for (int x = 0; x < w; ++x) {
      // The pad byte is dropped: only a picture whose pad is opaque comes back the same.
      if (qAlpha(px[x]) != 255)
        return {};
      const uint8_t r = uint8_t(qRed(px[x])), g = uint8_t(qGreen(px[x])), b = uint8_t(qBlue(px[x]));
      *out++ = uint8_t(r - r0);
      *out++ = uint8_t(g - g0);
      *out++ = uint8_t(b - b0);
      r0 = r, g0 = g, b0 = b;
    }
  }
  return qCompress(rows, 1);
}

QImage browserThumbnail::Unpack(const QByteArray& packed, int width, int height) {
  if (packed.isEmpty() || width < 1 || height < 1)
    return {};
  const QByteArray rows = qUncompress(packed);
  if (rows.size() != qsizetype(width) * height * 3)
    return {};
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull())
    return {};
  const auto* in = reinterpret_cast<const uint8_t*>(rows.constData());
  for (int y = 0; y < height; ++y) {
    auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
    uint8_t r = 0, g = 0, b = 0;
    for (int x = 0; x < width; ++x, in += 3) {
      r = uint8_t(r + in[0]);
      g = uint8_t(g + in[1]);
      b = uint8_t(b + in[2]);
      px[x] = qRgb(r, g, b);
    }
  }
  return image;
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
