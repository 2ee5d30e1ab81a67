#include "platform/imagekit/ScaleEffect.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <type_traits>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

// A scaling is made one destination row at a time from the two rows of the
// (box-reduced) source its taps name: each such row is box-averaged from the
// source rows it covers, then mixed across with the column taps into 16-bit
// lanes, and two of those are mixed down into the destination row. Every
// step is integer arithmetic, so the lanes can be computed in any grouping;
// the loops below are plain so that they vectorise, and are built for AVX2
// as well. A pixel's four bytes are four lanes; the pad lane is carried as
// 255 (or mended at the end) so that it comes out as 255.

namespace ImageKit {
namespace {

// ---- the kernels ----

// sums[i] = the sum of rows[r][i] over count rows.
template <typename Sum>
[[gnu::always_inline]] inline void addRowOf(const uint8_t* __restrict row, int n,
                                            Sum* __restrict sums) {
  for (int i = 0; i < n; ++i)
    sums[i] = static_cast<Sum>(sums[i] + row[i]);
}
template <typename Sum>
void columnSumsOf(const uint8_t* const* rows, int count, int n, Sum* __restrict sums) {
  const uint8_t* __restrict first = rows[0];
  for (int i = 0; i < n; ++i)
    sums[i] = first[i];
  for (int r = 1; r < count; ++r)
    addRowOf(rows[r], n, sums);
}

// Blocks of kx pixels of column sums (four lanes a pixel), each averaged
// over n pixels into out: (sum + n / 2) / n in unsigned 32-bit arithmetic,
// as ((sum + n / 2) + 0.5) times the reciprocal of n, truncated. That
// quotient lies at least 0.5 / n from a whole number, which the rounding of
// the reciprocal and of the product stay well inside: for a float as long
// as n is at most 256 (sums of 16 bits are used only then), for a double
// always. The pad lane comes out as 255.
template <typename Sum>
[[gnu::always_inline]] inline void averageBlocksOf(const Sum* __restrict sums, int blocks, int kx,
                                                   uint32_t n, Pixel32* __restrict out) {
  using Real = std::conditional_t<sizeof(Sum) == 2, float, double>;
  const Real reciprocal = Real(1) / static_cast<Real>(n);
  const uint32_t half = n / 2;
  for (int b = 0; b < blocks; ++b) {
    const Sum* block = sums + 4 * b * kx;
    Sum s[4] = {block[0], block[1], block[2], block[3]};
    for (int j = 1; j < kx; ++j)
      for (int c = 0; c < 4; ++c)
        s[c] = static_cast<Sum>(s[c] + block[4 * j + c]);
    uint8_t q[4];
    for (int c = 0; c < 4; ++c)
      q[c] = static_cast<uint8_t>(static_cast<uint32_t>(
          (static_cast<Real>(static_cast<uint32_t>(s[c]) + half) + Real(0.5)) * reciprocal));
    Pixel32 p;
    std::memcpy(&p, q, sizeof p);
    out[b] = p | 0xFF000000u;
  }
}

__attribute__((target_clones("avx2", "default"))) void
averageBlocks32(const uint32_t* sums, int blocks, int kx, uint32_t n, Pixel32* out) {
  averageBlocksOf(sums, blocks, kx, n, out);
}

// Asks for the source lines of rows y .. y1 - 1, bytes x0 .. x1 - 1 of
// each, in the order they lie in memory, a line each time it is asked.
// Run a reduced row ahead of the column sums, it turns a thread's reads of
// several rows at once into one stream: the next rows arrive in the
// second-level cache while these are summed.
class Lookahead {
public:
  void start(const ReadableRows& in, int y, int y1, int x0, int x1) {
    in_ = &in;
    y_ = y;
    y1_ = y1;
    x0_ = x0;
    x1_ = x1;
  }
  [[gnu::always_inline]] void ask() {
    if (at_ >= end_) {
      if (y_ >= y1_)
        return;
      const char* row = reinterpret_cast<const char*>((*in_)[y_++]);
      at_ = row + x0_;
      end_ = row + x1_;
    }
    __builtin_prefetch(at_, 0, 0);
    at_ += 64;
  }

private:
  const ReadableRows* in_ = nullptr;
  int y_ = 0, y1_ = 0, x0_ = 0, x1_ = 0;
  const char* at_ = nullptr;
  const char* end_ = nullptr;
};

#if defined(__x86_64__)
// Column sums a step of one or two cache lines of every row at a time, in
// eight registers, asking for the lines further along each row before they
// are reached (the rows' interleaved reads defeat much of the processor's
// own look-ahead), and asking look for a line for each line read.
template <typename Sum>
__attribute__((target("avx2"))) void columnSumsAvx2(const uint8_t* const* rows, int count, int n,
                                                    Sum* sums, Lookahead& look) {
  constexpr int kLanes = 32 / sizeof(Sum); // sums in a register
  constexpr int kRegisters = 8;
  constexpr int kStep = kRegisters * kLanes; // bytes of each row a step reads
  constexpr int kAhead = 2048;
  int i = 0;
  for (; i + kStep <= n; i += kStep) {
    __m256i s[kRegisters];
    for (__m256i& v : s)
      v = _mm256_setzero_si256();
    for (int r = 0; r < count; ++r) {
      const uint8_t* at = rows[r] + i;
      for (int line = 0; line < kStep; line += 64) {
        _mm_prefetch(reinterpret_cast<const char*>(at + kAhead + line), _MM_HINT_T0);
        look.ask();
      }
      for (int k = 0; k < kStep / 32; ++k) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * k));
        const __m128i lo = _mm256_castsi256_si128(a), hi = _mm256_extracti128_si256(a, 1);
        if constexpr (sizeof(Sum) == 2) {
          s[2 * k] = _mm256_add_epi16(s[2 * k], _mm256_cvtepu8_epi16(lo));
          s[2 * k + 1] = _mm256_add_epi16(s[2 * k + 1], _mm256_cvtepu8_epi16(hi));
        } else {
          s[4 * k] = _mm256_add_epi32(s[4 * k], _mm256_cvtepu8_epi32(lo));
          s[4 * k + 1] =
              _mm256_add_epi32(s[4 * k + 1], _mm256_cvtepu8_epi32(_mm_srli_si128(lo, 8)));
          s[4 * k + 2] = _mm256_add_epi32(s[4 * k + 2], _mm256_cvtepu8_epi32(hi));
          s[4 * k + 3] =
              _mm256_add_epi32(s[4 * k + 3], _mm256_cvtepu8_epi32(_mm_srli_si128(hi, 8)));
        }
      }
    }
    for (int k = 0; k < kRegisters; ++k)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + i + k * kLanes), s[k]);
  }
  for (; i < n; ++i) {
    Sum s = 0;
    for (int r = 0; r < count; ++r)
      s = static_cast<Sum>(s + rows[r][i]);
    sums[i] = s;
  }
}

