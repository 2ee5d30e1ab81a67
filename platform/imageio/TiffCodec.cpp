#include "platform/imageio/TiffCodec.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImagePropertyKeys.h"

namespace K = ImagePropertyKeys;
using Layout = PixelBuffer::Layout;
using TiffCodec::ImageInfo;

namespace {

// The bytes libtiff reads through its client procedures, and its first
// complaint.
struct Memory {
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  uint64_t at = 0;
  std::string error;
};

tmsize_t readBytes(thandle_t h, void* into, tmsize_t n) {
  auto* m = static_cast<Memory*>(h);
  if (n <= 0 || m->at >= m->size)
    return 0;
  const uint64_t count = std::min<uint64_t>(uint64_t(n), m->size - m->at);
  std::memcpy(into, m->data + m->at, std::size_t(count));
  m->at += count;
  return tmsize_t(count);
}

tmsize_t writeNothing(thandle_t, void*, tmsize_t) {
  return -1;
}

toff_t seekTo(thandle_t h, toff_t offset, int whence) {
  auto* m = static_cast<Memory*>(h);
  const uint64_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->size : 0;
  if (offset > UINT64_MAX - base)
    return toff_t(-1);
  m->at = base + offset;
  return m->at;
}

int closeNothing(thandle_t) {
  return 0;
}

toff_t sizeOf(thandle_t h) {
  return static_cast<Memory*>(h)->size;
}

int mapNothing(thandle_t, void**, toff_t*) {
  return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

int keepError(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto* m = static_cast<Memory*>(user);
  if (m->error.empty()) {
    char text[400];
    std::vsnprintf(text, sizeof text, format, args);
    m->error = text;
  }
  return 1;
}

int ignoreWarning(TIFF*, void*, const char*, const char*, va_list) {
  return 1;
}

struct Closer {
  void operator()(TIFF* t) const { TIFFClose(t); }
};
using Tiff = std::unique_ptr<TIFF, Closer>;

// The file opened from memory, libtiff's messages kept in m rather than printed.
Tiff Open(Memory& m) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options)
    return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(PixelBuffer::MaxBytes));
  TIFFOpenOptionsSetErrorHandlerExtR(options, keepError, &m);
  TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreWarning, &m);
  // "m": libtiff reads through the procedures, never maps the bytes to change them.
  Tiff t(TIFFClientOpenExt("memory", "rm", &m, readBytes, writeNothing, seekTo, closeNothing,
                           sizeOf, mapNothing, unmapNothing, options));
  TIFFOpenOptionsFree(options);
  return t;
}

// How a directory's pixels are read.
enum class Road {
  None,    // by neither
  Samples, // converted here from the decoded samples
  Rgba,    // through libtiff's RGBA interface
};

// What a directory holds and how it is read.
struct Plan {
  uint32_t width = 0, height = 0;
  uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
  uint16_t planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT, compression = COMPRESSION_NONE;
  int colours = 1;         // colour samples before the extra ones (an index for a palette)
  bool alpha = false;      // the first extra sample is alpha
  bool associated = false; // and the colours are multiplied by it
  Road road = Road::None;
  Layout layout = Layout::None;
};

Layout LayoutFor(int colours, int bits, bool isFloat, bool alpha, bool premultiplied) {
  if (isFloat)
    return alpha ? Layout::RGBAF32 : Layout::RGBXF32;
  if (colours == 1 && !alpha)
    return bits > 8 ? Layout::Gray16 : Layout::Gray8;
  if (bits > 8)
    return alpha ? Layout::RGBA16 : Layout::RGBX16;
  return !alpha ? Layout::BGRX8 : premultiplied ? Layout::BGRA8Premultiplied : Layout::BGRA8;
}

