#include "platform/imagekit/BlendEffect.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/ScaleEffect.h"
#include "platform/imagekit/SeparableBlendKernels.h"

namespace ImageKit {
namespace {

std::atomic<bool> useWidest{true};

// Separable modes on fractions 0..1 (backdrop b, source s).
double separable(int mode, double b, double s) {
  switch (mode) {
  case 1:
    return b * s;
  case 2:
    return b + s - b * s;
  case 3: // Overlay is Hard Light with the layers swapped
    return b <= 0.5 ? s * 2 * b : s + (2 * b - 1) - s * (2 * b - 1);
  case 4:
    return std::min(b, s);
  case 5:
    return std::max(b, s);
  case 6:
    if (b == 0)
      return 0;
    if (s >= 1)
      return 1;
    return std::min(1.0, b / (1 - s));
  case 7:
    if (b >= 1)
      return 1;
    if (s <= 0)
      return 0;
    return 1 - std::min(1.0, (1 - b) / s);
  case 8: {
    if (s <= 0.5)
      return b - (1 - 2 * s) * b * (1 - b);
    double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
  }
  case 9:
    return s <= 0.5 ? b * 2 * s : b + (2 * s - 1) - b * (2 * s - 1);
  case 10:
    return std::abs(b - s);
  case 11:
    return b + s - 2 * b * s;
  default:
    return s;
  }
}

struct Rgb {
  double r, g, b;
};

double lum(const Rgb& c) {
  return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

double least(const Rgb& c) {
  return std::min(std::min(c.r, c.g), c.b);
}
double most(const Rgb& c) {
  return std::max(std::max(c.r, c.g), c.b);
}

Rgb clipColor(Rgb c) {
  double l = lum(c);
  double n = least(c);
  double x = most(c);
  if (n < 0) {
    double k = l - n;
    c = {l + (c.r - l) * l / k, l + (c.g - l) * l / k, l + (c.b - l) * l / k};
  }
  if (x > 1) {
    double k = x - l;
    c = {l + (c.r - l) * (1 - l) / k, l + (c.g - l) * (1 - l) / k, l + (c.b - l) * (1 - l) / k};
  }
  return c;
}

Rgb setLum(const Rgb& c, double l) {
  double d = l - lum(c);
  return clipColor({c.r + d, c.g + d, c.b + d});
}

double sat(const Rgb& c) {
  return most(c) - least(c);
}

Rgb setSat(Rgb c, double s) {
  double* ch[3] = {&c.r, &c.g, &c.b};
  std::sort(ch, ch + 3, [](const double* a, const double* b) { return *a < *b; });
  double& mn = *ch[0];
  double& mid = *ch[1];
  double& mx = *ch[2];
  if (mx > mn) {
    mid = (mid - mn) * s / (mx - mn);
    mx = s;
  } else {
    mid = mx = 0;
  }
  mn = 0;
  return c;
}

template <int Mode> Rgb nonSeparableOf(const Rgb& b, const Rgb& s) {
  if constexpr (Mode == 12)
    return setLum(setSat(s, sat(b)), lum(b));
  else if constexpr (Mode == 13)
    return setLum(setSat(b, sat(s)), lum(b));
  else if constexpr (Mode == 14)
    return setLum(s, lum(b));
  else
    return setLum(b, lum(s));
}

Rgb nonSeparable(int mode, const Rgb& b, const Rgb& s) {
  switch (mode) {
  case 12:
    return nonSeparableOf<12>(b, s);
  case 13:
    return nonSeparableOf<13>(b, s);
  case 14:
    return nonSeparableOf<14>(b, s);
  default:
    return nonSeparableOf<15>(b, s);
  }
}

// std::lround, half away from zero, for the finite values a blend gives: the
// fraction v - trunc(v) is exact, and no library call keeps errno.
long roundHalfAway(double v) {
  const double t = std::trunc(v), f = v - t;
  return static_cast<long>(f >= 0.5 ? t + 1 : f <= -0.5 ? t - 1 : t);
}

int toByte(double v) {
  return std::clamp(static_cast<int>(roundHalfAway(v * 255.0)), 0, 255);
}

// Final value per (backdrop, source) byte pair for a separable mode at one
// opacity, at backdrop * 256 + source; three bytes past the end let a
// four-byte read at any index stay inside. Split over the cores when spread.
std::vector<uint8_t> separableTable(int mode, double a, bool spread = true) {
  std::vector<uint8_t> table(256 * 256 + 3);
  auto rows = [&](int begin, int end) {
    for (int b = begin; b < end; ++b)
      for (int s = 0; s < 256; ++s) {
        double fb = b / 255.0, fs = s / 255.0;
        table[b * 256 + s] =
            static_cast<uint8_t>(toByte((1 - a) * fb + a * separable(mode, fb, fs)));
      }
  };
  if (spread)
    ParallelRows(256, rows, 16);
  else
    rows(0, 256);
  return table;
}

// The table of a mode with a separable kernel at full opacity, made once, on
// the calling thread: made under a static's guard, it must not wait for the
// shared workers, which may themselves be waiting for the guard.
const uint8_t* fullOpacityTable(int mode) {
  switch (mode) {
  case 6: {
    static const std::vector<uint8_t> t = separableTable(6, 1.0, false);
    return t.data();
  }
  case 7: {
    static const std::vector<uint8_t> t = separableTable(7, 1.0, false);
    return t.data();
  }
  default: {
    static const std::vector<uint8_t> t = separableTable(8, 1.0, false);
    return t.data();
  }
  }
}

// Pixels from..n-1 of a separable mode through its table t, then through the
// mask where there is one.
void tableRowFrom(const uint8_t* t, const Pixel32* b, const Pixel32* s, const Pixel32* m,
                  Pixel32* o, int from, int n) {
  for (int x = from; x < n; ++x) {
    const Pixel32 e = makePixel(t[red(b[x]) * 256 + red(s[x])], t[green(b[x]) * 256 + green(s[x])],
                                t[blue(b[x]) * 256 + blue(s[x])]);
    o[x] = m ? maskMixPixel(e, b[x], maskValue(m[x])) : e;
  }
}

#if defined(__x86_64__)
// One channel of eight pixels: the table's byte for the backdrop and source
// bytes at shift, mixed with the backdrop through the mask's weights k (for
// the blend) and w (for the backdrop) when Masked, back at shift. The mix is
// Div255 in the low 16 bits of each lane: e * k + b * w + 128 is at most
// 255 * 255 + 128.
template <bool Masked>
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256i
tableChannel8(const uint8_t* t, __m256i b, __m256i s, __m256i k, __m256i w, int shift) {
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i bc = _mm256_and_si256(_mm256_srli_epi32(b, shift), byte);
  const __m256i sc = _mm256_and_si256(_mm256_srli_epi32(s, shift), byte);
  const __m256i at = _mm256_or_si256(_mm256_slli_epi32(bc, 8), sc);
  __m256i e =
      _mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(t), at, 1), byte);
  if constexpr (Masked) {
    const __m256i v =
        _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(e, k), _mm256_mullo_epi16(bc, w)),
                         _mm256_set1_epi32(128));
    e = _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
  }
  return _mm256_slli_epi32(e, shift);
}

// The table row eight pixels at a time with the processor's gathers; the
// tail goes through tableRowFrom.
template <bool Masked>
[[gnu::always_inline]] __attribute__((target("avx2"))) inline void
tableRowAvx2Of(const uint8_t* t, const Pixel32* b, const Pixel32* s, const Pixel32* m, Pixel32* o,
               int n) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i byte = _mm256_set1_epi32(0xFF);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
    const __m256i vs = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    __m256i k = byte, w = byte;
    if constexpr (Masked) {
      w = _mm256_and_si256(
          _mm256_srli_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + x)), 16), byte);
      k = _mm256_sub_epi32(byte, w);
    }
    const __m256i r = tableChannel8<Masked>(t, vb, vs, k, w, 16);
    const __m256i g = tableChannel8<Masked>(t, vb, vs, k, w, 8);
    const __m256i bl = tableChannel8<Masked>(t, vb, vs, k, w, 0);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + x),
                        _mm256_or_si256(_mm256_or_si256(opaque, r), _mm256_or_si256(g, bl)));
  }
  tableRowFrom(t, b, s, m, o, x, n);
}

__attribute__((target("avx2"))) void tableRowAvx2(const uint8_t* t, const Pixel32* b,
                                                  const Pixel32* s, const Pixel32* m, Pixel32* o,
                                                  int n) {
  if (m)
    tableRowAvx2Of<true>(t, b, s, m, o, n);
  else
    tableRowAvx2Of<false>(t, b, s, m, o, n);
}
#endif