// averageBlocksOf for 16-bit sums, two blocks at a time.
__attribute__((target("avx2"))) void averageBlocks16Avx2(const uint16_t* sums, int blocks, int kx,
                                                         uint32_t n, Pixel32* out) {
  const __m256 reciprocal = _mm256_set1_ps(1.0f / static_cast<float>(n));
  const __m256 point5 = _mm256_set1_ps(0.5f);
  const __m256i half = _mm256_set1_epi32(static_cast<int>(n / 2));
  const __m128i pad = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (int b = 0; b < blocks; b += 2) {
    const uint16_t* first = sums + 4 * b * kx;
    const uint16_t* second = b + 1 < blocks ? first + 4 * kx : first;
    __m128i s = _mm_setzero_si128();
    for (int j = 0; j < 4 * kx; j += 4) {
      const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + j));
      const __m128d both =
          _mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(second + j));
      s = _mm_add_epi16(s, _mm_castpd_si128(both));
    }
    const __m256i x = _mm256_add_epi32(_mm256_cvtepu16_epi32(s), half);
    const __m256i q = _mm256_cvttps_epi32(
        _mm256_mul_ps(_mm256_add_ps(_mm256_cvtepi32_ps(x), point5), reciprocal));
    const __m128i q16 = _mm_packus_epi32(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1));
    const __m128i q8 = _mm_or_si128(_mm_packus_epi16(q16, q16), pad);
    if (b + 1 < blocks)
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + b), q8);
    else
      out[b] = static_cast<Pixel32>(_mm_cvtsi128_si32(q8));
  }
}

