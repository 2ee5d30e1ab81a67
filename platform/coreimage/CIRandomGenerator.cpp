// "CIRandomGenerator" (no inputs): an infinite image whose every pixel holds
// three independent, evenly spread channel values, a hash of its position,
// so every render of a region gives the same noise.
#include "platform/coreimage/CIFilter.h"

namespace {

uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

Pixel32 noiseAt(int x, int y) {
  const uint32_t h = mix(static_cast<uint32_t>(x) ^ mix(static_cast<uint32_t>(y) + 0x9e3779b9u));
  return makePixel(static_cast<int>(h & 0xFF), static_cast<int>((h >> 8) & 0xFF),
                   static_cast<int>((h >> 16) & 0xFF));
}

class CIRandomGenerator : public CIFilter {
protected:
  CIImageRef Output() const override { return CIImage::Procedural(noiseAt); }
};

const bool registered =
    CIFilter::Register("CIRandomGenerator", [] { return std::make_shared<CIRandomGenerator>(); });

} // namespace
