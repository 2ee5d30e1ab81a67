#include "platform/imageio/ImageReader.h"

#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/imageio/BitmapDecoders.h"
#include "platform/imageio/CodecPlugins.h"
#include "platform/imageio/ColorTransform.h"
#include "platform/imageio/Deflate.h"
#include "platform/imageio/EmbeddedProfile.h"
#include "platform/imageio/EncapsulatedPostScript.h"
#include "platform/imageio/GifHeader.h"
#include "platform/imageio/IccProfile.h"
#include "platform/imageio/IconFiles.h"
#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/Jp2Resolution.h"
#include "platform/imageio/Jpeg2000Header.h"
#include "platform/imageio/JpegCodec.h"
#include "platform/imageio/OiioCodec.h"
#include "platform/imageio/PdfDecoder.h"
#include "platform/imageio/PictDecoder.h"
#include "platform/imageio/PixelBufferOps.h"
#include "platform/imageio/PsdComposite.h"
#include "platform/imageio/QtDecoder.h"
#include "platform/imageio/TgaHeader.h"
#include "platform/imageio/TiffCodec.h"

namespace K = ImagePropertyKeys;
using Id = ImageFormat::Id;
using Layout = PixelBuffer::Layout;

namespace {

// Images of one multi-image file that the reader lists at most.
constexpr int kMaxImages = 4096;

PropertyValue BasicProperties(int width, int height, int depth, const char* colorModel) {
  PropertyValue p = PropertyValue::MakeDict();
  p.set(K::ColorModel, PropertyValue::String(colorModel));
  p.set(K::Depth, PropertyValue::Int32(depth));
  p.set(K::PixelHeight, PropertyValue::Int32(height));
  p.set(K::PixelWidth, PropertyValue::Int32(width));
  return p;
}

// Fills keys of from that into lacks, group by group.
void FillGaps(PropertyValue& into, const PropertyValue& from) {
  for (const PropertyValue::Entry& e : from.dict()) {
    PropertyValue* existing = into.find(e.key);
    if (!existing) {
      into.set(e.key, e.value);
    } else if (existing->isDict() && e.value.isDict()) {
      FillGaps(*existing, e.value);
    }
  }
}

// The data window of an OpenEXR file's first header, which its library sizes
// tables by while it opens the file: the last one stated, as each attribute
// read again replaces the one before. False when the header is damaged or
// has none, or the window is larger than an image may be.
bool ExrWindowFits(const uint8_t* d, std::size_t n) {
  std::size_t at = 8;
  auto le32 = [&](std::size_t p) {
    return int32_t(uint32_t(d[p]) | uint32_t(d[p + 1]) << 8 | uint32_t(d[p + 2]) << 16 |
                   uint32_t(d[p + 3]) << 24);
  };
  std::optional<bool> fits;
  for (int attributes = 0; attributes < 1024 && at < n; ++attributes) {
    const auto* nameEnd = static_cast<const uint8_t*>(std::memchr(d + at, 0, n - at));
    if (!nameEnd)
      return false;
    const std::string name(reinterpret_cast<const char*>(d + at), std::size_t(nameEnd - (d + at)));
    if (name.empty())
      return fits.value_or(false); // the end of the header
    at = std::size_t(nameEnd - d) + 1;
    const auto* typeEnd =
        at < n ? static_cast<const uint8_t*>(std::memchr(d + at, 0, n - at)) : nullptr;
    if (!typeEnd)
      return false;
    at = std::size_t(typeEnd - d) + 1;
    if (at + 4 > n)
      return false;
    const int32_t size = le32(at);
    at += 4;
    if (size < 0 || std::size_t(size) > n - at)
      return false;
    if (name == "dataWindow") {
      if (size != 16)
        return false;
      const int64_t w = int64_t(le32(at + 8)) - le32(at) + 1,
                    h = int64_t(le32(at + 12)) - le32(at + 4) + 1;
      fits = w > 0 && h > 0 && w <= (1 << 20) && h <= (1 << 20) && w * h <= (int64_t(1) << 28);
    }
    at += std::size_t(size);
  }
  return false;
}

// The lengths a PNG file's chunks state: the PNG library allocates a whole
// chunk before it reads it, so a chunk other than the image data that says it
// is longer than what follows is refused here. Image data is read a piece at
// a time, and a file cut short there or after is left to the reader.
bool PngChunksFit(const uint8_t* d, std::size_t n) {
  auto be32 = [&](std::size_t q) {
    return uint32_t(d[q]) << 24 | uint32_t(d[q + 1]) << 16 | uint32_t(d[q + 2]) << 8 | d[q + 3];
  };
  for (std::size_t at = 8; at + 8 <= n;) {
    const uint64_t length = be32(at);
    if (std::memcmp(d + at + 4, "IEND", 4) == 0)
      return true;
    if (length > n - at - 8 && std::memcmp(d + at + 4, "IDAT", 4) != 0)
      return false;
    at += 12 + std::size_t(std::min<uint64_t>(length, n));
  }
  return true;
}

// The least a file must hold of the data of a picture of raw bytes that its
// coding packs at best ratio to one: half of it, as a file cut short may
// still show its first part.
bool HoldsHalf(uint64_t raw, uint64_t ratio, uint64_t data) {
  return raw / ratio / 2 <= data;
}

// A PNG file's image data against its header's picture, which Deflate packs
// at best (Deflate.h). An interlaced picture's passes hold more bytes
// than its rows (a filter byte for each row of each pass).
bool PngDataFits(const uint8_t* d, std::size_t n) {
  auto be32 = [&](std::size_t q) {
    return uint32_t(d[q]) << 24 | uint32_t(d[q + 1]) << 16 | uint32_t(d[q + 2]) << 8 | d[q + 3];
  };
  if (n < 33 || std::memcmp(d + 12, "IHDR", 4) != 0)
    return true; // the codec says what is wrong
  const uint64_t w = be32(16), h = be32(20);
  const unsigned depth = d[24], kind = d[25];
  // Sides the PNG library refuses of itself, and depths there are not.
  if (w > (1u << 24) || h > (1u << 24) || depth > 16)
    return true;
  const unsigned channels = kind == 2 ? 3 : kind == 4 ? 2 : kind == 6 ? 4 : 1;
  const uint64_t raw = h * (1 + (w * channels * depth + 7) / 8);
  uint64_t data = 0;
  for (std::size_t at = 8; at + 8 <= n;) {
    const uint64_t length = be32(at);
    if (std::memcmp(d + at + 4, "IDAT", 4) == 0)
      data += std::min<uint64_t>(length, n - at - 8);
    if (std::memcmp(d + at + 4, "IEND", 4) == 0)
      break;
    at += 12 + std::size_t(std::min<uint64_t>(length, n));
  }
  return HoldsHalf(raw, Deflate::kMostBytesPerByte, data + 64);
}

// What a BMP file's headers state of its rows; nothing where they are too
// short to say, which the codec reports. The oldest header has 16-bit sides
// and no coding.
struct BmpRows {
  uint64_t offset = 0;
  int64_t width = 0, height = 0;
  unsigned bits = 0, compression = 0, header = 0;
};

std::optional<BmpRows> ReadBmpRows(const uint8_t* d, std::size_t n) {
  auto le16 = [&](std::size_t p) { return unsigned(d[p] | d[p + 1] << 8); };
  auto le32 = [&](std::size_t p) {
    return uint32_t(d[p]) | uint32_t(d[p + 1]) << 8 | uint32_t(d[p + 2]) << 16 |
           uint32_t(d[p + 3]) << 24;
  };
  if (n < 26)
    return std::nullopt;
  BmpRows r;
  r.offset = le32(10);
  r.header = le32(14);
  const bool core = r.header == 12;
  if (!core && (n < 54 || r.header < 40))
    return std::nullopt;
  r.width = core ? int64_t(le16(18)) : int64_t(int32_t(le32(18)));
  r.height = core ? int64_t(le16(20)) : int64_t(int32_t(le32(22)));
  r.bits = core ? le16(24) : le16(28);
  r.compression = core ? 0 : le32(30);
  return r;
}

// Run-length coded rows (8 or 4 bits a pixel), which OpenImageIO's plug-in
// decodes whole as it opens the file (and refuses as most writers end them):
// Qt's reader, which reads only the headers for the file's facts, has them.
bool BmpRunLength(const uint8_t* d, std::size_t n) {
  const std::optional<BmpRows> r = ReadBmpRows(d, n);
  return r && (r->compression == 1 || r->compression == 2);
}

// A BMP file's rows against what follows its header: uncompressed ones
// (bit fields too; top-down ones of a negative height alike) at least half
// of them; run-length coded ones may skip pixels and end at once, so
// nothing bounds them.
bool BmpDataFits(const uint8_t* d, std::size_t n) {
  const std::optional<BmpRows> r = ReadBmpRows(d, n);
  if (!r)
    return true;
  // An OS/2 header's compression 3 is Huffman coding, not bit fields.
  if ((r->compression != 0 && r->compression != 3 && r->compression != 6) ||
      (r->compression == 3 && r->header == 64) || std::llabs(r->width) > (1 << 24) ||
      std::llabs(r->height) > (1 << 24) || r->bits > 64)
    return true; // coded rows, or sides the codec refuses of itself
  const uint64_t rowBytes = (uint64_t(std::llabs(r->width)) * r->bits + 31) / 32 * 4;
  return HoldsHalf(rowBytes * uint64_t(std::llabs(r->height)), 1,
                   r->offset < n ? n - r->offset : 0);
}

// A TGA file's pixels against what follows its header: raw ones whole (at
// least half of them), run-length coded ones at best 128 pixels a packet of
// one byte and a pixel.
bool TgaDataFits(const uint8_t* d, std::size_t n) {
  TgaHeader::Fields h;
  if (!TgaHeader::ReadFields(d, n, h))
    return true;
  const uint64_t pixelBytes = (h.bits + 7) / 8, pixels = uint64_t(h.width) * h.height;
  const uint64_t data = h.dataStart() < n ? n - h.dataStart() : 0;
  if (h.kind >= 1 && h.kind <= 3)
    return HoldsHalf(pixels * pixelBytes, 1, data);
  if (h.runLength())
    return HoldsHalf((pixels + 127) / 128 * (1 + pixelBytes), 1, data);
  return true;
}

// A Radiance file's header as OpenImageIO's reader takes it, or nothing where
// that reader refuses it: lines of at most 128 bytes (the rest of a longer
// one reads as the next), the program's first, then up to 100 ending at a
// blank one and naming the format, then the resolution line, whose two
// numbers it takes (blanks skipped, a sign and any zeros allowed, clamped to
// an int) as the height and the width whatever their axes; the pixels
// follow that line, or its first 128 bytes.
struct RadianceHeader {
  int64_t lines = 0, width = 0;
  std::size_t data = 0;
};

std::optional<RadianceHeader> ReadRadianceHeader(const uint8_t* d, std::size_t n) {
  const std::string_view text(reinterpret_cast<const char*>(d), n);
  std::size_t at = 0;
  auto line = [&] {
    std::string_view l = text.substr(at, std::min<std::size_t>(128, n - at));
    const std::size_t end = l.find('\n');
    if (end != std::string_view::npos)
      l = l.substr(0, end + 1);
    at += l.size();
    return l;
  };
  if (line().empty())
    return std::nullopt;
  std::string_view l = line();
  bool format = false;
  for (int i = 0; i < 100 && !l.empty() && l[0] != '\n'; ++i) {
    format = format || l == "FORMAT=32-bit_rle_rgbe\n";
    l = line();
  }
  if (!format || l != "\n")
    return std::nullopt;
  const std::string_view size = line();
  auto blanks = [](std::string_view& s) {
    while (!s.empty() && (s[0] == ' ' || s[0] == '\t' || s[0] == '\r' || s[0] == '\n'))
      s.remove_prefix(1);
  };
  auto word = [&](std::string_view& s, std::string_view w) {
    blanks(s);
    if (s.substr(0, w.size()) != w)
      return false;
    s.remove_prefix(w.size());
    return true;
  };
  auto number = [&](std::string_view& s, int64_t& v) {
    blanks(s);
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
      s.remove_prefix(1);
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0])))
      return false;
    uint64_t magnitude = 0;
    for (; !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])); s.remove_prefix(1))
      magnitude = std::min<uint64_t>(magnitude * 10 + uint64_t(s[0] - '0'), uint64_t(1) << 32);
    v = negative ? std::max<int64_t>(-int64_t(magnitude), INT32_MIN)
                 : std::min<int64_t>(int64_t(magnitude), INT32_MAX);
    return true;
  };
  static constexpr std::pair<std::string_view, std::string_view> kAxes[] = {
      {"-Y", "+X"}, {"-Y", "-X"}, {"+Y", "-X"}, {"+Y", "+X"},
      {"+X", "-Y"}, {"+X", "+Y"}, {"-X", "+Y"}, {"-X", "-Y"}};
  for (const auto& [first, second] : kAxes) {
    std::string_view s = size;
    RadianceHeader h;
    if (word(s, first) && number(s, h.lines) && word(s, second) && number(s, h.width)) {
      h.data = at;
      return h;
    }
  }
  return std::nullopt;
}

