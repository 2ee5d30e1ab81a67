// Color Dodge, Color Burn and Soft Light at full opacity, reckoned per pixel
// in single-precision vector lanes from each mode's formula on the bytes,
// giving the bytes of the mode's table.
#pragma once

#include <cstdint>

#include "platform/framework/Pixels.h"

namespace ImageKit {

// The modes these kernels take: 6 Color Dodge, 7 Color Burn, 8 Soft Light.
constexpr bool HasSeparableKernel(int mode) {
  return mode >= 6 && mode <= 8;
}

// Whether the processor runs the kernels (AVX-512 F and BW).
bool SeparableKernelsRun();

// n pixels of mode (one HasSeparableKernel takes) at full opacity from the
// backdrop b and source s, through the mask m when not nil, into o, where
// SeparableKernelsRun. t is the mode's table at full opacity (backdrop * 256 +
// source, three bytes past the end): it settles the few pairs whose rounding
// the lanes leave open.
void SeparableKernelRow(int mode, const uint8_t* t, const Pixel32* b, const Pixel32* s,
                        const Pixel32* m, Pixel32* o, int n);

} // namespace ImageKit
