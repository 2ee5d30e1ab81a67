// The libvips peer operations over 4-byte pixels in memory. This header
// includes no library header, so Qt code can call it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VipsPeers {

bool Start();
// Blend-mode numbers 0..11 (Normal .. Exclusion); false for a mode vips lacks.
bool HasBlendMode(int mode);
// fg carries its opacity in its alpha bytes; out receives w * h * 4 bytes.
void Composite(const uint8_t* bg, const uint8_t* fg, int w, int h, size_t stride, int mode,
               uint8_t* out);
void GaussBlur(const uint8_t* in, int w, int h, size_t stride, double sigma, uint8_t* out);
// Scaled by factor; out must hold the result (w * factor by h * factor, 4 bytes each).
void Resize(const uint8_t* in, int w, int h, size_t stride, double factor, uint8_t* out,
            size_t outSize);

} // namespace VipsPeers
