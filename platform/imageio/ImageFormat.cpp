/*
 * Keeps the table of known image formats and recognises a file's format from its first bytes, its
 * last bytes or, where those are not enough, a hint. The hint may be a file name or a type
 * identifier. Detect tries its tests in a fixed order, the distinctive signatures mostly ahead of
 * the loose ones, and the first match wins. RawUTI then narrows a camera raw file to its own
 * identifier, and UnreadKind names some kinds that the table does not hold.
 */
#include "platform/imageio/ImageFormat.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/framework/Text.h"
#include "platform/imageio/BitmapDecoders.h"
#include "platform/imageio/PictDecoder.h"

namespace {

using Id = ImageFormat::Id;

// The Unknown entry must stay first, since Get falls back on it. The order here is also the order
// of the lists of readable and writable types, and the array's size has to follow when an entry is
// added.
const std::array<ImageFormat::Info, 21> kFormats = {{
    {Id::Unknown, "", "", false, false, 1, "", ""},
    {Id::JPEG, "public.jpeg", "jpeg", true, true, 1, "jpg;jpeg;jpe", "JPEG"},
    {Id::PNG, "public.png", "png", true, true, 1, "png", "PNG"},
    {Id::TIFF, "public.tiff", "tiff", true, true, 0, "tif;tiff", "TIFF"},
    {Id::JPEG2000, "public.jpeg-2000", "jpeg2000", true, true, 1, "jp2;j2k;jpf;jpx", "JPEG 2000"},
    {Id::GIF, "com.compuserve.gif", "gif", true, true, 0, "gif", "GIF"},
    {Id::BMP, "com.microsoft.bmp", "bmp", true, true, 1, "bmp", "BMP"},
    {Id::Radiance, "public.radiance", "hdr", true, false, 1, "hdr;rgbe", "Radiance HDR"},
    {Id::OpenEXR, "com.ilm.openexr-image", "openexr", true, true, 1, "exr", "OpenEXR"},
    {Id::SGI, "com.sgi.sgi-image", "sgi", true, true, 1, "sgi;rgb;rgba;bw", "SGI"},
    {Id::TGA, "com.truevision.tga-image", "targa", true, true, 1, "tga;targa", "TGA"},
    {Id::PSD, "com.adobe.photoshop-image", "psd", true, true, 1, "psd", "Photoshop"},
    {Id::CameraRaw, "public.camera-raw-image", "raw", true, false, 1,
     "dng;cr2;crw;orf;nef;srf;mrw;raf;dcr;arw;pef;rw2;nrw;sr2;kdc", "camera raw"},
    {Id::XBM, "public.xbitmap-image", "", true, false, 1, "xbm", "X bitmap"},
    {Id::MacPaint, "com.apple.macpaint-image", "", true, false, 1, "pntg;pnt;mac", "MacPaint"},
    {Id::FlashPix, "com.kodak.flashpix-image", "", true, false, 1, "fpx;fpix", "FlashPix"},
    {Id::PDF, "com.adobe.pdf", "", true, true, 0, "pdf", "PDF"},
    {Id::PICT, "com.apple.pict", "", true, true, 1, "pct;pict;pic", "PICT"},
    {Id::EPS, "com.adobe.encapsulated-postscript", "", true, false, 1, "eps;epsf;epsi", "EPS"},
    {Id::Icns, "com.apple.icns", "", true, false, 1, "icns", "Apple icon"},
    {Id::Ico, "com.microsoft.ico", "", true, false, 1, "ico", "Windows icon"},
}};

struct RawType {
  const char* extension;
  const char* uti;
};

// Extensions must be in lower case, because they are compared exactly with what Extension returns.
// Two of them may share an identifier, as dcr and kdc do.
const RawType kRawTypes[] = {
    {"dng", "com.adobe.raw-image"},         {"cr2", "com.canon.cr2-raw-image"},
    {"crw", "com.canon.crw-raw-image"},     {"orf", "com.olympus.raw-image"},
    {"nef", "com.nikon.raw-image"},         {"nrw", "com.nikon.nrw-raw-image"},
    {"srf", "com.sony.raw-image"},          {"sr2", "com.sony.sr2-raw-image"},
    {"arw", "com.sony.arw-raw-image"},      {"mrw", "com.konicaminolta.raw-image"},
    {"raf", "com.fuji.raw-image"},          {"dcr", "com.kodak.raw-image"},
    {"kdc", "com.kodak.raw-image"},         {"pef", "com.pentax.raw-image"},
    {"rw2", "com.panasonic.rw2-raw-image"},
};

// The length is passed separately because some signatures contain zero bytes, where a string
// function would stop.
bool StartsWith(const uint8_t* d, std::size_t n, const void* magic, std::size_t m,
                std::size_t at = 0) {
  return n >= at + m && std::memcmp(d + at, magic, m) == 0;
}

// The extension of a file name, or the whole hint when it is a type identifier.
std::string Extension(std::string_view hint) {
  // The directory goes first, so that a dot in it is not taken for the extension's: "a.b/photo"
  // gives "photo" and "a.b/My.Photo.TIFF" gives "tiff". A type identifier with dots gives its last
  // part, "public.jpeg" becoming "jpeg", so callers compare whole identifiers separately.
  const auto slash = hint.find_last_of('/');
  if (slash != std::string_view::npos)
    hint = hint.substr(slash + 1);
  const auto dot = hint.find_last_of('.');
  if (dot == std::string_view::npos)
    return Lowercase(hint);
  return Lowercase(hint.substr(dot + 1));
}

bool HasExtension(const ImageFormat::Info& f, std::string_view hint) {
  // Without this an empty hint would match the empty identifier of the Unknown entry.
  if (hint.empty())
    return false;
  if (TextEquals(hint, f.uti))
    return true;
  const std::string ext = Extension(hint);
  for (const std::string& e : Split(f.extensions, ";"))
    if (e == ext)
      return true;
  return false;
}

uint32_t LE32(const uint8_t* p) {
  // The top byte is widened before its shift, because 0x80 or more moved up 24 bits does not fit a
  // signed int. The caller guarantees four bytes.
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t LE16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// An OLE compound file whose root storage carries the FlashPix class id.
bool IsFlashPix(const uint8_t* d, std::size_t n) {
  static const uint8_t ole[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  static const uint8_t clsid[] = {0x00, 0x67, 0x61, 0x56, 0x54, 0xC1, 0xCE, 0x11,
                                  0x85, 0x53, 0x00, 0xAA, 0x00, 0xA1, 0xF9, 0x5B};
  // The 512 bytes cover the compound file's header, from which the fields below are read.
  if (!StartsWith(d, n, ole, sizeof ole) || n < 512)
    return false;
  const unsigned shift = LE16(d + 0x1E);
  // Bounds the sector to between 128 and 65536 bytes, which keeps the shift and the product below
  // in range.
  if (shift < 7 || shift > 16)
    return false;
  const std::size_t sector = std::size_t(1) << shift;
  const uint64_t first = LE32(d + 0x30);
  // Sector numbers count from after the header, hence the 1 added; the root entry comes first in
  // the directory, with its class id 0x50 bytes in. With 512-byte sectors and a directory in
  // sector 1 this is 2 * 512 + 80 = 1104.
  const uint64_t offset = (first + 1) * sector + 0x50;
  if (offset + sizeof clsid > n)
    return false;
  return std::memcmp(d + offset, clsid, sizeof clsid) == 0;
}

// TGA has no signature at its start, so this only asks whether the fields are plausible: a known
// plain or run-length type, a usual depth and a size above zero. Other data can pass, which is why
// Detect also wants the hint to say TGA.
bool IsTGAHeader(const uint8_t* d, std::size_t n) {
  if (n < 18)
    return false;
  const uint8_t colorMapType = d[1], type = d[2], depth = d[16];
  const bool typeOk = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool depthOk = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return colorMapType <= 1 && typeOk && depthOk && LE16(d + 12) > 0 && LE16(d + 14) > 0;
}

bool IsXBM(const uint8_t* d, std::size_t n) {
  // An XBM picture is C source text. Both words must occur in the first 512 bytes, in either
  // order, so a long comment ahead of them hides the picture.
  const std::string_view head(reinterpret_cast<const char*>(d), n < 512 ? n : 512);
  return head.find("#define") != std::string_view::npos &&
         head.find("_width") != std::string_view::npos;
}

// A MacBinary wrapper whose file type is a MacPaint picture.
bool IsMacBinaryPaint(const uint8_t* d, std::size_t n) {
  // The wrapper is 128 bytes and the MacPaint header 512, so picture data needs more than 640.
  // Byte 1 is the length of the file name, 1 to 63, and the file type stands at byte 65.
  return n > 128 + 512 && d[0] == 0 && d[1] >= 1 && d[1] <= 63 && StartsWith(d, n, "PNTG", 4, 65);
}

// Classic TIFF, or BigTIFF (its 64-bit offsets announced by 43 and 8).
bool IsTIFF(const uint8_t* d, std::size_t n) {
  return StartsWith(d, n, "II*\0", 4) || StartsWith(d, n, "MM\0*", 4) ||
         StartsWith(d, n, "II+\0\x08\0\0\0", 8) || StartsWith(d, n, "MM\0+\0\x08\0\0", 8);
}

// Classic TIFF whose first directory carries the DNG version tag.
bool IsDNG(const uint8_t* d, std::size_t n) {
  // BigTIFF is left out because its directory offset is 64 bits wide and lies elsewhere. Its '+'
  // is byte 2 in little-endian files and byte 3 in big-endian ones.
  if (!IsTIFF(d, n) || n < 8 || d[2] == '+' || d[3] == '+')
    return false;
  const bool le = d[0] == 'I';
  auto u16 = [&](std::size_t at) {
    return le ? uint16_t(d[at] | d[at + 1] << 8) : uint16_t(d[at] << 8 | d[at + 1]);
  };
  auto u32 = [&](std::size_t at) {
    return le ? LE32(d + at)
              : (uint32_t(d[at]) << 24 | d[at + 1] << 16 | d[at + 2] << 8 | d[at + 3]);
  };
  const std::size_t ifd = u32(4);
  if (ifd + 2 > n)
    return false;
  const unsigned count = u16(ifd);
  for (unsigned i = 0; i < count; ++i) {
    // Entries of 12 bytes follow a two-byte count: with the directory at 8, entry 2 starts at 8 +
    // 2 + 24 = 34. A directory that runs past the data ends the search with false.
    const std::size_t at = ifd + 2 + std::size_t(i) * 12;
    if (at + 12 > n)
      return false;
    if (u16(at) == 50706)
      return true;
  }
  return false;
}

} // namespace

// The reference points into the static table, so it stays valid for callers to keep.
const ImageFormat::Info& ImageFormat::Get(Id id) {
  for (const Info& f : kFormats)
    if (f.id == id)
      return f;
  return kFormats[0];
}

const ImageFormat::Info* ImageFormat::FromUTI(std::string_view uti) {
  // Unknown is skipped because its identifier is empty and would match an empty argument.
  for (const Info& f : kFormats)
    if (f.id != Id::Unknown && TextEquals(uti, f.uti))
      return &f;
  // The makers' raw identifiers have no table entries of their own; they all lead to the one for
  // camera raw.
  for (const RawType& r : kRawTypes)
    if (TextEquals(uti, r.uti))
      return &Get(Id::CameraRaw);
  return nullptr;
}

std::vector<std::string> ImageFormat::ReadableTypes() {
  std::vector<std::string> out;
  for (const Info& f : kFormats) {
    if (!f.readable)
      continue;
    out.emplace_back(f.uti);
    // The general raw identifier is followed by the makers' own. The search drops repeats, so the
    // 15 extensions add 14 identifiers.
    if (f.id == Id::CameraRaw)
      for (const RawType& r : kRawTypes)
        if (std::find(out.begin(), out.end(), r.uti) == out.end())
          out.emplace_back(r.uti);
  }
  return out;
}

std::vector<std::string> ImageFormat::WritableTypes() {
  std::vector<std::string> out;
  for (const Info& f : kFormats)
    if (f.writable)
      out.emplace_back(f.uti);
  return out;
}

// Expects bytes already taken for camera raw: when nothing matches, the general raw identifier is
// returned, not an empty string.
std::string ImageFormat::RawUTI(const uint8_t* d, std::size_t n, std::string_view hint) {
  const std::string ext = Extension(hint);
  // The hint decides before the bytes do, since many raw files are TIFF inside and their first
  // bytes do not tell the maker. A DNG file named "x.nef" is therefore reported as Nikon's.
  for (const RawType& r : kRawTypes)
    if (ext == r.extension || TextEquals(hint, r.uti))
      return r.uti;
  if (StartsWith(d, n, "CR", 2, 8))
    return "com.canon.cr2-raw-image";
  if (StartsWith(d, n, "HEAPCCDR", 8, 6))
    return "com.canon.crw-raw-image";
  if (StartsWith(d, n, "FUJIFILM", 8))
    return "com.fuji.raw-image";
  if (StartsWith(d, n, "\0MRM", 4))
    return "com.konicaminolta.raw-image";
  if (StartsWith(d, n, "IIRO", 4) || StartsWith(d, n, "IIRS", 4) || StartsWith(d, n, "MMOR", 4))
    return "com.olympus.raw-image";
  if (IsDNG(d, n))
    return "com.adobe.raw-image";
  return Get(Id::CameraRaw).uti;
}

std::string ImageFormat::UnreadKind(const uint8_t* d, std::size_t n) {
  if (n >= 3 && d[0] == 'P' && d[1] >= '1' && d[1] <= '7' &&
      (d[2] == '\n' || d[2] == '\r' || d[2] == ' ' || d[2] == '\t'))
    return "PNM";
  // Cursors and icons share a layout and differ in the type field: 2 here, 1 for the icons that
  // Detect accepts.
  if (n >= 6 && LE16(d) == 0 && LE16(d + 2) == 2 && LE16(d + 4) > 0)
    return "Windows cursor (CUR)";
  // The four bytes between the two words hold the RIFF size and are not looked at.
  if (StartsWith(d, n, "RIFF", 4) && StartsWith(d, n, "WEBP", 4, 8))
    return "WebP";
  // The box's size takes the first four bytes, then come "ftyp" and the main brand. AVIF files are
  // reported as HEIF as well.
  if (StartsWith(d, n, "ftyp", 4, 4) &&
      (StartsWith(d, n, "heic", 4, 8) || StartsWith(d, n, "heix", 4, 8) ||
       StartsWith(d, n, "mif1", 4, 8) || StartsWith(d, n, "avif", 4, 8)))
    return "HEIF";
  return {};
}

ImageFormat::Id ImageFormat::Detect(const uint8_t* d, std::size_t n, std::string_view hint) {
  static const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  static const uint8_t jp2[] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  static const uint8_t j2k[] = {0xFF, 0x4F, 0xFF, 0x51};
  static const uint8_t exr[] = {0x76, 0x2F, 0x31, 0x01};
  static const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
  if (!d || n == 0)
    return Id::Unknown;
  if (StartsWith(d, n, jpeg, sizeof jpeg))
    return Id::JPEG;
  if (StartsWith(d, n, png, sizeof png))
    return Id::PNG;
  if (StartsWith(d, n, "GIF87a", 6) || StartsWith(d, n, "GIF89a", 6))
    return Id::GIF;
  if (StartsWith(d, n, jp2, sizeof jp2) || StartsWith(d, n, j2k, sizeof j2k))
    return Id::JPEG2000;
  if (StartsWith(d, n, exr, sizeof exr))
    return Id::OpenEXR;
  if (StartsWith(d, n, "8BPS", 4))
    return Id::PSD;
  if (StartsWith(d, n, "#?RADIANCE", 10) || StartsWith(d, n, "#?RGBE", 6))
    return Id::Radiance;
  // Two bytes of signature are weak evidence, so the storage byte (0 or 1) and the bytes per
  // channel (1 or 2) must fit too.
  if (n >= 4 && d[0] == 0x01 && d[1] == 0xDA && d[2] <= 1 && (d[3] == 1 || d[3] == 2))
    return Id::SGI;
  if (IsFlashPix(d, n))
    return Id::FlashPix;
  if (StartsWith(d, n, "%PDF-", 5))
    return Id::PDF;
  // PostScript, or the binary header of a DOS EPS file in front of it.
  if (StartsWith(d, n, "%!PS", 4) || StartsWith(d, n, "\xC5\xD0\xD3\xC6", 4))
    return Id::EPS;
  // The last argument is true when the hint does not name PICT, so the decoder's test knows
  // whether it has the bytes alone to go by.
  if (PictDecoder::Recognise(d, n, !HasExtension(Get(Id::PICT), hint)))
    return Id::PICT;
  if (StartsWith(d, n, "icns", 4))
    return Id::Icns;
  if (n >= 6 && LE16(d) == 0 && LE16(d + 2) == 1 && LE16(d + 4) > 0)
    return Id::Ico;
  // Must come before the TIFF test: a CR2 file starts with a TIFF signature and has "CR" at byte
  // 8, so without a hint it would be taken for plain TIFF.
  if (StartsWith(d, n, "CR", 2, 8) || StartsWith(d, n, "HEAPCCDR", 8, 6) ||
      StartsWith(d, n, "FUJIFILM", 8) || StartsWith(d, n, "\0MRM", 4) ||
      StartsWith(d, n, "IIRO", 4) || StartsWith(d, n, "IIRS", 4) || StartsWith(d, n, "MMOR", 4))
    return Id::CameraRaw;
  // Other raw files built on TIFF are told apart by the hint or the DNG tag; with neither, they
  // count as TIFF.
  if (IsTIFF(d, n))
    return HasExtension(Get(Id::CameraRaw), hint) || IsDNG(d, n) ? Id::CameraRaw : Id::TIFF;
  // "BM" alone could begin any text, so the size of the information header, at byte 14, must be at
  // least 12, the smallest there is. The 26 bytes are 14 plus 12.
  if (StartsWith(d, n, "BM", 2) && n >= 26 && LE32(d + 14) >= 12)
    return Id::BMP;
  if (IsMacBinaryPaint(d, n))
    return Id::MacPaint;
  if (IsXBM(d, n))
    return Id::XBM;
  // Newer TGA files end in an 18-byte signature, of which the 17 characters before the closing
  // zero are compared. Testing n first keeps n - 18 from wrapping.
  if (n >= 18 && StartsWith(d, n, "TRUEVISION-XFILE.", 17, n - 18))
    return Id::TGA;
  // From here on the bytes prove too little by themselves, so the hint has to name the format as
  // well.
  if (HasExtension(Get(Id::TGA), hint) && IsTGAHeader(d, n))
    return Id::TGA;
  if (HasExtension(Get(Id::MacPaint), hint) && BitmapDecoders::IsMacPaint(d, n))
    return Id::MacPaint;
  return Id::Unknown;
}