// A Radiance file's scanlines against what follows its header: four bytes a
// pixel, or when run-length coded four bytes and then, for each of the four
// components, two for each run of up to 127.
bool RadianceDataFits(const uint8_t* d, std::size_t n) {
  const std::optional<RadianceHeader> h = ReadRadianceHeader(d, n);
  // A header the codec refuses, or a picture of no pixels, costs nothing.
  if (!h || h->lines <= 0 || h->width <= 0)
    return true;
  const uint64_t lines = uint64_t(h->lines), width = uint64_t(h->width);
  const uint64_t line = width < 8 || width > 0x7FFF ? 4 * width : 4 + 8 * ((width + 126) / 127);
  return HoldsHalf(lines * line, 1, n - h->data);
}

// An SGI file's rows: their size, and for run-length files every row's
// offset, length and runs, which its plug-in follows without checking.
bool SgiDataFits(const uint8_t* d, std::size_t n) {
  if (n < 512)
    return false;
  auto be16 = [&](std::size_t p) { return int64_t(d[p] << 8 | d[p + 1]); };
  auto be32 = [&](std::size_t p) {
    return uint64_t(d[p]) << 24 | uint64_t(d[p + 1]) << 16 | uint64_t(d[p + 2]) << 8 | d[p + 3];
  };
  const int rle = d[2], bpc = d[3], dimension = int(be16(4));
  const int64_t x = be16(6), y = dimension >= 2 ? be16(8) : 1, z = dimension >= 3 ? be16(10) : 1;
  if ((bpc != 1 && bpc != 2) || dimension < 1 || dimension > 3 || x < 1 || y < 1 || z < 1 ||
      z > 16 || x * y * z > (int64_t(1) << 28))
    return false;
  if (rle == 0)
    return uint64_t(512 + x * y * z * bpc) <= n;
  const uint64_t rows = uint64_t(y * z);
  if (512 + rows * 8 > n)
    return false;
  for (uint64_t r = 0; r < rows; ++r) {
    const uint64_t start = be32(512 + r * 4), length = be32(512 + rows * 4 + r * 4);
    if (start < 512 || start > n || length > n - start)
      return false;
    // Walk the runs: none may pass the row's width or the row's bytes.
    int64_t samples = 0;
    uint64_t at = start;
    const uint64_t end = start + length;
    while (at + uint64_t(bpc) <= end) {
      const int v = bpc == 1 ? d[at] : int(be16(std::size_t(at)));
      at += uint64_t(bpc);
      const int count = v & 0x7F;
      if (count == 0)
        break;
      samples += count;
      if (samples > x)
        return false;
      at += uint64_t(bpc) * uint64_t(v & 0x80 ? count : 1);
      if (at > end)
        return false;
    }
  }
  return true;
}