// The separable modes whose final byte at full opacity is a rounded integer
// expression of the two bytes, equal to the table's for every pair.
bool hasExactForm(int mode) {
  return (mode >= 1 && mode <= 5) || (mode >= 9 && mode <= 11);
}

// Overlay and Hard Light: twice the product below half of the deciding byte
// c, the screen of the doubled inverses above; both are reckoned and one is
// kept without a branch (the one not kept may lie past Div255's range).
constexpr uint32_t lowOrHigh(uint32_t c, uint32_t b, uint32_t s) {
  const uint32_t high = 0u - (c >> 7);
  return (Div255(2 * b * s) & ~high) | ((255 - Div255(2 * (255 - b) * (255 - s))) & high);
}

template <int Mode> constexpr uint32_t exactChannel(uint32_t b, uint32_t s) {
  if constexpr (Mode == 1)
    return Div255(b * s);
  else if constexpr (Mode == 2)
    return 255 - Div255((255 - b) * (255 - s));
  else if constexpr (Mode == 3)
    return lowOrHigh(b, b, s);
  else if constexpr (Mode == 4)
    return b < s ? b : s;
  else if constexpr (Mode == 5)
    return b > s ? b : s;
  else if constexpr (Mode == 9)
    return lowOrHigh(s, b, s);
  else if constexpr (Mode == 10)
    return b > s ? b - s : s - b;
  else // Exclusion: b + s - 2bs / 255, over 255 as one fraction
    return Div255(b * (255 - s) + s * (255 - b));
}

// Inlined into each build of exactRow, so that each is vectorised for its processor.
template <int Mode>
[[gnu::always_inline]] inline void exactRowOf(const Pixel32* b, const Pixel32* s, const Pixel32* m,
                                              Pixel32* o, int n) {
  if (m) {
    for (int x = 0; x < n; ++x) {
      const uint32_t w = (m[x] >> 16) & 0xFFu, k = 255 - w, bp = b[x], sp = s[x];
      auto mix = [&](int shift) {
        const uint32_t bc = (bp >> shift) & 0xFFu;
        return Div255(exactChannel<Mode>(bc, (sp >> shift) & 0xFFu) * k + bc * w) << shift;
      };
      o[x] = 0xFF000000u | mix(16) | mix(8) | mix(0);
    }
  } else {
    for (int x = 0; x < n; ++x) {
      const uint32_t bp = b[x], sp = s[x];
      auto one = [&](int shift) {
        return exactChannel<Mode>((bp >> shift) & 0xFFu, (sp >> shift) & 0xFFu) << shift;
      };
      o[x] = 0xFF000000u | one(16) | one(8) | one(0);
    }
  }
}

// n pixels of a mode with an exact form at full opacity (and the mask m, when not nil) into o.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void
exactRow(int mode, const Pixel32* b, const Pixel32* s, const Pixel32* m, Pixel32* o, int n) {
  switch (mode) {
  case 1:
    return exactRowOf<1>(b, s, m, o, n);
  case 2:
    return exactRowOf<2>(b, s, m, o, n);
  case 3:
    return exactRowOf<3>(b, s, m, o, n);
  case 4:
    return exactRowOf<4>(b, s, m, o, n);
  case 5:
    return exactRowOf<5>(b, s, m, o, n);
  case 9:
    return exactRowOf<9>(b, s, m, o, n);
  case 10:
    return exactRowOf<10>(b, s, m, o, n);
  default:
    return exactRowOf<11>(b, s, m, o, n);
  }
}

// n pixels of a separable mode through its table t (and the mask m, when not nil) into o.
void tableRow(const uint8_t* t, const Pixel32* b, const Pixel32* s, const Pixel32* m, Pixel32* o,
              int n) {
#if defined(__x86_64__)
  static const bool gathers = __builtin_cpu_supports("avx2");
  if (gathers)
    return tableRowAvx2(t, b, s, m, o, n);
#endif
  tableRowFrom(t, b, s, m, o, 0, n);
}

template <int Mode> Pixel32 nonSeparablePixelOf(double a, Pixel32 bp, Pixel32 sp) {
  Rgb b{red(bp) / 255.0, green(bp) / 255.0, blue(bp) / 255.0};
  Rgb s{red(sp) / 255.0, green(sp) / 255.0, blue(sp) / 255.0};
  Rgb m = nonSeparableOf<Mode>(b, s);
  return makePixel(toByte((1 - a) * b.r + a * m.r), toByte((1 - a) * b.g + a * m.g),
                   toByte((1 - a) * b.b + a * m.b));
}

Pixel32 nonSeparablePixel(int mode, double a, Pixel32 bp, Pixel32 sp) {
  switch (mode) {
  case 12:
    return nonSeparablePixelOf<12>(a, bp, sp);
  case 13:
    return nonSeparablePixelOf<13>(a, bp, sp);
  case 14:
    return nonSeparablePixelOf<14>(a, bp, sp);
  default:
    return nonSeparablePixelOf<15>(a, bp, sp);
  }
}

#if defined(__x86_64__)
// The non-separable modes four pixels at a time, one double lane each: the
// scalar functions' operations in their order (no fused multiply-adds: the
// target has none), their branches as blends. A lane whose value could leave
// what the conversion to 32 bits holds (a NaN, a huge quotient) is done again
// by the scalar function.
struct Rgb4 {
  __m256d r, g, b;
};

// i / 255.0 for a byte i, as the scalar functions divide, in two products:
// 1 / 255 is kOver255High (33 bits, so i * kOver255High is exact) plus
// kOver255Low, and the one rounding of their sum is the quotient's for every
// byte (checked below when compiled).
constexpr double kOver255High = 4311810305.0 / 1099511627776.0;
constexpr double kOver255Low = (1.0 / 255.0) / 1099511627776.0;
constexpr bool fractionsExact() {
  for (int i = 0; i < 256; ++i)
    if (i * kOver255High + i * kOver255Low != i / 255.0)
      return false;
  return true;
}
static_assert(fractionsExact());

[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256d fractions4(__m128i p,
                                                                                 int shift) {
  const __m256d i =
      _mm256_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(p, shift), _mm_set1_epi32(0xFF)));
  return _mm256_add_pd(_mm256_mul_pd(i, _mm256_set1_pd(kOver255High)),
                       _mm256_mul_pd(i, _mm256_set1_pd(kOver255Low)));
}

[[gnu::always_inline]] __attribute__((target("avx2"))) inline Rgb4 rgb4(__m128i p) {
  return {fractions4(p, 16), fractions4(p, 8), fractions4(p, 0)};
}

[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256d lum4(const Rgb4& c) {
  return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(0.3), c.r),
                                     _mm256_mul_pd(_mm256_set1_pd(0.59), c.g)),
                       _mm256_mul_pd(_mm256_set1_pd(0.11), c.b));
}

// std::min(a, b) is b < a ? b : a, which is minpd's (b, a); likewise std::max.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256d least4(const Rgb4& c) {
  return _mm256_min_pd(c.b, _mm256_min_pd(c.g, c.r));
}
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256d most4(const Rgb4& c) {
  return _mm256_max_pd(c.b, _mm256_max_pd(c.g, c.r));
}

// l + (v - l) * f / k in the lanes of when, v in the others.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256d
pulled4(__m256d v, __m256d l, __m256d f, __m256d k, __m256d when) {
  return _mm256_blendv_pd(
      v, _mm256_add_pd(l, _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(v, l), f), k)), when);
}

// Each channel of c pulled towards l in the lanes of when.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline void
pullTowards4(Rgb4& c, __m256d l, __m256d f, __m256d k, __m256d when) {
  c = {pulled4(c.r, l, f, k, when), pulled4(c.g, l, f, k, when), pulled4(c.b, l, f, k, when)};
}

// clipColor's two pulls share one set of divisions: a lane below 0 takes the
// first, a lane only above 1 the second, and a lane that needs both (rare)
// takes the second again afterwards, as clipColor does.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline Rgb4 clipColor4(Rgb4 c) {
  const __m256d l = lum4(c), n = least4(c), x = most4(c), one = _mm256_set1_pd(1.0);
  const __m256d low = _mm256_cmp_pd(n, _mm256_setzero_pd(), _CMP_LT_OQ);
  const __m256d high = _mm256_cmp_pd(x, one, _CMP_GT_OQ);
  const __m256d either = _mm256_or_pd(low, high);
  if (_mm256_movemask_pd(either)) {
    const __m256d f = _mm256_blendv_pd(_mm256_sub_pd(one, l), l, low);
    const __m256d k = _mm256_blendv_pd(_mm256_sub_pd(x, l), _mm256_sub_pd(l, n), low);
    pullTowards4(c, l, f, k, either);
    const __m256d both = _mm256_and_pd(low, high);
    if (_mm256_movemask_pd(both))
      pullTowards4(c, l, _mm256_sub_pd(one, l), _mm256_sub_pd(x, l), both);
  }
  return c;
}