// floor(x / n) as (x * m) >> (16 + k) in 16-bit lanes, exact for every x up
// to limit; k < 0 where no such m fits in 16 bits.
struct Divisor {
  uint32_t m = 0;
  int k = -1;
};
Divisor divisorFor(uint32_t n, uint32_t limit) {
  for (int k = 0; k < 16; ++k) {
    const uint64_t p = uint64_t{1} << (16 + k);
    const uint64_t m = (p + n - 1) / n;
    if (m > 0xFFFF)
      break;
    // x * m / p exceeds x / n by x * (m * n - p) / (p * n), under 1 / n.
    if (static_cast<uint64_t>(limit) * (m * n - p) < p)
      return {static_cast<uint32_t>(m), k};
  }
  return {};
}

// The sums of two blocks of kx pixels from s, in the low and high half: the
// pixels are added two at a time, then the halves crosswise, with the pair
// that straddles the blocks where kx is odd. Kx is zero where kx is not
// known when built.
template <int Kx> [[gnu::always_inline]] inline __m128i twoBlocks(const uint16_t* s, int kx) {
  const int k = Kx ? Kx : kx;
  const auto pair = [s](int pixel) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * pixel));
  };
  if (k == 1)
    return pair(0);
  const int second = k + (k & 1); // the first pair of the second block
  __m128i a = pair(0), c = pair(second);
  for (int j = 2; j + 1 < k; j += 2) {
    a = _mm_add_epi16(a, pair(j));
    c = _mm_add_epi16(c, pair(second + j));
  }
  const __m128i r = _mm_add_epi16(_mm_unpacklo_epi64(a, c), _mm_unpackhi_epi64(a, c));
  return k & 1 ? _mm_add_epi16(r, pair(k - 1)) : r;
}

// averageBlocksOf for 16-bit sums, four blocks at a time, divided in 16-bit
// lanes where divisorFor finds a divisor.
template <int Kx>
__attribute__((target("avx2"))) void averageBlocks16Pairs(const uint16_t* sums, int blocks, int kx,
                                                          uint32_t n, Pixel32* out) {
  const Divisor d = divisorFor(n, 255 * n + n / 2);
  const int k = Kx ? Kx : kx;
  int b = 0;
  if (d.k >= 0) {
    const __m256i half = _mm256_set1_epi16(static_cast<int16_t>(n / 2));
    const __m256i m = _mm256_set1_epi16(static_cast<int16_t>(d.m));
    const __m128i shift = _mm_cvtsi32_si128(d.k);
    const __m128i pad = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; b + 4 <= blocks; b += 4) {
      const uint16_t* s = sums + 4 * b * k;
      const __m256i x = _mm256_add_epi16(
          _mm256_setr_m128i(twoBlocks<Kx>(s, k), twoBlocks<Kx>(s + 8 * k, k)), half);
      const __m256i q = _mm256_srl_epi16(_mm256_mulhi_epu16(x, m), shift);
      const __m128i q8 =
          _mm_packus_epi16(_mm256_castsi256_si128(q), _mm256_extracti128_si256(q, 1));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + b), _mm_or_si128(q8, pad));
    }
  }
  if (b < blocks)
    averageBlocks16Avx2(sums + 4 * b * k, blocks - b, k, n, out + b);
}

bool hasAvx2() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

#define PD_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl,avx512vbmi")))

std::atomic<bool> useWidest{true};
bool hasAvx512() {
  static const bool avx512 =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
      __builtin_cpu_supports("avx512vbmi");
  return avx512 && useWidest.load(std::memory_order_relaxed);
}

