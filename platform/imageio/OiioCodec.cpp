/*
 * Turns encoded files into pixel buffers and back through OpenImageIO. Reading starts in
 * OpenInput, which decides how the bytes reach the plug-in; Describe then derives size, layout and
 * properties from the spec, for a probe and a decode alike, so both name the same layout. Writing
 * prepares the pixels and specs of the whole list first, then hands them to one output, in memory
 * for a single image where the plug-in can. The public functions wrap the Unguarded ones, turn
 * exceptions into a false or null result, and leave the library through one Entry table.
 */
#include "platform/imageio/OiioCodec.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"
#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/PixelBufferOps.h"
#include "platform/imageio/PsdComposite.h"

namespace K = ImagePropertyKeys;
using Layout = PixelBuffer::Layout;
using OiioCodec::ImageInfo;
using OiioCodec::LayoutFor;
using OiioCodec::OutputImage;

namespace {

// OpenImageIO's attribute name beside the key in the TIFF group. Describe reads the pairs one way
// and SetAttributes the other, so a new row works in both directions.
const char* const kTextAttributes[][2] = {
    {"Artist", K::TIFFArtist},     {"Copyright", K::TIFFCopyright},
    {"Software", K::TIFFSoftware}, {"ImageDescription", K::TIFFImageDescription},
    {"DateTime", K::TIFFDateTime},
};

// The extension that goes with a plug-in's name, used for the made-up name beside a proxy
// (memory.tga for targa) and for real temporary files. A name not listed here is its own
// extension, as with bmp.
std::string FirstExtension(const std::string& plugin) {
  if (plugin == "targa")
    return "tga";
  if (plugin == "openexr")
    return "exr";
  if (plugin == "jpeg2000")
    return "jp2";
  if (plugin == "raw")
    return "dng";
  if (plugin == "tiff")
    return "tif";
  return plugin;
}

// Whose float pixels are light (the scene's, not sRGB's encoding of it).
bool HoldsLight(const std::string& plugin) {
  return plugin == "hdr" || plugin == "openexr";
}

// The id a hidden resource block reads as: one of the range of plug-ins'
// blocks, which the plug-in passes over.
constexpr uint16_t kHiddenId = 4000;

// A file's bytes for a decoder that reads them through a proxy, read from
// the file as it asks for them (a window at a time, as buffered reading
// would): a decode need not hold the whole file beside its pixels. The two
// bytes at each of the hidden offsets read as kHiddenId.
class SourceReader final : public OIIO::Filesystem::IOProxy {
public:
  // Keeps a reference, so the source must outlive the reader. The length is taken once and bounds
  // the reads that follow.
  SourceReader(const EncodedSource& source, std::vector<uint64_t> hidden)
      : IOProxy("", Read), source_(source), size_(source.length()), hidden_(std::move(hidden)) {}
  const char* proxytype() const override { return "plumora-source"; }
  size_t size() const override { return size_; }
  // Moves the position by what was really delivered, so a short read leaves it just after the last
  // byte handed out.
  size_t read(void* buf, size_t n) override {
    const size_t got = pread(buf, n, m_pos);
    m_pos += int64_t(got);
    return got;
  }
  // Returns the bytes delivered, 0 for an offset that is negative or at the end. Requests of 256
  // KiB or more go straight to the caller's buffer; smaller ones are copied from a window kept
  // between calls, so 16 bytes at 1000 load the window and a next read at 1016 costs only a copy.
  size_t pread(void* buf, size_t n, int64_t offset) override {
    if (offset < 0 || uint64_t(offset) >= size_)
      return 0;
    const auto at = uint64_t(offset);
    // Cut to what is left of the file, which also keeps at + n from overflowing below.
    n = size_t(std::min<uint64_t>(n, size_ - at));
    auto* into = static_cast<uint8_t*>(buf);
    size_t have = 0;
    if (n >= kWindow) {
      have = source_.readInto(at, into, n);
    } else {
      // Held through the copy too: another thread's miss would otherwise replace the window while
      // it is being read.
      std::lock_guard<std::mutex> lock(mutex_);
      // A miss is a request not wholly inside the window. The window then starts at the request
      // itself, which is smaller than kWindow, so one load can satisfy it.
      if (at < start_ || at + n > start_ + window_.size()) {
        // Grown to full size for the read, then cut to what arrived, so that its size is the count
        // of valid bytes.
        window_.resize(kWindow);
        window_.resize(source_.readInto(at, window_.data(), kWindow));
        start_ = at;
      }
      have = size_t(std::min<uint64_t>(n, start_ + window_.size() - at));
      std::memcpy(into, window_.data() + (at - start_), have);
    }
    // The id is stored high byte first: 4000 is 0x0FA0, so the byte at h reads 0x0F and the next
    // 0xA0. They are tested one by one because a read may begin or end between them. Patching the
    // caller's copy covers both ways of reading above.
    for (const uint64_t h : hidden_)
      for (uint64_t b = h; b < h + 2; ++b)
        if (b >= at && b < at + have)
          into[b - at] = uint8_t(kHiddenId >> (b == h ? 8 : 0));
    return have;
  }

private:
  static constexpr size_t kWindow = size_t(256) << 10;
  const EncodedSource& source_;
  const uint64_t size_;
  const std::vector<uint64_t> hidden_;
  std::mutex mutex_;
  std::vector<uint8_t> window_;
  uint64_t start_ = 0;
};

// Where the ids of a layered file's thumbnail blocks lie (of Photoshop 4's
// and of later ones'), which the plug-in decodes (a JPEG picture each) as it
// opens the file, and nothing here uses: they are hidden from it. Found in
// the file's start unless its bytes are read already.
std::vector<uint64_t> ThumbnailIds(const EncodedSource& source) {
  const std::string_view head = source.head();
  const auto* d = reinterpret_cast<const uint8_t*>(head.data());
  std::size_t n = head.size();
  std::string start;
  // An end past n means the head stops before the resources do, so the file is read up to that
  // end. The bytes live in start, which d points into from here on.
  if (const std::size_t end = PsdComposite::ResourcesEnd(d, n); end > n) {
    start = source.part(0, end);
    d = reinterpret_cast<const uint8_t*>(start.data());
    n = start.size();
  }
  std::vector<PsdComposite::Resource> blocks;
  PsdComposite::Resources(d, n, blocks);
  std::vector<uint64_t> ids;
  // The id follows a block's four signature bytes: a block at 100 gives 104, and SourceReader then
  // replaces bytes 104 and 105.
  for (const PsdComposite::Resource& b : blocks)
    if (b.id == 1033 || b.id == 1036)
      ids.push_back(b.start + 4);
  return ids;
}

// Destroyed in reverse: the input before the proxy it reads.
struct Input {
  // Null when the plug-in reads the file by its path.
  std::unique_ptr<OIIO::Filesystem::IOProxy> proxy;
  // Null when the file could not be opened, which is the callers' test of failure.
  std::unique_ptr<OIIO::ImageInput> in;
};

// The plug-ins refuse files whose stated size passes these before they
// allocate for them.
void SetLimits() {
  // The limits are global attributes of the library, so the first thread to open a file sets them
  // for all.
  static std::once_flag once;
  std::call_once(once, [] {
    OIIO::attribute("limits:imagesize_MB", int(PixelBuffer::MaxBytes >> 20));
    OIIO::attribute("limits:channels", 64);
  });
}

// Opens the source with the named plug-in, at its first image. On failure the result has no input,
// and error, when given, holds the reason. The proxy travels with the input, which goes on reading
// through it after the open.
Input OpenInput(EncodedSource& source, const std::string& plugin, std::string* error) {
  SetLimits();
  Input r;
  OIIO::ImageSpec config;
  // Asks for colours not multiplied by alpha; OpenImageIO's own convention is to multiply them.
  config.attribute("oiio:UnassociatedAlpha", 1);
  auto in = OIIO::ImageInput::create(plugin);
  if (!in) {
    // There is no input to ask yet, so the message is the library's global one; a failed open
    // below asks the input itself.
    if (error)
      *error = OIIO::geterror();
    return r;
  }
  std::string name;
  if (in->supports("ioproxy")) {
    std::vector<uint64_t> hidden;
    // Hidden ids need a reader that can alter what it delivers, so with any of them even bytes
    // held in memory go through SourceReader.
    if (plugin == "psd")
      hidden = ThumbnailIds(source);
    // A file whose bytes were let go is read again from the file.
    if (source.hasBytes() && hidden.empty())
      r.proxy = std::make_unique<OIIO::Filesystem::IOMemReader>(source.data(), source.size());
    else
      r.proxy = std::make_unique<SourceReader>(source, std::move(hidden));
    OIIO::Filesystem::IOProxy* p = r.proxy.get();
    // A pointer attribute is passed by the pointer's address and stored by its value.
    config.attribute("oiio:ioproxy", OIIO::TypeDesc::PTR, &p);
    name = "memory." + FirstExtension(plugin);
  } else {
    // Without proxy support the plug-in needs a real file; an empty path means there is none.
    name = source.path(FirstExtension(plugin));
    if (name.empty()) {
      if (error)
        *error = "no file to read from";
      return r;
    }
  }
  OIIO::ImageSpec spec;
  if (!in->open(name, spec, config)) {
    if (error)
      *error = in->geterror();
    return r;
  }
  r.in = std::move(in);
  return r;
}

// The factor from a resolution per unit to dots per inch: 118.11 per cm times 2.54 is about 300.
// An unknown or missing unit gives 0, for which Describe states no resolution.
double ResolutionScale(const std::string& unit) {
  const std::string u = Lowercase(unit);
  if (u == "in" || u == "inch" || u == "inches")
    return 1;
  if (u == "cm")
    return 2.54;
  if (u == "mm")
    return 25.4;
  return 0;
}

// Resolutions stored per metre come back a hair off; whole values are restored.
double RoundedResolution(double dpi) {
  // 118.11 * 2.54 is 299.9994, less than 0.01 from 300, so 300 is returned. 72.126 is not that
  // near a whole value and keeps two decimals, 72.13.
  const double whole = std::round(dpi);
  return std::fabs(dpi - whole) < 0.01 ? whole : std::round(dpi * 100) / 100;
}

// Works from the spec alone, without reading pixels. DecodeUnguarded allocates the layout chosen
// here, so a change to it also changes how the pixels are read.
void Describe(const OIIO::ImageSpec& spec, const std::string& plugin, OiioCodec::ImageInfo& info) {
  info.width = spec.width;
  info.height = spec.height;
  info.channels = spec.nchannels;
  const OIIO::TypeDesc f = spec.format;
  info.isFloat = f.basetype == OIIO::TypeDesc::HALF || f.basetype == OIIO::TypeDesc::FLOAT ||
                 f.basetype == OIIO::TypeDesc::DOUBLE;
  // The depth the file states can be less than that of the type it is delivered in: 12-bit samples
  // arrive as 16-bit ones and are still described as 12. Float images report the size of their
  // type.
  const int bps = spec.get_int_attribute("oiio:BitsPerSample", int(f.size() * 8));
  info.bitsPerSample = info.isFloat ? int(f.size() * 8) : std::clamp(bps, 1, 16);
  // Two channels are taken for grey and alpha, four or more for colour and alpha, even where no
  // alpha channel is named. OpenEXR and HDR need a named one, as further channels may hold
  // something else.
  info.hasAlpha = spec.alpha_channel >= 0 || spec.nchannels == 2 || spec.nchannels >= 4;
  if (plugin == "openexr" || plugin == "hdr")
    info.hasAlpha = spec.alpha_channel >= 0;
  // Chosen by the delivered type, not by bitsPerSample: 12-bit samples need a 16-bit layout.
  info.layout = LayoutFor(spec.nchannels, int(f.size() * 8), info.isFloat, info.hasAlpha);

  PropertyValue& p = info.properties;
  // A resolution without a known unit, or in one direction only, is left out.
  const double scale = ResolutionScale(spec.get_string_attribute("ResolutionUnit"));
  const float xr = spec.get_float_attribute("XResolution", 0);
  const float yr = spec.get_float_attribute("YResolution", 0);
  if (scale > 0 && xr > 0 && yr > 0) {
    p.set(K::DPIWidth, PropertyValue::Number(RoundedResolution(xr * scale)));
    p.set(K::DPIHeight, PropertyValue::Number(RoundedResolution(yr * scale)));
  }
  const int orientation = spec.get_int_attribute("Orientation", 0);
  if (orientation != 0)
    p.set(K::Orientation, PropertyValue::Int32(ImageMetadata::NormalizedOrientation(orientation)));
  for (const auto& a : kTextAttributes) {
    const std::string v = spec.get_string_attribute(a[0]);
    if (!v.empty())
      p.group(K::TIFFGroup).set(a[1], PropertyValue::String(v));
  }
  // The attribute is an array of bytes, so the size of its type is the length of the profile.
  const OIIO::ParamValue* icc = spec.find_attribute("ICCProfile");
  if (icc && icc->type().basetype == OIIO::TypeDesc::UINT8)
    info.icc.assign(static_cast<const char*>(icc->data()), icc->type().size());
  // -1 marks a missing tag, as 0 is a value a TIFF may state.
  const int photometric = spec.get_int_attribute("tiff:PhotometricInterpretation", -1);
  if (photometric >= 0)
    p.group(K::TIFFGroup).set(K::TIFFPhotometricInterpretation, PropertyValue::Int32(photometric));
  const int compression = spec.get_int_attribute("tiff:Compression", -1);
  if (compression >= 0)
    p.group(K::TIFFGroup).set(K::TIFFCompression, PropertyValue::Int32(compression));
  const std::string colorSpace = spec.get_string_attribute("tiff:ColorSpace");
  // 5 is TIFF's photometric value for separated inks and 4 a layered file's CMYK mode. One sign is
  // enough, whatever the channel count.
  const bool cmyk = photometric == 5 || TextEquals(colorSpace, "CMYK") ||
                    spec.get_int_attribute("psd:ColorMode", -1) == 4;
  p.set(K::ColorModel, PropertyValue::String(cmyk                  ? K::ColorModelCMYK
                                             : spec.nchannels <= 2 ? K::ColorModelGray
                                                                   : K::ColorModelRGB));
  if (plugin == "gif") {
    p.set(K::IsIndexed, PropertyValue::Bool(true));
    const int loops = spec.get_int_attribute("gif:LoopCount", -1);
    if (loops >= 0)
      p.group(K::GIFGroup).set(K::GIFLoopCount, PropertyValue::Int32(loops));
  }
}

bool Fits(const OiioCodec::ImageInfo& info) {
  if (info.width <= 0 || info.height <= 0 || info.channels <= 0)
    return false;
  // The product could wrap round, so it is divided back: a wrapped value is smaller than the true
  // one and cannot give the full bytes per pixel again. The sides are known to be positive here,
  // so neither division is by zero.
  const std::size_t bytes = std::size_t(info.width) * std::size_t(info.height) *
                            std::size_t(PixelBuffer::BitsPerPixel(info.layout) / 8);
  return bytes / std::size_t(info.width) / std::size_t(info.height) ==
             std::size_t(PixelBuffer::BitsPerPixel(info.layout) / 8) &&
         bytes <= PixelBuffer::MaxBytes;
}

// The BMP header's pixels per metre, which OpenImageIO neither reads nor writes.
void ReadBmpResolution(const EncodedSource& s, PropertyValue& p) {
  // 14 bytes of file header and 40 of information header, so the offsets below stay inside the
  // data.
  if (s.size() < 54)
    return;
  const uint8_t* d = s.data();
  auto le32 = [&](std::size_t at) {
    return int32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24);
  };
  if (le32(14) < 40)
    return;
  const int32_t x = le32(38), y = le32(42);
  if (x <= 0 || y <= 0)
    return;
  // An inch is 0.0254 m: 2835 per metre gives 72.009, stored as 72.
  p.set(K::DPIWidth, PropertyValue::Number(std::round(x * 0.0254)));
  p.set(K::DPIHeight, PropertyValue::Number(std::round(y * 0.0254)));
}