// A JPEG file's header (through its first scan header; what follows of the
// part read is left in) and its last 4096 bytes, read without the image data
// between them; false when the source's bytes are read already, it is no
// JPEG file or its header is not a plain run of markers. storage keeps a
// header longer than the source's head.
bool JpegHead(const EncodedSource& source, std::string& storage, std::string_view& head,
              std::string& tail) {
  if (source.hasBytes())
    return false;
  const uint64_t length = source.length();
  head = source.head();
  for (;;) {
    const std::size_t needed =
        JpegCodec::HeaderLength(reinterpret_cast<const uint8_t*>(head.data()), head.size());
    if (needed == 0)
      return false;
    if (needed <= head.size())
      break;
    // A header past half the file saves nothing.
    if (needed > length / 2)
      return false;
    storage = source.part(0, std::max(needed, 2 * head.size()));
    if (storage.size() < needed)
      return false;
    head = storage;
  }
  tail = source.part(length - 4096, 4096);
  return tail.size() == 4096;
}

// Why the codec plug-in of that file gives nothing when it cannot be loaded;
// empty when it can.
std::string codecMissing(const char* file, const char* entryName) {
  std::string why;
  return CodecPlugins::Entry(file, entryName, &why) ? std::string() : why;
}

bool ExifCapable(Id id) {
  return id == Id::JPEG || id == Id::TIFF || id == Id::PNG || id == Id::JPEG2000 || id == Id::PSD ||
         id == Id::CameraRaw;
}

std::mutex& containedMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<ImageReader::ContainedDecoder>& contained() {
  static std::shared_ptr<ImageReader::ContainedDecoder> d;
  return d;
}

// A page Ghostscript drew on the page its header states, cut or widened on
// white where the two differ.
PixelBuffer OnPage(const PixelBuffer& drawn, int width, int height) {
  if (drawn.isNull() || (drawn.width() == width && drawn.height() == height))
    return drawn;
  const QImage from = drawn.view().convertToFormat(QImage::Format_RGB32);
  PixelBuffer out = PixelBuffer::Allocate(width, height, Layout::BGRX8);
  if (out.isNull() || from.isNull())
    return {};
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out.mutableRow(y));
    const auto* in =
        y < from.height() ? reinterpret_cast<const uint32_t*>(from.constScanLine(y)) : nullptr;
    for (int x = 0; x < width; ++x)
      row[x] = in && x < from.width() ? in[x] : 0xFFFFFFFFu;
  }
  return out;
}

// EXIF's colour space "uncalibrated" and the DCF's interoperability index of
// its Adobe RGB option: a camera's Adobe RGB file without a profile.
constexpr int kExifUncalibrated = 0xFFFF;
constexpr const char* kInteropAdobeRGB = "R03";

// The formats whose images only decoding them tells (icons): where their
// pixels are decoded in the contained decoder, the probe lists them there.
bool ListedByDecoding(Id format) {
  return format == Id::Icns || format == Id::Ico;
}

} // namespace

void ImageReader::SetContainedDecoder(std::shared_ptr<ContainedDecoder> decoder) {
  std::lock_guard lock(containedMutex());
  contained() = std::move(decoder);
}

bool ImageReader::DecodesContained() {
  std::lock_guard lock(containedMutex());
  return contained() != nullptr;
}