Plan PlanOf(TIFF* t) {
  Plan p;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &p.width);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &p.height);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &p.bits);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &p.samples);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &p.planar);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &p.format);
  TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &p.compression);
  if (!TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &p.photometric))
    p.photometric = p.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
  uint16_t extraCount = 0;
  uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  if (p.width == 0 || p.height == 0)
    return p;

  const bool isFloat = p.format == SAMPLEFORMAT_IEEEFP;
  const bool integer = p.format == SAMPLEFORMAT_UINT || p.format == SAMPLEFORMAT_INT;
  const bool jpeg = p.compression == COMPRESSION_JPEG || p.compression == COMPRESSION_OJPEG;
  switch (p.photometric) {
  case PHOTOMETRIC_MINISBLACK:
    p.colours = 1;
    if (!jpeg && ((integer && (p.bits == 8 || p.bits == 16)) || (isFloat && p.bits == 32)))
      p.road = Road::Samples;
    break;
  case PHOTOMETRIC_RGB:
    p.colours = 3;
    if (!jpeg && ((integer && (p.bits == 8 || p.bits == 16)) || (isFloat && p.bits == 32)))
      p.road = Road::Samples;
    break;
  case PHOTOMETRIC_PALETTE:
    p.colours = 1;
    if (!jpeg && p.format == SAMPLEFORMAT_UINT && (p.bits <= 8 || p.bits == 16) &&
        (p.bits & (p.bits - 1)) == 0)
      p.road = Road::Samples;
    break;
  case PHOTOMETRIC_SEPARATED: {
    uint16_t inks = INKSET_CMYK;
    TIFFGetFieldDefaulted(t, TIFFTAG_INKSET, &inks);
    p.colours = 4;
    if (!jpeg && inks == INKSET_CMYK && p.format == SAMPLEFORMAT_UINT &&
        (p.bits == 8 || p.bits == 16))
      p.road = Road::Samples;
    break;
  }
  case PHOTOMETRIC_CIELAB:
    p.colours = 3;
    if (!jpeg && (p.bits == 8 || p.bits == 16) && p.format != SAMPLEFORMAT_IEEEFP)
      p.road = Road::Samples;
    break;
  default:
    break;
  }
  if (p.road == Road::Samples) {
    if (p.samples < p.colours) {
      p.road = Road::None;
      return p;
    }
    // An extra sample of no stated kind is taken as alpha, as other readers take it.
    p.alpha = p.samples > p.colours;
    p.associated = p.alpha && extraCount > 0 && extra && extra[0] == EXTRASAMPLE_ASSOCALPHA &&
                   p.photometric != PHOTOMETRIC_PALETTE;
    const int bits = p.photometric == PHOTOMETRIC_PALETTE ? 8 : p.bits;
    // Palette colours and 8-bit premultiplied samples stay as they are; wider
    // premultiplied samples are divided out, losing nothing that shows.
    p.layout = LayoutFor(p.photometric == PHOTOMETRIC_PALETTE ? 3 : p.colours, bits, isFloat,
                         p.alpha, p.associated && bits == 8 && !isFloat);
    return p;
  }
  char why[1024] = {};
  TIFFRGBAImage image{};
  if (!TIFFRGBAImageOK(t, why) || !TIFFRGBAImageBegin(&image, t, 0, why))
    return p;
  p.road = Road::Rgba;
  p.alpha = image.alpha != 0;
  TIFFRGBAImageEnd(&image);
  p.layout = p.alpha ? Layout::BGRA8Premultiplied : Layout::BGRX8;
  return p;
}

bool Fits(const Plan& p) {
  if (p.layout == Layout::None || p.width > (1u << 20) || p.height > (1u << 20))
    return false;
  const uint64_t bytes =
      uint64_t(p.width) * p.height * uint64_t(PixelBuffer::BitsPerPixel(p.layout) / 8);
  return bytes <= PixelBuffer::MaxBytes;
}

std::string Text(TIFF* t, ttag_t tag) {
  const char* v = nullptr;
  return TIFFGetField(t, tag, &v) && v ? std::string(v) : std::string();
}

