// The HDR helper's routines: a picture as a system image, and float buffers
// (big-endian 32-bit floats, four a pixel: red, green, blue, alpha, row by
// row) to pictures.
#pragma once

#include <cstdint>

#include "platform/framework/PluginInterface.h"

// The system image (CGImageRef) of a copy of the picture, with one reference
// for the caller; 0 when none can be made.
intptr_t PictureToCGImage(PDObject inPicture);

// One float from its four bytes in the other byte order.
float FloatSwap(uint32_t bits);

// A new 32-bit picture of width by height from the buffer's floats times
// 255, or nil (the buffer must hold width x height pixels).
PDObject HDRDataToRBPicture(int32_t width, int32_t height, PDObject data);
// Stretches the buffer's floats so that the pixel means span 0..1 and writes
// the greatest and least mean and the factor into rvalue (12 bytes or more).
void HDRAutoContrast(PDObject data, PDObject rvalue);