bool ImageReader::ListsContained(const std::shared_ptr<EncodedSource>& source) {
  if (!source)
    return false;
  const std::string_view head = source->head();
  const Id format = ImageFormat::Detect(reinterpret_cast<const uint8_t*>(head.data()), head.size(),
                                        source->nameHint());
  if (!ListedByDecoding(format))
    return false;
  ImageReader unopened;
  unopened.source_ = source;
  return unopened.containing() != nullptr;
}

std::shared_ptr<ImageReader::ContainedDecoder> ImageReader::containing() const {
  std::shared_ptr<ContainedDecoder> decoder;
  {
    std::lock_guard lock(containedMutex());
    decoder = contained();
  }
  return decoder && decoder->Contains(*this) ? decoder : nullptr;
}

std::optional<PixelBuffer> ImageReader::decodeContained(int index,
                                                        const ThumbnailOptions* thumbnail) const {
  const std::shared_ptr<ContainedDecoder> decoder = containing();
  if (!decoder)
    return std::nullopt;
  Status status = StatusInvalidData;
  std::string why;
  PixelBuffer out = decoder->Decode(*this, index, thumbnail, status, why);
  // A thumbnail the file does not hold is no failure.
  if (out.isNull() && !why.empty())
    setDamaged(index, status, std::move(why));
  return out;
}

std::shared_ptr<ImageReader> ImageReader::Open(std::shared_ptr<EncodedSource> source) {
  if (!source)
    return nullptr;
  std::shared_ptr<ImageReader> r(new ImageReader);
  r->source_ = std::move(source);
  const bool readBefore = r->source_->hasBytes();
  r->probe();
  // A file whose pixels a helper decodes keeps no bytes the probe read
  // (its reader's sole holder, nothing else reads them).
  if (!readBefore && r->source_.use_count() == 1 && r->containing())
    r->source_->dropBytes();
  r->decodeStatus_.assign(r->images_.size(), StatusComplete);
  r->decodeFailure_.assign(r->images_.size(), std::string());
  r->colorReported_.assign(r->images_.size(), false);
  r->fileProperties_.set(K::FileSize, PropertyValue::Int64(int64_t(r->source_->length())));
  return r;
}

