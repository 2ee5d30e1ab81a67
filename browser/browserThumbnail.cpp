#include "browser/browserThumbnail.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The pictures expanded last, newest at the back (GUI thread).
std::deque<PictureRef>& Expanded() {
  static std::deque<PictureRef> cache;
  return cache;
}

} // namespace

namespace {

// The median edge detector's guess of a sample from its left (a), upper (b)
// and upper-left (c) neighbours: photos keep their samples near it.
inline uint8_t Guess(int a, int b, int c) {
  if (c >= std::max(a, b))
    return uint8_t(std::min(a, b));
  if (c <= std::min(a, b))
    return uint8_t(std::max(a, b));
  return uint8_t(a + b - c);
}

} // namespace

QByteArray browserThumbnail::Pack(const QImage& image) {
  if (image.isNull() || image.format() != QImage::Format_RGB32)
    return {};
  const int w = image.width(), h = image.height();
  const qsizetype rowBytes = qsizetype(w) * 3;
  QByteArray rows(rowBytes * h, Qt::Uninitialized);
  std::vector<uint8_t> line(std::size_t(rowBytes) * 2, 0);
  uint8_t* previous = line.data();
  uint8_t* current = line.data() + rowBytes;
  auto* out = reinterpret_cast<uint8_t*>(rows.data());
  for (int y = 0; y < h; ++y) {
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // The pad byte is dropped: only a picture whose pad is opaque comes back the same.
      if (qAlpha(px[x]) != 255)
        return {};
      current[3 * x] = uint8_t(qRed(px[x]));
      current[3 * x + 1] = uint8_t(qGreen(px[x]));
      current[3 * x + 2] = uint8_t(qBlue(px[x]));
    }
    for (qsizetype i = 0; i < rowBytes; ++i) {
      const int a = i >= 3 ? current[i - 3] : 0, c = i >= 3 ? previous[i - 3] : 0;
      *out++ = uint8_t(current[i] - Guess(a, previous[i], c));
    }
    std::swap(previous, current);
  }
  return qCompress(rows, 3);
}

QImage browserThumbnail::Unpack(const QByteArray& packed, int width, int height) {
  if (packed.isEmpty() || width < 1 || height < 1)
    return {};
  const QByteArray rows = qUncompress(packed);
  const qsizetype rowBytes = qsizetype(width) * 3;
  if (rows.size() != rowBytes * height)
    return {};
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull())
    return {};
  std::vector<uint8_t> line(std::size_t(rowBytes) * 2, 0);
  uint8_t* previous = line.data();
  uint8_t* current = line.data() + rowBytes;
  const auto* in = reinterpret_cast<const uint8_t*>(rows.constData());
  for (int y = 0; y < height; ++y) {
    for (qsizetype i = 0; i < rowBytes; ++i) {
      const int a = i >= 3 ? current[i - 3] : 0, c = i >= 3 ? previous[i - 3] : 0;
      current[i] = uint8_t(*in++ + Guess(a, previous[i], c));
    }
    auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      px[x] = qRgb(current[3 * x], current[3 * x + 1], current[3 * x + 2]);
    std::swap(previous, current);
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
