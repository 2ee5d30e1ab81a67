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

} // namespace

bool SourceOverTakes(const QImage& target) {
  return (target.format() == QImage::Format_RGB32 ||
          target.format() == QImage::Format_ARGB32_Premultiplied) &&
         target.isDetached();
}

namespace {

// Source over for the pixels source(x, y) answers, over the pixels of target
// that rect covers (source coordinates are rect's less at).
template <typename Source>
void over(QImage& target, const QRect& r, QPoint at, const Source& source) {
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  auto rows = [&](int begin, int end) {
    for (int y = r.top() + begin; y < r.top() + end; ++y) {
      auto* d = reinterpret_cast<uint32_t*>(bits + y * stride) + r.left();
      const int sy = y - at.y(), sx = r.left() - at.x();
      for (int x = 0; x < r.width(); ++x) {
        const uint32_t px = source(sx + x, sy);
        if (px >= 0xFF000000u)
          d[x] = px;
        else if (px != 0)
          d[x] = px + byteMul(d[x], 255 - (px >> 24));
      }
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
  const QRect r = QRect(at, source.size()) & within & target.rect();
  if (r.isEmpty())
    return;
  const uchar* bits = source.constBits();
  const qsizetype stride = source.bytesPerLine();
  over(target, r, at,
       [&](int x, int y) { return reinterpret_cast<const uint32_t*>(bits + y * stride)[x]; });
}

void SourceOver(QImage& target, const uint8_t* alpha, qsizetype stride, QSize size,
                const uint32_t tint[256], QPoint at, const QRect& within) {
  const QRect r = QRect(at, size) & within & target.rect();
  if (r.isEmpty())
    return;
  over(target, r, at, [&](int x, int y) { return tint[alpha[y * stride + x]]; });
}

} // namespace ImageKit