// Whether a BMP file's fourth byte of a pixel is alpha: only where a header
// states an alpha mask for 32-bit pixels (bit fields, or a V4/V5 header).
// Elsewhere it is padding, 0 in most writers. Only the headers are read (a
// decode that reads the file holds no more of it).
bool BmpHasAlpha(const EncodedSource& s) {
  const std::string_view head = s.head();
  // True leaves the plug-in's answer as it is, so it is the result when the headers cannot decide.
  if (head.size() < 54)
    return true;
  const auto* d = reinterpret_cast<const uint8_t*>(head.data());
  auto le32 = [&](std::size_t at) {
    return uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24);
  };
  const uint32_t header = le32(14), compression = le32(30);
  const int bits = d[28] | d[29] << 8;
  if (header < 40 || bits != 32)
    return true; // not the case at hand: as the plug-in says
  constexpr uint32_t kBitFields = 3, kAlphaBitFields = 6;
  // The alpha mask: in the header from V3 on, else after the colour masks.
  const std::size_t maskAt = header >= 56 ? 14 + 52 : 14 + 40 + 12;
  // The offset is 66 in both cases: the colour masks lie right after a 40-byte header, where a
  // longer header has its own. A head that ends before the mask counts as having none.
  const uint32_t alphaMask = maskAt + 4 <= head.size() ? le32(maskAt) : 0;
  // With a header under 56 bytes only kAlphaBitFields has a fourth mask. Under kBitFields the
  // bytes there belong to what follows the three masks, so their value proves nothing.
  if (compression == kBitFields || compression == kAlphaBitFields)
    return alphaMask != 0 && (header >= 56 || compression == kAlphaBitFields);
  return header >= 108 && alphaMask != 0;
}

