#include "platform/imageio/ColorTransform.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>

#include "platform/framework/ParallelRows.h"
#include "platform/imageio/IccProfile.h"
#include "platform/imageio/LittleCms.h"

using Layout = PixelBuffer::Layout;
using Content = ColorTransform::Content;

struct ColorTransform::State {
  // The context outlives the transform made in it.
  LittleCms::Context context;
  LittleCms::Transform transform;
  // Between two RGB matrix-shaper profiles (most photos' and screens'), the
  // same conversion without Little CMS's per-pixel calls: each channel
  // decoded to light by a table, the lights mixed by one matrix, each
  // encoded again by a table over kEncodeSteps steps of light. At 8 bits
  // the decoding and the mixing are one table for each term of the matrix,
  // in quarter steps of light.
  bool shaper = false;
  std::array<std::vector<float>, 3> decode;
  std::array<float, 9> matrix{};
  std::array<std::vector<int32_t>, 9> terms;
  std::array<std::vector<uint16_t>, 3> encode;
  // Grey pixels: every value's result, as Little CMS gives it.
  std::vector<uint16_t> gray;
};

namespace {

constexpr int kEncodeSteps = 65536;
// The largest term of a matrix the table road takes: its sums stay far
// within 32 bits in quarter steps.
constexpr double kLargestMix = 64;

std::atomic<int> gMade{0};

// Little CMS's description of a layout's memory, or 0 for none it reads.
cmsUInt32Number ColorFormat(Layout layout) {
  switch (layout) {
  case Layout::Gray8:
    return TYPE_GRAY_8;
  case Layout::Gray16:
    return TYPE_GRAY_16;
  case Layout::BGRX8:
  case Layout::BGRA8:
    return TYPE_BGRA_8;
  case Layout::BGRA8Premultiplied:
    return TYPE_BGRA_8_PREMUL;
  case Layout::RGBX16:
  case Layout::RGBA16:
    return TYPE_RGBA_16;
  case Layout::RGBXF32:
  case Layout::RGBAF32:
    return TYPE_RGBA_FLT;
  case Layout::None:
    break;
  }
  return 0;
}

cmsUInt32Number InkFormat(Layout layout) {
  return layout == Layout::BGRX8 ? TYPE_CMYK_8 : layout == Layout::RGBX16 ? TYPE_CMYK_16 : 0;
}

const char* SpaceName(uint32_t s) {
  return s == cmsSigGrayData   ? "grey"
         : s == cmsSigRgbData  ? "RGB"
         : s == cmsSigCmykData ? "CMYK"
         : s == cmsSigLabData  ? "Lab"
                               : "other";
}

// A curve's value within 0 to 1; nothing for a value that is none.
float Unit(float v) {
  return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

// The curve's inverse at every step of light, scaled to the largest value.
std::vector<uint16_t> EncodeTable(const cmsToneCurve* curve, int largest) {
  cmsToneCurve* inverse = cmsReverseToneCurveEx(4096, curve);
  if (!inverse)
    return {};
  std::vector<uint16_t> table(kEncodeSteps);
  for (int i = 0; i < kEncodeSteps; ++i) {
    const float v = Unit(cmsEvalToneCurveFloat(inverse, float(i) / (kEncodeSteps - 1)));
    table[std::size_t(i)] = uint16_t(std::lround(v * largest));
  }
  cmsFreeToneCurve(inverse);
  return table;
}

// The three colorants of a matrix-shaper profile as the columns of a matrix.
bool Colorants(cmsHPROFILE h, double m[9]) {
  const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag,
                                   cmsSigBlueColorantTag};
  for (int c = 0; c < 3; ++c) {
    const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, tags[c]));
    if (!xyz)
      return false;
    m[0 + c] = xyz->X, m[3 + c] = xyz->Y, m[6 + c] = xyz->Z;
  }
  return true;
}

