#include "platform/imagekit/KitKernels.h"

#include <immintrin.h>

namespace ImageKit {

void ApplyTables(const Picture& source, Picture& target, const ChannelTables& t,
                 const Picture* mask) {
  MapPixels(source, target, mask, [&t](Pixel32 p) {
    return makePixel(t.red[red(p)], t.green[green(p)], t.blue[blue(p)]);
  });
}

// (x + 127) / 255 is (v + (v >> 8)) >> 8 with v = x + 128 for every x a mix
// can give, and that form vectorises.
__attribute__((target_clones("avx2", "default"))) void
MaskMixRow(const Pixel32* effect, const Pixel32* source, const Pixel32* mask, Pixel32* out, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t m = (mask[i] >> 16) & 0xFFu, k = 255 - m, e = effect[i], s = source[i];
    auto mix = [&](int shift) {
      const uint32_t v = ((e >> shift) & 0xFFu) * k + ((s >> shift) & 0xFFu) * m + 128;
      return ((v + (v >> 8)) >> 8) << shift;
    };
    out[i] = 0xFF000000u | mix(16) | mix(8) | mix(0);
  }
}

namespace {

void pairTableRowPlain(const uint8_t* t, const Pixel32* b, const Pixel32* s, Pixel32* out, int n) {
  for (int x = 0; x < n; ++x)
    out[x] = makePixel(t[red(b[x]) * 256 + red(s[x])], t[green(b[x]) * 256 + green(s[x])],
                       t[blue(b[x]) * 256 + blue(s[x])]);
}

// GCC 12's AVX-512 shift intrinsics start from an undefined vector it then
// warns about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The table's bytes at sixteen places.
__attribute__((target("avx512f"))) inline __m512i gather512(const uint8_t* t, __m512i at) {
  return _mm512_and_si512(_mm512_mask_i32gather_epi32(_mm512_setzero_si512(), 0xFFFF, at, t, 1),
                          _mm512_set1_epi32(0xFF));
}

// Sixteen pixels at a time, the three entries of each fetched by gathers.
__attribute__((target("avx512f"))) void pairTableRow512(const uint8_t* t, const Pixel32* b,
                                                        const Pixel32* s, Pixel32* out, int n) {
  const __m512i low = _mm512_set1_epi32(0xFF), high = _mm512_set1_epi32(0xFF00);
  const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 16 <= n; x += 16) {
    const __m512i vb = _mm512_loadu_si512(b + x), vs = _mm512_loadu_si512(s + x);
    const __m512i ir = _mm512_or_si512(_mm512_and_si512(_mm512_srli_epi32(vb, 8), high),
                                       _mm512_and_si512(_mm512_srli_epi32(vs, 16), low));
    const __m512i ig = _mm512_or_si512(_mm512_and_si512(vb, high),
                                       _mm512_and_si512(_mm512_srli_epi32(vs, 8), low));
    const __m512i ib =
        _mm512_or_si512(_mm512_slli_epi32(_mm512_and_si512(vb, low), 8), _mm512_and_si512(vs, low));
    const __m512i r = gather512(t, ir), g = gather512(t, ig), bl = gather512(t, ib);
    const __m512i px = _mm512_or_si512(_mm512_or_si512(opaque, _mm512_slli_epi32(r, 16)),
                                       _mm512_or_si512(_mm512_slli_epi32(g, 8), bl));
    _mm512_storeu_si512(out + x, px);
  }
  pairTableRowPlain(t, b + x, s + x, out + x, n - x);
}

#pragma GCC diagnostic pop

} // namespace

void PairTableRow(const uint8_t* table, const Pixel32* backdrop, const Pixel32* source,
                  Pixel32* out, int n) {
  static const bool wide = __builtin_cpu_supports("avx512f");
  (wide ? pairTableRow512 : pairTableRowPlain)(table, backdrop, source, out, n);
}

} // namespace ImageKit