void ImageReader::probe() {
  // A JPEG file's facts and metadata all come before its image data: the
  // rest is read when its pixels are asked for.
  std::string storage, tail;
  std::string_view head;
  const bool headOnly = JpegHead(*source_, storage, head, tail);
  const uint8_t* d = headOnly ? reinterpret_cast<const uint8_t*>(head.data()) : source_->data();
  const std::size_t n = headOnly ? head.size() : source_->size();
  format_ = ImageFormat::Detect(d, n, source_->nameHint());
  if (format_ == Id::Unknown) {
    fileStatus_ = n == 0 ? StatusReadingHeader : StatusUnknownType;
    const std::string kind = ImageFormat::UnreadKind(d, n);
    fileFailure_ = n == 0 ? "the file is empty"
                   : !kind.empty()
                       ? "the file is in the " + kind + " format, which this program does not read"
                       : "the file is not an image of a kind this program reads";
    return;
  }
  uti_ = format_ == Id::CameraRaw ? ImageFormat::RawUTI(d, n, source_->nameHint())
                                  : ImageFormat::Get(format_).uti;
  // A recognised file that cannot be read still counts one image, whose
  // status says why it gives no pixels.
  auto unreadable = [&](Status s, std::string why) {
    Image image;
    image.status = s;
    image.failure = std::move(why);
    images_.push_back(std::move(image));
  };
  // The profile the file's own structure carries, for its first image.
  const EmbeddedProfile::Found fileProfile = EmbeddedProfile::Of(format_, d, n);
  auto profileOf = [&](Image& image, std::string codecIcc, bool cmyk) {
    takeProfile(image, std::move(codecIcc), cmyk, images_.empty() ? &fileProfile : nullptr);
  };
  // A size check refuses both a damaged header and an absurd picture size.
  const std::string damagedOrHuge =
      damaged() + ", or it gives a picture larger than this program opens";
  switch (format_) {
  case Id::FlashPix:
    unreadable(StatusUnknownType, "there is no FlashPix reader on this system");
    return;
  case Id::JPEG: {
    JpegCodec::Header h;
    if (!JpegCodec::ReadHeader(d, n, h))
      return unreadable(StatusInvalidData, damaged());
    if (headOnly)
      h.complete =
          JpegCodec::HasEndMarker(reinterpret_cast<const uint8_t*>(tail.data()), tail.size());
    Image image;
    image.header = {h.width, h.height, h.gray ? Layout::Gray8 : Layout::BGRX8};
    image.status = h.complete ? StatusComplete : StatusIncomplete;
    PropertyValue p = BasicProperties(h.width, h.height, 8,
                                      h.gray   ? K::ColorModelGray
                                      : h.cmyk ? K::ColorModelCMYK
                                               : K::ColorModelRGB);
    if (h.densityUnit == 1 || h.densityUnit == 2) {
      const double f = h.densityUnit == 2 ? 2.54 : 1;
      if (h.xDensity > 0 && h.yDensity > 0) {
        p.set(K::DPIWidth, PropertyValue::Number(std::round(h.xDensity * f * 100) / 100));
        p.set(K::DPIHeight, PropertyValue::Number(std::round(h.yDensity * f * 100) / 100));
      }
    }
    if (h.jfif || h.progressive) {
      PropertyValue& jfif = p.group(K::JFIFGroup);
      if (h.jfif) {
        jfif.set(K::JFIFVersion,
                 PropertyValue::MakeArray({PropertyValue::Int32(h.jfifMajor),
                                           PropertyValue::Int32(h.jfifMinor / 10),
                                           PropertyValue::Int32(h.jfifMinor % 10)}));
        jfif.set(K::JFIFXDensity, PropertyValue::Int32(h.xDensity));
        jfif.set(K::JFIFYDensity, PropertyValue::Int32(h.yDensity));
        jfif.set(K::JFIFDensityUnit, PropertyValue::Int32(h.densityUnit));
      }
      jfif.set(K::JFIFIsProgressive, PropertyValue::Bool(h.progressive));
    }
    image.properties = std::move(p);
    profileOf(image, std::move(h.icc), h.cmyk);
    images_.push_back(std::move(image));
    break;
  }
  case Id::XBM: {
    BitmapDecoders::Size s;
    if (!BitmapDecoders::XbmSize(d, n, s))
      return unreadable(StatusInvalidData, damaged());
    images_.push_back({{s.width, s.height, Layout::Gray8},
                       BasicProperties(s.width, s.height, 1, K::ColorModelGray),
                       StatusComplete,
                       {},
                       false,
                       {}});
    break;
  }
  case Id::MacPaint: {
    const int w = BitmapDecoders::MacPaintWidth, h = BitmapDecoders::MacPaintHeight;
    images_.push_back({{w, h, Layout::Gray8},
                       BasicProperties(w, h, 1, K::ColorModelGray),
                       StatusComplete,
                       {},
                       false,
                       {}});
    break;
  }
  case Id::PICT: {
    PictDecoder::Header h;
    if (!PictDecoder::ReadHeader(d, n, h))
      return unreadable(StatusInvalidData, damaged());
    PropertyValue p = BasicProperties(h.width, h.height, 8, K::ColorModelRGB);
    p.set(K::DPIWidth, PropertyValue::Number(h.dpiX));
    p.set(K::DPIHeight, PropertyValue::Number(h.dpiY));
    images_.push_back(
        {{h.width, h.height, Layout::BGRX8}, std::move(p), StatusComplete, {}, false, {}});
    break;
  }
  case Id::EPS: {
    // Its header tells the page; Ghostscript draws it only for its pixels.
    std::string why;
    int w = 0, h = 0;
    if (!EncapsulatedPostScript::Check(*source_, why) ||
        !EncapsulatedPostScript::PageSize(*source_, w, h, why))
      return unreadable(StatusInvalidData, why);
    if (!EncapsulatedPostScript::Available())
      return unreadable(StatusUnknownType, "Ghostscript, which draws EPS files, is not installed");
    PropertyValue p = BasicProperties(w, h, 8, K::ColorModelRGB);
    p.set(K::DPIWidth, PropertyValue::Number(72));
    p.set(K::DPIHeight, PropertyValue::Number(72));
    images_.push_back({{w, h, Layout::BGRX8}, std::move(p), StatusComplete, {}, false, {}});
    break;
  }
  case Id::Icns:
  case Id::Ico: {
    // Only reading an icon's pictures tells what they are (ListedByDecoding):
    // where the file's pixels are decoded in a helper, it reads them there.
    if (const std::shared_ptr<ContainedDecoder> decoder = containing()) {
      std::vector<ContainedDecoder::Listed> listed;
      Status status = StatusInvalidData;
      std::string why;
      if (!decoder->List(*this, listed, status, why))
        return unreadable(status, why);
      for (const ContainedDecoder::Listed& l : listed) {
        Image image;
        if (l.header.layout == Layout::None || l.status != StatusComplete) {
          image.status = l.status == StatusComplete ? StatusInvalidData : l.status;
          image.failure = damaged();
        } else {
          image.header = l.header;
          image.properties = BasicProperties(l.header.width, l.header.height, 8, K::ColorModelRGB);
          if (PixelBuffer::HasAlpha(l.header.layout))
            image.properties.set(K::HasAlpha, PropertyValue::Bool(true));
        }
        images_.push_back(std::move(image));
      }
      break;
    }
    std::vector<PixelBuffer> pictures;
    std::string why;
    if (!IconFiles::Read(*source_, ImageFormat::Get(format_).name, pictures, why))
      return unreadable(IconFiles::Installed() ? StatusInvalidData : StatusUnknownType, why);
    for (const PixelBuffer& picture : pictures) {
      PropertyValue p = BasicProperties(picture.width(), picture.height(), 8, K::ColorModelRGB);
      if (picture.hasAlpha())
        p.set(K::HasAlpha, PropertyValue::Bool(true));
      images_.push_back({{picture.width(), picture.height(), picture.layout()},
                         std::move(p),
                         StatusComplete,
                         {},
                         false,
                         {}});
    }
    break;
  }
  case Id::PDF: {
    std::vector<PdfDecoder::PageSize> pages;
    if (!PdfDecoder::Pages(*source_, kMaxImages, pages)) {
      const std::string missing = codecMissing(PdfDecoder::kPluginFile, PdfDecoder::kEntryName);
      return unreadable(StatusInvalidData, missing.empty() ? damaged() : missing);
    }
    for (const PdfDecoder::PageSize& page : pages) {
      Image image;
      if (page.width < 1) {
        image.status = StatusInvalidData;
        image.failure = damaged();
      } else {
        image.header = {page.width, page.height, Layout::BGRX8};
        image.properties = BasicProperties(page.width, page.height, 8, K::ColorModelRGB);
        image.properties.set(K::DPIWidth, PropertyValue::Number(72));
        image.properties.set(K::DPIHeight, PropertyValue::Number(72));
      }
      images_.push_back(std::move(image));
    }
    break;
  }
  default: {
    // The JPEG 2000 and GIF plug-ins decode (paint) a file's pictures as they
    // open it: their headers are read here instead, as the plug-ins read
    // them, so that no decoder runs for a file's facts; TGA's too, which is
    // all its plug-in reads, without loading the codec's libraries.
    std::vector<OiioCodec::ImageInfo> infos;
    std::optional<bool> ownHeader;
    if (format_ == Id::GIF) {
      const GifHeader::Verdict v = GifHeader::Read(d, n, kMaxImages, infos);
      if (v == GifHeader::Verdict::kDamagedOrHuge)
        return unreadable(StatusInvalidData, damagedOrHuge);
      ownHeader = v == GifHeader::Verdict::kRead;
    } else if (format_ == Id::TGA) {
      OiioCodec::ImageInfo info;
      ownHeader = TgaHeader::Read(d, n, info);
      if (*ownHeader)
        infos.push_back(std::move(info));
    } else if (format_ == Id::JPEG2000) {
      OiioCodec::ImageInfo info;
      const Jpeg2000Header::Verdict v = Jpeg2000Header::Read(d, n, info);
      if (v == Jpeg2000Header::Verdict::kDamagedOrHuge)
        return unreadable(StatusInvalidData, damagedOrHuge);
      ownHeader = v == Jpeg2000Header::Verdict::kRead;
      if (*ownHeader)
        infos.push_back(std::move(info));
    }
    if (format_ == Id::OpenEXR && !ExrWindowFits(d, n))
      return unreadable(StatusInvalidData, damagedOrHuge);
    if (std::string why; format_ == Id::PSD && !PsdComposite::SizesFit(d, n, &why))
      return unreadable(StatusInvalidData, why.empty() ? damagedOrHuge : damaged() + ": " + why);
    if (format_ == Id::PNG && !PngChunksFit(d, n))
      return unreadable(StatusInvalidData, damaged());
    // What the picture needs of the file's data, which a decoder finds short
    // only once it has made room for the whole picture.
    if ((format_ == Id::PNG && !PngDataFits(d, n)) || (format_ == Id::BMP && !BmpDataFits(d, n)) ||
        (format_ == Id::TGA && !TgaDataFits(d, n)) ||
        (format_ == Id::Radiance && !RadianceDataFits(d, n)))
      return unreadable(StatusInvalidData, damaged() + ": its data is too short for the picture " +
                                               "its header states");
    if (format_ == Id::SGI && !SgiDataFits(d, n))
      return unreadable(StatusInvalidData, damagedOrHuge);
    // TIFF is read through libtiff, every other format here through OpenImageIO
    // (but a layered file's inks, which its plug-in turns into colours without
    // the file's profile).
    const bool tiff = format_ == Id::TIFF;
    const std::string plugin = ImageFormat::Get(format_).oiioName;
    PsdComposite::Header flattened;
    std::string unread;
    const bool flattenedHere =
        format_ == Id::PSD && PsdComposite::ReadHeader(d, n, flattened, &unread);
    // A layered file's inks and a run-length coded BMP go to the second decoder.
    const bool probed = tiff        ? TiffCodec::Probe(*source_, kMaxImages, infos)
                        : ownHeader ? *ownHeader
                                    : !plugin.empty() && !(flattenedHere && flattened.inks) &&
                                          !(format_ == Id::BMP && BmpRunLength(d, n)) &&
                                          OiioCodec::Probe(*source_, plugin, kMaxImages, infos);
    if (!probed && flattenedHere) {
      secondDecoder_ = true;
      Image image;
      image.header = {flattened.width, flattened.height, flattened.layout};
      image.properties =
          BasicProperties(flattened.width, flattened.height, flattened.depth, flattened.colorModel);
      if (flattened.alpha)
        image.properties.set(K::HasAlpha, PropertyValue::Bool(true));
      profileOf(image, std::string(), flattened.inks);
      images_.push_back(std::move(image));
      break;
    }
    if (!probed) {
      std::vector<QtDecoder::ImageInfo> second;
      if (!unread.empty())
        return unreadable(StatusUnknownType, unread);
      if (!QtDecoder::Probe(*source_, format_, kMaxImages, second)) {
        const std::string missing =
            tiff             ? codecMissing(TiffCodec::kPluginFile, TiffCodec::kEntryName)
            : plugin.empty() ? std::string()
                             : codecMissing(OiioCodec::kPluginFile, OiioCodec::kEntryName);
        return unreadable(StatusInvalidData, missing.empty() ? damaged() : missing);
      }
      secondDecoder_ = true;
      for (const QtDecoder::ImageInfo& info : second) {
        Image image;
        image.header = {info.width, info.height, info.hasAlpha ? Layout::BGRA8 : Layout::BGRX8};
        image.properties = BasicProperties(info.width, info.height, 8, K::ColorModelRGB);
        if (info.hasAlpha)
          image.properties.set(K::HasAlpha, PropertyValue::Bool(true));
        profileOf(image, std::string(), false);
        images_.push_back(std::move(image));
      }
      break;
    }
    for (OiioCodec::ImageInfo& info : infos) {
      Image image;
      image.header = {info.width, info.height, info.layout};
      image.reduced = info.reduced;
      if (info.layout == Layout::None) {
        image.status = StatusInvalidData;
        image.failure = damaged();
      }
      const PropertyValue* model = info.properties.find(K::ColorModel);
      image.properties = BasicProperties(info.width, info.height, info.bitsPerSample,
                                         model ? model->text().c_str() : K::ColorModelRGB);
      if (info.hasAlpha)
        image.properties.set(K::HasAlpha, PropertyValue::Bool(true));
      if (info.isFloat)
        image.properties.set(K::IsFloat, PropertyValue::Bool(true));
      if (const PropertyValue* loop = info.properties.find(K::GIFGroup))
        fileProperties_.set(K::GIFGroup, *loop);
      info.properties.remove(K::GIFGroup);
      FillGaps(image.properties, info.properties);
      // libtiff's CMYK directories can hand over their inks; other codecs' cannot.
      profileOf(image, std::move(info.icc),
                tiff && image.properties.string(K::ColorModel) == K::ColorModelCMYK);
      images_.push_back(std::move(image));
    }
    double dpiX = 0, dpiY = 0;
    if (format_ == Id::JPEG2000 && !images_.empty() && Jp2Resolution::Read(d, n, dpiX, dpiY)) {
      images_[0].properties.set(K::DPIWidth, PropertyValue::Number(dpiX));
      images_[0].properties.set(K::DPIHeight, PropertyValue::Number(dpiY));
    }
    break;
  }
  }
  if (images_.empty())
    fileFailure_ = "the file holds no image";
  if (!images_.empty() && ExifCapable(format_)) {
    // The file's metadata describes its first image.
    PropertyValue meta = PropertyValue::MakeDict();
    std::string interoperability;
    ImageMetadata::Read(d, n, meta, &interoperability);
    PropertyValue& p = images_[0].properties;
    // What the codec itself states (resolution, orientation, texts) wins.
    for (PropertyValue::Entry& e : meta.dict()) {
      PropertyValue* existing = p.find(e.key);
      if (!existing)
        p.set(e.key, std::move(e.value));
      else if (existing->isDict() && e.value.isDict()) {
        PropertyValue merged = std::move(e.value);
        FillGaps(merged, *existing);
        *existing = std::move(merged);
      }
    }
    if (const PropertyValue* tiff = p.find(K::TIFFGroup); tiff && tiff->find(K::Orientation))
      p.set(K::Orientation, PropertyValue::Int32(ImageMetadata::NormalizedOrientation(
                                tiff->find(K::Orientation)->integerValue())));
    Color& color = images_[0].color;
    const PropertyValue* exif = p.find(K::ExifGroup);
    const PropertyValue* space = exif ? exif->find(K::ExifColorSpace) : nullptr;
    if (!color.icc && color.why.empty() && space && space->integerValue() == kExifUncalibrated &&
        interoperability == kInteropAdobeRGB && p.string(K::ColorModel) == K::ColorModelRGB) {
      color.icc = std::make_shared<const std::string>(IccProfile::AdobeRGB());
      p.set(K::ProfileName, PropertyValue::String(IccProfile::Description(*color.icc)));
    }
  }
}

