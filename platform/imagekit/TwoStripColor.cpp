#include "platform/imagekit/TwoStripColor.h"

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

void TwoStripColorInPlace(Picture& picture) {
  MapPixels(picture, picture, nullptr,
            [](Pixel32 p) { return makePixel(red(p), green(p), green(p)); });
}

} // namespace ImageKit
