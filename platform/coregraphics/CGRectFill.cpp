#include "platform/coregraphics/CGRectFill.h"

#include <QRgba64>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace CGRectFill {
namespace {

// The raster engine's sub-pixel measures: 16.16 fixed point.
using Fixed = int64_t;
constexpr Fixed kOne = 65536;

Fixed fixedOf(qreal x) {
  return static_cast<Fixed>(x * 65536.);
}

// Whether two coordinates fall within the same 1/64 of a pixel.
bool sameIn26Dot6(qreal a, qreal b) {
  return static_cast<int>((b - a) * 64.) == 0;
}

// Each byte of x times a / 255, rounded as the engine rounds it.
uint32_t byteMul(uint32_t x, uint32_t a) {
  uint64_t t = ((uint64_t(x) | (uint64_t(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
  t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
  t &= 0x00ff00ff00ff00ffULL;
  return static_cast<uint32_t>(t) | static_cast<uint32_t>(t >> 24);
}

// d = color + d * rest / 255 for each byte of len pixels. A premultiplied
// colour and rest = 255 - its alpha keep every byte's sum within 255.
__attribute__((target_clones("avx2", "default"))) void blendPixels(uint32_t* __restrict d, int len,
                                                                   uint32_t color, uint32_t rest) {
  for (int i = 0; i < len; ++i) {
    const uint32_t p = d[i];
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      uint32_t t = ((p >> shift) & 0xFF) * rest;
      t = (t + (t >> 8) + 0x80) >> 8;
      out |= (((color >> shift) & 0xFF) + t) << shift;
    }
    d[i] = out;
  }
}

// One run of a row: its columns and the colour laid at its coverage, kept
// from one row to the next while the coverage stays.
struct Run {
  int x = 0, len = 0;
  Fixed coverage = 0; // of 255, in 16.16
  int laid = -1;      // the coverage color and rest are for
  uint32_t color = 0, rest = 0;
  bool fills = false;

  void lay(uint32_t* row, uint32_t argb, int c) {
    if (c != laid) {
      laid = c;
      fills = (c & qAlpha(argb)) == 255;
      color = c == 255 ? argb : byteMul(argb, static_cast<uint32_t>(c));
      rest = static_cast<uint32_t>(qAlpha(~color));
    }
    if (fills)
      std::fill(row + x, row + x + len, color);
    else if (len == 1)
      row[x] = color + byteMul(row[x], rest);
    else
      blendPixels(row + x, len, color, rest);
  }
};

} // namespace

bool SourceOver(QImage& target, const QTransform& m, const QRectF& r, const QColor& color) {
  // The engine sweeps a line only under a scale the same along both axes.
  if (m.type() > QTransform::TxScale ||
      (m.type() == QTransform::TxScale && !qFuzzyCompare(qAbs(m.m11()), qAbs(m.m22()))))
    return false;
  const QRectF nr = r.normalized();
  const QRgba64 premultiplied = color.rgba64().premultiplied();
  if (nr.isEmpty() || premultiplied.isTransparent() || target.isNull())
    return true;
  const uint32_t argb = premultiplied.toArgb32();

  // The engine fills a rectangle as a line through the middles of its left
  // and right sides, as wide as the rectangle is high (relative to the length).
  const QPointF a = m.map((nr.topLeft() + nr.bottomLeft()) * 0.5f);
  const QPointF b = m.map((nr.topRight() + nr.bottomRight()) * 0.5f);
  qreal width = nr.height() / nr.width();
  if (a == b || !(width > 0.0))
    return true;
  const QRect clipRect(0, 0, target.width(), target.height());
  const QPointF offs = QPointF(qAbs(b.y() - a.y()), qAbs(b.x() - a.x())) * width * 0.5;
  const QRectF clip(clipRect.topLeft() - offs, clipRect.bottomRight() + QPoint(1, 1) + offs);
  // A line cut at the clip changes its width by rounding; that is the painter's to do.
  if (a.y() != b.y() || !(a.y() > clip.top() && a.y() < clip.bottom()))
    return false;
  if (std::min(a.x(), b.x()) < clip.left() || std::max(a.x(), b.x()) > clip.right())
    return false;

  // The horizontal line turned into the vertical one the engine sweeps.
  QPointF pa, pb;
  {
    const qreal x = (a.x() + b.x()) * 0.5f;
    const qreal dx = qAbs(b.x() - a.x()) * 0.5f;
    const qreal y = a.y();
    const qreal dy = width * dx;
    pa = QPointF(x, y - dy);
    pb = QPointF(x, y + dy);
    width = 1 / width;
  }
  if (pa.y() > pb.y())
    std::swap(pa, pb);
  const qreal dy = pb.y() - pa.y();
  const qreal halfWidth = 0.5f * width * dy;
  const qreal left =
      std::clamp(pa.x() - halfWidth, qreal(clipRect.left()), qreal(clipRect.right() + 1));
  const qreal right =
      std::clamp(pa.x() + halfWidth, qreal(clipRect.left()), qreal(clipRect.right() + 1));
  const qreal top = std::clamp(pa.y(), qreal(clipRect.top()), qreal(clipRect.bottom() + 1));
  const qreal bottom = std::clamp(pb.y(), qreal(clipRect.top()), qreal(clipRect.bottom() + 1));
  if (sameIn26Dot6(left, right) || sameIn26Dot6(top, bottom))
    return true;

  // Up to three runs a row: the partly covered first and last columns and
  // the whole ones between.
  const int iLeft = static_cast<int>(left), iRight = static_cast<int>(right);
  const Fixed leftWidth = Fixed(iLeft + 1) * kOne - fixedOf(left);
  const Fixed rightWidth = fixedOf(right) - Fixed(iRight) * kOne;
  Run runs[3];
  int n = 1;
  runs[0].x = iLeft;
  runs[0].len = 1;
  if (iLeft == iRight) {
    runs[0].coverage = leftWidth == kOne ? rightWidth * 255 : (rightWidth + leftWidth - kOne) * 255;
  } else {
    runs[0].coverage = leftWidth * 255;
    if (leftWidth == kOne) {
      runs[0].len = iRight - iLeft;
    } else if (iRight - iLeft > 1) {
      runs[1].coverage = 255 * kOne;
      runs[1].x = iLeft + 1;
      runs[1].len = iRight - iLeft - 1;
      ++n;
    }
    if (rightWidth) {
      runs[n].coverage = rightWidth * 255;
      runs[n].x = iRight;
      runs[n].len = 1;
      ++n;
    }
  }

  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const Fixed yTop = fixedOf(top), yBottom = fixedOf(bottom);
  const Fixed lastRow = Fixed(static_cast<int>(bottom)) * kOne;
  for (Fixed yFP = Fixed(static_cast<int>(top)) * kOne; yFP <= lastRow; yFP += kOne) {
    const int y = static_cast<int>(yFP >> 16);
    if (y > clipRect.bottom())
      break;
    const Fixed rowHeight = std::min(yFP + kOne, yBottom) - std::max(yFP, yTop);
    auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
    for (int i = 0; i < n; ++i) {
      const int c = static_cast<int>(((rowHeight * runs[i].coverage) >> 16) >> 16);
      if (c && runs[i].len)
        runs[i].lay(row, argb, c);
    }
  }
  return true;
}

} // namespace CGRectFill