bool Invert(const double m[9], double out[9]) {
  const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                     m[2] * (m[3] * m[7] - m[4] * m[6]);
  if (!std::isfinite(det) || std::fabs(det) < 1e-9)
    return false;
  out[0] = (m[4] * m[8] - m[5] * m[7]) / det;
  out[1] = (m[2] * m[7] - m[1] * m[8]) / det;
  out[2] = (m[1] * m[5] - m[2] * m[4]) / det;
  out[3] = (m[5] * m[6] - m[3] * m[8]) / det;
  out[4] = (m[0] * m[8] - m[2] * m[6]) / det;
  out[5] = (m[2] * m[3] - m[0] * m[5]) / det;
  out[6] = (m[3] * m[7] - m[4] * m[6]) / det;
  out[7] = (m[1] * m[6] - m[0] * m[7]) / det;
  out[8] = (m[0] * m[4] - m[1] * m[3]) / det;
  return true;
}

bool IsShaper(cmsHPROFILE h, int direction) {
  return LittleCms::ColorSpace(h) == cmsSigRgbData && cmsIsMatrixShaper(h) &&
         !cmsIsCLUT(h, INTENT_PERCEPTUAL, cmsUInt32Number(direction));
}

// The table road between two matrix-shaper RGB profiles, for 8 or 16 bits.
bool BuildShaper(ColorTransform::State& s, cmsHPROFILE in, cmsHPROFILE out, int bits) {
  if (!IsShaper(in, LCMS_USED_AS_INPUT) || !IsShaper(out, LCMS_USED_AS_OUTPUT))
    return false;
  double from[9], to[9], back[9];
  if (!Colorants(in, from) || !Colorants(out, to) || !Invert(to, back))
    return false;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const double m =
          back[r * 3] * from[c] + back[r * 3 + 1] * from[3 + c] + back[r * 3 + 2] * from[6 + c];
      // Real spaces mix by a few times at most; such a profile goes to Little CMS.
      if (!std::isfinite(m) || std::fabs(m) > kLargestMix)
        return false;
      s.matrix[std::size_t(r * 3 + c)] = float(m);
    }
  const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  const int values = 1 << bits, largest = values - 1;
  for (std::size_t c = 0; c < 3; ++c) {
    const auto* decode = static_cast<const cmsToneCurve*>(cmsReadTag(in, curves[c]));
    const auto* encode = static_cast<const cmsToneCurve*>(cmsReadTag(out, curves[c]));
    if (!decode || !encode)
      return false;
    s.decode[c].resize(std::size_t(values));
    for (int v = 0; v < values; ++v)
      s.decode[c][std::size_t(v)] = Unit(cmsEvalToneCurveFloat(decode, float(v) / largest));
    s.encode[c] = EncodeTable(encode, largest);
    if (s.encode[c].empty())
      return false;
  }
  if (bits == 8)
    for (std::size_t t = 0; t < 9; ++t) {
      s.terms[t].resize(256);
      for (int v = 0; v < 256; ++v)
        s.terms[t][std::size_t(v)] = int32_t(std::lround(
            double(s.matrix[t]) * s.decode[t % 3][std::size_t(v)] * 4 * (kEncodeSteps - 1)));
    }
  s.shaper = true;
  return true;
}

inline int Step(float light) {
  return light > 0 ? int(std::min(light, 1.0f) * (kEncodeSteps - 1) + 0.5f) : 0;
}

inline int QuarterStep(int32_t quarters) {
  return std::clamp((quarters + 2) >> 2, 0, kEncodeSteps - 1);
}

// One row of 8-bit pixels (B, G, R, X/A) through the term tables; the fourth byte is kept.
void ShaperRow8(const ColorTransform::State& s, const uint8_t* in, uint8_t* out, int width) {
  const int32_t* t[9];
  for (std::size_t i = 0; i < 9; ++i)
    t[i] = s.terms[i].data();
  const uint16_t* er = s.encode[0].data();
  const uint16_t* eg = s.encode[1].data();
  const uint16_t* eb = s.encode[2].data();
  for (int x = 0; x < width; ++x, in += 4, out += 4) {
    const int r = in[2], g = in[1], b = in[0];
    const uint8_t keep = in[3];
    out[2] = uint8_t(er[QuarterStep(t[0][r] + t[1][g] + t[2][b])]);
    out[1] = uint8_t(eg[QuarterStep(t[3][r] + t[4][g] + t[5][b])]);
    out[0] = uint8_t(eb[QuarterStep(t[6][r] + t[7][g] + t[8][b])]);
    out[3] = keep;
  }
}

