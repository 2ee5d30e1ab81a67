// Pictures the kit operations make: uninitialised for kernels that write
// every pixel, or a copy of a picture's pixels without its mask.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

PictureRef NewKitPicture(int width, int height);
PictureRef CopyPixels(const Picture& source);

} // namespace ImageKit