// The box averages of count rows' blocks of kx pixels (2 to 8), straight
// from the rows: a register gathers each channel of two blocks into a 64-bit
// lane of its own, the rest of the lane zero, and sums the lane across; the
// rows' sums add up there and are divided as averageBlocksOf does. Loads
// reach past a pair's bytes, under a mask where they would pass the last
// block's. Asks look for a line for each line read.
PD_AVX512 void averageRowBlocksAvx512(const uint8_t* const* rows, int count, int blocks, int kx,
                                      Pixel32* out, Lookahead& look) {
  alignas(64) uint8_t order[64] = {};
  uint64_t used = 0;
  for (int lane = 0; lane < 8; ++lane)
    for (int j = 0; j < kx; ++j) {
      order[8 * lane + j] = static_cast<uint8_t>(4 * (kx * (lane / 4) + j) + lane % 4);
      used |= uint64_t{1} << (8 * lane + j);
    }
  const __m512i gather = _mm512_load_si512(order);
  const int pairBytes = 8 * kx;
  const size_t end = static_cast<size_t>(4 * kx) * blocks;
  const __mmask64 two = pairBytes == 64 ? ~__mmask64{0} : (__mmask64{1} << pairBytes) - 1;
  const __mmask64 one = (__mmask64{1} << (pairBytes / 2)) - 1;
  const uint32_t n = static_cast<uint32_t>(kx * count);
  const __m512d reciprocal = _mm512_set1_pd(1.0 / n);
  const __m512d half = _mm512_set1_pd(n / 2 + 0.5);
  const __m128i pad = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m512i zero = _mm512_setzero_si512();
  int read = 0; // bytes read since look was last asked
  for (int b = 0; b < blocks; b += 2) {
    const size_t at = static_cast<size_t>(4 * kx) * b;
    const bool whole = at + 64 <= end;
    const __mmask64 bytes = b + 1 < blocks ? two : one;
    __m512i sum = zero;
    for (int r = 0; r < count; ++r) {
      const __m512i v =
          whole ? _mm512_loadu_si512(rows[r] + at) : _mm512_maskz_loadu_epi8(bytes, rows[r] + at);
      sum = _mm512_add_epi64(sum,
                             _mm512_sad_epu8(_mm512_maskz_permutexvar_epi8(used, gather, v), zero));
    }
    for (read += count * pairBytes; read >= 64; read -= 64)
      look.ask();
    const __m512d q = _mm512_mul_pd(_mm512_add_pd(_mm512_cvtepu64_pd(sum), half), reciprocal);
    const __m128i q8 = _mm_or_si128(_mm512_maskz_cvtepi64_epi8(0xFF, _mm512_cvttpd_epu64(q)), pad);
    if (b + 1 < blocks)
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + b), q8);
    else
      out[b] = static_cast<Pixel32>(_mm_cvtsi128_si32(q8));
  }
}
#endif

template <typename Sum>
void columnSums(const uint8_t* const* rows, int count, int n, Sum* sums, Lookahead& look) {
#if defined(__x86_64__)
  if (hasAvx2())
    return columnSumsAvx2(rows, count, n, sums, look);
#endif
  columnSumsOf(rows, count, n, sums);
}

// Whether blocks of kx pixels are averaged straight from the rows, with no
// column sums kept.
bool fromRows(int kx) {
#if defined(__x86_64__)
  return kx >= 2 && kx <= 8 && hasAvx512();
#else
  (void)kx;
  return false;
#endif
}
void averageRowBlocks(const uint8_t* const* rows, int count, int blocks, int kx, Pixel32* out,
                      Lookahead& look) {
#if defined(__x86_64__)
  averageRowBlocksAvx512(rows, count, blocks, kx, out, look);
#else
  (void)rows, (void)count, (void)blocks, (void)kx, (void)out, (void)look;
#endif
}

void averageBlocks(const uint16_t* sums, int blocks, int kx, uint32_t n, Pixel32* out) {
#if defined(__x86_64__)
  // The common block widths with kernels of their own.
  static constexpr void (*kByWidth[])(const uint16_t*, int, int, uint32_t, Pixel32*) = {
      averageBlocks16Pairs<0>, averageBlocks16Pairs<0>, averageBlocks16Pairs<2>,
      averageBlocks16Pairs<3>, averageBlocks16Pairs<4>, averageBlocks16Pairs<5>,
      averageBlocks16Pairs<6>};
  if (hasAvx2())
    return (kx < 7 ? kByWidth[kx] : averageBlocks16Pairs<0>)(sums, blocks, kx, n, out);
#endif
  averageBlocksOf(sums, blocks, kx, n, out);
}
void averageBlocks(const uint32_t* sums, int blocks, int kx, uint32_t n, Pixel32* out) {
  averageBlocks32(sums, blocks, kx, n, out);
}

// The row's pixels at the column taps, pads as 255, mixed across:
// h = a * (256 - w) + b * w per lane, with the lane weights wa and wb. At
// most 255 * 256, so 16 bits hold it.
__attribute__((target_clones("avx2", "default"))) void
mixAcrossOf(const Pixel32* row, const int32_t* i0, const int32_t* i1, const uint16_t* wa,
            const uint16_t* wb, int n, Pixel32* __restrict a, Pixel32* __restrict b,
            uint16_t* __restrict h) {
  for (int x = 0; x < n; ++x) {
    a[x] = row[i0[x]] | 0xFF000000u;
    b[x] = row[i1[x]] | 0xFF000000u;
  }
  const uint8_t* __restrict ab = reinterpret_cast<const uint8_t*>(a);
  const uint8_t* __restrict bb = reinterpret_cast<const uint8_t*>(b);
  for (int i = 0; i < 4 * n; ++i)
    h[i] = static_cast<uint16_t>(ab[i] * wa[i] + bb[i] * wb[i]);
}

