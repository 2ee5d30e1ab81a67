#include "platform/imageio/TiffCodec.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/imageio/Deflate.h"
#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/SrgbEncoding.h"

namespace K = ImagePropertyKeys;
using Layout = PixelBuffer::Layout;
using TiffCodec::ImageInfo;

namespace {

// The bytes libtiff reads through its client procedures (those of a file
// not read whole are read from it as they are asked for, so that its whole
// bytes and its pixels are not held at once), and its first complaint.
struct Memory {
  explicit Memory(const EncodedSource& s)
      : source(&s), data(s.hasBytes() ? s.data() : nullptr), size(s.length()) {}
  const EncodedSource* source;
  const uint8_t* data;
  uint64_t size;
  uint64_t at = 0;
  std::string error;
};

tmsize_t readBytes(thandle_t h, void* into, tmsize_t n) {
  auto* m = static_cast<Memory*>(h);
  if (n <= 0 || m->at >= m->size)
    return 0;
  const uint64_t count = std::min<uint64_t>(uint64_t(n), m->size - m->at);
  if (!m->data) {
    const std::size_t got =
        m->source->readInto(m->at, static_cast<uint8_t*>(into), std::size_t(count));
    m->at += got;
    return tmsize_t(got);
  }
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
  case PHOTOMETRIC_RGB:
    // Integer samples of 8 to 32 bits and half, single and double floats;
    // narrower ones (bilevel, 2- and 4-bit grey) through the RGBA interface,
    // which refuses them beside an extra sample: those are read here too.
    p.colours = p.photometric == PHOTOMETRIC_RGB ? 3 : 1;
    if (!jpeg && ((integer && p.bits >= 8 && p.bits <= 32) ||
                  (integer && p.bits < 8 && p.samples > p.colours) ||
                  (isFloat && (p.bits == 16 || p.bits == 32 || p.bits == 64))))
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

bool Separate(const Plan& p) {
  return p.planar == PLANARCONFIG_SEPARATE && p.samples > 1;
}

// The bytes of one row of one plane of decoded samples.
uint64_t RowBytes(const Plan& p) {
  return (uint64_t(p.width) * (Separate(p) ? 1 : p.samples) * p.bits + 7) / 8;
}

uint64_t SampleBytes(const Plan& p) {
  return RowBytes(p) * p.height * (Separate(p) ? p.samples : 1);
}

// The fewest stored bytes that can hold the picture in its compression, at
// half what its coder needs at best: fewer are a file cut short or a few
// bytes stating a huge picture, refused before anything is allocated.
uint64_t FewestStoredBytes(const Plan& p) {
  const uint64_t samples = SampleBytes(p);
  switch (p.compression) {
  case COMPRESSION_NONE:
    return samples / 2;
  case COMPRESSION_PACKBITS: // 128 bytes from a run of two
    return samples / 128;
  case COMPRESSION_LZW: // about 1500 bytes a byte at best
    return samples / 4096;
  case COMPRESSION_ADOBE_DEFLATE:
  case COMPRESSION_DEFLATE:
    return samples / (2 * Deflate::kMostBytesPerByte);
  case COMPRESSION_JPEG:
  case COMPRESSION_OJPEG:
    // Each 8x8 block of a full-resolution component takes a bit at least.
    return uint64_t(p.width) * p.height * (Separate(p) ? p.samples : 1) / 1024;
  case COMPRESSION_CCITTRLE:
  case COMPRESSION_CCITTRLEW:
  case COMPRESSION_CCITTFAX3:
  case COMPRESSION_CCITTFAX4:
    // A row the same as the one above takes a bit.
    return uint64_t(p.height) * (Separate(p) ? p.samples : 1) / 16;
  default:
    return samples / 65536;
  }
}

// A tile buffer of a picture smaller than this is never refused.
constexpr uint64_t kSmallTileBytes = uint64_t(16) << 20;

// Whether what a directory states fits the file it is in and what a
// picture here may cost: its size within the limits, its tile buffers no
// larger than the picture, and its strips and tiles in the file and holding
// enough bytes for the picture.
bool Affordable(TIFF* t, const Plan& p, uint64_t fileSize) {
  if (!Fits(p))
    return false;
  const uint64_t samples = SampleBytes(p);
  const bool tiled = TIFFIsTiled(t);
  if (tiled) {
    uint32_t th = 0;
    TIFFGetField(t, TIFFTAG_TILELENGTH, &th);
    // The samples road decodes only the rows of a tile the picture has; the
    // RGBA interface whole tiles.
    const uint64_t buffer =
        p.road == Road::Samples ? TIFFTileRowSize64(t) * std::min(th, p.height) : TIFFTileSize64(t);
    if (buffer == 0 || buffer > std::max(samples, kSmallTileBytes))
      return false;
  }
  const uint32_t count = tiled ? TIFFNumberOfTiles(t) : TIFFNumberOfStrips(t);
  if (count == 0 || count > (1u << 24))
    return false;
  uint64_t held = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t at = TIFFGetStrileOffset(t, i), bytes = TIFFGetStrileByteCount(t, i);
    if (at < fileSize)
      held += std::min(bytes, fileSize - at);
  }
  // An old-style JPEG's stream may lie outside what its strips state.
  if (p.compression == COMPRESSION_OJPEG)
    held = std::max(held, fileSize);
  return held >= FewestStoredBytes(p);
}

std::string Text(TIFF* t, ttag_t tag) {
  const char* v = nullptr;
  return TIFFGetField(t, tag, &v) && v ? std::string(v) : std::string();
}

void Describe(TIFF* t, const Plan& plan, uint64_t fileSize, ImageInfo& info) {
  info.width = int(plan.width);
  info.height = int(plan.height);
  info.channels = plan.samples;
  info.isFloat = plan.format == SAMPLEFORMAT_IEEEFP;
  info.bitsPerSample = info.isFloat ? plan.bits : std::clamp<int>(plan.bits, 1, 16);
  info.hasAlpha = plan.alpha;
  uint32_t kind = 0;
  info.reduced = TIFFGetField(t, TIFFTAG_SUBFILETYPE, &kind) && (kind & FILETYPE_REDUCEDIMAGE);
  info.layout = Affordable(t, plan, fileSize) ? plan.layout : Layout::None;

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

// The decoded samples of a band of rows [top, top + rows) of a directory,
// rows of whole bytes: for contiguous samples one plane of rowBytes per row,
// for separate planes one plane per sample.
struct Samples {
  std::vector<uint8_t> bytes;
  std::size_t rowBytes = 0;
  std::size_t planeBytes = 0;
  uint32_t top = 0, rows = 0;
};

// Copies bits bits from the start of from to bit at of into, the first bit
// of a byte its highest.
void CopyBits(const uint8_t* from, uint8_t* into, uint64_t at, uint64_t bits) {
  if (at % 8 == 0) {
    std::memcpy(into + at / 8, from, std::size_t(bits / 8));
    if (bits % 8 == 0)
      return;
    const uint8_t mask = uint8_t(0xFF00u >> (bits % 8));
    uint8_t& last = into[(at + bits) / 8];
    last = uint8_t((last & ~mask) | (from[bits / 8] & mask));
    return;
  }
  for (uint64_t i = 0; i < bits; ++i) {
    const bool set = from[i / 8] >> (7 - i % 8) & 1;
    const uint64_t to = at + i;
    const uint8_t bit = uint8_t(0x80u >> (to % 8));
    into[to / 8] = set ? uint8_t(into[to / 8] | bit) : uint8_t(into[to / 8] & ~bit);
  }
}

// Reads a directory's samples band by band: a strip of rows, or a row of
// tiles, at a time, so that the samples of the whole picture are never held.
class BandReader {
public:
  BandReader(TIFF* t, const Plan& p) : t_(t), p_(p) {}

  bool Begin(Samples& s, std::string& why) {
    planes_ = Separate(p_) ? p_.samples : 1;
    s.rowBytes = std::size_t(RowBytes(p_));
    if (TIFFIsTiled(t_)) {
      TIFFGetField(t_, TIFFTAG_TILEWIDTH, &tw_);
      TIFFGetField(t_, TIFFTAG_TILELENGTH, &th_);
      const uint64_t tileRowBits = uint64_t(tw_) * (Separate(p_) ? 1 : p_.samples) * p_.bits;
      tileRow_ = std::size_t((tileRowBits + 7) / 8);
      if (tw_ == 0 || th_ == 0 || tileRow_ != std::size_t(TIFFTileRowSize64(t_))) {
        why = "the tiles are damaged";
        return false;
      }
      band_ = std::min(th_, p_.height);
    } else {
      uint32_t rowsPerStrip = p_.height;
      TIFFGetFieldDefaulted(t_, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
      band_ = std::clamp<uint32_t>(rowsPerStrip, 1, p_.height);
    }
    s.planeBytes = s.rowBytes * band_;
    try {
      s.bytes.assign(s.planeBytes * std::size_t(planes_), 0);
      if (TIFFIsTiled(t_))
        tile_.assign(tileRow_ * band_, 0);
    } catch (const std::bad_alloc&) {
      why = "not enough memory";
      return false;
    }
    return true;
  }

  uint32_t bandRows() const { return band_; }

  // The band that begins at row top (a multiple of bandRows).
  bool Read(uint32_t top, Samples& s) {
    s.top = top;
    s.rows = std::min(band_, p_.height - top);
    for (int plane = 0; plane < planes_; ++plane) {
      uint8_t* into = s.bytes.data() + std::size_t(plane) * s.planeBytes;
      if (!TIFFIsTiled(t_)) {
        const uint32_t number = TIFFComputeStrip(t_, top, uint16_t(plane));
        if (TIFFReadEncodedStrip(t_, number, into, tmsize_t(std::size_t(s.rows) * s.rowBytes)) < 0)
          return false;
        continue;
      }
      const uint64_t pixelBits = uint64_t(Separate(p_) ? 1 : p_.samples) * p_.bits;
      for (uint32_t x = 0; x < p_.width; x += tw_) {
        const uint32_t number = TIFFComputeTile(t_, x, top, 0, uint16_t(plane));
        std::fill(tile_.begin(), tile_.end(), 0);
        // Only the rows the picture has: a tile may reach far past it.
        if (TIFFReadEncodedTile(t_, number, tile_.data(),
                                tmsize_t(tileRow_ * std::size_t(s.rows))) < 0)
          return false;
        const uint64_t bits = uint64_t(std::min(tw_, p_.width - x)) * pixelBits;
        for (uint32_t r = 0; r < s.rows; ++r)
          CopyBits(tile_.data() + std::size_t(r) * tileRow_, into + std::size_t(r) * s.rowBytes,
                   uint64_t(x) * pixelBits, bits);
      }
    }
    return true;
  }

private:
  TIFF* t_;
  const Plan& p_;
  int planes_ = 1;
  uint32_t tw_ = 0, th_ = 0, band_ = 1;
  std::size_t tileRow_ = 0;
  std::vector<uint8_t> tile_;
};

float HalfToFloat(uint16_t h) {
  const uint32_t sign = uint32_t(h >> 15) << 31, exponent = h >> 10 & 0x1F, mantissa = h & 0x3FF;
  if (exponent == 0) // zero and subnormal numbers
    return (sign ? -1.0f : 1.0f) * std::ldexp(float(mantissa), -24);
  const uint32_t bits = exponent == 0x1F ? sign | 0x7F800000u | mantissa << 13
                                         : sign | (exponent + 112) << 23 | mantissa << 13;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Reads sample c of pixel x in row y of a band as an unsigned number of
// p.bits bits (narrower signed samples moved up by half their range, as
// other readers show them). Samples of 16, 24, 32 and 64 bits come in host order, others
// as a run of bits, the highest first.
struct SampleReader {
  const Plan& p;
  const Samples& s;
  bool separate;

  const uint8_t* rowOf(uint32_t y, int c) const {
    return s.bytes.data() + (separate ? std::size_t(c) * s.planeBytes : 0) +
           std::size_t(y - s.top) * s.rowBytes;
  }
  uint64_t indexOf(uint32_t x, int c) const {
    return separate ? x : uint64_t(x) * p.samples + uint64_t(c);
  }
  uint32_t raw(uint32_t x, uint32_t y, int c) const {
    const uint8_t* row = rowOf(y, c);
    const uint64_t index = indexOf(x, c);
    switch (p.bits) {
    case 8:
      return row[index];
    case 16: {
      uint16_t v;
      std::memcpy(&v, row + index * 2, 2);
      return v;
    }
    case 24: {
      const uint8_t* b = row + index * 3;
      return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16;
    }
    case 32: {
      uint32_t v;
      std::memcpy(&v, row + index * 4, 4);
      return v;
    }
    default: {
      // At most 32 bits, within five bytes.
      const uint64_t bit = index * p.bits;
      uint64_t window = 0;
      const std::size_t first = std::size_t(bit / 8);
      const std::size_t last = std::size_t((bit + p.bits - 1) / 8);
      for (std::size_t i = first; i <= last; ++i)
        window = window << 8 | row[i];
      const unsigned shift = unsigned((last + 1) * 8 - (bit + p.bits));
      return uint32_t(window >> shift & ((uint64_t(1) << p.bits) - 1));
    }
    }
  }
  // Signed 32-bit samples are taken as their bits, as ImageMagick takes them.
  uint32_t get(uint32_t x, uint32_t y, int c) const {
    const uint32_t v = raw(x, y, c);
    return p.format == SAMPLEFORMAT_INT && p.bits < 32 ? v ^ (1u << (p.bits - 1)) : v;
  }
  float real(uint32_t x, uint32_t y, int c) const {
    float f;
    if (p.bits == 64) {
      double d;
      std::memcpy(&d, rowOf(y, c) + indexOf(x, c) * 8, 8);
      f = float(d);
    } else if (p.bits == 16) {
      f = HalfToFloat(uint16_t(raw(x, y, c)));
    } else {
      const uint32_t v = raw(x, y, c);
      std::memcpy(&f, &v, 4);
    }
    return std::isfinite(f) ? f : 0.0f;
  }
};

// A sample of bits bits at 8 and at 16 bits, rounded.
uint8_t To8(uint32_t v, int bits) {
  if (bits == 8)
    return uint8_t(v);
  const uint64_t full = (uint64_t(1) << bits) - 1;
  return uint8_t((uint64_t(v) * 255 + full / 2) / full);
}

uint16_t To16(uint32_t v, int bits) {
  if (bits == 16)
    return uint16_t(v);
  const uint64_t full = (uint64_t(1) << bits) - 1;
  return uint16_t((uint64_t(v) * 65535 + full / 2) / full);
}

PixelBuffer FromSamples(TIFF* t, const Plan& p, std::string& why, bool inks) {
  Samples s;
  BandReader bands(t, p);
  if (!bands.Begin(s, why))
    return {};
  PixelBuffer out = PixelBuffer::Allocate(int(p.width), int(p.height), p.layout);
  if (out.isNull())
    return {};
  const SampleReader in{p, s, Separate(p)};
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

  for (uint32_t top = 0; top < p.height; top += bands.bandRows()) {
    if (!bands.Read(top, s))
      return {};
    for (uint32_t y = top; y < top + s.rows; ++y) {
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
          SrgbEncoding::FromLab(in.raw(x, y, 0) * 100.0 / full, signedAt(1), signedAt(2), rgb);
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
  // The raster of packed rows lies in the picture's own storage, which its
  // padded rows make at least as large: no whole raster beside the picture.
  PixelBuffer out = PixelBuffer::Allocate(int(p.width), int(p.height), p.layout);
  bool ok = false;
  if (out.isNull()) {
    why = "not enough memory";
  } else {
    auto* raster = reinterpret_cast<uint32_t*>(out.mutableData());
    std::fill_n(raster, std::size_t(p.width) * p.height, 0u);
    ok = TIFFRGBAImageGet(&image, raster, p.width, p.height) != 0;
  }
  TIFFRGBAImageEnd(&image);
  if (!ok)
    return {};
  // Each packed row to its place, the last first (a row's place is never
  // before its packed one), and R, G, B, A in memory to B, G, R, A.
  const auto* packed = reinterpret_cast<const uint32_t*>(out.data());
  const uint32_t opaque = p.layout == Layout::BGRX8 ? 0xFF000000u : 0u;
  for (int y = int(p.height) - 1; y >= 0; --y) {
    auto* row = reinterpret_cast<uint32_t*>(out.mutableRow(y));
    const uint32_t* from = packed + std::size_t(y) * p.width;
    if (from != row)
      std::memmove(row, from, std::size_t(p.width) * 4);
    for (uint32_t x = 0; x < p.width; ++x) {
      const uint32_t v = row[x];
      row[x] = (v & 0xFF00FF00u) | (v & 0xFFu) << 16 | (v >> 16 & 0xFFu) | opaque;
    }
  }
  return out;
}

bool ProbeUnguarded(const EncodedSource& source, int maxImages, std::vector<ImageInfo>& images,
                    std::string* error) {
  images.clear();
  Memory m(source);
  Tiff t = Open(m);
  if (!t) {
    if (error)
      *error = m.error;
    return false;
  }
  do {
    ImageInfo info;
    Describe(t.get(), PlanOf(t.get()), m.size, info);
    images.push_back(std::move(info));
  } while (int(images.size()) < maxImages && TIFFReadDirectory(t.get()));
  return true;
}

PixelBuffer DecodeUnguarded(const EncodedSource& source, int index, std::string* error,
                            bool* inks) {
  Memory m(source);
  Tiff t = Open(m);
  std::string why;
  PixelBuffer out;
  if (t && index >= 0 && index <= 0xFFFF && TIFFSetDirectory(t.get(), tdir_t(index))) {
    const Plan p = PlanOf(t.get());
    if (!Affordable(t.get(), p, m.size))
      why = "image too large for its data, or of a layout no reader here has";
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
