#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

void ApplyTables(const Picture& source, Picture& target, const ChannelTables& t,
                 const Picture* mask) {
  MapPixels(source, target, mask, [&t](Pixel32 p) {
    return makePixel(t.red[red(p)], t.green[green(p)], t.blue[blue(p)]);
  });
}

__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void
MaskMixRow(const Pixel32* effect, const Pixel32* source, const Pixel32* mask, Pixel32* out, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t m = (mask[i] >> 16) & 0xFFu, k = 255 - m, e = effect[i], s = source[i];
    auto mix = [&](int shift) {
      return Div255(((e >> shift) & 0xFFu) * k + ((s >> shift) & 0xFFu) * m) << shift;
    };
    out[i] = 0xFF000000u | mix(16) | mix(8) | mix(0);
  }
}

__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void
ColourMixRow(Pixel32 colour, const Pixel32* source, const uint8_t* mask, Pixel32* out, int n) {
  const uint32_t cr = red(colour), cg = green(colour), cb = blue(colour);
  for (int i = 0; i < n; ++i) {
    const uint32_t m = mask[i], k = 255 - m, s = source[i];
    const uint32_t r = Div255(cr * k + ((s >> 16) & 0xFFu) * m);
    const uint32_t g = Div255(cg * k + ((s >> 8) & 0xFFu) * m);
    const uint32_t b = Div255(cb * k + (s & 0xFFu) * m);
    out[i] = 0xFF000000u | r << 16 | g << 8 | b;
  }
}

} // namespace ImageKit