// One row of 16-bit pixels (R, G, B, X/A) through the tables; the fourth word is kept.
void ShaperRow16(const ColorTransform::State& s, const uint16_t* in, uint16_t* out, int width) {
  const float* dr = s.decode[0].data();
  const float* dg = s.decode[1].data();
  const float* db = s.decode[2].data();
  const uint16_t* er = s.encode[0].data();
  const uint16_t* eg = s.encode[1].data();
  const uint16_t* eb = s.encode[2].data();
  const std::array<float, 9>& m = s.matrix;
  for (int x = 0; x < width; ++x, in += 4, out += 4) {
    const float lr = dr[in[0]], lg = dg[in[1]], lb = db[in[2]];
    const uint16_t keep = in[3];
    out[0] = er[Step(m[0] * lr + m[1] * lg + m[2] * lb)];
    out[1] = eg[Step(m[3] * lr + m[4] * lg + m[5] * lb)];
    out[2] = eb[Step(m[6] * lr + m[7] * lg + m[8] * lb)];
    out[3] = keep;
  }
}

struct Entry {
  std::size_t hash;
  std::string from;
  std::string to;
  Layout layout;
  Content content;
  std::shared_ptr<const ColorTransform> transform;
  std::string why;
};

std::mutex gMutex;
// Most recently used first.
std::list<Entry>& Cache() {
  static std::list<Entry> cache;
  return cache;
}

std::size_t HashOf(std::string_view from, std::string_view to, Layout layout, Content content) {
  const std::size_t h = std::hash<std::string_view>()(from);
  const std::size_t t = std::hash<std::string_view>()(to);
  return h ^ (t * 0x9E3779B97F4A7C15ull) ^ (std::size_t(layout) << 3) ^ std::size_t(content);
}

} // namespace

ColorTransform::ColorTransform(std::unique_ptr<State> state, Layout layout, Content content)
    : state_(std::move(state)), layout_(layout), content_(content) {}

ColorTransform::~ColorTransform() = default;