// Turns the fourth channel into padding when the headers state no alpha. Probe and decode both
// call it after Describe, so they agree on the layout; the decode then reads three channels and
// fills the fourth byte with 255.
void OpaqueUnlessBmpAlpha(const EncodedSource& s, ImageInfo& info) {
  if (info.hasAlpha && !BmpHasAlpha(s)) {
    info.hasAlpha = false;
    info.layout = LayoutFor(info.channels, 8, false, false);
  }
}

// Patches the finished file in place, as the inverse of ReadBmpResolution: 72 / 0.0254 is 2834.6,
// stored as 2835, which reads back as 72. A resolution that is not positive changes nothing.
void WriteBmpResolution(std::string& file, double dpiX, double dpiY) {
  if (file.size() < 54 || dpiX <= 0 || dpiY <= 0)
    return;
  auto put = [&](std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
      file[at + i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  };
  const uint8_t* d = reinterpret_cast<const uint8_t*>(file.data());
  if ((d[14] | d[15] << 8) < 40)
    return;
  put(38, int32_t(std::lround(dpiX / 0.0254)));
  put(42, int32_t(std::lround(dpiY / 0.0254)));
}

// Pixels in the channel order OpenImageIO takes: R, G, B[, A] or grey.
struct Prepared {
  PixelBuffer pixels;
  // May be fewer than the buffer holds: 3 of a four-sample pixel without alpha.
  int channels = 0;
  OIIO::TypeDesc type;
};

// Picks the form of the pixels by what the format can store. Formats of light are handled first,
// so grey too is written there as three channels. The caller tests the result for null pixels.
Prepared Prepare(const PixelBuffer& source, bool keepAlpha, const std::string& plugin) {
  Prepared r;
  const bool eightBitOnly = plugin == "gif" || plugin == "bmp" || plugin == "targa";
  Layout l = source.layout();
  const bool alpha = keepAlpha && PixelBuffer::HasAlpha(l);
  if (HoldsLight(plugin)) {
    r.pixels = PixelBufferOps::Light(source);
    r.type = OIIO::TypeDesc::FLOAT;
    r.channels = alpha ? 4 : 3;
    return r;
  }
  if (PixelBuffer::IsGray(l)) {
    r.pixels = eightBitOnly ? PixelBufferOps::Convert(source, Layout::Gray8) : source;
    r.channels = 1;
    // Asked of the result and not of l, since the line above may have reduced 16 bits to 8.
    r.type = r.pixels.layout() == Layout::Gray16 ? OIIO::TypeDesc::UINT16 : OIIO::TypeDesc::UINT8;
    return r;
  }
  if (PixelBuffer::BitsPerComponent(l) == 8 || eightBitOnly) {
    QImage img =
        source.view().convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    // The bytes run R, G, B, A although the buffer is labelled BGRA8: here the label only says
    // four 8-bit samples a pixel, and write_image takes them in memory order. The shared QImage
    // keeps the wrapped bytes alive.
    r.pixels = PixelBuffer::Wrap(img.width(), img.height(), Layout::BGRA8, img.bytesPerLine(),
                                 img.constBits(), std::make_shared<const QImage>(img));
    r.type = OIIO::TypeDesc::UINT8;
  } else if (PixelBuffer::IsFloat(l)) {
    r.pixels = PixelBufferOps::Convert(source, alpha ? Layout::RGBAF32 : Layout::RGBXF32);
    r.type = OIIO::TypeDesc::FLOAT;
  } else {
    r.pixels = PixelBufferOps::Convert(source, alpha ? Layout::RGBA16 : Layout::RGBX16);
    r.type = OIIO::TypeDesc::UINT16;
  }
  // Without alpha the buffer still has four samples a pixel; the writer steps over the fourth by
  // its stride.
  r.channels = alpha ? 4 : 3;
  return r;
}

void SetAttributes(OIIO::ImageSpec& spec, const PropertyValue& p, const std::string& plugin) {
  if (const PropertyValue* tiff = p.find(K::TIFFGroup)) {
    for (const auto& a : kTextAttributes) {
      const std::string v = tiff->string(a[1]);
      if (!v.empty())
        spec.attribute(a[0], v);
    }
  }
  const auto dpiW = p.number(K::DPIWidth), dpiH = p.number(K::DPIHeight);
  if (dpiW && dpiH && *dpiW > 0 && *dpiH > 0) {
    spec.attribute("XResolution", float(*dpiW));
    spec.attribute("YResolution", float(*dpiH));
    spec.attribute("ResolutionUnit", "in");
  }
  if (plugin == "tiff" || plugin == "openexr")
    spec.attribute("Orientation", ImageMetadata::Orientation(p));
  if (plugin == "tiff")
    spec.attribute("compression", "zip");
}

} // namespace