void Describe(TIFF* t, const Plan& plan, ImageInfo& info) {
  info.width = int(plan.width);
  info.height = int(plan.height);
  info.channels = plan.samples;
  info.isFloat = plan.format == SAMPLEFORMAT_IEEEFP;
  info.bitsPerSample = info.isFloat ? plan.bits : std::clamp<int>(plan.bits, 1, 16);
  info.hasAlpha = plan.alpha;
  info.layout = Fits(plan) ? plan.layout : Layout::None;

  PropertyValue& p = info.properties;
  float xr = 0, yr = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  const double scale = unit == RESUNIT_INCH ? 1 : unit == RESUNIT_CENTIMETER ? 2.54 : 0;
  if (scale > 0 && TIFFGetField(t, TIFFTAG_XRESOLUTION, &xr) &&
      TIFFGetField(t, TIFFTAG_YRESOLUTION, &yr) && xr > 0 && yr > 0 && std::isfinite(xr) &&
      std::isfinite(yr)) {
    // Resolutions stored per centimetre come back a hair off; whole values are restored.
    auto rounded = [](double dpi) {
      const double whole = std::round(dpi);
      return std::fabs(dpi - whole) < 0.01 ? whole : std::round(dpi * 100) / 100;
    };
    p.set(K::DPIWidth, PropertyValue::Number(rounded(xr * scale)));
    p.set(K::DPIHeight, PropertyValue::Number(rounded(yr * scale)));
  }
  uint16_t orientation = 0;
  if (TIFFGetField(t, TIFFTAG_ORIENTATION, &orientation) && orientation != 0)
    p.set(K::Orientation, PropertyValue::Int32(ImageMetadata::NormalizedOrientation(orientation)));
  const struct {
    ttag_t tag;
    const char* key;
  } texts[] = {
      {TIFFTAG_ARTIST, K::TIFFArtist},     {TIFFTAG_COPYRIGHT, K::TIFFCopyright},
      {TIFFTAG_SOFTWARE, K::TIFFSoftware}, {TIFFTAG_IMAGEDESCRIPTION, K::TIFFImageDescription},
      {TIFFTAG_DATETIME, K::TIFFDateTime},
  };
  for (const auto& text : texts) {
    const std::string v = Text(t, text.tag);
    if (!v.empty())
      p.group(K::TIFFGroup).set(text.key, PropertyValue::String(v));
  }
  uint32_t iccLength = 0;
  const void* icc = nullptr;
  if (TIFFGetField(t, TIFFTAG_ICCPROFILE, &iccLength, &icc) && icc && iccLength > 0)
    info.icc.assign(static_cast<const char*>(icc), iccLength);
  p.group(K::TIFFGroup)
      .set(K::TIFFPhotometricInterpretation, PropertyValue::Int32(plan.photometric));
  p.group(K::TIFFGroup).set(K::TIFFCompression, PropertyValue::Int32(plan.compression));
  const char* model =
      plan.photometric == PHOTOMETRIC_SEPARATED ? K::ColorModelCMYK
      : plan.photometric == PHOTOMETRIC_CIELAB || plan.photometric == PHOTOMETRIC_ICCLAB ||
              plan.photometric == PHOTOMETRIC_ITULAB
          ? K::ColorModelLab
      : (plan.photometric == PHOTOMETRIC_MINISBLACK || plan.photometric == PHOTOMETRIC_MINISWHITE)
          ? K::ColorModelGray
          : K::ColorModelRGB;
  p.set(K::ColorModel, PropertyValue::String(model));
}

// Every decoded sample of a directory, rows of whole bytes: for contiguous
// samples one plane of rowBytes per row, for separate planes one plane per
// sample, each of height rows.
struct Samples {
  std::vector<uint8_t> bytes;
  std::size_t rowBytes = 0;
  std::size_t planeBytes = 0;
};