// out = (h0 * a + h1 * b + 32768) >> 16 per lane, with a + b = 256.
__attribute__((target_clones("avx2", "default"))) void mixDownOf(const uint16_t* h0,
                                                                 const uint16_t* h1, uint32_t a,
                                                                 uint32_t b, int lanes,
                                                                 uint8_t* __restrict out) {
  for (int i = 0; i < lanes; ++i)
    out[i] = static_cast<uint8_t>((h0[i] * a + h1[i] * b + 32768u) >> 16);
}

#if defined(__x86_64__)
// mixAcross for the first pairs columns, whose taps are neighbours: each
// tap pair is one 8-byte load, its lanes interleaved and multiplied by the
// interleaved weights in pairs. Four columns a step; returns the columns
// done.
__attribute__((target("avx2"))) int mixAcrossPairsAvx2(const Pixel32* row, const int32_t* i0,
                                                       const uint16_t* wa, const uint16_t* wb,
                                                       int pairs, uint16_t* h) {
  // The two taps' bytes paired by channel, for each of two columns; the pad
  // lanes come out zero and are set to 255 * 256 after.
  const __m128i interleave = _mm_setr_epi8(0, 4, 1, 5, 2, 6, -1, -1, 8, 12, 9, 13, 10, 14, -1, -1);
  const __m256i pad = _mm256_set1_epi64x(static_cast<int64_t>(0xFF00000000000000u));
  const auto taps = [row](int32_t first, int32_t second) {
    const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first));
    return _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(row + second)));
  };
  int x = 0;
  for (; x + 4 <= pairs; x += 4) {
    // Columns x and x + 2 in one register, x + 1 and x + 3 in the other,
    // as the weights' unpacking leaves them.
    const __m256i even = _mm256_cvtepu8_epi16(_mm_shuffle_epi8(taps(i0[x], i0[x + 2]), interleave));
    const __m256i odd =
        _mm256_cvtepu8_epi16(_mm_shuffle_epi8(taps(i0[x + 1], i0[x + 3]), interleave));
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wa + 4 * x));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(wb + 4 * x));
    const __m256i mixed = _mm256_packus_epi32(_mm256_madd_epi16(even, _mm256_unpacklo_epi16(a, b)),
                                              _mm256_madd_epi16(odd, _mm256_unpackhi_epi16(a, b)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(h + 4 * x), _mm256_or_si256(mixed, pad));
  }
  return x;
}

// Sixteen lanes of mixDown, h0 and h1 offset by 32768 to be multiplied as
// signed pairs.
__attribute__((target("avx2"))) inline __m256i mixDown16(const uint16_t* h0, const uint16_t* h1,
                                                         __m256i weights) {
  const __m256i offset = _mm256_set1_epi16(static_cast<int16_t>(0x8000));
  const __m256i round = _mm256_set1_epi32(32768 * 256 + 32768);
  const __m256i x0 =
      _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(h0)), offset);
  const __m256i x1 =
      _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(h1)), offset);
  const __m256i lo =
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(x0, x1), weights), round);
  const __m256i hi =
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(x0, x1), weights), round);
  return _mm256_packus_epi32(_mm256_srli_epi32(lo, 16), _mm256_srli_epi32(hi, 16));
}
// mixDown 32 lanes at a time; returns the lanes done.
__attribute__((target("avx2"))) int mixDownAvx2(const uint16_t* h0, const uint16_t* h1, uint32_t a,
                                                uint32_t b, int lanes, uint8_t* out) {
  const __m256i weights = _mm256_set1_epi32(static_cast<int>(a | b << 16));
  int i = 0;
  for (; i + 32 <= lanes; i += 32) {
    const __m256i q = _mm256_packus_epi16(mixDown16(h0 + i, h1 + i, weights),
                                          mixDown16(h0 + i + 16, h1 + i + 16, weights));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permute4x64_epi64(q, 0xD8));
  }
  return i;
}
#endif