static bool ProbeUnguarded(EncodedSource& source, const std::string& plugin, int maxImages,
                           std::vector<OiioCodec::ImageInfo>& images, std::string* error) {
  // Emptied first, so a failed open leaves no images of an earlier call.
  images.clear();
  Input input = OpenInput(source, plugin, error);
  if (!input.in)
    return false;
  // A layered file's first image is the flattened composite; the rest are layers.
  const int limit = plugin == "psd" || plugin == "openexr" || plugin == "raw" ? 1 : maxImages;
  // The open has already selected image 0. A failed seek is the normal end: three frames with
  // maxImages 10 give three infos and true.
  for (int i = 0; i < limit; ++i) {
    if (i > 0 && !input.in->seek_subimage(i, 0))
      break;
    ImageInfo info;
    Describe(input.in->spec(), plugin, info);
    if (plugin == "bmp") {
      ReadBmpResolution(source, info.properties);
      OpaqueUnlessBmpAlpha(source, info);
    }
    images.push_back(std::move(info));
  }
  return !images.empty();
}

// Works in three steps: a buffer of the layout Describe chose, a read that puts the file's
// channels at the start of each pixel, and a pass that expands grey, supplies alpha and reorders.
// A failed seek or allocation gives a null buffer without a text in error.
static PixelBuffer DecodeUnguarded(EncodedSource& source, const std::string& plugin, int index,
                                   std::string* error) {
  Input input = OpenInput(source, plugin, error);
  if (!input.in)
    return {};
  if (index > 0 && !input.in->seek_subimage(index, 0))
    return {};
  ImageInfo info;
  Describe(input.in->spec(), plugin, info);
  if (plugin == "bmp")
    OpaqueUnlessBmpAlpha(source, info);
  if (!Fits(info)) {
    if (error)
      *error = "image too large";
    return {};
  }
  PixelBuffer out = PixelBuffer::Allocate(info.width, info.height, info.layout);
  if (out.isNull())
    return {};
  const int nc = info.channels;
  // OpenImageIO converts the file's samples to this type, for instance half to float.
  const OIIO::TypeDesc type = info.isFloat                   ? OIIO::TypeDesc::FLOAT
                              : out.bitsPerComponent() == 16 ? OIIO::TypeDesc::UINT16
                                                             : OIIO::TypeDesc::UINT8;
  const int size = int(type.size());
  const bool grayAlpha = nc == 2;
  const bool gray = nc == 1 && !info.isFloat;
  // Five channels with alpha give their first 4, an opaque picture at most 3. A single float
  // channel is not gray here, because its layout has four samples a pixel.
  const int take = gray ? 1 : grayAlpha ? 2 : std::min(nc, info.hasAlpha ? 4 : 3);
  // Channels land as R, G, B, A (or grey and alpha) in each pixel; the rest is
  // filled in below.
  const OIIO::stride_t xstride = out.bytesPerPixel();
  const OIIO::ImageSpec& spec = input.in->spec();
  bool read = true;
  if (spec.tile_width > 0) {
    read = input.in->read_image(index, 0, 0, take, type, out.mutableData(), xstride,
                                out.bytesPerRow());
  } else {
    // A band of rows at a time: a whole image's read converts through a
    // buffer of up to 64 MB beside the pixels.
    const int band = int(
        std::clamp<uint64_t>((uint64_t(1) << 20) / std::max<uint64_t>(1, spec.scanline_bytes(true)),
                             1, uint64_t(out.height())));
    // Rows are counted from spec.y, which need not be 0, and the end row is exclusive. With rows
    // of 12000 bytes a band is 1048576 / 12000 = 87 rows, so 200 rows are read as 87, 87 and 26.
    for (int y = 0; read && y < out.height(); y += band)
      read = input.in->read_scanlines(index, 0, spec.y + y,
                                      spec.y + std::min(y + band, out.height()), spec.z, 0, take,
                                      type, out.mutableRow(y), xstride, out.bytesPerRow());
  }
  // A picture that breaks off part way is refused whole: the rows already read go with the buffer.
  if (!read) {
    if (error)
      *error = input.in->geterror();
    return {};
  }
  if (gray)
    return out;
  const bool eight = size == 1 && !info.isFloat;
  for (int y = 0; y < out.height(); ++y) {
    uint8_t* row = out.mutableRow(y);
    for (int x = 0; x < out.width(); ++x) {
      uint8_t* px = row + std::size_t(x) * xstride;
      // Expand grey (and grey with alpha) and fill missing alpha.
      if (size == 1) {
        // Copied out because the store below swaps red and blue in the same bytes. Samples the
        // read left unset are replaced before that.
        uint8_t c[4] = {px[0], px[1], px[2], px[3]};
        // Alpha moves before the grey is spread over its place: 100, 40 becomes 100, 100, 100, 40.
        if (grayAlpha)
          c[3] = c[1], c[1] = c[2] = c[0];
        else if (nc == 1)
          c[1] = c[2] = c[0];
        if (take < 4 && !grayAlpha)
          c[3] = 255;
        if (eight)
          px[0] = c[2], px[1] = c[1], px[2] = c[0], px[3] = c[3];
      } else if (size == 2) {
        auto* c = reinterpret_cast<uint16_t*>(px);
        if (grayAlpha)
          c[3] = c[1], c[1] = c[2] = c[0];
        if (take < 4 && !grayAlpha)
          c[3] = 65535;
      } else {
        auto* c = reinterpret_cast<float*>(px);
        if (grayAlpha)
          c[3] = c[1], c[1] = c[2] = c[0];
        else if (nc == 1)
          c[1] = c[2] = c[0];
        if (take < 4 && !grayAlpha)
          c[3] = 1.0f;
      }
    }
  }
  // Done once, after the channels are complete. Prepare goes the other way with
  // PixelBufferOps::Light.
  if (info.isFloat && HoldsLight(plugin))
    PixelBufferOps::EncodeLight(out);
  return out;
}

