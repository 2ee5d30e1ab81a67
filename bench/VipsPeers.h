// The libvips peer operations over pictures of 4-byte pixels in memory, rows
// of width * 4 bytes. Each result is a new buffer that libvips allocates, as
// ours are; Free lets it go. This header includes no library header, so Qt
// code can call it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VipsPeers {

// Starts the library once, with its operation cache off: threads 0 keeps one
// per core.
bool Start(int threads);
// Gaussian blur (vips_gaussblur) with the edges repeated, its mask to an
// amplitude of 0.01 (3 sigma), in the approximate precision (box passes) or
// the integer one; 4 bytes a pixel.
uint8_t* GaussBlur(const uint8_t* in, int w, int h, double sigma, bool approximate);
// vips_resize by factor with its default kernel (lanczos3); the result's size.
uint8_t* Resize(const uint8_t* in, int w, int h, double factor, int& outW, int& outH);
void Free(uint8_t* pixels);

} // namespace VipsPeers
