// Mirroring a picture left to right, top to bottom, or both.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

enum class FlipKind { Horizontal, Vertical, Both };
PictureRef FlipPicture(const Picture& source, FlipKind kind);

} // namespace ImageKit

class FlipEffect {
public:
  // Nil for a nil source.
  PictureRef ApplyHorizontal(const PictureRef& source) const;
  PictureRef ApplyVertical(const PictureRef& source) const;
  PictureRef ApplyBoth(const PictureRef& source) const;
};
