// The negative of a picture.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// Where mask is given, its black takes the negative and its white keeps the source.
PictureRef InvertPicture(const Picture& source, const Picture* mask = nullptr);
// c -> 255 - c in every channel, in place, with the same mask rule.
void InvertInPlace(Picture& picture, const Picture* mask = nullptr);

} // namespace ImageKit

class InvertEffect {
public:
  // Nil for a nil source.
  PictureRef Apply(const PictureRef& source, const PictureRef& mask) const;
  // Nothing for a nil source, a depth other than 24 or 32, or a mask of another size.
  void ApplyInPlace(const PictureRef& source, const PictureRef& mask) const;
};
