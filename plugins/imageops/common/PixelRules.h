// How operations write pixels and honour masks. Pixels are 32-bit words read
// by channel name; an operation writes red, green and blue and leaves the
// pad byte of a new picture as the framework made it.
#pragma once

#include "platform/framework/Pixels.h"

inline constexpr Pixel32 kRGBBits = 0x00FFFFFFu;

inline void StoreRGB(Pixel32& target, Pixel32 rgb) {
  target = (target & ~kRGBBits) | (rgb & kRGBBits);
}

inline constexpr Pixel32 RGBBits(int r, int g, int b) {
  return (static_cast<Pixel32>(r) << 16) | (static_cast<Pixel32>(g) << 8) | static_cast<Pixel32>(b);
}

// The blend rule: each channel mixed by the mask's own value of it, black
// taking the effect, white keeping the source exactly.
inline constexpr Pixel32 MaskBlend(Pixel32 effect, Pixel32 source, Pixel32 mask) {
  return RGBBits(maskMix(red(effect), red(source), red(mask)),
                 maskMix(green(effect), green(source), green(mask)),
                 maskMix(blue(effect), blue(source), blue(mask)));
}

// The select rules: which pixels an operation may change.
inline constexpr bool MaskAllBlack(Pixel32 mask) {
  return (mask & kRGBBits) == 0;
}
inline constexpr bool MaskRedBlack(Pixel32 mask) {
  return red(mask) == 0;
}
