#include "platform/imagekit/FlipEffect.h"

#include <algorithm>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {

PictureRef FlipPicture(const Picture& source, FlipKind kind) {
  const int w = source.Width(), h = source.Height();
  PictureRef out = NewKitPicture(w, h);
  const bool mirrorX = kind != FlipKind::Vertical, mirrorY = kind != FlipKind::Horizontal;
  ParallelRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* in = source.constScanLine(mirrorY ? h - 1 - y : y);
      Pixel32* o = out->scanLine(y);
      if (mirrorX)
        std::reverse_copy(in, in + w, o);
      else
        std::copy(in, in + w, o);
    }
  });
  return out;
}

void FlipPictureInPlace(Picture& picture, FlipKind kind) {
  const int w = picture.Width(), h = picture.Height();
  const bool mirrorX = kind != FlipKind::Vertical, mirrorY = kind != FlipKind::Horizontal;
  // Vertical pairs of rows swap; a middle row left over is only mirrored.
  const int rows = mirrorY ? (h + 1) / 2 : h;
  picture.image(); // detached and out of any drawing before the rows split
  ParallelRows(rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* a = picture.scanLine(y);
      if (mirrorY && y != h - 1 - y) {
        Pixel32* b = picture.scanLine(h - 1 - y);
        std::swap_ranges(a, a + w, b);
        if (mirrorX)
          std::reverse(b, b + w);
      }
      if (mirrorX)
        std::reverse(a, a + w);
    }
  });
}

} // namespace ImageKit

namespace {
PictureRef flip(const PictureRef& source, ImageKit::FlipKind kind) {
  return source ? ImageKit::FlipPicture(*source, kind) : nullptr;
}
} // namespace

PictureRef FlipEffect::ApplyHorizontal(const PictureRef& source) const {
  return flip(source, ImageKit::FlipKind::Horizontal);
}
PictureRef FlipEffect::ApplyVertical(const PictureRef& source) const {
  return flip(source, ImageKit::FlipKind::Vertical);
}
PictureRef FlipEffect::ApplyBoth(const PictureRef& source) const {
  return flip(source, ImageKit::FlipKind::Both);
}

namespace {
bool flipInPlace(const PictureRef& source, ImageKit::FlipKind kind) {
  if (!source)
    return false;
  ImageKit::FlipPictureInPlace(*source, kind);
  return true;
}
} // namespace

bool FlipEffect::ApplyInPlaceHorizontal(const PictureRef& source) const {
  return flipInPlace(source, ImageKit::FlipKind::Horizontal);
}
bool FlipEffect::ApplyInPlaceVertical(const PictureRef& source) const {
  return flipInPlace(source, ImageKit::FlipKind::Vertical);
}
bool FlipEffect::ApplyInPlaceBoth(const PictureRef& source) const {
  return flipInPlace(source, ImageKit::FlipKind::Both);
}