std::shared_ptr<const ColorTransform> ColorTransform::Get(std::string_view from,
                                                          std::string_view to, Layout layout,
                                                          Content content, std::string* why) {
  const std::size_t hash = HashOf(from, to, layout, content);
  auto found = [&](const Entry& e) {
    return e.hash == hash && e.layout == layout && e.content == content && e.from == from &&
           e.to == to;
  };
  auto answer = [&](const Entry& e) {
    if (why)
      *why = e.why;
    return e.transform;
  };
  {
    std::lock_guard<std::mutex> lock(gMutex);
    std::list<Entry>& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it)
      if (found(*it)) {
        cache.splice(cache.begin(), cache, it);
        return answer(cache.front());
      }
  }

  // Made outside the lock: a large table can take a while to build.
  Entry made{hash, std::string(from), std::string(to), layout, content, nullptr, {}};
  const bool gray = PixelBuffer::IsGray(layout);
  const bool inks = content == Content::Inks;
  const cmsUInt32Number inFormat = inks ? InkFormat(layout) : ColorFormat(layout);
  const cmsUInt32Number outFormat = ColorFormat(layout);
  const std::string_view target = !to.empty() ? to
                                  : gray      ? std::string_view(IccProfile::SRGBGray())
                                              : std::string_view(IccProfile::SRGB());
  if (inFormat == 0 || outFormat == 0) {
    made.why = inks ? "inks come only in 8 or 16 bits without alpha"
                    : "the picture's pixels are of no kind a profile applies to";
  } else if (std::string check = IccProfile::Check(from); !check.empty()) {
    made.why = std::move(check);
  } else if (!to.empty() && !(check = IccProfile::Check(to)).empty()) {
    made.why = "the profile to convert to is unusable: " + check;
  } else if (from == target ||
             (!inks && IccProfile::IsWorkingSpace(from) && IccProfile::IsWorkingSpace(target))) {
    // Nothing to do.
  } else {
    auto state = std::make_unique<State>();
    LittleCms::Profile in = LittleCms::Open(state->context, from);
    LittleCms::Profile out = LittleCms::Open(state->context, target);
    const uint32_t space = in ? LittleCms::ColorSpace(in.get()) : uint32_t(cmsSigRgbData);
    const uint32_t wanted = inks ? cmsSigCmykData : gray ? cmsSigGrayData : cmsSigRgbData;
    if (!in || !out) {
      made.why =
          "Little CMS cannot read the profile (" + state->context.error("it gives no reason") + ")";
    } else if (space != wanted) {
      made.why = std::string("the profile is for ") + SpaceName(space) +
                 " colours and the picture's are " + SpaceName(wanted);
    } else if (!to.empty() && LittleCms::ColorSpace(out.get()) !=
                                  uint32_t(gray ? cmsSigGrayData : cmsSigRgbData)) {
      made.why = "the profile to convert to is not for the picture's colours";
    } else {
      const bool straight = layout == Layout::BGRX8 || layout == Layout::BGRA8 ||
                            layout == Layout::RGBX16 || layout == Layout::RGBA16;
      const int bits = PixelBuffer::BitsPerComponent(layout);
      if (!inks && straight)
        BuildShaper(*state, in.get(), out.get(), bits);
      if (!state->shaper) {
        const bool extra = T_EXTRA(inFormat) > 0 && T_EXTRA(outFormat) > 0;
        // Sixteen bits keep a finer table than Little CMS's usual one. Grey
        // is worked out exactly for every value (the table below): Little
        // CMS's own table of a grey conversion has 33 or 49 steps, whose
        // straight lines miss a steep curve's shadows by up to 10 levels.
        const cmsUInt32Number flags =
            (extra ? cmsFLAGS_COPY_ALPHA : 0) | (gray         ? cmsFLAGS_NOOPTIMIZE
                                                 : bits == 16 ? cmsFLAGS_HIGHRESPRECALC
                                                              : 0);
        state->transform.reset(cmsCreateTransformTHR(state->context.get(), in.get(), inFormat,
                                                     out.get(), outFormat, INTENT_PERCEPTUAL,
                                                     flags));
      }
      if (state->transform && gray) {
        // Every grey value once: a table does the rest.
        const int values = 1 << bits;
        std::vector<uint16_t> all(static_cast<std::size_t>(values));
        for (int v = 0; v < values; ++v)
          all[std::size_t(v)] = uint16_t(v);
        state->gray.resize(all.size());
        if (bits == 8) {
          std::vector<uint8_t> in8(all.begin(), all.end()), out8(all.size());
          cmsDoTransform(state->transform.get(), in8.data(), out8.data(), cmsUInt32Number(values));
          std::copy(out8.begin(), out8.end(), state->gray.begin());
        } else {
          cmsDoTransform(state->transform.get(), all.data(), state->gray.data(),
                         cmsUInt32Number(values));
        }
      }
      if (!state->transform && !state->shaper) {
        made.why = "Little CMS cannot convert with the profile (" +
                   state->context.error("it gives no reason") + ")";
      } else {
        ++gMade;
        // The profiles are not needed once the transform is made.
        in.reset();
        out.reset();
        made.transform.reset(new ColorTransform(std::move(state), layout, content));
      }
    }
  }

  std::lock_guard<std::mutex> lock(gMutex);
  std::list<Entry>& cache = Cache();
  for (auto it = cache.begin(); it != cache.end(); ++it)
    if (found(*it)) {
      // Another thread made it meanwhile: both are the same.
      cache.splice(cache.begin(), cache, it);
      return answer(cache.front());
    }
  cache.push_front(std::move(made));
  std::size_t bytes = 0;
  for (const Entry& e : cache)
    bytes += e.from.size() + e.to.size();
  while (cache.size() > 1 && (cache.size() > std::size_t(kCached) || bytes > kCachedProfileBytes)) {
    bytes -= cache.back().from.size() + cache.back().to.size();
    cache.pop_back();
  }
  return answer(cache.front());
}