void ImageReader::takeProfile(Image& image, std::string codecIcc, bool cmyk,
                              const EmbeddedProfile::Found* file) {
  std::string icc = std::move(codecIcc);
  bool derived = false;
  // The file's own chunks and boxes decide where the codec gives nothing.
  if (file && icc.empty()) {
    icc = file->icc;
    derived = file->derived;
    image.color.why = file->why;
    if (!file->grayIcc.empty())
      image.color.grayIcc = std::make_shared<const std::string>(file->grayIcc);
  }
  if (icc.empty())
    return;
  if (!derived) {
    const std::string name = IccProfile::Description(icc);
    if (!name.empty())
      image.properties.set(K::ProfileName, PropertyValue::String(name));
  }
  if (cmyk && IccProfile::Components(icc) != 4) {
    image.color.why = "the profile is not for CMYK colours, which the picture's are";
    return;
  }
  image.color.inks = cmyk;
  image.color.icc = std::make_shared<const std::string>(std::move(icc));
}

void ImageReader::reportColor(int index, const std::string& why) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (colorReported_[std::size_t(index)])
      return;
    colorReported_[std::size_t(index)] = true;
  }
  const std::string& name = source_->nameHint();
  qWarning("The colour profile of %s is not used, and its colours are shown as they are: %s.",
           name.empty() ? "a picture" : name.c_str(), why.c_str());
}