void mixAcross(const Pixel32* row, const int32_t* i0, const int32_t* i1, const uint16_t* wa,
               const uint16_t* wb, int pairs, int n, Pixel32* a, Pixel32* b, uint16_t* h) {
  int x = 0;
#if defined(__x86_64__)
  if (hasAvx2())
    x = mixAcrossPairsAvx2(row, i0, wa, wb, pairs, h);
#endif
  mixAcrossOf(row, i0 + x, i1 + x, wa + 4 * x, wb + 4 * x, n - x, a, b, h + 4 * x);
}

void mixDown(const uint16_t* h0, const uint16_t* h1, uint32_t a, uint32_t b, int lanes,
             uint8_t* out) {
  int i = 0;
#if defined(__x86_64__)
  if (hasAvx2())
    i = mixDownAvx2(h0, h1, a, b, lanes, out);
#endif
  mixDownOf(h0 + i, h1 + i, a, b, lanes - i, out + i);
}

// ---- the plan of a scaling ----

struct Tap {
  int i0, i1, w; // w: weight of i1 in 1/256
};

std::vector<Tap> taps(int srcSize, int dstSize) {
  std::vector<Tap> t(static_cast<size_t>(dstSize));
  const double ratio = static_cast<double>(srcSize) / dstSize;
  for (int i = 0; i < dstSize; ++i) {
    double s = std::clamp((i + 0.5) * ratio - 0.5, 0.0, static_cast<double>(srcSize - 1));
    int i0 = static_cast<int>(s);
    int i1 = std::min(i0 + 1, srcSize - 1);
    t[i] = {i0, i1, static_cast<int>(std::lround((s - i0) * 256))};
  }
  return t;
}

// Pixels of a box-reduction strip: the whole width of most pictures, so
// that each source row is read as one stream; the sums of its columns stay
// in the second-level cache.
constexpr int kStripPixels = 8192;
// Work is counted in source pixels read, a pixel written counting as eight.
// A scaling of less than kInlineWork runs on the calling thread (waking
// other threads would cost more than they save, on a busy machine most of
// all); a larger one is split into runs of at least kRunWork.
constexpr double kInlineWork = 1 << 20;
constexpr double kRunWork = 1 << 18;

// What a width x height scaling of a source reads: a shrink by half or more
// is first box-averaged over blocks of kx by ky pixels (the last block of a
// row or column averages what is left), so that it does not alias; the
// bilinear taps then read that reduced picture, of rw x rh.
struct Plan {
  Plan(const Picture& source, int width, int height, int x0, int x1)
      : in(source), sw(source.Width()), sh(source.Height()), kx(std::max(1, sw / width)),
        ky(std::max(1, sh / height)), rw((sw + kx - 1) / kx), rh((sh + ky - 1) / ky),
        ty(taps(rh, height)) {
    const std::vector<Tap> tx = taps(rw, width);
    c0 = tx[x0].i0;
    c1 = tx[x1 - 1].i1 + 1;
    const int n = x1 - x0;
    i0.resize(n);
    i1.resize(n);
    wa.resize(4 * static_cast<size_t>(n));
    wb.resize(4 * static_cast<size_t>(n));
    for (int x = 0; x < n; ++x) {
      const Tap& t = tx[x0 + x];
      i0[x] = t.i0 - c0;
      i1[x] = t.i1 - c0;
      if (pairs == x && t.i1 == t.i0 + 1)
        ++pairs;
      for (int c = 0; c < 4; ++c) {
        wa[4 * x + c] = static_cast<uint16_t>(256 - t.w);
        wb[4 * x + c] = static_cast<uint16_t>(t.w);
      }
    }
  }
  bool reduces() const { return kx > 1 || ky > 1; }
  // Sums of more than 256 pixels of a block need more than 16 bits.
  bool wideSums() const { return static_cast<int64_t>(kx) * ky > 256; }

  const ReadableRows in;
  const int sw, sh, kx, ky, rw, rh;
  const std::vector<Tap> ty;
  int c0 = 0, c1 = 0;           // the reduced columns the taps read
  std::vector<int32_t> i0, i1;  // each destination column's taps, from c0
  std::vector<uint16_t> wa, wb; // their weights, per lane
  int pairs = 0;                // the first columns whose taps are neighbours
};