bool ReadSamples(TIFF* t, const Plan& p, Samples& s, std::string& why) {
  const bool separate = p.planar == PLANARCONFIG_SEPARATE && p.samples > 1;
  const int planes = separate ? p.samples : 1;
  const uint64_t perRow = uint64_t(p.width) * (separate ? 1 : p.samples) * p.bits;
  s.rowBytes = std::size_t((perRow + 7) / 8);
  const uint64_t total = uint64_t(s.rowBytes) * p.height * uint64_t(planes);
  if (total > PixelBuffer::MaxBytes) {
    why = "image too large";
    return false;
  }
  s.planeBytes = s.rowBytes * p.height;
  try {
    s.bytes.assign(std::size_t(total), 0);
  } catch (const std::bad_alloc&) {
    why = "not enough memory";
    return false;
  }
  if (TIFFIsTiled(t)) {
    uint32_t tw = 0, th = 0;
    TIFFGetField(t, TIFFTAG_TILEWIDTH, &tw);
    TIFFGetField(t, TIFFTAG_TILELENGTH, &th);
    const tmsize_t tileSize = TIFFTileSize(t);
    if (tw == 0 || th == 0 || tileSize <= 0) {
      why = "the tiles are damaged";
      return false;
    }
    const uint64_t tileRowBits = uint64_t(tw) * (separate ? 1 : p.samples) * p.bits;
    const std::size_t tileRow = std::size_t((tileRowBits + 7) / 8);
    if (uint64_t(tileRow) * th > uint64_t(tileSize)) {
      why = "the tiles are damaged";
      return false;
    }
    std::vector<uint8_t> tile(static_cast<std::size_t>(tileSize));
    for (int plane = 0; plane < planes; ++plane)
      for (uint32_t y = 0; y < p.height; y += th)
        for (uint32_t x = 0; x < p.width; x += tw) {
          const uint32_t number = TIFFComputeTile(t, x, y, 0, uint16_t(plane));
          std::fill(tile.begin(), tile.end(), 0);
          if (TIFFReadEncodedTile(t, number, tile.data(), tileSize) < 0)
            return false;
          // Tile widths are multiples of 16, so a tile's columns start on a whole byte.
          const std::size_t left =
              std::size_t(uint64_t(x) * (separate ? 1 : p.samples) * p.bits / 8);
          const std::size_t copy = std::min(tileRow, s.rowBytes - left);
          const uint32_t rows = std::min(th, p.height - y);
          for (uint32_t r = 0; r < rows; ++r)
            std::memcpy(s.bytes.data() + std::size_t(plane) * s.planeBytes +
                            (std::size_t(y) + r) * s.rowBytes + left,
                        tile.data() + std::size_t(r) * tileRow, copy);
        }
    return true;
  }
  uint32_t rowsPerStrip = p.height;
  TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, p.height);
  const uint32_t strips = (p.height + rowsPerStrip - 1) / rowsPerStrip;
  for (int plane = 0; plane < planes; ++plane)
    for (uint32_t strip = 0; strip < strips; ++strip) {
      const uint32_t y = strip * rowsPerStrip;
      const uint32_t rows = std::min(rowsPerStrip, p.height - y);
      uint8_t* into =
          s.bytes.data() + std::size_t(plane) * s.planeBytes + std::size_t(y) * s.rowBytes;
      const uint32_t number = TIFFComputeStrip(t, y, uint16_t(plane));
      if (TIFFReadEncodedStrip(t, number, into, tmsize_t(std::size_t(rows) * s.rowBytes)) < 0)
        return false;
    }
  return true;
}

// Reads sample c of pixel x in row y as an unsigned number of p.bits bits
// (signed samples moved up by half their range, as other readers show them).
struct SampleReader {
  const Plan& p;
  const Samples& s;
  bool separate;

