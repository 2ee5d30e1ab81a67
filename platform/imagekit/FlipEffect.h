// Mirroring a picture left to right, top to bottom, or both.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

enum class FlipKind { Horizontal, Vertical, Both };
PictureRef FlipPicture(const Picture& source, FlipKind kind);
// The same change made in the picture's own pixels.
void FlipPictureInPlace(Picture& picture, FlipKind kind);

} // namespace ImageKit

class FlipEffect {
public:
  // Nil for a nil source.
  PictureRef ApplyHorizontal(const PictureRef& source) const;
  PictureRef ApplyVertical(const PictureRef& source) const;
  PictureRef ApplyBoth(const PictureRef& source) const;
  // In the source's own pixels; false for a nil source.
  bool ApplyInPlaceHorizontal(const PictureRef& source) const;
  bool ApplyInPlaceVertical(const PictureRef& source) const;
  bool ApplyInPlaceBoth(const PictureRef& source) const;
};