static bool WriteUnguarded(const std::string& plugin,
                           const std::vector<OiioCodec::OutputImage>& images, std::string& out,
                           std::string* error) {
  if (images.empty())
    return false;
  // All is prepared before the output opens: a file of several images needs the whole list of
  // specs at once, and an unusable image fails the call before anything is written.
  std::vector<Prepared> prepared;
  std::vector<OIIO::ImageSpec> specs;
  for (const OutputImage& image : images) {
    if (!image.pixels || image.pixels->isNull())
      return false;
    const PropertyValue empty = PropertyValue::MakeDict();
    const PropertyValue& props = image.properties ? *image.properties : empty;
    const PropertyValue* hasAlpha = props.find(K::HasAlpha);
    const bool keepAlpha = !hasAlpha || hasAlpha->boolValue();
    prepared.push_back(Prepare(*image.pixels, keepAlpha, plugin));
    const Prepared& p = prepared.back();
    if (p.pixels.isNull())
      return false;
    // The type in the file, apart from that of the buffer: OpenEXR stores halves while the pixels
    // are handed over as floats.
    OIIO::TypeDesc fileType = p.type;
    if (plugin == "openexr")
      fileType = OIIO::TypeDesc::HALF;
    OIIO::ImageSpec spec(p.pixels.width(), p.pixels.height(), p.channels, fileType);
    if (p.channels == 4)
      spec.alpha_channel = 3;
    SetAttributes(spec, props, plugin);
    if (image.icc && !image.icc->empty())
      spec.attribute("ICCProfile", OIIO::TypeDesc(OIIO::TypeDesc::UINT8, int(image.icc->size())),
                     image.icc->data());
    specs.push_back(spec);
  }
  auto output = OIIO::ImageOutput::create(plugin);
  if (!output) {
    if (error)
      *error = OIIO::geterror();
    return false;
  }
  const std::string ext = FirstExtension(plugin);
  std::vector<unsigned char> buffer;
  OIIO::Filesystem::IOVecOutput proxy(buffer);
  std::string path;
  // Appending images through a memory proxy restarts the file, so several
  // images go through a temporary file.
  const bool inMemory = output->supports("ioproxy") && specs.size() == 1;
  if (inMemory) {
    OIIO::Filesystem::IOProxy* p = &proxy;
    specs[0].attribute("oiio:ioproxy", OIIO::TypeDesc::PTR, &p);
    path = "memory." + ext;
  } else {
    // Counts across calls, so writes in this process get different names, such as output-1.tif and
    // output-2.tif.
    static std::atomic<unsigned> counter{0};
    const FolderItemRef folder = SpecialFolder::Temporary();
    if (!folder)
      return false;
    path = (folder->path() / ("output-" + std::to_string(++counter) + "." + ext)).string();
  }
  bool ok = specs.size() == 1 ? output->open(path, specs[0])
                              : output->open(path, int(specs.size()), specs.data());
  // The first image is open already; a later one is opened as an append with its own spec. Once ok
  // is false the rest are passed over.
  for (std::size_t i = 0; ok && i < prepared.size(); ++i) {
    if (i > 0)
      ok = output->open(path, specs[i], OIIO::ImageOutput::AppendSubimage);
    const PixelBuffer& px = prepared[i].pixels;
    ok = ok &&
         output->write_image(prepared[i].type, px.data(), px.bytesPerPixel(), px.bytesPerRow());
  }
  // close stands first so that it runs after a failure too. It finishes the file, so the bytes are
  // collected only after it.
  ok = output->close() && ok;
  if (!ok && error)
    *error = output->geterror();
  if (inMemory) {
    out.assign(buffer.begin(), buffer.end());
  } else {
    // Read back and removed whether the write succeeded or not; ok decides the result below.
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
  }
  // Patched into the finished bytes from the first image's properties. A missing resolution
  // becomes 0, which WriteBmpResolution ignores.
  if (ok && plugin == "bmp") {
    const PropertyValue* props = images[0].properties;
    if (props)
      WriteBmpResolution(out, props->number(K::DPIWidth).value_or(0),
                         props->number(K::DPIHeight).value_or(0));
  }
  return ok && !out.empty();
}

