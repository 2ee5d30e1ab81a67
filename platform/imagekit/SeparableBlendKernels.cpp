#include "platform/imagekit/SeparableBlendKernels.h"

#include <cstdint>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ImageKit {

#if defined(__x86_64__)
namespace {

// GCC 12's unmasked 512-bit forms start from an undefined register that
// -Wmaybe-uninitialized reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Each product and sum is rounded on its own, in every build: no
// contraction into fused multiply-adds.
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#define PD_AVX512 __attribute__((target("avx512f,avx512bw")))

[[gnu::always_inline]] PD_AVX512 inline __m512 set(float v) {
  return _mm512_set1_ps(v);
}
[[gnu::always_inline]] PD_AVX512 inline __m512i set(int v) {
  return _mm512_set1_epi32(v);
}
[[gnu::always_inline]] PD_AVX512 inline __m512 floats(__m512i i) {
  return _mm512_cvtepi32_ps(i);
}
[[gnu::always_inline]] PD_AVX512 inline __m512i truncated(__m512 v) {
  return _mm512_cvttps_epi32(v);
}

// One channel of sixteen pixels of a mode, from the backdrop bytes b and the
// source bytes c in 32-bit lanes: the table's byte, but in the lanes of
// unsure, where the table decides.
struct Reckoned {
  __m512i e;
  __mmask16 unsure;
};

// Color Dodge: 255 b / (255 - c) rounded half up, at most 255; 0 on a black
// backdrop, else 255 under a white source. The single-precision quotient of
// the two integers lies within 2^-15 of the true one below 2^9, which is a
// half or at least 1/510 from one. A half is unsure: the table's doubles
// round it either way.
[[gnu::always_inline]] PD_AVX512 inline Reckoned dodge(__m512i b, __m512i c) {
  const __m512 q =
      _mm512_div_ps(_mm512_mul_ps(floats(b), set(255.0f)), floats(_mm512_sub_epi32(set(255), c)));
  const __m512 up = _mm512_add_ps(q, set(0.5f));
  const __m512i i = truncated(up);
  const __mmask16 half =
      _mm512_cmp_ps_mask(floats(i), up, _CMP_EQ_OQ) & _mm512_cmple_epi32_mask(i, set(255));
  __m512i e = _mm512_min_epi32(i, set(255));
  e = _mm512_mask_mov_epi32(e, _mm512_cmpeq_epi32_mask(c, set(255)), set(255));
  const __mmask16 black = _mm512_cmpeq_epi32_mask(b, _mm512_setzero_si512());
  return {_mm512_maskz_mov_epi32(static_cast<__mmask16>(~black), e),
          static_cast<__mmask16>(half & ~black)};
}

// Color Burn: 255 - 255 (255 - b) / c rounded half up, at least 0; 255 on a
// white backdrop, else 0 under a black source; halves are unsure.
[[gnu::always_inline]] PD_AVX512 inline Reckoned burn(__m512i b, __m512i c) {
  const __m512 q =
      _mm512_div_ps(_mm512_mul_ps(floats(_mm512_sub_epi32(set(255), b)), set(255.0f)), floats(c));
  const __m512 down = _mm512_sub_ps(q, set(0.5f));
  const __m512i i = _mm512_cvt_roundps_epi32(down, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
  const __mmask16 half =
      _mm512_cmp_ps_mask(floats(i), down, _CMP_EQ_OQ) & _mm512_cmple_epi32_mask(i, set(254));
  const __m512i e = _mm512_maskz_max_epi32(_mm512_cmpneq_epi32_mask(c, _mm512_setzero_si512()),
                                           _mm512_sub_epi32(set(255), i), _mm512_setzero_si512());
  const __mmask16 white = _mm512_cmpeq_epi32_mask(b, set(255));
  return {_mm512_mask_mov_epi32(e, white, set(255)), static_cast<__mmask16>(half & ~white)};
}

// Soft Light: b - round(m b (255 - b) / 65025) for a source c up to 127,
// else b + round(m E / 255), with m = |2c - 255| and E being 255 times the
// curve (b up to 63) or the square root of b / 255, less b. The curve's
// numerator (below 2^23) is exact in single precision; the rounded value is
// within 2e-5 of the true one, which lies within 6e-5 of a half in few pairs:
// those are unsure.
[[gnu::always_inline]] PD_AVX512 inline Reckoned softLight(__m512i b, __m512i c) {
  const __m512 fb = floats(b), fc = floats(c);
  const __mmask16 lighter = _mm512_cmpge_epi32_mask(c, set(128));
  const __m512 curve = _mm512_mul_ps(
      _mm512_add_ps(_mm512_mul_ps(_mm512_sub_ps(_mm512_mul_ps(fb, set(16.0f)), set(3060.0f)), fb),
                    set(195075.0f)),
      fb);
  const __m512 root = _mm512_sqrt_ps(_mm512_mul_ps(fb, set(255.0f)));
  const __m512 light =
      _mm512_mask_blend_ps(_mm512_cmple_epi32_mask(b, set(63)),
                           _mm512_mul_ps(_mm512_sub_ps(root, fb), set(1.0f / 255.0f)),
                           _mm512_mul_ps(curve, set(1.0f / 16581375.0f)));
  const __m512 dark =
      _mm512_mul_ps(_mm512_mul_ps(fb, _mm512_sub_ps(set(255.0f), fb)), set(1.0f / 65025.0f));
  const __m512 m = _mm512_abs_ps(_mm512_sub_ps(_mm512_add_ps(fc, fc), set(255.0f)));
  const __m512 t =
      _mm512_add_ps(_mm512_mul_ps(m, _mm512_mask_blend_ps(lighter, dark, light)), set(0.5f));
  const __m512i r = truncated(t);
  const __m512 f = _mm512_sub_ps(t, floats(r));
  const __mmask16 near = _mm512_cmp_ps_mask(f, set(6e-5f), _CMP_LT_OQ) |
                         _mm512_cmp_ps_mask(f, set(1.0f - 6e-5f), _CMP_GT_OQ);
  return {_mm512_mask_add_epi32(_mm512_sub_epi32(b, r), lighter, b, r), near};
}

template <int Mode>
[[gnu::always_inline]] PD_AVX512 inline Reckoned reckoned(__m512i b, __m512i c) {
  if constexpr (Mode == 6)
    return dodge(b, c);
  else if constexpr (Mode == 7)
    return burn(b, c);
  else
    return softLight(b, c);
}

// The unsure lanes of r from the table t, one by one.
[[gnu::always_inline]] PD_AVX512 inline void settle(const uint8_t* t, __m512i bc, __m512i sc,
                                                    Reckoned& r) {
  alignas(64) uint32_t at[16];
  _mm512_store_si512(at, _mm512_or_si512(_mm512_slli_epi32(bc, 8), sc));
  for (unsigned u = r.unsure; u; u &= u - 1) {
    const int j = __builtin_ctz(u);
    r.e = _mm512_mask_set1_epi32(r.e, static_cast<__mmask16>(1u << j), t[at[j]]);
  }
}

// The blended bytes e of one channel mixed with the backdrop's bc through the
// mask's weights k (for the blend) and w (for the backdrop) when Masked, at
// shift. The mix is Div255 in the low 16 bits of each lane: e * k + bc * w +
// 128 is at most 255 * 255 + 128.
template <bool Masked>
[[gnu::always_inline]] PD_AVX512 inline __m512i mixed(__m512i e, __m512i bc, __m512i k, __m512i w,
                                                      int shift) {
  if constexpr (Masked) {
    const __m512i v = _mm512_add_epi16(
        _mm512_add_epi16(_mm512_mullo_epi16(e, k), _mm512_mullo_epi16(bc, w)), set(128));
    e = _mm512_srli_epi16(_mm512_add_epi16(v, _mm512_srli_epi16(v, 8)), 8);
  }
  return _mm512_slli_epi32(e, shift);
}

// Sixteen pixels, or the lanes of a row's end (masked moves cost more).
[[gnu::always_inline]] PD_AVX512 inline __m512i loaded(__mmask16 lanes, const Pixel32* p) {
  return lanes == 0xFFFF ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi32(lanes, p);
}
[[gnu::always_inline]] PD_AVX512 inline void stored(__mmask16 lanes, Pixel32* p, __m512i v) {
  if (lanes == 0xFFFF)
    _mm512_storeu_si512(p, v);
  else
    _mm512_mask_storeu_epi32(p, lanes, v);
}

[[gnu::always_inline]] PD_AVX512 inline __m512i byteAt(__m512i p, int shift) {
  return _mm512_and_si512(_mm512_srli_epi32(p, shift), set(0xFF));
}

// The pixels at x of lanes (sixteen, or fewer at the row's end). The three
// channels share one test for unsure lanes.
template <int Mode, bool Masked>
[[gnu::always_inline]] PD_AVX512 inline void pixels(const uint8_t* t, const Pixel32* b,
                                                    const Pixel32* s, const Pixel32* m, Pixel32* o,
                                                    int x, __mmask16 lanes) {
  const __m512i byte = set(0xFF);
  const __m512i vb = loaded(lanes, b + x);
  const __m512i vs = loaded(lanes, s + x);
  __m512i k = byte, w = byte;
  if constexpr (Masked) {
    w = byteAt(loaded(lanes, m + x), 16);
    k = _mm512_sub_epi32(byte, w);
  }
  const __m512i br = byteAt(vb, 16), sr = byteAt(vs, 16);
  const __m512i bg = byteAt(vb, 8), sg = byteAt(vs, 8);
  const __m512i bb = byteAt(vb, 0), sb = byteAt(vs, 0);
  Reckoned r = reckoned<Mode>(br, sr), g = reckoned<Mode>(bg, sg), bl = reckoned<Mode>(bb, sb);
  if (r.unsure | g.unsure | bl.unsure) {
    settle(t, br, sr, r);
    settle(t, bg, sg, g);
    settle(t, bb, sb, bl);
  }
  const __m512i opaque = set(static_cast<int>(0xFF000000u));
  stored(lanes, o + x,
         _mm512_or_si512(
             _mm512_or_si512(opaque, mixed<Masked>(r.e, br, k, w, 16)),
             _mm512_or_si512(mixed<Masked>(g.e, bg, k, w, 8), mixed<Masked>(bl.e, bb, k, w, 0))));
}

template <int Mode, bool Masked>
PD_AVX512 void rowOf(const uint8_t* t, const Pixel32* b, const Pixel32* s, const Pixel32* m,
                     Pixel32* o, int n) {
  int x = 0;
  for (; x + 16 <= n; x += 16)
    pixels<Mode, Masked>(t, b, s, m, o, x, 0xFFFF);
  if (x < n)
    pixels<Mode, Masked>(t, b, s, m, o, x, static_cast<__mmask16>((1u << (n - x)) - 1));
}

template <int Mode>
PD_AVX512 void rowOf(const uint8_t* t, const Pixel32* b, const Pixel32* s, const Pixel32* m,
                     Pixel32* o, int n) {
  if (m)
    rowOf<Mode, true>(t, b, s, m, o, n);
  else
    rowOf<Mode, false>(t, b, s, m, o, n);
}

#undef PD_AVX512
#pragma GCC pop_options
#pragma GCC diagnostic pop

} // namespace
#endif

bool SeparableKernelsRun() {
#if defined(__x86_64__)
  static const bool run = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return run;
#else
  return false;
#endif
}

void SeparableKernelRow(int mode, const uint8_t* t, const Pixel32* b, const Pixel32* s,
                        const Pixel32* m, Pixel32* o, int n) {
#if defined(__x86_64__)
  switch (mode) {
  case 6:
    return rowOf<6>(t, b, s, m, o, n);
  case 7:
    return rowOf<7>(t, b, s, m, o, n);
  default:
    return rowOf<8>(t, b, s, m, o, n);
  }
#else
  (void)mode, (void)t, (void)b, (void)s, (void)m, (void)o, (void)n;
#endif
}

} // namespace ImageKit
