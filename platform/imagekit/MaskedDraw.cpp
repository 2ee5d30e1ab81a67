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

GreyMask::GreyMask(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      grey_(std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(width_) *
                                                      static_cast<size_t>(height_))) {}

std::vector<WhiteSpan> WhiteSpans(const GreyMask& mask) {
  const int w = mask.Width();
  std::vector<WhiteSpan> spans(static_cast<size_t>(mask.Height()));
  ParallelRows(mask.Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const uint8_t* m = mask.Row(y);
      WhiteSpan& best = spans[static_cast<size_t>(y)];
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
  ParallelRows(target.Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const WhiteSpan s = spans ? white[static_cast<size_t>(y)] : WhiteSpan{};
      const int from = std::clamp(s.from, 0, w), to = std::clamp(s.to, from, w);
      const uint8_t* m = mask.Row(y);
      ColourMixRow(colour, out[y], m, out[y], from);
      ColourMixRow(colour, out[y] + to, m + to, out[y] + to, w - to);
    }
  });
}

} // namespace ImageKit