[[gnu::always_inline]] __attribute__((target("avx2"))) inline Rgb4 setLum4(const Rgb4& c,
                                                                           __m256d l) {
  const __m256d d = _mm256_sub_pd(l, lum4(c));
  return clipColor4({_mm256_add_pd(c.r, d), _mm256_add_pd(c.g, d), _mm256_add_pd(c.b, d)});
}

[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256d sat4(const Rgb4& c) {
  return _mm256_sub_pd(most4(c), least4(c));
}

// One channel of setSat: s where it is the largest, 0 where the smallest, the
// scaled middle otherwise, and 0 everywhere where the channels have no spread.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m256d
satChannel4(__m256d isMax, __m256d isMin, __m256d s, __m256d scaled, __m256d spread) {
  return _mm256_and_pd(_mm256_andnot_pd(isMin, _mm256_blendv_pd(scaled, s, isMax)), spread);
}

// setSat's sort keeps equal channels in their order (red, green, blue), so a
// channel ranks above each earlier one it equals: that decides which of two
// equal channels is the middle one.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline Rgb4 setSat4(const Rgb4& c,
                                                                           __m256d s) {
  const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  const __m256d gr = _mm256_cmp_pd(c.g, c.r, _CMP_LT_OQ);
  const __m256d br = _mm256_cmp_pd(c.b, c.r, _CMP_LT_OQ);
  const __m256d bg = _mm256_cmp_pd(c.b, c.g, _CMP_LT_OQ);
  const __m256d mn = least4(c), mx = most4(c);
  const __m256d mid =
      _mm256_max_pd(_mm256_min_pd(c.r, c.g), _mm256_min_pd(_mm256_max_pd(c.r, c.g), c.b));
  const __m256d spread = _mm256_cmp_pd(mx, mn, _CMP_GT_OQ);
  const __m256d scaled =
      _mm256_div_pd(_mm256_mul_pd(_mm256_sub_pd(mid, mn), s), _mm256_sub_pd(mx, mn));
  return {satChannel4(_mm256_and_pd(gr, br), _mm256_xor_pd(_mm256_or_pd(gr, br), all), s, scaled,
                      spread),
          satChannel4(_mm256_andnot_pd(gr, bg), _mm256_andnot_pd(bg, gr), s, scaled, spread),
          satChannel4(_mm256_xor_pd(_mm256_or_pd(br, bg), all), _mm256_and_pd(br, bg), s, scaled,
                      spread)};
}

template <int Mode>
[[gnu::always_inline]] __attribute__((target("avx2"))) inline Rgb4 nonSeparable4Of(const Rgb4& b,
                                                                                   const Rgb4& s) {
  if constexpr (Mode == 12)
    return setLum4(setSat4(s, sat4(b)), lum4(b));
  else if constexpr (Mode == 13)
    return setLum4(setSat4(b, sat4(s)), lum4(b));
  else if constexpr (Mode == 14)
    return setLum4(s, lum4(b));
  else
    return setLum4(b, lum4(s));
}

// toByte's rounding of ((1 - a) * b + a * m) * 255 in 32-bit lanes, before
// its clamp; fits marks the lanes whose value lies well inside them. Below
// zero the rounding may stop at the truncation: the clamp makes any of those 0.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m128i
toBytes4(__m256d rest, __m256d a, __m256d b, __m256d m, __m256d& fits) {
  const __m256d v = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(rest, b), _mm256_mul_pd(a, m)),
                                  _mm256_set1_pd(255.0));
  const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
  fits = _mm256_and_pd(fits, _mm256_cmp_pd(magnitude, _mm256_set1_pd(1e9), _CMP_LT_OQ));
  const __m256d t = _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
  const __m256d up = _mm256_cmp_pd(_mm256_sub_pd(v, t), _mm256_set1_pd(0.5), _CMP_GE_OQ);
  return _mm256_cvttpd_epi32(_mm256_add_pd(t, _mm256_and_pd(up, _mm256_set1_pd(1.0))));
}

// Four opaque pixels from their channels, each clamped to 0..255 by the
// saturating packs.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline __m128i pixels4(__m128i r, __m128i g,
                                                                              __m128i b) {
  const __m128i bytes =
      _mm_packus_epi16(_mm_packs_epi32(b, g), _mm_packs_epi32(r, _mm_set1_epi32(255)));
  return _mm_shuffle_epi8(bytes,
                          _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15));
}

// n pixels of a non-separable mode at opacity a into out; where a mask m is
// given, groups it keeps whole (white) are left out, as the mix ignores them.
template <int Mode>
[[gnu::always_inline]] __attribute__((target("avx2"))) inline void
nonSeparableRowAvx2Of(double a, const Pixel32* b, const Pixel32* s, const Pixel32* m, Pixel32* out,
                      int n) {
  const __m256d va = _mm256_set1_pd(a), rest = _mm256_set1_pd(1 - a);
  const __m128i white = _mm_set1_epi32(0xFF);
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    if (m) {
      const __m128i g = _mm_and_si128(
          _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m + x)), 16), white);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(g, white)) == 0xFFFF)
        continue;
    }
    const __m128i bp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const Rgb4 fb = rgb4(bp), fs = rgb4(sp);
    const Rgb4 e = nonSeparable4Of<Mode>(fb, fs);
    __m256d fits = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    const __m128i r = toBytes4(rest, va, fb.r, e.r, fits);
    const __m128i g = toBytes4(rest, va, fb.g, e.g, fits);
    const __m128i bl = toBytes4(rest, va, fb.b, e.b, fits);
    const __m128i p = pixels4(r, g, bl);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), p);
    const int fit = _mm256_movemask_pd(fits);
    if (fit != 0xF)
      for (int j = 0; j < 4; ++j)
        if (!(fit >> j & 1))
          out[x + j] = nonSeparablePixelOf<Mode>(a, b[x + j], s[x + j]);
  }
  for (; x < n; ++x)
    out[x] = nonSeparablePixelOf<Mode>(a, b[x], s[x]);
}

__attribute__((target("avx2"))) void nonSeparableRowAvx2(int mode, double a, const Pixel32* b,
                                                         const Pixel32* s, const Pixel32* m,
                                                         Pixel32* out, int n) {
  switch (mode) {
  case 12:
    return nonSeparableRowAvx2Of<12>(a, b, s, m, out, n);
  case 13:
    return nonSeparableRowAvx2Of<13>(a, b, s, m, out, n);
  case 14:
    return nonSeparableRowAvx2Of<14>(a, b, s, m, out, n);
  default:
    return nonSeparableRowAvx2Of<15>(a, b, s, m, out, n);
  }
}

// The same arithmetic eight pixels at a time in 512-bit lanes, with mask
// registers for the compares and blends. Its target has fused multiply-adds,
// so contraction is switched off where it is compiled: every product and sum
// stays rounded on its own, as in the scalar functions.
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#define PD_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl,avx512bw")))

// min and max of every lane, written with a full mask (as the conversions and
// the rounding below): GCC 12's unmasked forms start from an undefined
// register that -Wmaybe-uninitialized reports.
[[gnu::always_inline]] PD_AVX512 inline __m512d min8(__m512d a, __m512d b) {
  return _mm512_maskz_min_pd(0xFF, a, b);
}
[[gnu::always_inline]] PD_AVX512 inline __m512d max8(__m512d a, __m512d b) {
  return _mm512_maskz_max_pd(0xFF, a, b);
}

struct Rgb8 {
  __m512d r, g, b;
};

[[gnu::always_inline]] PD_AVX512 inline __m512d fractions8(__m256i p, int shift) {
  const __m512d i = _mm512_maskz_cvtepi32_pd(
      0xFF, _mm256_and_si256(_mm256_srli_epi32(p, shift), _mm256_set1_epi32(0xFF)));
  return _mm512_add_pd(_mm512_mul_pd(i, _mm512_set1_pd(kOver255High)),
                       _mm512_mul_pd(i, _mm512_set1_pd(kOver255Low)));
}

[[gnu::always_inline]] PD_AVX512 inline Rgb8 rgb8(__m256i p) {
  return {fractions8(p, 16), fractions8(p, 8), fractions8(p, 0)};
}

[[gnu::always_inline]] PD_AVX512 inline __m512d lum8(const Rgb8& c) {
  return _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_set1_pd(0.3), c.r),
                                     _mm512_mul_pd(_mm512_set1_pd(0.59), c.g)),
                       _mm512_mul_pd(_mm512_set1_pd(0.11), c.b));
}

[[gnu::always_inline]] PD_AVX512 inline __m512d least8(const Rgb8& c) {
  return min8(c.b, min8(c.g, c.r));
}
[[gnu::always_inline]] PD_AVX512 inline __m512d most8(const Rgb8& c) {
  return max8(c.b, max8(c.g, c.r));
}