// An exception becomes false, with its text in error when it has one. Images described before the
// throw stay in the list, so it counts only on true.
bool OiioCodec::Probe(EncodedSource& source, const std::string& plugin, int maxImages,
                      std::vector<ImageInfo>& images, std::string* error) {
  // The plug-ins throw on some damaged files (a length error in the GIF reader).
  try {
    return ProbeUnguarded(source, plugin, maxImages, images, error);
  } catch (const std::exception& e) {
    if (error)
      *error = e.what();
  } catch (...) {
  }
  return false;
}

PixelBuffer OiioCodec::Decode(EncodedSource& source, const std::string& plugin, int index,
                              std::string* error) {
  // The plug-ins throw on some damaged files (a length error in the GIF reader).
  try {
    return DecodeUnguarded(source, plugin, index, error);
  } catch (const std::exception& e) {
    if (error)
      *error = e.what();
  } catch (...) {
  }
  return {};
}

// On false, out may already have been changed.
bool OiioCodec::Write(const std::string& plugin, const std::vector<OutputImage>& images,
                      std::string& out, std::string* error) {
  // The plug-ins throw on some damaged files (a length error in the GIF reader).
  try {
    return WriteUnguarded(plugin, images, out, error);
  } catch (const std::exception& e) {
    if (error)
      *error = e.what();
  } catch (...) {
  }
  return false;
}

// The plug-in's one exported function.
extern "C" __attribute__((visibility("default"))) const OiioCodec::Entry* PDOiioCodecEntry() {
  // A static table, so the pointer stays valid while the library is loaded. The order must match
  // the fields of Entry.
  static const OiioCodec::Entry entry{&OiioCodec::Probe, &OiioCodec::Decode, &OiioCodec::Write};
  return &entry;
}
