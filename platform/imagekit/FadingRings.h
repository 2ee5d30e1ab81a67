// A grey mask of concentric one-pixel rings round a centre: a white disc,
// then rings that darken step by step to black. It is what filling the
// disc and then outlining every whole radius from the inner to the outer
// one, without anti-aliasing, leaves.
#pragma once

#include "platform/imagekit/MaskedDraw.h"

namespace ImageKit {

// A width x height mask of the rings. A pixel whose centre lies at distance d from
// (cx, cy) is white for d < inner; otherwise it lies on ring i = floor(d) + 1
// and takes grey 255 - (255 / (outer - inner)) x (i - inner), truncated, for
// inner <= i <= outer (255 for the ring at inner itself, also when inner
// equals outer); beyond outer it stays black. An inner radius above the
// outer one leaves only the disc.
GreyMask FadingRingsMask(int width, int height, int cx, int cy, int inner, int outer);

} // namespace ImageKit
