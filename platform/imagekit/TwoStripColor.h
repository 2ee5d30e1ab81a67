// Two-strip film colour: each pixel keeps its red and green, and its blue
// takes the green value, as a film that recorded only two colour records.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// (r, g, b) becomes (r, g, g); the mask is untouched.
void TwoStripColorInPlace(Picture& picture);

} // namespace ImageKit