void ColorTransform::ClearCache() {
  std::list<Entry> dropped;
  std::lock_guard<std::mutex> lock(gMutex);
  dropped.swap(Cache());
}

int ColorTransform::MadeCount() {
  return gMade.load();
}

void ColorTransform::apply(const uint8_t* in, std::ptrdiff_t inBytesPerRow, uint8_t* out,
                           std::ptrdiff_t outBytesPerRow, int width, int height) const {
  if (!in || !out || width <= 0 || height <= 0)
    return;
  const bool inks = content_ == Content::Inks;
  const bool eight = PixelBuffer::BitsPerComponent(layout_) == 8;
  const State& s = *state_;
  void* t = s.transform.get();
  // Chunks of some 64K pixels: each costs the threads' hand-over once.
  const int minRows = std::max(1, (1 << 16) / std::max(width, 1));
  ParallelRows(
      height,
      [&](int begin, int end) {
        const int rows = end - begin;
        uint8_t* o = out + std::ptrdiff_t(begin) * outBytesPerRow;
        const uint8_t* i = in + std::ptrdiff_t(begin) * inBytesPerRow;
        if (s.shaper) {
          for (int y = 0; y < rows; ++y, i += inBytesPerRow, o += outBytesPerRow) {
            if (eight)
              ShaperRow8(s, i, o, width);
            else
              ShaperRow16(s, reinterpret_cast<const uint16_t*>(i), reinterpret_cast<uint16_t*>(o),
                          width);
          }
          return;
        }
        if (!s.gray.empty()) {
          const uint16_t* table = s.gray.data();
          for (int y = 0; y < rows; ++y, i += inBytesPerRow, o += outBytesPerRow) {
            if (eight) {
              for (int x = 0; x < width; ++x)
                o[x] = uint8_t(table[i[x]]);
            } else {
              const auto* from = reinterpret_cast<const uint16_t*>(i);
              auto* into = reinterpret_cast<uint16_t*>(o);
              for (int x = 0; x < width; ++x)
                into[x] = table[from[x]];
            }
          }
          return;
        }
        cmsDoTransformLineStride(t, i, o, cmsUInt32Number(width), cmsUInt32Number(rows),
                                 cmsUInt32Number(inBytesPerRow), cmsUInt32Number(outBytesPerRow), 0,
                                 0);
        if (!inks)
          return;
        // The fourth channel held black: it is padding now.
        for (int y = 0; y < rows; ++y, o += outBytesPerRow) {
          if (eight) {
            for (int x = 0; x < width; ++x)
              o[std::size_t(x) * 4 + 3] = 0xFF;
          } else {
            auto* w = reinterpret_cast<uint16_t*>(o);
            for (int x = 0; x < width; ++x)
              w[std::size_t(x) * 4 + 3] = 0xFFFF;
          }
        }
      },
      minRows);
}

PixelBuffer ColorTransform::applyInPlace(PixelBuffer pixels) const {
  if (pixels.isNull() || pixels.layout() != layout_)
    return pixels;
  const bool own = pixels.owner() && pixels.owner().use_count() == 1;
  PixelBuffer out = own ? pixels : PixelBuffer::Allocate(pixels.width(), pixels.height(), layout_);
  if (out.isNull())
    return pixels;
  apply(pixels.data(), pixels.bytesPerRow(), out.mutableData(), out.bytesPerRow(), pixels.width(),
        pixels.height());
  return out;
}
