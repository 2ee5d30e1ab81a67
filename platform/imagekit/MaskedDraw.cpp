#include "platform/imagekit/MaskedDraw.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ParallelRows.h"
#include "platform/framework/Pixels.h"
#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

void DrawThroughMask(Picture& target, const Picture& layer, int x, int y) {
  if (&layer == &target)
    return;
  // The covered part, in target's coordinates, reckoned wide against overflow.
  const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + layer.Width(), target.Width());
  const int64_t bottom = std::min<int64_t>(int64_t{y} + layer.Height(), target.Height());
  if (right <= left || bottom <= top)
    return;
  const auto width = static_cast<size_t>(right - left);
  const PictureRef mask = layer.Mask();
  // Rows fetched before the workers start: mutable access ends open drawing
  // and detaches shared pixels, neither of which may happen on a worker.
  QImage& to = target.image();
  uchar* outBits = to.bits();
  const qsizetype outStride = to.bytesPerLine();
  const QImage& from = layer.image();
  const uchar* inBits = from.constBits();
  const qsizetype inStride = from.bytesPerLine();
  const uchar* maskBits = mask ? mask->image().constBits() : nullptr;
  const qsizetype maskStride = mask ? mask->image().bytesPerLine() : 0;
  ParallelRows(static_cast<int>(bottom - top), [&](int begin, int end) {
    for (int row = begin; row < end; ++row) {
      const int64_t ty = top + row, ly = ty - y, lx = left - x;
      auto* out = reinterpret_cast<Pixel32*>(outBits + ty * outStride) + left;
      const auto* in = reinterpret_cast<const Pixel32*>(inBits + ly * inStride) + lx;
      if (!maskBits) {
        std::memcpy(out, in, width * sizeof(Pixel32));
        continue;
      }
      const auto* m = reinterpret_cast<const Pixel32*>(maskBits + ly * maskStride) + lx;
      MaskMixRow(in, out, m, out, static_cast<int>(width));
    }
  });
}

GreyMask::GreyMask(int width, int height, int cx, int cy)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), cx_(std::clamp(cx, 0, width_)),
      cy_(std::clamp(cy, 0, height_)), storedWidth_(cx_ + std::max(0, width_ - 2 * cx_)),
      storedHeight_(cy_ + std::max(0, height_ - 2 * cy_)),
      grey_(std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(storedWidth_) *
                                                      static_cast<size_t>(storedHeight_))) {}

const uint8_t* GreyMask::Row(int y, uint8_t* buffer) const {
  const uint8_t* s = Stored(StoredRowOf(y));
  if (cx_ == 0)
    return s;
  // Columns 0..cx-1 as stored, then their mirror, then those past 2 cx.
  const int mirrored = std::min(cx_, width_ - cx_);
  std::memcpy(buffer, s, static_cast<size_t>(cx_));
  ReverseBytes(s + cx_ - mirrored, buffer + cx_, mirrored);
  if (width_ > 2 * cx_)
    std::memcpy(buffer + 2 * cx_, s + cx_, static_cast<size_t>(width_ - 2 * cx_));
  return buffer;
}

std::vector<WhiteSpan> WhiteSpans(const GreyMask& mask) {
  const int w = mask.Width();
  std::vector<WhiteSpan> spans(static_cast<size_t>(mask.Height()));
  ParallelRows(mask.StoredHeight(), [&](int begin, int end) {
    std::vector<uint8_t> buffer(static_cast<size_t>(w));
    for (int r = begin; r < end; ++r) {
      const uint8_t* m = mask.Row(mask.StoredY(r), buffer.data());
      WhiteSpan best;
      for (int x = 0; x < w;) {
        if (m[x] != 255) {
          ++x;
          continue;
        }
        const int from = x;
        while (x < w && m[x] == 255)
          ++x;
        if (x - from > best.to - best.from)
          best = {from, x};
      }
      for (const int y : mask.RowsOf(r))
        if (y >= 0)
          spans[static_cast<size_t>(y)] = best;
    }
  });
  return spans;
}

void DrawColourThroughMask(Picture& target, Pixel32 colour, const GreyMask& mask,
                           const std::vector<WhiteSpan>& white) {
  if (mask.Width() != target.Width() || mask.Height() != target.Height())
    throw OutOfBoundsException("Mask of another size");
  const int w = target.Width();
  const bool spans = white.size() == static_cast<size_t>(target.Height());
  const WritableRows out(target);
  // A stored row and the rows made of it one after another: its bytes are
  // read from memory once.
  ParallelRows(mask.StoredHeight(), [&](int begin, int end) {
    std::vector<uint8_t> buffer(static_cast<size_t>(w));
    for (int r = begin; r < end; ++r) {
      const uint8_t* m = mask.Row(mask.StoredY(r), buffer.data());
      for (const int y : mask.RowsOf(r)) {
        if (y < 0)
          continue;
        const WhiteSpan s = spans ? white[static_cast<size_t>(y)] : WhiteSpan{};
        const int from = std::clamp(s.from, 0, w), to = std::clamp(s.to, from, w);
        ColourMixRow(colour, out[y], m, out[y], from);
        ColourMixRow(colour, out[y] + to, m + to, out[y] + to, w - to);
      }
    }
  });
}

} // namespace ImageKit
