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
