#include "platform/imagekit/KitKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ImageKit {

void ApplyTables(const Picture& source, Picture& target, const ChannelTables& t,
                 const Picture* mask) {
  MapPixels(source, target, mask, [&t](Pixel32 p) {
    return makePixel(t.red[red(p)], t.green[green(p)], t.blue[blue(p)]);
  });
}

void ApplyTablesByGrey(const Picture& source, Picture& target, const TablesByGrey& tables,
                       const Picture& mask) {
  const WritableRows out(target); // first: a shared target detaches before source is read
  const ReadableRows in(source), grey(mask);
  const int w = source.Width();
  ParallelRows(source.Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* s = in[y];
      const Pixel32* m = grey[y];
      Pixel32* o = out[y];
      for (int x = 0; x < w; ++x) {
        const ChannelTable& t = tables[size_t(maskValue(m[x]))];
        o[x] = makePixel(t[size_t(red(s[x]))], t[size_t(green(s[x]))], t[size_t(blue(s[x]))]);
      }
    }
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

namespace {

#if defined(__x86_64__)
// 32 bytes at a time: reversed within each half of a register, then the halves swapped.
__attribute__((target("avx2"))) int reverseBytesAvx2(const uint8_t* in, uint8_t* out, int n) {
  const __m256i backwards = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0,
                                             15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  int j = 0;
  for (; j + 32 <= n; j += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + n - 32 - j));
    const __m256i r = _mm256_shuffle_epi8(v, backwards);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), _mm256_permute2x128_si256(r, r, 1));
  }
  return j;
}
#endif

} // namespace

void ReverseBytes(const uint8_t* in, uint8_t* out, int n) {
  int j = 0;
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2)
    j = reverseBytesAvx2(in, out, n);
#endif
  for (; j < n; ++j)
    out[j] = in[n - 1 - j];
}

} // namespace ImageKit
