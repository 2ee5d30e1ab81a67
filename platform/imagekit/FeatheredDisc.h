// A grey mask of a white disc whose edge fades to black over a ring as wide
// as the disc: the look of a filled circle outlined by one-pixel rings, each
// a step darker than the one inside it.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// A new width by height picture, black but for the disc inscribed in the
// square (left, top, diameter, diameter), white, and the rings round it:
// ring i (1 to diameter, i pixels beyond the disc's edge) has the grey
// 255 - (255 / diameter) x i, truncated. A diameter of 0 or less gives black.
PictureRef FeatheredDisc(int width, int height, int left, int top, int diameter);

} // namespace ImageKit