// The rows of one chunk of a scaling, which reads reduced rows first ..
// last: reduced rows mixed across, two kept.
template <typename Sum> class AcrossRows {
public:
  AcrossRows(const Plan& plan, int first, int last)
      : plan_(plan), n_(static_cast<int>(plan.i0.size())) {
    const int strip = plan.kx * std::max(1, kStripPixels / plan.kx);
    if (plan.reduces()) {
      // Without sums kept, a strip is the whole row; sums_ holds the last block's.
      strip_ = fromRows(plan.kx) ? plan.c1 - plan.c0 : strip / plan.kx;
      sums_.resize(4 * static_cast<size_t>(fromRows(plan.kx) ? plan.kx : strip));
      reduced_.resize(static_cast<size_t>(plan.c1 - plan.c0));
      rows_.resize(static_cast<size_t>(plan.ky));
      // The first reduced row is read as it comes, the rest as asked for.
      look_.start(plan.in, (first + 1) * plan.ky, std::min(plan.sh, (last + 1) * plan.ky),
                  4 * plan.c0 * plan.kx, 4 * std::min(plan.sw, plan.c1 * plan.kx));
    }
    a_.resize(static_cast<size_t>(n_));
    b_.resize(a_.size());
    for (auto& h : held_)
      h.lanes.resize(4 * static_cast<size_t>(n_));
  }

  // Reduced row r mixed across, keeping the row keep if it is held.
  const uint16_t* row(int r, int keep) {
    for (const Held& h : held_)
      if (h.row == r)
        return h.lanes.data();
    Held& h = held_[held_[0].row == keep ? 1 : 0];
    h.row = r;
    const Pixel32* source = plan_.reduces() ? reducedRow(r) : plan_.in[r] + plan_.c0;
    mixAcross(source, plan_.i0.data(), plan_.i1.data(), plan_.wa.data(), plan_.wb.data(),
              plan_.pairs, n_, a_.data(), b_.data(), h.lanes.data());
    return h.lanes.data();
  }

private:
  // Reduced row r, columns c0 .. c1 - 1.
  const Pixel32* reducedRow(int r) {
    const Plan& p = plan_;
    const int sy0 = r * p.ky, ny = std::min(p.sh, sy0 + p.ky) - sy0;
    const uint32_t rows = static_cast<uint32_t>(ny);
    for (int b0 = p.c0; b0 < p.c1; b0 += strip_) {
      const int b1 = std::min(p.c1, b0 + strip_);
      const int px0 = b0 * p.kx, px1 = std::min(p.sw, b1 * p.kx);
      for (int i = 0; i < ny; ++i)
        rows_[i] = reinterpret_cast<const uint8_t*>(p.in[sy0 + i] + px0);
      Pixel32* out = reduced_.data() + (b0 - p.c0);
      // Whole blocks, then the narrower last block of a row.
      const int whole = std::min(b1 - b0, (px1 - px0) / p.kx);
      if (whole > 0 && fromRows(p.kx)) {
        averageRowBlocks(rows_.data(), ny, whole, p.kx, out, look_);
      } else if (whole > 0) {
        columnSums(rows_.data(), ny, 4 * whole * p.kx, sums_.data(), look_);
        averageBlocks(sums_.data(), whole, p.kx, static_cast<uint32_t>(p.kx) * rows, out);
      }
      if (whole < b1 - b0) {
        const int rest = px1 - px0 - whole * p.kx;
        for (int i = 0; i < ny; ++i)
          rows_[i] += 4 * whole * p.kx;
        columnSums(rows_.data(), ny, 4 * rest, sums_.data(), look_);
        averageBlocks(sums_.data(), 1, rest, static_cast<uint32_t>(rest) * rows, out + whole);
      }
    }
    return reduced_.data();
  }

  struct Held {
    int row = -1;
    std::vector<uint16_t> lanes;
  };

  const Plan& plan_;
  const int n_;
  int strip_ = 1; // blocks a pass over the rows makes
  std::vector<Sum> sums_;
  std::vector<Pixel32> reduced_;
  std::vector<const uint8_t*> rows_;
  Lookahead look_;
  std::vector<Pixel32> a_, b_;
  Held held_[2];
};

// The first and last reduced rows a destination row reads: a tap of weight
// zero is not read.
int firstRead(const Tap& t) {
  return t.w < 256 ? t.i0 : t.i1;
}
int lastRead(const Tap& t) {
  return t.w > 0 ? t.i1 : t.i0;
}

