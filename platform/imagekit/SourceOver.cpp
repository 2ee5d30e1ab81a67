#include "platform/imagekit/SourceOver.h"

#include <algorithm>
#include <cstdint>

#include "platform/framework/ParallelRows.h"

namespace ImageKit {

namespace {

// Areas below this many pixels a chunk stay on the calling thread.
constexpr int kPixelsPerChunk = 1 << 15;

// Each channel of d times a / 255, rounded as the painter rounds:
// (t + (t >> 8) + 128) >> 8 for t = channel * a, on the two pairs of channels.
inline uint32_t byteMul(uint32_t d, uint32_t a) {
  uint32_t rb = (d & 0x00FF00FFu) * a;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((d >> 8) & 0x00FF00FFu) * a;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

inline uint32_t pixelAt(const uchar* bits, qsizetype stride, int x, int y) {
  return reinterpret_cast<const uint32_t*>(bits + y * stride)[x];
}

// px laid over d.
inline uint32_t overPixel(uint32_t px, uint32_t d) {
  if (px >= 0xFF000000u)
    return px;
  if (px != 0)
    return px + byteMul(d, 255 - (px >> 24));
  return d;
}

} // namespace

bool SourceOverTakes(const QImage& target) {
  return (target.format() == QImage::Format_RGB32 ||
          target.format() == QImage::Format_ARGB32_Premultiplied) &&
         target.isDetached();
}

namespace {

// Each pixel of target under a source of size placed at, within, becomes
// lay(pixel, x, y), x and y in source coordinates.
template <typename Lay>
void over(QImage& target, QPoint at, QSize size, const QRect& within, const Lay& lay) {
  const QRect r = QRect(at, size) & within & target.rect();
  if (r.isEmpty())
    return;
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  auto rows = [&](int begin, int end) {
    for (int y = r.top() + begin; y < r.top() + end; ++y) {
      auto* d = reinterpret_cast<uint32_t*>(bits + y * stride) + r.left();
      const int sy = y - at.y(), sx = r.left() - at.x();
      for (int x = 0; x < r.width(); ++x)
        d[x] = lay(d[x], sx + x, sy);
    }
  };
  // Most shapes are small: their rows are done here and now.
  if (r.width() * r.height() < kPixelsPerChunk)
    rows(0, r.height());
  else
    ParallelRows(r.height(), rows, std::max(8, kPixelsPerChunk / r.width()));
}

} // namespace

void SourceOver(QImage& target, const QImage& source, QPoint at, const QRect& within) {
  const uchar* bits = source.constBits();
  const qsizetype stride = source.bytesPerLine();
  over(target, at, source.size(), within,
       [&](uint32_t d, int x, int y) { return overPixel(pixelAt(bits, stride, x, y), d); });
}

void SourceOverOnItsShadow(QImage& target, const QImage& source, const uint32_t tint[256],
                           QPoint at, const QRect& within) {
  const uchar* bits = source.constBits();
  const qsizetype stride = source.bytesPerLine();
  over(target, at, source.size(), within, [&](uint32_t d, int x, int y) {
    const uint32_t px = pixelAt(bits, stride, x, y);
    return overPixel(px, overPixel(tint[px >> 24], d));
  });
}

void SourceOver(QImage& target, const uint8_t* alpha, qsizetype stride, QSize size,
                const uint32_t tint[256], QPoint at, const QRect& within) {
  over(target, at, size, within,
       [&](uint32_t d, int x, int y) { return overPixel(tint[alpha[y * stride + x]], d); });
}

} // namespace ImageKit
