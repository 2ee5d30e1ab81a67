// Channel access on the 4-byte pixels of a Picture (QImage Format_RGB32).
// Pixel code reads channels by name, never by byte offset.
#pragma once

#include <algorithm>
#include <cstdint>

using Pixel32 = uint32_t;

constexpr int red(Pixel32 p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int green(Pixel32 p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int blue(Pixel32 p) { return static_cast<int>(p & 0xFF); }
constexpr int alpha(Pixel32 p) { return static_cast<int>(p >> 24); }

// An opaque pixel from channels already in 0..255.
constexpr Pixel32 makePixel(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}
constexpr Pixel32 makePixel(int r, int g, int b, int a) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

constexpr int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Grey value of a mask pixel (masks are grey; the red channel carries it).
constexpr int maskValue(Pixel32 p) { return red(p); }

// Exact mask mix: black (0) takes the effect e, white (255) keeps the source s.
constexpr int maskMix(int e, int s, int m) { return (e * (255 - m) + s * m + 127) / 255; }

constexpr Pixel32 maskMixPixel(Pixel32 effect, Pixel32 source, int m) {
  return makePixel(maskMix(red(effect), red(source), m), maskMix(green(effect), green(source), m),
                   maskMix(blue(effect), blue(source), m));
}