// l + (v - l) * f / k in the lanes of when, v in the others.
[[gnu::always_inline]] PD_AVX512 inline __m512d pulled8(__m512d v, __m512d l, __m512d f, __m512d k,
                                                        __mmask8 when) {
  return _mm512_mask_add_pd(v, when, l,
                            _mm512_maskz_div_pd(when, _mm512_mul_pd(_mm512_sub_pd(v, l), f), k));
}

[[gnu::always_inline]] PD_AVX512 inline void pullTowards8(Rgb8& c, __m512d l, __m512d f, __m512d k,
                                                          __mmask8 when) {
  c = {pulled8(c.r, l, f, k, when), pulled8(c.g, l, f, k, when), pulled8(c.b, l, f, k, when)};
}

// As clipColor4.
[[gnu::always_inline]] PD_AVX512 inline Rgb8 clipColor8(Rgb8 c) {
  const __m512d l = lum8(c), n = least8(c), x = most8(c), one = _mm512_set1_pd(1.0);
  const __mmask8 low = _mm512_cmp_pd_mask(n, _mm512_setzero_pd(), _CMP_LT_OQ);
  const __mmask8 high = _mm512_cmp_pd_mask(x, one, _CMP_GT_OQ);
  const __mmask8 either = low | high;
  if (either) {
    const __m512d f = _mm512_mask_blend_pd(low, _mm512_sub_pd(one, l), l);
    const __m512d k = _mm512_mask_blend_pd(low, _mm512_sub_pd(x, l), _mm512_sub_pd(l, n));
    pullTowards8(c, l, f, k, either);
    const __mmask8 both = low & high;
    if (both)
      pullTowards8(c, l, _mm512_sub_pd(one, l), _mm512_sub_pd(x, l), both);
  }
  return c;
}

[[gnu::always_inline]] PD_AVX512 inline Rgb8 setLum8(const Rgb8& c, __m512d l) {
  const __m512d d = _mm512_sub_pd(l, lum8(c));
  return clipColor8({_mm512_add_pd(c.r, d), _mm512_add_pd(c.g, d), _mm512_add_pd(c.b, d)});
}

[[gnu::always_inline]] PD_AVX512 inline __m512d sat8(const Rgb8& c) {
  return _mm512_sub_pd(most8(c), least8(c));
}

// As satChannel4: 0 outside keep (not the smallest, and a spread).
[[gnu::always_inline]] PD_AVX512 inline __m512d satChannel8(__mmask8 isMax, __mmask8 keep,
                                                            __m512d s, __m512d scaled) {
  return _mm512_maskz_mov_pd(keep, _mm512_mask_blend_pd(isMax, scaled, s));
}

// As setSat4.
[[gnu::always_inline]] PD_AVX512 inline Rgb8 setSat8(const Rgb8& c, __m512d s) {
  const __mmask8 gr = _mm512_cmp_pd_mask(c.g, c.r, _CMP_LT_OQ);
  const __mmask8 br = _mm512_cmp_pd_mask(c.b, c.r, _CMP_LT_OQ);
  const __mmask8 bg = _mm512_cmp_pd_mask(c.b, c.g, _CMP_LT_OQ);
  const __m512d mn = least8(c), mx = most8(c);
  const __m512d mid = max8(min8(c.r, c.g), min8(max8(c.r, c.g), c.b));
  const __mmask8 spread = _mm512_cmp_pd_mask(mx, mn, _CMP_GT_OQ);
  const __m512d scaled =
      _mm512_div_pd(_mm512_mul_pd(_mm512_sub_pd(mid, mn), s), _mm512_sub_pd(mx, mn));
  const __mmask8 rMin = static_cast<__mmask8>(~(gr | br)), gMin = gr & ~bg, bMin = br & bg;
  return {satChannel8(gr & br, spread & ~rMin, s, scaled),
          satChannel8(bg & ~gr, spread & ~gMin, s, scaled),
          satChannel8(static_cast<__mmask8>(~(br | bg)), spread & ~bMin, s, scaled)};
}

template <int Mode>
[[gnu::always_inline]] PD_AVX512 inline Rgb8 nonSeparable8Of(const Rgb8& b, const Rgb8& s) {
  if constexpr (Mode == 12)
    return setLum8(setSat8(s, sat8(b)), lum8(b));
  else if constexpr (Mode == 13)
    return setLum8(setSat8(b, sat8(s)), lum8(b));
  else if constexpr (Mode == 14)
    return setLum8(s, lum8(b));
  else
    return setLum8(b, lum8(s));
}

// toByte's rounding of ((1 - a) * b + a * m) * 255 in 32-bit lanes, before
// its clamp. At full opacity the mix is m (but for the sign of a zero, which
// rounds alike), so Full skips it. For v >= 0 the rounding half away from zero is the
// truncation of v + (0.5 - 2^-54): that sum rounds up to the next integer
// exactly when v's fraction is at least a half. Below zero it truncates to
// at most 0, as the clamp gives. fits clears the lanes the conversion cannot
// hold (its 0x80000000), where the scalar function's wrap to 32 bits decides.
template <bool Full>
[[gnu::always_inline]] PD_AVX512 inline __m256i toBytes8(__m512d rest, __m512d a, __m512d b,
                                                         __m512d m, __mmask8& fits) {
  __m512d v = m;
  if constexpr (!Full)
    v = _mm512_add_pd(_mm512_mul_pd(rest, b), _mm512_mul_pd(a, m));
  v = _mm512_mul_pd(v, _mm512_set1_pd(255.0));
  const __m256i i =
      _mm512_maskz_cvttpd_epi32(0xFF, _mm512_add_pd(v, _mm512_set1_pd(0.49999999999999994)));
  fits &= _mm256_cmpneq_epi32_mask(i, _mm256_set1_epi32(INT32_MIN));
  return i;
}

// As pixels4, for eight pixels: each 128-bit half packs and orders its own four.
[[gnu::always_inline]] PD_AVX512 inline __m256i pixels8(__m256i r, __m256i g, __m256i b) {
  const __m256i bytes =
      _mm256_packus_epi16(_mm256_packs_epi32(b, g), _mm256_packs_epi32(r, _mm256_set1_epi32(255)));
  const __m128i order = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  return _mm256_shuffle_epi8(bytes, _mm256_broadcastsi128_si256(order));
}

// maskMixPixel of eight blended pixels e with the backdrop's bp through the
// greys of the mask pixels mp, as MaskMixRow's Div255: in 16-bit lanes,
// e * k + b * w + 128 is at most 255 * 255 + 128.
[[gnu::always_inline]] PD_AVX512 inline __m256i maskMix8(__m256i e, __m256i bp, __m256i mp) {
  const __m512i w =
      _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(_mm512_cvtepu8_epi16(mp), 0xAA), 0xAA);
  const __m512i k = _mm512_sub_epi16(_mm512_set1_epi16(255), w);
  const __m512i v =
      _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_cvtepu8_epi16(e), k),
                                        _mm512_mullo_epi16(_mm512_cvtepu8_epi16(bp), w)),
                       _mm512_set1_epi16(128));
  const __m512i q = _mm512_srli_epi16(_mm512_add_epi16(v, _mm512_srli_epi16(v, 8)), 8);
  return _mm256_or_si256(_mm512_maskz_cvtepi16_epi8(0xFFFFFFFF, q),
                         _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// One pixel as the kernel gives it: the blend, through the mask when Masked.
template <int Mode, bool Masked>
Pixel32 nonSeparableMaskedPixelOf(double a, Pixel32 bp, Pixel32 sp, const Pixel32* m) {
  const Pixel32 e = nonSeparablePixelOf<Mode>(a, bp, sp);
  if constexpr (Masked)
    return maskMixPixel(e, bp, maskValue(*m));
  else
    return e;
}

// Eight pixels of the blend, through the mask's pixels mp when Masked; fits
// clears the lanes the scalar function must do again.
template <int Mode, bool Full, bool Masked>
[[gnu::always_inline]] PD_AVX512 inline __m256i
nonSeparablePixels8(__m512d rest, __m512d va, __m256i bp, __m256i sp, __m256i mp, __mmask8& fits) {
  const Rgb8 fb = rgb8(bp), fs = rgb8(sp);
  const Rgb8 e = nonSeparable8Of<Mode>(fb, fs);
  const __m256i r = toBytes8<Full>(rest, va, fb.r, e.r, fits);
  const __m256i g = toBytes8<Full>(rest, va, fb.g, e.g, fits);
  const __m256i bl = toBytes8<Full>(rest, va, fb.b, e.b, fits);
  const __m256i p = pixels8(r, g, bl);
  if constexpr (Masked)
    return maskMix8(p, bp, mp);
  else
    return p;
}

// As nonSeparableRowAvx2Of, eight pixels at a time, and through the mask m
// when Masked: a group the mask keeps whole (white) is the backdrop.
template <int Mode, bool Full, bool Masked>
[[gnu::always_inline]] PD_AVX512 inline void
nonSeparableRowAvx512Of(double a, const Pixel32* b, const Pixel32* s, const Pixel32* m,
                        Pixel32* out, int n) {
  const __m512d va = _mm512_set1_pd(a), rest = _mm512_set1_pd(1 - a);
  const __m256i white = _mm256_set1_epi32(0xFF);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i bp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
    __m256i mp = white;
    if constexpr (Masked) {
      mp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + x));
      if (_mm256_cmpeq_epi32_mask(_mm256_and_si256(_mm256_srli_epi32(mp, 16), white), white) ==
          0xFF) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_or_si256(bp, _mm256_set1_epi32(static_cast<int>(0xFF000000u))));
        continue;
      }
    }
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    __mmask8 fits = 0xFF;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                        nonSeparablePixels8<Mode, Full, Masked>(rest, va, bp, sp, mp, fits));
    if (fits != 0xFF)
      for (int j = 0; j < 8; ++j)
        if (!(fits >> j & 1))
          out[x + j] = nonSeparableMaskedPixelOf<Mode, Masked>(a, b[x + j], s[x + j], m + x + j);
  }
  for (; x < n; ++x)
    out[x] = nonSeparableMaskedPixelOf<Mode, Masked>(a, b[x], s[x], m + x);
}