// Splits destination rows y0 .. y1 - 1 into about count runs of even length
// for the threads. A run ends, where one comes near its even end, before a
// row that reads none of the rows the run read, so that no reduced row is
// made twice.
std::vector<int> runsOf(const std::vector<Tap>& ty, int y0, int y1, int count) {
  std::vector<int> starts{y0};
  const int rows = y1 - y0, reach = rows / count / 2;
  const auto fresh = [&](int e) {
    return e > starts.back() && e < y1 && firstRead(ty[e]) > lastRead(ty[e - 1]);
  };
  for (int k = 1; k < count; ++k) {
    const int even = y0 + static_cast<int>(static_cast<int64_t>(rows) * k / count);
    int end = even;
    for (int d = 0; d <= reach; ++d) {
      if (fresh(even + d)) {
        end = even + d;
        break;
      }
      if (fresh(even - d)) {
        end = even - d;
        break;
      }
    }
    if (end > starts.back() && end < y1)
      starts.push_back(end);
  }
  starts.push_back(y1);
  return starts;
}

template <typename Sum>
void scaleRows(const Plan& plan, const WritableRows& o, int left, int top, int x0, int y0, int y1) {
  const int n = static_cast<int>(plan.i0.size());
  const int rows = y1 - y0;
  const int reducedRows = lastRead(plan.ty[y1 - 1]) - firstRead(plan.ty[y0]) + 1;
  const double read = static_cast<double>(reducedRows) * plan.ky *
                      (std::min(plan.sw, plan.c1 * plan.kx) - plan.c0 * plan.kx);
  const double work = read + 8.0 * n * rows;
  const int minRows =
      work < kInlineWork
          ? rows
          : static_cast<int>(std::min<double>(rows, std::ceil(kRunWork * rows / work)));
  // About four runs a thread balance uneven progress.
  const int threads = ParallelThreadCount();
  const int count = std::max(1, std::min(4 * threads, rows / std::max(1, minRows)));
  const std::vector<int> runs = runsOf(plan.ty, y0, y1, count);
  ParallelRows(
      static_cast<int>(runs.size()) - 1,
      [&](int begin, int end) {
        AcrossRows<Sum> across(plan, firstRead(plan.ty[runs[begin]]),
                               lastRead(plan.ty[runs[end] - 1]));
        for (int y = runs[begin]; y < runs[end]; ++y) {
          const Tap& t = plan.ty[y];
          const uint16_t* h0 = t.w < 256 ? across.row(t.i0, t.w > 0 ? t.i1 : -1) : nullptr;
          const uint16_t* h1 = t.w > 0 ? across.row(t.i1, t.i0) : h0;
          mixDown(h0 ? h0 : h1, h1, static_cast<uint32_t>(256 - t.w), static_cast<uint32_t>(t.w),
                  4 * n, reinterpret_cast<uint8_t*>(o[top + y] + left + x0));
        }
      },
      1);
}

// Writes the part of a width x height scaling of source that falls inside
// target, placed at (left, top).
void scaleInto(const Picture& source, int width, int height, Picture& target, int left, int top) {
  const int x0 = std::max(0, -left), x1 = std::min(width, target.Width() - left);
  const int y0 = std::max(0, -top), y1 = std::min(height, target.Height() - top);
  if (x0 >= x1 || y0 >= y1)
    return;
  const WritableRows o(target); // first: a shared target detaches before source is read
  PictureRef copy;
  if (target.image().constBits() == source.image().constBits())
    copy = CopyPixels(source);
  const Plan plan(copy ? *copy : source, width, height, x0, x1);
  if (plan.wideSums())
    scaleRows<uint32_t>(plan, o, left, top, x0, y0, y1);
  else
    scaleRows<uint16_t>(plan, o, left, top, x0, y0, y1);
}

} // namespace

PictureRef BilinearScale(const Picture& source, int width, int height) {
  if (width < 1 || height < 1)
    return nullptr;
  PictureRef out = NewKitPicture(width, height);
  scaleInto(source, width, height, *out, 0, 0);
  return out;
}

void BilinearScaleInto(const Picture& source, Picture& target, int left, int top, int width,
                       int height) {
  if (width < 1 || height < 1)
    return;
  scaleInto(source, width, height, target, left, top);
}

void UseWidestScaleKernels(bool use) {
#if defined(__x86_64__)
  useWidest.store(use, std::memory_order_relaxed);
#else
  (void)use;
#endif
}

} // namespace ImageKit

PictureRef ScaleEffect::BilinearScale(const PictureRef& source, int dstWidth, int dstHeight) const {
  if (!source)
    return nullptr;
  return ImageKit::BilinearScale(*source, dstWidth, dstHeight);
}
