// "CIRandomGenerator" (no inputs): an infinite image whose every pixel holds
// three independent, evenly spread channel values, a hash of its position,
// so every render of a region gives the same noise.
#include "platform/coreimage/CIFilter.h"
#include "platform/framework/HashMix.h"

namespace {

Pixel32 noiseAt(int x, int y) {
  const uint32_t h =
      HashMix(static_cast<uint32_t>(x) ^ HashMix(static_cast<uint32_t>(y) + 0x9e3779b9u));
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