// At full opacity the blend is exact rational arithmetic on the bytes, which
// the float lanes below follow 16 pixels at a time. In byte units, with the
// colour setSat works on scaled by Q (its spread, 1 where it has none; 1 for
// Color and Luminosity), every channel before the clip is N / M with M = 100 Q
// and N an integer, the luminosity it is set to is Lq / M (Lq = Q times
// 30 r + 59 g + 11 b), and all of them stay below 2^24 in magnitude: float
// holds them, the smallest n and largest x of the N, and the clip's decisions
// n < 0 and x > 255 M exactly. clipColor's pulls, multiplied out, are
// L (c - n) / (L - n) and 255 - (255 - L) (x - c) / (x - L), so every channel
// is off + (N - base) * num / den with integers off, base, num and den / M,
// and |N - base| * num / den <= 255: one rounded product (den), a quotient and
// a fused multiply-add put the float value F within 255 * 2u + 2^-17 < 4e-5
// (u = 2^-24) of the exact value R. Both pulls at once would need a spread
// above 255.
// The double arithmetic D of the scalar functions lies within 1e-9 of R where
// the colour has a spread (at least 1 / 255): its clip divides by at least
// 0.11 of the spread, so its few dozen roundings of 2^-53 grow at most about
// ten-fold, and where R's n is 0 (or x is 255 M) either of D's choices gives
// R. A grey D clips only when it is set to black or white, and then, as the
// tests check for each such pair, to black or white again.
// So where F lies more than kNearHalf (many times both bounds) from a half,
// D rounds to F's nearest integer; the lanes within it (R exactly a half
// among them, which D's own roundings decide) are done again by the double
// kernel.
constexpr float kNearHalf = 1.0f / 1024;

struct Rgb16 {
  __m512 r, g, b;
};

[[gnu::always_inline]] PD_AVX512 inline __m512 min16(__m512 a, __m512 b) {
  return _mm512_maskz_min_ps(0xFFFF, a, b);
}
[[gnu::always_inline]] PD_AVX512 inline __m512 max16(__m512 a, __m512 b) {
  return _mm512_maskz_max_ps(0xFFFF, a, b);
}

// Byte k of each pixel (0 blue, 1 green, 2 red) as a float: the shuffle
// picks within each 128-bit lane, its four pixels' bytes k, 4 + k, ...
[[gnu::always_inline]] PD_AVX512 inline __m512 byte16(__m512i p, int k) {
  const int zeros = static_cast<int>(0x80808000u) | k;
  return _mm512_maskz_cvtepi32_ps(
      0xFFFF, _mm512_shuffle_epi8(p, _mm512_set4_epi32(zeros + 12, zeros + 8, zeros + 4, zeros)));
}

[[gnu::always_inline]] PD_AVX512 inline Rgb16 rgb16(__m512i p) {
  return {byte16(p, 2), byte16(p, 1), byte16(p, 0)};
}

// 100 times the luminosity of integer channels, exactly.
[[gnu::always_inline]] PD_AVX512 inline __m512 lum100(const Rgb16& c) {
  return _mm512_fmadd_ps(
      _mm512_set1_ps(30), c.r,
      _mm512_fmadd_ps(_mm512_set1_ps(59), c.g, _mm512_mul_ps(_mm512_set1_ps(11), c.b)));
}

[[gnu::always_inline]] PD_AVX512 inline __m512 least16(const Rgb16& c) {
  return min16(c.b, min16(c.g, c.r));
}
[[gnu::always_inline]] PD_AVX512 inline __m512 most16(const Rgb16& c) {
  return max16(c.b, max16(c.g, c.r));
}

// clipColor of the channels v / m, m = 100 q, whose least and most are n and
// x, at the luminosity lq / m, in byte units before the rounding (q is 1 when
// not Scaled). Every value here is an integer below 2^24 but the quotient f.
template <bool Scaled>
[[gnu::always_inline]] PD_AVX512 inline Rgb16 clip16(const Rgb16& v, __m512 n, __m512 x, __m512 lq,
                                                     __m512 q) {
  const __m512 m = Scaled ? _mm512_mul_ps(_mm512_set1_ps(100), q) : _mm512_set1_ps(100);
  const __m512 top = Scaled ? _mm512_mul_ps(_mm512_set1_ps(25500), q) : _mm512_set1_ps(25500);
  const __mmask16 low = _mm512_cmp_ps_mask(n, _mm512_setzero_ps(), _CMP_LT_OQ);
  const __mmask16 high = _mm512_cmp_ps_mask(x, top, _CMP_GT_OQ);
  // Where neither, num 1, den m, base and off 0.
  const __m512 num =
      _mm512_mask_mov_ps(_mm512_mask_sub_ps(_mm512_set1_ps(1), high, top, lq), low, lq);
  const __m512 span =
      _mm512_mask_sub_ps(_mm512_mask_sub_ps(_mm512_set1_ps(1), high, x, lq), low, lq, n);
  const __m512 f = _mm512_div_ps(num, _mm512_mul_ps(span, m));
  const __m512 base = _mm512_mask_mov_ps(_mm512_maskz_mov_ps(high, x), low, n);
  const __m512 off = _mm512_maskz_mov_ps(high, _mm512_set1_ps(255));
  return {_mm512_fmadd_ps(_mm512_sub_ps(v.r, base), f, off),
          _mm512_fmadd_ps(_mm512_sub_ps(v.g, base), f, off),
          _mm512_fmadd_ps(_mm512_sub_ps(v.b, base), f, off)};
}

// setLum(c, l100 / 100) for integer channels c.
[[gnu::always_inline]] PD_AVX512 inline Rgb16 setLum16(const Rgb16& c, __m512 l100) {
  const __m512 hundred = _mm512_set1_ps(100);
  const __m512 d = _mm512_sub_ps(l100, lum100(c));
  const Rgb16 v = {_mm512_fmadd_ps(hundred, c.r, d), _mm512_fmadd_ps(hundred, c.g, d),
                   _mm512_fmadd_ps(hundred, c.b, d)};
  return clip16<false>(v, least16(v), most16(v), l100, _mm512_set1_ps(1));
}

// setLum(setSat(c, s), l100 / 100) for integer channels c and s, with the
// channels scaled by c's spread q (1 where it has none): setSat's channels
// are (c - least) * s / q exactly, whatever the order of equal channels, and
// times 100 q, with the luminosity set, 100 s c + q l100 - s lum100(c).
[[gnu::always_inline]] PD_AVX512 inline Rgb16 setSatLum16(const Rgb16& c, __m512 s, __m512 l100) {
  const __m512 mn = least16(c), mx = most16(c);
  const __m512 q = max16(_mm512_sub_ps(mx, mn), _mm512_set1_ps(1));
  const __m512 lq = _mm512_mul_ps(q, l100), s100 = _mm512_mul_ps(_mm512_set1_ps(100), s);
  const __m512 d = _mm512_fnmadd_ps(s, lum100(c), lq);
  const Rgb16 v = {_mm512_fmadd_ps(s100, c.r, d), _mm512_fmadd_ps(s100, c.g, d),
                   _mm512_fmadd_ps(s100, c.b, d)};
  return clip16<true>(v, _mm512_fmadd_ps(s100, mn, d), _mm512_fmadd_ps(s100, mx, d), lq, q);
}

