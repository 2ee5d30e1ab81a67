// ImageMagick framing a photo as the single-picture border kind does: the
// photo resized to cover its window, cropped to it, laid on the background
// and the frame picture, resized to the whole picture, composited over it.
// Magick++ stays in its own translation unit.
#pragma once

#include <cstdint>

namespace MagickBorderPeer {

// The inputs: 4-byte pixels (blue, green, red, pad) of the photo, and of the
// frame with its alpha (blue, green, red, alpha).
void Load(const uint8_t* photo, int width, int height, const uint8_t* frame, int frameWidth,
          int frameHeight);
// One framing: the photo cover-resized to coverW x coverH, cut at (cutX, cutY)
// to the window's size and laid at (x, y) of the window w x h.
void Frame(int x, int y, int w, int h, int coverW, int coverH, int cutX, int cutY);
// The last result's pixel (blue, green, red) at (x, y).
uint32_t Pixel(int x, int y);

} // namespace MagickBorderPeer