PixelBuffer ImageReader::toWorkingSpace(int index, PixelBuffer pixels, bool inks,
                                        bool report) const {
  const Color& color = images_[std::size_t(index)].color;
  if (pixels.isNull() || (!color.icc && color.why.empty()))
    return pixels;
  if (!color.icc) {
    if (report)
      reportColor(index, color.why);
    return pixels;
  }
  std::string why;
  const std::string& icc =
      color.grayIcc && PixelBuffer::IsGray(pixels.layout()) ? *color.grayIcc : *color.icc;
  const std::shared_ptr<const ColorTransform> t = ColorTransform::ToWorkingSpace(
      icc, pixels.layout(), inks ? ColorTransform::Content::Inks : ColorTransform::Content::Colors,
      &why);
  if (t)
    return t->applyInPlace(std::move(pixels));
  if (!why.empty() && report)
    reportColor(index, why);
  return pixels;
}

std::string ImageReader::failureAt(int index) const {
  if (index < 0 || index >= count())
    return images_.empty() ? fileFailure_ : std::string();
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string& decoded = decodeFailure_[std::size_t(index)];
  return !decoded.empty() ? decoded : images_[std::size_t(index)].failure;
}

std::string ImageReader::damaged() const {
  return "the file's " + std::string(ImageFormat::Get(format_).name) + " data is damaged";
}

ImageReader::Status ImageReader::status() const {
  if (images_.empty())
    return fileStatus_;
  return statusAt(0) == StatusComplete ? StatusComplete : statusAt(0);
}

ImageReader::Status ImageReader::statusAt(int index) const {
  if (index < 0 || index >= count())
    return images_.empty() ? fileStatus_ : StatusInvalidData;
  std::lock_guard<std::mutex> lock(mutex_);
  const Status decoded = decodeStatus_[std::size_t(index)];
  return decoded != StatusComplete ? decoded : images_[std::size_t(index)].status;
}

void ImageReader::setDamaged(int index, Status status, std::string why) const {
  const Status before = images_[std::size_t(index)].status;
  std::lock_guard<std::mutex> lock(mutex_);
  decodeStatus_[std::size_t(index)] = status == StatusComplete ? StatusInvalidData : status;
  decodeFailure_[std::size_t(index)] =
      !why.empty() ? std::move(why)
      : before == StatusIncomplete
          ? "the file's " + std::string(ImageFormat::Get(format_).name) + " data is cut short"
          : damaged();
}

PropertyValue ImageReader::fileProperties() const {
  return fileProperties_;
}

PropertyValue ImageReader::propertiesAt(int index) const {
  if (index < 0 || index >= count())
    return {};
  return images_[std::size_t(index)].properties;
}

std::optional<ImageReader::ImageHeader> ImageReader::headerAt(int index) const {
  if (index < 0 || index >= count())
    return std::nullopt;
  const Image& image = images_[std::size_t(index)];
  if (image.header.layout == Layout::None)
    return std::nullopt;
  return image.header;
}

PixelBuffer ImageReader::decode(int index) const {
  if (!headerAt(index))
    return {};
  if (std::optional<PixelBuffer> elsewhere = decodeContained(index, nullptr))
    return std::move(*elsewhere);
  bool inks = false;
  std::string why;
  PixelBuffer out =
      decodeEncoded(index, images_[std::size_t(index)].color.inks ? &inks : nullptr, why);
  if (out.isNull()) {
    setDamaged(index, StatusInvalidData, std::move(why));
    return out;
  }
  return toWorkingSpace(index, std::move(out), inks, true);
}

PixelBuffer ImageReader::decodeEncoded(int index, bool* inks, std::string& why) const {
  if (inks)
    *inks = false;
  // The bytes are read only for the decoders that need them whole.
  const uint8_t* d = nullptr;
  std::size_t n = 0;
  if (!decodesFromFile()) {
    d = source_->data();
    n = source_->size();
  }
  PixelBuffer out;
  switch (format_) {
  case Id::JPEG: {
    // Its whole stated size is allocated: a file too short to hold it is
    // refused first (a reduced thumbnail costs only its own size).
    JpegCodec::Header h;
    if (JpegCodec::ReadHeader(d, n, h) && JpegCodec::CanHold(h, n))
      out = JpegCodec::Decode(d, n, 1, inks);
    break;
  }
  case Id::XBM:
    out = BitmapDecoders::DecodeXbm(d, n);
    break;
  case Id::MacPaint:
    out = BitmapDecoders::DecodeMacPaint(d, n);
    break;
  case Id::PICT:
    out = PictDecoder::Decode(d, n);
    break;
  case Id::PDF:
    out = PdfDecoder::Render(*source_, index);
    break;
  case Id::EPS: {
    std::string png = EncapsulatedPostScript::RenderPNG(*source_, why);
    if (!png.empty())
      out = OnPage(QtDecoder::Decode(*EncodedSource::FromBytes(std::move(png)), Id::PNG, 0),
                   images_[std::size_t(index)].header.width,
                   images_[std::size_t(index)].header.height);
    if (out.isNull() && why.empty())
      why = "Ghostscript drew no page of it";
    break;
  }
  case Id::Icns:
  case Id::Ico: {
    // Icons are small: all their pictures are read again, and one is kept.
    std::vector<PixelBuffer> pictures;
    std::string why;
    if (IconFiles::Read(*source_, ImageFormat::Get(format_).name, pictures, why) &&
        std::size_t(index) < pictures.size())
      out = std::move(pictures[std::size_t(index)]);
    break;
  }
  default:
    if (!secondDecoder_)
      out = format_ == Id::TIFF
                ? TiffCodec::Decode(*source_, index, nullptr, inks)
                : OiioCodec::Decode(*source_, ImageFormat::Get(format_).oiioName, index);
    if (out.isNull() && secondDecoder_ && format_ == Id::PSD)
      out = PsdComposite::Decode(d, n, inks);
    else if (out.isNull() && QtDecoder::Reads(format_))
      out = QtDecoder::Decode(*source_, format_, index);
    // A header read here did not load the codec: one that cannot be loaded
    // is why, not the file.
    if (out.isNull() && !secondDecoder_)
      why = format_ == Id::TIFF ? codecMissing(TiffCodec::kPluginFile, TiffCodec::kEntryName)
                                : codecMissing(OiioCodec::kPluginFile, OiioCodec::kEntryName);
    break;
  }
  return out;
}