template <int Mode>
[[gnu::always_inline]] PD_AVX512 inline Rgb16 nonSeparable16Of(const Rgb16& b, const Rgb16& s) {
  if constexpr (Mode == 12)
    return setSatLum16(s, _mm512_sub_ps(most16(b), least16(b)), lum100(b));
  else if constexpr (Mode == 13)
    return setSatLum16(b, _mm512_sub_ps(most16(s), least16(s)), lum100(b));
  else if constexpr (Mode == 14)
    return setLum16(s, lum100(b));
  else
    return setLum16(b, lum100(s));
}

[[gnu::always_inline]] PD_AVX512 inline __m512 nearest16(__m512 v) {
  return _mm512_maskz_roundscale_ps(0xFFFF, v, _MM_FROUND_TO_NEAREST_INT);
}

// Channels in byte units rounded to the nearest integers, which are toByte's
// where the channels lie within 4e-5 of values in 0..255 and more than
// kNearHalf from a half; redo gains the lanes where one does not.
[[gnu::always_inline]] PD_AVX512 inline Rgb16 nearest16(const Rgb16& v, __mmask16& redo) {
  const Rgb16 i = {nearest16(v.r), nearest16(v.g), nearest16(v.b)};
  // The largest magnitude of the three, with its sign cleared.
  constexpr int kLargestMagnitude = 0x0B;
  const __m512 off =
      _mm512_maskz_range_ps(0xFFFF,
                            _mm512_maskz_range_ps(0xFFFF, _mm512_sub_ps(v.r, i.r),
                                                  _mm512_sub_ps(v.g, i.g), kLargestMagnitude),
                            _mm512_sub_ps(v.b, i.b), kLargestMagnitude);
  redo |= _mm512_cmp_ps_mask(off, _mm512_set1_ps(0.5f - kNearHalf), _CMP_GT_OQ);
  return i;
}

// Div255(e * k + b * (255 - k)) of byte-valued floats, with kf = k / 255
// rounded: that is b + round((e - b) k / 255), and no (e - b) k / 255 lies
// within 1 / 510 of a half, far more than the roundings here.
[[gnu::always_inline]] PD_AVX512 inline __m512 maskMix16(__m512 e, __m512 b, __m512 kf) {
  return nearest16(_mm512_fmadd_ps(_mm512_sub_ps(e, b), kf, b));
}

// Opaque pixels from integer-valued channels 0..255: the packed value is
// below 2^24, so float holds it.
[[gnu::always_inline]] PD_AVX512 inline __m512i pixels16(const Rgb16& c) {
  const __m512 packed =
      _mm512_fmadd_ps(c.r, _mm512_set1_ps(65536), _mm512_fmadd_ps(c.g, _mm512_set1_ps(256), c.b));
  return _mm512_or_si512(_mm512_maskz_cvtps_epi32(0xFFFF, packed),
                         _mm512_set1_epi32(static_cast<int>(0xFF000000u)));
}

// The pixels at the count offsets at through the double kernel at full
// opacity, eight at a time; at has room for seven more.
template <int Mode, bool Masked>
PD_AVX512 void redoPixels(int* at, int count, const Pixel32* b, const Pixel32* s, const Pixel32* m,
                          Pixel32* out) {
  for (int j = count; j < count + 7; ++j)
    at[j] = at[count - 1];
  const __m512d one = _mm512_set1_pd(1), zero = _mm512_setzero_pd();
  for (int i = 0; i < count; i += 8) {
    const __m256i where = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i));
    const __m256i bp = _mm256_i32gather_epi32(reinterpret_cast<const int*>(b), where, 4);
    const __m256i sp = _mm256_i32gather_epi32(reinterpret_cast<const int*>(s), where, 4);
    __m256i mp = _mm256_set1_epi32(0xFF);
    if constexpr (Masked)
      mp = _mm256_i32gather_epi32(reinterpret_cast<const int*>(m), where, 4);
    __mmask8 fits = 0xFF;
    // A local: the scatter is a macro under some compilers, and the template
    // arguments' commas would split its arguments.
    const __m256i done = nonSeparablePixels8<Mode, true, Masked>(zero, one, bp, sp, mp, fits);
    _mm256_i32scatter_epi32(out, where, done, 4);
    if (fits != 0xFF)
      for (int j = 0; j < 8; ++j)
        if (!(fits >> j & 1)) {
          const int k = at[i + j];
          out[k] = nonSeparableMaskedPixelOf<Mode, Masked>(1.0, b[k], s[k], m + k);
        }
  }
}

// Full opacity, sixteen pixels at a time in float lanes, through the mask m
// when Masked (a group it keeps whole is the backdrop); the lanes the float
// value cannot decide are gathered and done again by the double kernel, as
// is the row's end.
template <int Mode, bool Masked>
PD_AVX512 void nonSeparableRowFullOf(const Pixel32* b, const Pixel32* s, const Pixel32* m,
                                     Pixel32* out, int n) {
  constexpr int kHeld = 256;
  int redo[kHeld + 32];
  int held = 0;
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  int x = 0;
  for (; x + 16 <= n; x += 16) {
    const __m512i bp = _mm512_loadu_si512(b + x);
    __m512 w = _mm512_setzero_ps();
    __mmask16 kept = 0;
    if constexpr (Masked) {
      w = byte16(_mm512_loadu_si512(m + x), 2);
      kept = _mm512_cmp_ps_mask(w, _mm512_set1_ps(255), _CMP_EQ_OQ);
      if (kept == 0xFFFF) {
        _mm512_storeu_si512(out + x,
                            _mm512_or_si512(bp, _mm512_set1_epi32(static_cast<int>(0xFF000000u))));
        continue;
      }
    }
    const __m512i sp = _mm512_loadu_si512(s + x);
    __mmask16 again = 0;
    const Rgb16 fb = rgb16(bp);
    Rgb16 e = nearest16(nonSeparable16Of<Mode>(fb, rgb16(sp)), again);
    if constexpr (Masked) {
      const __m512 kf =
          _mm512_mul_ps(_mm512_sub_ps(_mm512_set1_ps(255), w), _mm512_set1_ps(1.0f / 255));
      e = {maskMix16(e.r, fb.r, kf), maskMix16(e.g, fb.g, kf), maskMix16(e.b, fb.b, kf)};
    }
    _mm512_storeu_si512(out + x, pixels16(e));
    // Compressed in a register and stored whole (the store form is slow on
    // some processors), always, so that no branch hangs on the rare lanes.
    again &= static_cast<__mmask16>(~kept);
    _mm512_storeu_si512(redo + held, _mm512_maskz_compress_epi32(
                                         again, _mm512_add_epi32(_mm512_set1_epi32(x), lanes)));
    held += __builtin_popcount(again);
    if (held > kHeld) {
      redoPixels<Mode, Masked>(redo, held, b, s, m, out);
      held = 0;
    }
  }
  if (held)
    redoPixels<Mode, Masked>(redo, held, b, s, m, out);
  if (x < n)
    nonSeparableRowAvx512Of<Mode, true, Masked>(1.0, b + x, s + x, Masked ? m + x : m, out + x,
                                                n - x);
}

template <int Mode>
PD_AVX512 void nonSeparableRowAvx512Of(double a, const Pixel32* b, const Pixel32* s,
                                       const Pixel32* m, Pixel32* out, int n) {
  if (a == 1)
    return m ? nonSeparableRowFullOf<Mode, true>(b, s, m, out, n)
             : nonSeparableRowFullOf<Mode, false>(b, s, m, out, n);
  return m ? nonSeparableRowAvx512Of<Mode, false, true>(a, b, s, m, out, n)
           : nonSeparableRowAvx512Of<Mode, false, false>(a, b, s, m, out, n);
}

// n pixels of a non-separable mode at opacity a, through the mask m when
// not nil, into out.
PD_AVX512 void nonSeparableRowAvx512(int mode, double a, const Pixel32* b, const Pixel32* s,
                                     const Pixel32* m, Pixel32* out, int n) {
  switch (mode) {
  case 12:
    return nonSeparableRowAvx512Of<12>(a, b, s, m, out, n);
  case 13:
    return nonSeparableRowAvx512Of<13>(a, b, s, m, out, n);
  case 14:
    return nonSeparableRowAvx512Of<14>(a, b, s, m, out, n);
  default:
    return nonSeparableRowAvx512Of<15>(a, b, s, m, out, n);
  }
}

// The same full-opacity float arithmetic eight lanes at a time, for
// processors with AVX2 and fused multiply-adds but without AVX-512: every
// operation is the 16-lane one's, so its bounds hold, and the lanes it
// cannot decide are done again by the scalar function.
#define PD_AVX2F __attribute__((target("avx2,fma")))

struct Rgb8f {
  __m256 r, g, b;
};