  uint32_t raw(uint32_t x, uint32_t y, int c) const {
    const uint8_t* row = s.bytes.data() + (separate ? std::size_t(c) * s.planeBytes : 0) +
                         std::size_t(y) * s.rowBytes;
    const uint64_t index = separate ? x : uint64_t(x) * p.samples + uint64_t(c);
    switch (p.bits) {
    case 8:
      return row[index];
    case 16: {
      uint16_t v;
      std::memcpy(&v, row + index * 2, 2);
      return v;
    }
    case 32: {
      uint32_t v;
      std::memcpy(&v, row + index * 4, 4);
      return v;
    }
    default: {
      const uint64_t bit = index * p.bits;
      const unsigned shift = unsigned(8 - p.bits - bit % 8);
      return (row[bit / 8] >> shift) & ((1u << p.bits) - 1);
    }
    }
  }
  uint32_t get(uint32_t x, uint32_t y, int c) const {
    const uint32_t v = raw(x, y, c);
    return p.format == SAMPLEFORMAT_INT ? v ^ (1u << (p.bits - 1)) : v;
  }
  float real(uint32_t x, uint32_t y, int c) const {
    const uint32_t v = raw(x, y, c);
    float f;
    std::memcpy(&f, &v, 4);
    return std::isfinite(f) ? f : 0.0f;
  }
};

uint8_t To8(uint32_t v, int bits) {
  if (bits == 8)
    return uint8_t(v);
  if (bits == 16)
    return uint8_t((v * 255 + 32767) / 65535);
  return uint8_t(v * 255 / ((1u << bits) - 1));
}

uint16_t To16(uint32_t v, int bits) {
  return bits == 16 ? uint16_t(v) : uint16_t(v * 65535 / ((1u << bits) - 1));
}

// CIE L*a*b* (D65 white) to sRGB, each 0 to 1.
void LabToRgb(double L, double a, double b, double rgb[3]) {
  const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
  auto inverse = [](double f) {
    constexpr double d = 6.0 / 29;
    return f > d ? f * f * f : 3 * d * d * (f - 4.0 / 29);
  };
  const double X = 0.95047 * inverse(fx), Y = inverse(fy), Z = 1.08883 * inverse(fz);
  const double linear[3] = {3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z,
                            -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z,
                            0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z};
  for (int i = 0; i < 3; ++i) {
    const double v = std::clamp(linear[i], 0.0, 1.0);
    rgb[i] = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  }
}