bool ImageReader::decodesFromFile() const {
  // libtiff and OpenImageIO's plug-ins; JPEG's own decoder takes the bytes.
  return !secondDecoder_ && format_ != Id::JPEG && *ImageFormat::Get(format_).oiioName;
}

int ImageReader::reducedFor(int index, int bound) const {
  if (bound <= 0)
    return index;
  const ImageHeader& full = images_[std::size_t(index)].header;
  int best = index;
  for (int j = index + 1; j < count() && images_[std::size_t(j)].reduced; ++j) {
    const ImageHeader& h = images_[std::size_t(j)].header;
    // The same picture, within a pixel of its proportions.
    const int64_t skew = int64_t(h.width) * full.height - int64_t(h.height) * full.width;
    if (h.layout == Layout::None || std::max(h.width, h.height) < bound ||
        std::abs(skew) > int64_t(full.width) + full.height)
      continue;
    if (h.width < images_[std::size_t(best)].header.width)
      best = j;
  }
  return best;
}

PixelBuffer ImageReader::thumbnail(int index, const ThumbnailOptions& o) const {
  const std::optional<ImageHeader> header = headerAt(index);
  if (!header)
    return {};
  if (std::optional<PixelBuffer> elsewhere = decodeContained(index, &o))
    return std::move(*elsewhere);
  const int orientation = ImageMetadata::Orientation(images_[std::size_t(index)].properties);
  const int bound = o.maxPixelSize > 0 ? o.maxPixelSize : 0;
  PixelBuffer out;
  bool preview = false;
  // A JPEG file not read whole yet stays so: its previews are in its header
  // and its pixels are read piece by piece, so that thumbnails made on
  // several cores at once never hold whole files.
  std::string storage, tail;
  std::string_view head;
  const bool streamed =
      format_ == Id::JPEG && !source_->hasBytes() && JpegHead(*source_, storage, head, tail);
  if (!o.fromImageAlways && index == 0 && ExifCapable(format_)) {
    // The file's own thumbnail: the smallest that reaches the bound, or, when
    // the full image may not be used, the largest there is.
    struct Candidate {
      int longSide;
      std::string bytes;
    };
    std::vector<Candidate> candidates;
    const auto* metadata = streamed ? reinterpret_cast<const uint8_t*>(head.data()) : nullptr;
    for (ImageMetadata::Preview& p :
         streamed ? ImageMetadata::Previews(metadata, head.size())
                  : ImageMetadata::Previews(source_->data(), source_->size())) {
      JpegCodec::Header h;
      const auto* b = reinterpret_cast<const uint8_t*>(p.bytes.data());
      if (JpegCodec::ReadHeader(b, p.bytes.size(), h) && JpegCodec::CanHold(h, p.bytes.size()))
        candidates.push_back({std::max(h.width, h.height), std::move(p.bytes)});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.longSide < b.longSide; });
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates)
      if (bound > 0 && c.longSide >= bound) {
        chosen = &c;
        break;
      }
    if (!chosen && !o.fromImageIfAbsent && !candidates.empty())
      chosen = &candidates.back();
    if (chosen) {
      const auto* b = reinterpret_cast<const uint8_t*>(chosen->bytes.data());
      JpegCodec::Header h;
      JpegCodec::ReadHeader(b, chosen->bytes.size(), h);
      out = JpegCodec::Decode(b, chosen->bytes.size(),
                              bound > 0 ? JpegCodec::ScaleDenomFor(h.width, h.height, bound) : 1);
      preview = true;
    }
  }
  // RGB and grey pixels are converted once they are shrunk, inks before.
  bool inks = false;
  bool* wantInks = images_[std::size_t(index)].color.inks ? &inks : nullptr;
  // The image whose profile the pixels are in.
  int colors = index;
  std::string why;
  if (out.isNull()) {
    preview = false;
    if (!o.fromImageIfAbsent && !o.fromImageAlways)
      return {};
    if (format_ == Id::JPEG && bound > 0) {
      const int denom = JpegCodec::ScaleDenomFor(header->width, header->height, bound);
      if (streamed) {
        const EncodedSource& file = *source_;
        out = JpegCodec::Decode([&file](uint64_t offset, uint8_t* into,
                                        std::size_t n) { return file.readInto(offset, into, n); },
                                denom, wantInks);
      } else {
        out = JpegCodec::Decode(source_->data(), source_->size(), denom, wantInks);
      }
    } else {
      // A smaller copy the file keeps is decoded instead where one reaches the
      // bound; its colours are converted by its own profile.
      const int reduced = reducedFor(index, bound);
      if (reduced != index) {
        out =
            decodeEncoded(reduced, images_[std::size_t(reduced)].color.inks ? &inks : nullptr, why);
        if (!out.isNull())
          colors = reduced;
      }
      if (out.isNull()) {
        inks = false;
        why.clear();
        out = decodeEncoded(index, wantInks, why);
      }
    }
    if (out.isNull()) {
      setDamaged(index, StatusInvalidData, std::move(why));
      return {};
    }
    if (inks)
      out = toWorkingSpace(colors, std::move(out), true, true);
  }
  if (bound > 0)
    out = PixelBufferOps::FitWithin(out, bound);
  // A preview is of the picture's colours where it is of its kind (not of its inks).
  if (!inks)
    out = toWorkingSpace(colors, std::move(out), false, !preview);
  if (o.withTransform)
    out = PixelBufferOps::ApplyOrientation(out, orientation);
  return out;
}