[[gnu::always_inline]] PD_AVX2F inline __m256 byte8f(__m256i p, int shift) {
  return _mm256_cvtepi32_ps(
      _mm256_and_si256(_mm256_srli_epi32(p, shift), _mm256_set1_epi32(0xFF)));
}

[[gnu::always_inline]] PD_AVX2F inline Rgb8f rgb8f(__m256i p) {
  return {byte8f(p, 16), byte8f(p, 8), byte8f(p, 0)};
}

[[gnu::always_inline]] PD_AVX2F inline __m256 lum100f(const Rgb8f& c) {
  return _mm256_fmadd_ps(
      _mm256_set1_ps(30), c.r,
      _mm256_fmadd_ps(_mm256_set1_ps(59), c.g, _mm256_mul_ps(_mm256_set1_ps(11), c.b)));
}

[[gnu::always_inline]] PD_AVX2F inline __m256 least8f(const Rgb8f& c) {
  return _mm256_min_ps(c.b, _mm256_min_ps(c.g, c.r));
}
[[gnu::always_inline]] PD_AVX2F inline __m256 most8f(const Rgb8f& c) {
  return _mm256_max_ps(c.b, _mm256_max_ps(c.g, c.r));
}

// clip16's pulls, with blends for its masked moves.
template <bool Scaled>
[[gnu::always_inline]] PD_AVX2F inline Rgb8f clip8f(const Rgb8f& v, __m256 n, __m256 x, __m256 lq,
                                                    __m256 q) {
  const __m256 one = _mm256_set1_ps(1);
  const __m256 m = Scaled ? _mm256_mul_ps(_mm256_set1_ps(100), q) : _mm256_set1_ps(100);
  const __m256 top = Scaled ? _mm256_mul_ps(_mm256_set1_ps(25500), q) : _mm256_set1_ps(25500);
  const __m256 low = _mm256_cmp_ps(n, _mm256_setzero_ps(), _CMP_LT_OQ);
  const __m256 high = _mm256_cmp_ps(x, top, _CMP_GT_OQ);
  const __m256 num = _mm256_blendv_ps(_mm256_blendv_ps(one, _mm256_sub_ps(top, lq), high), lq, low);
  const __m256 span = _mm256_blendv_ps(_mm256_blendv_ps(one, _mm256_sub_ps(x, lq), high),
                                       _mm256_sub_ps(lq, n), low);
  const __m256 f = _mm256_div_ps(num, _mm256_mul_ps(span, m));
  const __m256 base = _mm256_blendv_ps(_mm256_and_ps(high, x), n, low);
  const __m256 off = _mm256_and_ps(high, _mm256_set1_ps(255));
  return {_mm256_fmadd_ps(_mm256_sub_ps(v.r, base), f, off),
          _mm256_fmadd_ps(_mm256_sub_ps(v.g, base), f, off),
          _mm256_fmadd_ps(_mm256_sub_ps(v.b, base), f, off)};
}

[[gnu::always_inline]] PD_AVX2F inline Rgb8f setLum8f(const Rgb8f& c, __m256 l100) {
  const __m256 hundred = _mm256_set1_ps(100);
  const __m256 d = _mm256_sub_ps(l100, lum100f(c));
  const Rgb8f v = {_mm256_fmadd_ps(hundred, c.r, d), _mm256_fmadd_ps(hundred, c.g, d),
                   _mm256_fmadd_ps(hundred, c.b, d)};
  return clip8f<false>(v, least8f(v), most8f(v), l100, _mm256_set1_ps(1));
}

[[gnu::always_inline]] PD_AVX2F inline Rgb8f setSatLum8f(const Rgb8f& c, __m256 s, __m256 l100) {
  const __m256 mn = least8f(c), mx = most8f(c);
  const __m256 q = _mm256_max_ps(_mm256_sub_ps(mx, mn), _mm256_set1_ps(1));
  const __m256 lq = _mm256_mul_ps(q, l100), s100 = _mm256_mul_ps(_mm256_set1_ps(100), s);
  const __m256 d = _mm256_fnmadd_ps(s, lum100f(c), lq);
  const Rgb8f v = {_mm256_fmadd_ps(s100, c.r, d), _mm256_fmadd_ps(s100, c.g, d),
                   _mm256_fmadd_ps(s100, c.b, d)};
  return clip8f<true>(v, _mm256_fmadd_ps(s100, mn, d), _mm256_fmadd_ps(s100, mx, d), lq, q);
}

template <int Mode>
[[gnu::always_inline]] PD_AVX2F inline Rgb8f nonSeparable8fOf(const Rgb8f& b, const Rgb8f& s) {
  if constexpr (Mode == 12)
    return setSatLum8f(s, _mm256_sub_ps(most8f(b), least8f(b)), lum100f(b));
  else if constexpr (Mode == 13)
    return setSatLum8f(b, _mm256_sub_ps(most8f(s), least8f(s)), lum100f(b));
  else if constexpr (Mode == 14)
    return setLum8f(s, lum100f(b));
  else
    return setLum8f(b, lum100f(s));
}

[[gnu::always_inline]] PD_AVX2F inline __m256 nearest8f(__m256 v) {
  return _mm256_round_ps(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

// As nearest16: redo gains the lanes where a channel lies within kNearHalf
// of a half.
[[gnu::always_inline]] PD_AVX2F inline Rgb8f nearest8f(const Rgb8f& v, __m256& redo) {
  const Rgb8f i = {nearest8f(v.r), nearest8f(v.g), nearest8f(v.b)};
  const __m256 sign = _mm256_set1_ps(-0.0f);
  const __m256 off = _mm256_max_ps(_mm256_max_ps(_mm256_andnot_ps(sign, _mm256_sub_ps(v.r, i.r)),
                                                 _mm256_andnot_ps(sign, _mm256_sub_ps(v.g, i.g))),
                                   _mm256_andnot_ps(sign, _mm256_sub_ps(v.b, i.b)));
  redo = _mm256_or_ps(redo, _mm256_cmp_ps(off, _mm256_set1_ps(0.5f - kNearHalf), _CMP_GT_OQ));
  return i;
}

// As maskMix16.
[[gnu::always_inline]] PD_AVX2F inline __m256 maskMix8f(__m256 e, __m256 b, __m256 kf) {
  return nearest8f(_mm256_fmadd_ps(_mm256_sub_ps(e, b), kf, b));
}

// As pixels16.
[[gnu::always_inline]] PD_AVX2F inline __m256i pixels8f(const Rgb8f& c) {
  const __m256 packed = _mm256_fmadd_ps(
      c.r, _mm256_set1_ps(65536), _mm256_fmadd_ps(c.g, _mm256_set1_ps(256), c.b));
  return _mm256_or_si256(_mm256_cvtps_epi32(packed),
                         _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Full opacity, eight pixels at a time, through the mask m when Masked (a
// group it keeps whole is the backdrop); the lanes the float value cannot
// decide, and the row's end, go to the scalar function.
template <int Mode, bool Masked>
PD_AVX2F void nonSeparableRowFullAvx2Of(const Pixel32* b, const Pixel32* s, const Pixel32* m,
                                        Pixel32* out, int n) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i bp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
    __m256 w = _mm256_setzero_ps(), kept = _mm256_setzero_ps();
    if constexpr (Masked) {
      w = byte8f(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + x)), 16);
      kept = _mm256_cmp_ps(w, _mm256_set1_ps(255), _CMP_EQ_OQ);
      if (_mm256_movemask_ps(kept) == 0xFF) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_or_si256(bp, opaque));
        continue;
      }
    }
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    __m256 again = _mm256_setzero_ps();
    const Rgb8f fb = rgb8f(bp);
    Rgb8f e = nearest8f(nonSeparable8fOf<Mode>(fb, rgb8f(sp)), again);
    if constexpr (Masked) {
      const __m256 kf =
          _mm256_mul_ps(_mm256_sub_ps(_mm256_set1_ps(255), w), _mm256_set1_ps(1.0f / 255));
      e = {maskMix8f(e.r, fb.r, kf), maskMix8f(e.g, fb.g, kf), maskMix8f(e.b, fb.b, kf)};
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), pixels8f(e));
    const int redo = _mm256_movemask_ps(_mm256_andnot_ps(kept, again));
    if (redo)
      for (int j = 0; j < 8; ++j)
        if (redo >> j & 1)
          out[x + j] = nonSeparableMaskedPixelOf<Mode, Masked>(1.0, b[x + j], s[x + j],
                                                               Masked ? m + x + j : m);
  }
  for (; x < n; ++x)
    out[x] = nonSeparableMaskedPixelOf<Mode, Masked>(1.0, b[x], s[x], Masked ? m + x : m);
}