PixelBuffer FromSamples(TIFF* t, const Plan& p, std::string& why, bool inks) {
  Samples s;
  if (!ReadSamples(t, p, s, why))
    return {};
  PixelBuffer out = PixelBuffer::Allocate(int(p.width), int(p.height), p.layout);
  if (out.isNull())
    return {};
  const SampleReader in{p, s, p.planar == PLANARCONFIG_SEPARATE && p.samples > 1};
  const int alphaAt = p.colours;

  // A palette's colours, 16-bit as stored; old writers put 8-bit values there.
  std::vector<uint16_t> map[3];
  if (p.photometric == PHOTOMETRIC_PALETTE) {
    uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
    if (!TIFFGetField(t, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b) {
      why = "the palette is missing";
      return {};
    }
    const std::size_t entries = std::size_t(1) << p.bits;
    map[0].assign(r, r + entries);
    map[1].assign(g, g + entries);
    map[2].assign(b, b + entries);
    bool eightBit = true;
    for (const auto& m : map)
      for (uint16_t v : m)
        eightBit = eightBit && v < 256;
    if (eightBit)
      for (auto& m : map)
        for (uint16_t& v : m)
          v = uint16_t(v * 257);
  }

  for (uint32_t y = 0; y < p.height; ++y) {
    uint8_t* row = out.mutableRow(int(y));
    for (uint32_t x = 0; x < p.width; ++x) {
      if (PixelBuffer::IsFloat(p.layout)) {
        auto* px = reinterpret_cast<float*>(row) + std::size_t(x) * 4;
        float c[4] = {in.real(x, y, 0), 0, 0, p.alpha ? in.real(x, y, alphaAt) : 1.0f};
        c[1] = p.colours == 3 ? in.real(x, y, 1) : c[0];
        c[2] = p.colours == 3 ? in.real(x, y, 2) : c[0];
        if (p.associated && c[3] > 0)
          for (int i = 0; i < 3; ++i)
            c[i] /= c[3];
        std::copy(c, c + 4, px);
        continue;
      }
      // Red, green, blue and alpha at 16 bits.
      uint32_t c[4];
      const uint32_t a = p.alpha ? To16(in.get(x, y, alphaAt), p.bits) : 65535;
      if (p.photometric == PHOTOMETRIC_PALETTE) {
        const uint32_t index = in.get(x, y, 0);
        for (int i = 0; i < 3; ++i)
          c[i] = map[i][index];
      } else if (p.photometric == PHOTOMETRIC_SEPARATED && inks) {
        // C, M, Y, K in memory order for either width of layout.
        for (int i = 0; i < 4; ++i)
          c[p.layout == Layout::BGRX8 ? (i < 3 ? 2 - i : 3) : i] = To16(in.get(x, y, i), p.bits);
      } else if (p.photometric == PHOTOMETRIC_SEPARATED) {
        // Inks without a profile, as other readers show them: each colour is
        // what its ink and the black leave of the paper.
        const uint32_t paper = 65535 - To16(in.get(x, y, 3), p.bits);
        for (int i = 0; i < 3; ++i)
          c[i] = (65535 - To16(in.get(x, y, i), p.bits)) * paper / 65535;
      } else if (p.photometric == PHOTOMETRIC_CIELAB) {
        // L* unsigned, a* and b* signed (two's complement) at the sample width.
        const double full = p.bits == 16 ? 65535.0 : 255.0;
        auto signedAt = [&](int i) {
          const uint32_t v = in.raw(x, y, i);
          return p.bits == 16 ? double(int16_t(v)) / 256 : double(int8_t(v));
        };
        double rgb[3];
        LabToRgb(in.raw(x, y, 0) * 100.0 / full, signedAt(1), signedAt(2), rgb);
        for (int i = 0; i < 3; ++i)
          c[i] = uint32_t(std::lround(rgb[i] * 65535));
      } else {
        c[0] = To16(in.get(x, y, 0), p.bits);
        c[1] = p.colours == 3 ? To16(in.get(x, y, 1), p.bits) : c[0];
        c[2] = p.colours == 3 ? To16(in.get(x, y, 2), p.bits) : c[0];
      }
      const bool keepPremultiplied = p.layout == Layout::BGRA8Premultiplied;
      if (p.associated && !keepPremultiplied)
        for (int i = 0; i < 3; ++i)
          c[i] = a == 0 ? 0 : std::min<uint32_t>(65535, (c[i] * 65535 + a / 2) / a);
      if (!inks)
        c[3] = a;
      switch (p.layout) {
      case Layout::Gray8:
        row[x] = To8(c[0], 16);
        break;
      case Layout::Gray16:
        reinterpret_cast<uint16_t*>(row)[x] = uint16_t(c[0]);
        break;
      case Layout::RGBX16:
      case Layout::RGBA16: {
        auto* px = reinterpret_cast<uint16_t*>(row) + std::size_t(x) * 4;
        for (int i = 0; i < 4; ++i)
          px[i] = uint16_t(c[i]);
        break;
      }
      default: {
        uint8_t* px = row + std::size_t(x) * 4;
        px[0] = To8(c[2], 16);
        px[1] = To8(c[1], 16);
        px[2] = To8(c[0], 16);
        px[3] = To8(c[3], 16);
        // Premultiplied colour never passes its alpha.
        if (keepPremultiplied)
          for (int i = 0; i < 3; ++i)
            px[i] = std::min(px[i], px[3]);
        break;
      }
      }
    }
  }
  return out;
}

PixelBuffer FromRgba(TIFF* t, const Plan& p, std::string& why) {
  char message[1024] = {};
  TIFFRGBAImage image{};
  if (!TIFFRGBAImageBegin(&image, t, 0, message)) {
    why = message;
    return {};
  }
  // The rows as stored, first row first: the orientation is applied later,
  // as for every other format.
  image.req_orientation = image.orientation;
  auto raster = std::make_shared<std::vector<uint32_t>>();
  bool ok = false;
  try {
    raster->assign(std::size_t(p.width) * p.height, 0);
    ok = TIFFRGBAImageGet(&image, raster->data(), p.width, p.height) != 0;
  } catch (const std::bad_alloc&) {
    why = "not enough memory";
  }
  TIFFRGBAImageEnd(&image);
  if (!ok)
    return {};
  // R, G, B, A in memory to B, G, R, A.
  for (uint32_t& v : *raster)
    v = (v & 0xFF00FF00u) | (v & 0xFFu) << 16 | (v >> 16 & 0xFFu);
  if (p.layout == Layout::BGRX8)
    for (uint32_t& v : *raster)
      v |= 0xFF000000u;
  const auto* data = reinterpret_cast<const uint8_t*>(raster->data());
  return PixelBuffer::Wrap(int(p.width), int(p.height), p.layout, std::ptrdiff_t(p.width) * 4, data,
                           std::shared_ptr<const void>(raster, raster.get()));
}

bool ProbeUnguarded(const EncodedSource& source, int maxImages, std::vector<ImageInfo>& images,
                    std::string* error) {
  images.clear();
  Memory m;
  m.data = source.data();
  m.size = source.size();
  Tiff t = Open(m);
  if (!t) {
    if (error)
      *error = m.error;
    return false;
  }
  do {
    ImageInfo info;
    Describe(t.get(), PlanOf(t.get()), info);
    images.push_back(std::move(info));
  } while (int(images.size()) < maxImages && TIFFReadDirectory(t.get()));
  return true;
}

PixelBuffer DecodeUnguarded(const EncodedSource& source, int index, std::string* error,
                            bool* inks) {
  Memory m;
  m.data = source.data();
  m.size = source.size();
  Tiff t = Open(m);
  std::string why;
  PixelBuffer out;
  if (t && index >= 0 && index <= 0xFFFF && TIFFSetDirectory(t.get(), tdir_t(index))) {
    const Plan p = PlanOf(t.get());
    if (!Fits(p))
      why = "image too large or of a layout no reader here has";
    else if (p.road == Road::Samples) {
      const bool keepInks = inks && p.photometric == PHOTOMETRIC_SEPARATED && !p.alpha;
      out = FromSamples(t.get(), p, why, keepInks);
      if (inks)
        *inks = keepInks && !out.isNull();
    } else if (p.road == Road::Rgba)
      out = FromRgba(t.get(), p, why);
  }
  if (out.isNull() && error)
    *error = !m.error.empty() ? m.error : why;
  return out;
}

} // namespace

bool TiffCodec::Probe(const EncodedSource& source, int maxImages, std::vector<ImageInfo>& images,
                      std::string* error) {
  try {
    return ProbeUnguarded(source, maxImages, images, error);
  } catch (const std::exception& e) {
    if (error)
      *error = e.what();
  }
  return false;
}

PixelBuffer TiffCodec::Decode(const EncodedSource& source, int index, std::string* error,
                              bool* inks) {
  if (inks)
    *inks = false;
  try {
    return DecodeUnguarded(source, index, error, inks);
  } catch (const std::exception& e) {
    if (error)
      *error = e.what();
  }
  return {};
}

// The plug-in's one exported function.
extern "C" __attribute__((visibility("default"))) const TiffCodec::Entry* PDTiffCodecEntry() {
  static const TiffCodec::Entry entry{&TiffCodec::Probe, &TiffCodec::Decode};
  return &entry;
}