template <int Mode>
PD_AVX2F void nonSeparableRowFullAvx2Of(const Pixel32* b, const Pixel32* s, const Pixel32* m,
                                        Pixel32* out, int n) {
  return m ? nonSeparableRowFullAvx2Of<Mode, true>(b, s, m, out, n)
           : nonSeparableRowFullAvx2Of<Mode, false>(b, s, m, out, n);
}

// n pixels of a non-separable mode at full opacity, through the mask m when
// not nil, into out.
PD_AVX2F void nonSeparableRowFullAvx2(int mode, const Pixel32* b, const Pixel32* s,
                                      const Pixel32* m, Pixel32* out, int n) {
  switch (mode) {
  case 12:
    return nonSeparableRowFullAvx2Of<12>(b, s, m, out, n);
  case 13:
    return nonSeparableRowFullAvx2Of<13>(b, s, m, out, n);
  case 14:
    return nonSeparableRowFullAvx2Of<14>(b, s, m, out, n);
  default:
    return nonSeparableRowFullAvx2Of<15>(b, s, m, out, n);
  }
}

#undef PD_AVX2F
#undef PD_AVX512
#pragma GCC pop_options
#endif

// n pixels of a non-separable mode, the mode chosen once, before any mask:
// with a mask m, the pixels it keeps whole may be left out.
void nonSeparableBlendRow(int mode, double a, const Pixel32* b, const Pixel32* s, const Pixel32* m,
                          Pixel32* out, int n) {
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide)
    return nonSeparableRowAvx2(mode, a, b, s, m, out, n);
#endif
  switch (mode) {
  case 12:
    for (int x = 0; x < n; ++x)
      out[x] = nonSeparablePixelOf<12>(a, b[x], s[x]);
    break;
  case 13:
    for (int x = 0; x < n; ++x)
      out[x] = nonSeparablePixelOf<13>(a, b[x], s[x]);
    break;
  case 14:
    for (int x = 0; x < n; ++x)
      out[x] = nonSeparablePixelOf<14>(a, b[x], s[x]);
    break;
  default:
    for (int x = 0; x < n; ++x)
      out[x] = nonSeparablePixelOf<15>(a, b[x], s[x]);
    break;
  }
}

// n pixels of a non-separable mode through the mask m (when not nil) into o.
// The widest kernel, and the float one at full opacity, mix as they go; the
// others blend into the scratch row e first where there is a mask.
void nonSeparableRow(int mode, double a, const Pixel32* b, const Pixel32* s, const Pixel32* m,
                     Pixel32* e, Pixel32* o, int n) {
#if defined(__x86_64__)
  static const bool widest =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
  if (widest && useWidest.load(std::memory_order_relaxed))
    return nonSeparableRowAvx512(mode, a, b, s, m, o, n);
  static const bool floats = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  if (floats && a == 1)
    return nonSeparableRowFullAvx2(mode, b, s, m, o, n);
#endif
  nonSeparableBlendRow(mode, a, b, s, m, m ? e : o, n);
  if (m)
    MaskMixRow(e, b, m, o, n);
}

int normalMode(int mode) {
  return mode < 0 || mode >= kBlendModeCount ? 0 : mode;
}
double normalOpacity(double a) {
  return std::isnan(a) ? 1.0 : std::clamp(a, 0.0, 1.0);
}

} // namespace

void UseWidestBlendKernels(bool use) {
  useWidest.store(use, std::memory_order_relaxed);
}

void BlendColor(int mode, const double backdrop[3], const double source[3], double result[3]) {
  mode = normalMode(mode);
  if (mode >= 12) {
    Rgb m = nonSeparable(mode, {backdrop[0], backdrop[1], backdrop[2]},
                         {source[0], source[1], source[2]});
    result[0] = m.r;
    result[1] = m.g;
    result[2] = m.b;
    return;
  }
  for (int i = 0; i < 3; ++i)
    result[i] = separable(mode, backdrop[i], source[i]);
}

Pixel32 BlendPixel(Pixel32 backdrop, Pixel32 fill, int mode, double opacity) {
  mode = normalMode(mode);
  opacity = normalOpacity(opacity);
  if (mode >= 12)
    return nonSeparablePixel(mode, opacity, backdrop, fill);
  auto mix = [&](int b, int s) {
    double fb = b / 255.0;
    return toByte((1 - opacity) * fb + opacity * separable(mode, fb, s / 255.0));
  };
  return makePixel(mix(red(backdrop), red(fill)), mix(green(backdrop), green(fill)),
                   mix(blue(backdrop), blue(fill)));
}

PictureRef BlendPicture(const Picture& source, const Picture& fill, int mode, double opacity,
                        const Picture* fillMask, const Point* location, const Point* size) {
  mode = normalMode(mode);
  opacity = normalOpacity(opacity);
  PictureRef scaled;
  const Picture* layer = &fill;
  if (size && (size->x != fill.Width() || size->y != fill.Height())) {
    if (size->x < 1 || size->y < 1)
      return CopyPixels(source);
    scaled = BilinearScale(fill, size->x, size->y);
    layer = scaled.get();
  }
  PictureRef scaledMask;
  if (fillMask && (fillMask->Width() != layer->Width() || fillMask->Height() != layer->Height())) {
    scaledMask = BilinearScale(*fillMask, layer->Width(), layer->Height());
    fillMask = scaledMask.get();
  }
  const int ox = location ? location->x : 0, oy = location ? location->y : 0;
  // In 64 bits: a placement read from style data may lie anywhere.
  const int x0 = std::max(0, ox),
            x1 = int(std::min<int64_t>(source.Width(), int64_t(ox) + layer->Width()));
  const int y0 = std::max(0, oy),
            y1 = int(std::min<int64_t>(source.Height(), int64_t(oy) + layer->Height()));
  if (x0 >= x1 || y0 >= y1)
    return CopyPixels(source);

  // Normal at full opacity takes the fill as it is, and the modes with an
  // exact form or a kernel of their own compute it there; the other separable
  // blends read a table (kept from call to call at full opacity).
  const bool exact = opacity == 1 && hasExactForm(mode);
  const bool kept = opacity == 1 && HasSeparableKernel(mode);
  const bool kernel = kept && SeparableKernelsRun() && useWidest.load(std::memory_order_relaxed);
  std::vector<uint8_t> table;
  if (mode < 12 && !exact && !kept && !(mode == 0 && opacity == 1))
    table = separableTable(mode, opacity);
  const uint8_t* t = kept ? fullOpacityTable(mode) : table.empty() ? nullptr : table.data();
  // One pass writes every pixel of the result: the source where the fill does
  // not reach, the blend where it does.
  PictureRef result = NewKitPicture(source.Width(), source.Height());
  const ReadableRows from(source), over(*layer);
  const std::optional<ReadableRows> masked =
      fillMask ? std::optional(ReadableRows(*fillMask)) : std::nullopt;
  const WritableRows to(*result);
  const size_t width = static_cast<size_t>(source.Width());
  ParallelRows(source.Height(), [&](int begin, int end) {
    std::vector<Pixel32> blended(mode >= 12 ? static_cast<size_t>(x1 - x0) : 0);
    for (int y = begin; y < end; ++y) {
      const Pixel32* in = from[y];
      Pixel32* out = to[y];
      if (y < y0 || y >= y1) {
        std::memcpy(out, in, width * sizeof(Pixel32));
        continue;
      }
      std::memcpy(out, in, static_cast<size_t>(x0) * sizeof(Pixel32));
      std::memcpy(out + x1, in + x1, (width - static_cast<size_t>(x1)) * sizeof(Pixel32));
      const Pixel32* b = in + x0;
      const Pixel32* s = over[y - oy] + (x0 - ox);
      const int n = x1 - x0;
      const Pixel32* m = masked ? (*masked)[y - oy] + (x0 - ox) : nullptr;
      Pixel32* o = out + x0;
      if (exact) {
        exactRow(mode, b, s, m, o, n);
        continue;
      }
      if (kernel) {
        SeparableKernelRow(mode, t, b, s, m, o, n);
        continue;
      }
      if (t) {
        tableRow(t, b, s, m, o, n);
        continue;
      }
      if (mode >= 12) {
        nonSeparableRow(mode, opacity, b, s, m, blended.data(), o, n);
        continue;
      }
      // Normal at full opacity: the fill, through the mask.
      if (m)
        MaskMixRow(s, b, m, o, n);
      else
        for (int x = 0; x < n; ++x)
          o[x] = s[x] | 0xFF000000u;
    }
  });
  return result;
}

} // namespace ImageKit

PictureRef BlendEffect::Apply(const PictureRef& source, const PictureRef& fillPicture,
                              double opacity, const PictureRef& fillMask, const PointRef& location,
                              const PointRef& size) const {
  if (!source || !fillPicture)
    return nullptr;
  return ImageKit::BlendPicture(*source, *fillPicture, BlendMode, opacity, fillMask.get(),
                                location.get(), size.get());
}
