/*
 * Encodes pages of pixels as PSD, PICT, PDF, JPEG 2000 and GIF files in a string. PSD, PICT and
 * JPEG 2000 share Split, which turns a page into 8-bit channel planes; GIF has Index, which
 * reduces it to palette indexes; PDF leaves the encoding to Qt. PSD, PICT and GIF are appended in
 * file order, so the sequence of write calls is the file's layout, and PSD and PICT patch lengths
 * in once they are known. The writers return false for a missing or null page, and only some
 * failures put a text in error.
 */
#include "platform/imageio/OwnWriters.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <openjpeg.h>
#include <unordered_map>

#include "platform/imageio/Jp2Resolution.h"
#include "platform/imageio/PackBits.h"
#include "platform/imageio/PixelBufferOps.h"

using Layout = PixelBuffer::Layout;

namespace {

// Appends big-endian numbers to a string it refers to but does not own. It keeps no position, so
// code may append to the same string directly between calls. Values are cut to the width of the
// field.
struct BigEndian {
  std::string& s;
  void u8(unsigned v) { s.push_back(char(v & 0xFF)); }
  void u16(unsigned v) { u8(v >> 8), u8(v); }
  void u32(uint32_t v) { u16(v >> 16), u16(v & 0xFFFF); }
  void bytes(const char* p, std::size_t n) { s.append(p, n); }
  // Overwrites a 32-bit length at a place written earlier.
  void patch32(std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      s[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
  }
  void patch16(std::size_t at, unsigned v) {
    s[at] = char((v >> 8) & 0xFF);
    s[at + 1] = char(v & 0xFF);
  }
};

// A 16.16 fixed-point number: 72 becomes 72 * 65536 = 0x00480000. The clamp raises zero and
// negative values to the smallest positive one and keeps the sign bit clear.
uint32_t Fixed(double v) {
  return uint32_t(std::clamp(std::lround(v * 65536.0), 1L, long(0x7FFFFFFF)));
}

// Channel planes of 8-bit pixels: grey, or R, G, B and (optionally) A.
struct Planes {
  int width = 0, height = 0;
  std::vector<std::vector<uint8_t>> planes; // each width * height
  bool gray = false;
  bool alpha = false;
};

// Converts to 8 bits first, then separates the channels. A failed conversion returns no planes,
// which the callers test with planes.empty().
Planes Split(const PixelBuffer& source, bool keepAlpha) {
  Planes p;
  p.gray = PixelBuffer::IsGray(source.layout());
  p.alpha = keepAlpha && source.hasAlpha();
  const PixelBuffer px = PixelBufferOps::Convert(source, p.gray    ? Layout::Gray8
                                                         : p.alpha ? Layout::BGRA8
                                                                   : Layout::BGRX8);
  if (px.isNull())
    return p;
  p.width = px.width();
  p.height = px.height();
  const std::size_t n = std::size_t(p.width) * std::size_t(p.height);
  const int count = p.gray ? 1 : p.alpha ? 4 : 3;
  p.planes.assign(std::size_t(count), std::vector<uint8_t>(n));
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* row = px.row(y);
    for (int x = 0; x < p.width; ++x) {
      const std::size_t i = std::size_t(y) * std::size_t(p.width) + std::size_t(x);
      if (p.gray) {
        p.planes[0][i] = row[x];
        continue;
      }
      const uint8_t* c = row + std::size_t(x) * 4;
      // The pixel's bytes run B, G, R, A, the planes R, G, B, A.
      p.planes[0][i] = c[2];
      p.planes[1][i] = c[1];
      p.planes[2][i] = c[0];
      if (p.alpha)
        p.planes[3][i] = c[3];
    }
  }
  return p;
}

// One channel in the layered format's RLE: the row byte counts, then the rows.
void PsdRle(const std::vector<uint8_t>& plane, int width, int height, std::string& counts,
            std::string& data) {
  // Both strings are appended to, so calls for several channels can gather all the counts in one
  // and all the rows in the other. A count is the growth of data over one row.
  BigEndian c{counts};
  for (int y = 0; y < height; ++y) {
    const std::size_t before = data.size();
    PackBits::Encode(plane.data() + std::size_t(y) * std::size_t(width), std::size_t(width), data);
    c.u16(unsigned(data.size() - before));
  }
}

} // namespace

bool OwnWriters::WritePSD(const Page& page, std::string& out, std::string* error) {
  if (!page.pixels || page.pixels->isNull())
    return false;
  if (page.pixels->width() > 30000 || page.pixels->height() > 30000) {
    if (error)
      *error = "too large for the layered format";
    return false;
  }
  const Planes p = Split(*page.pixels, page.keepAlpha);
  if (p.planes.empty())
    return false;
  // 1 for grey, 3 for colour, 4 with alpha. The header, the layer and the merged image must agree
  // on it.
  const int channels = int(p.planes.size());
  out.clear();
  BigEndian w{out};
  w.bytes("8BPS", 4);
  w.u16(1);
  w.bytes("\0\0\0\0\0\0", 6);
  w.u16(unsigned(channels));
  w.u32(uint32_t(p.height));
  w.u32(uint32_t(p.width));
  w.u16(8);
  w.u16(p.gray ? 1 : 3);
  w.u32(0); // no colour mode data

  // Image resources: the resolution, and the colour profile.
  const std::size_t icc = page.icc ? page.icc->size() : 0;
  // A block takes an even number of bytes, but its length field states the true one: a 3-byte
  // profile takes 4 and says 3. The section is then 28 bytes for the resolution and 16 for the
  // profile, 44 in all.
  const std::size_t iccPadded = (icc + 1) & ~std::size_t(1);
  w.u32(uint32_t(4 + 2 + 2 + 4 + 16 + (icc ? 4 + 2 + 2 + 4 + iccPadded : 0)));
  w.bytes("8BIM", 4);
  w.u16(0x03ED);
  w.u16(0); // empty name, padded
  w.u32(16);
  w.u32(Fixed(page.dpiX));
  w.u16(1), w.u16(1);
  w.u32(Fixed(page.dpiY));
  w.u16(1), w.u16(1);
  if (icc) {
    w.bytes("8BIM", 4);
    w.u16(0x040F);
    w.u16(0);
    w.u32(uint32_t(icc));
    w.bytes(page.icc->data(), icc);
    if (iccPadded != icc)
      w.bytes("\0", 1);
  }

  // Layer and mask information: one layer holding the whole picture.
  std::vector<std::string> channelData(static_cast<std::size_t>(channels));
  // Packed ahead of the layer record, because the record states the size of the channels before
  // their data. That size includes the two bytes that give the compression.
  for (int c = 0; c < channels; ++c) {
    std::string counts, rows;
    PsdRle(p.planes[std::size_t(c)], p.width, p.height, counts, rows);
    BigEndian cd{channelData[std::size_t(c)]};
    cd.u16(1);
    channelData[std::size_t(c)] += counts + rows;
  }
  // Two nested lengths, written as 0 and patched at the end. The outer covers the layer info and
  // the global mask field after it, the inner the layer info only; neither counts its own four
  // bytes.
  const std::size_t layerSection = out.size();
  w.u32(0);
  const std::size_t layerInfo = out.size();
  w.u32(0);
  // A negative count says the first alpha channel is the merged image's transparency.
  w.u16(p.alpha ? 0xFFFF : 1);
  // The layer's rectangle as top, left, bottom, right.
  w.u32(0), w.u32(0), w.u32(uint32_t(p.height)), w.u32(uint32_t(p.width));
  w.u16(unsigned(channels));
  for (int c = 0; c < channels; ++c) {
    // Alpha is the last plane and has the id -1, written 0xFFFF; the colours are 0, 1 and 2.
    const bool isAlpha = p.alpha && c == channels - 1;
    w.u16(isAlpha ? 0xFFFF : unsigned(c));
    w.u32(uint32_t(channelData[std::size_t(c)].size()));
  }
  w.bytes("8BIMnorm", 8);
  w.u8(255), w.u8(0), w.u8(0x08), w.u8(0);
  const std::string name = p.alpha ? "Layer 1" : "Background";
  std::string extra;
  BigEndian e{extra};
  e.u32(0); // no layer mask
  e.u32(0); // no blending ranges
  e.u8(unsigned(name.size()));
  e.bytes(name.data(), name.size());
  // The length byte and the name are padded together to a multiple of 4, and the eight bytes
  // before them do not disturb that: Background takes 11 bytes and one of padding, so extra ends
  // at 20.
  while (extra.size() % 4 != 0)
    e.u8(0);
  w.u32(uint32_t(extra.size()));
  out += extra;
  // The data must follow in the order in which the record listed the channels.
  for (const std::string& d : channelData)
    out += d;
  // The layer info has an even length, and the pad byte is part of it, so it comes before the
  // patch.
  if ((out.size() - layerInfo - 4) % 2 != 0)
    w.u8(0);
  w.patch32(layerInfo, uint32_t(out.size() - layerInfo - 4));
  w.u32(0); // no global layer mask
  // Patched after the global mask field, which belongs to the outer section.
  w.patch32(layerSection, uint32_t(out.size() - layerSection - 4));

  // The merged image, RLE: every row count of every channel, then the rows.
  w.u16(1);
  // One pair of strings for all planes, because here the counts of all channels stand before the
  // first row; in the layer each channel has its own counts before its rows.
  std::string counts, rows;
  for (const auto& plane : p.planes)
    PsdRle(plane, p.width, p.height, counts, rows);
  out += counts;
  out += rows;
  return true;
}

bool OwnWriters::WritePICT(const Page& page, std::string& out, std::string* error) {
  if (!page.pixels || page.pixels->isNull())
    return false;
  const int width = page.pixels->width(), height = page.pixels->height();
  if (width > 16383 || height > 32767) {
    if (error)
      *error = "too large for PICT";
    return false;
  }
  Planes p = Split(*page.pixels, page.keepAlpha);
  if (p.planes.empty())
    return false;
  if (p.gray) {
    // Grey is written as colour, its one plane serving as red, green and blue.
    p.planes.resize(3, p.planes[0]);
    p.gray = false;
  }
  const int components = p.alpha ? 4 : 3;
  // Four bytes a pixel even without alpha: this describes the unpacked pixel, not the planes that
  // are stored.
  const unsigned rowBytes = unsigned(width) * 4;
  // 512 zero bytes stand before the picture and are not counted in its size.
  out.assign(512, '\0');
  BigEndian w{out};
  const std::size_t sizeAt = out.size();
  w.u16(0);
  w.u16(0), w.u16(0), w.u16(unsigned(height)), w.u16(unsigned(width));
  w.u16(0x0011), w.u16(0x02FF);
  w.u16(0x0C00);
  w.u16(0xFFFE), w.u16(0);
  w.u32(Fixed(page.dpiX)), w.u32(Fixed(page.dpiY));
  w.u16(0), w.u16(0), w.u16(unsigned(height)), w.u16(unsigned(width));
  w.u32(0);
  w.u16(0x0001); // clip to the frame
  w.u16(10), w.u16(0), w.u16(0), w.u16(unsigned(height)), w.u16(unsigned(width));
  w.u16(0x009A); // DirectBitsRect
  w.u32(0x000000FF);
  w.u16(rowBytes | 0x8000);
  w.u16(0), w.u16(0), w.u16(unsigned(height)), w.u16(unsigned(width));
  w.u16(0); // pmVersion
  w.u16(4); // packType: component planes, PackBits
  w.u32(0); // packSize
  w.u32(Fixed(page.dpiX)), w.u32(Fixed(page.dpiY));
  w.u16(16); // RGBDirect
  w.u16(32); // pixelSize
  w.u16(unsigned(components));
  w.u16(8); // cmpSize
  w.u32(0), w.u32(0), w.u32(0);
  // The source and destination rectangles are the same, so the picture is drawn at its own size.
  for (int r = 0; r < 2; ++r)
    w.u16(0), w.u16(0), w.u16(unsigned(height)), w.u16(unsigned(width));
  w.u16(0); // srcCopy
  // One row of all components, plane after plane, packed in a single run.
  std::vector<uint8_t> row(std::size_t(width) * std::size_t(components));
  for (int y = 0; y < height; ++y) {
    const std::size_t base = std::size_t(y) * std::size_t(width);
    // Alpha, when there is one, comes first in the planes.
    for (int c = 0; c < components; ++c) {
      // The remainder turns the order into A, R, G, B: a c of 0 picks plane 3, and 1, 2, 3 pick 0,
      // 1, 2.
      const auto& plane = p.alpha ? p.planes[std::size_t((c + 3) % 4)] : p.planes[std::size_t(c)];
      std::copy_n(plane.begin() + std::ptrdiff_t(base), width,
                  row.begin() + std::ptrdiff_t(std::size_t(c) * std::size_t(width)));
    }
    // Only a width of 1 comes here, as two pixels already make 8 bytes.
    if (rowBytes < 8) {
      // Narrow rows are stored unpacked as whole pixels.
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c) {
          // Without alpha the first byte of the pixel is a zero pad, plane -1 here, and the
          // colours follow.
          const int plane = components == 4 ? c : c - 1;
          w.u8(plane < 0 ? 0 : row[std::size_t(plane) * std::size_t(width) + std::size_t(x)]);
        }
      continue;
    }
    std::string packed;
    PackBits::Encode(row.data(), row.size(), packed);
    // The width of the count follows rowBytes and not the packed size, because a reader knows only
    // rowBytes at this point. 62 pixels make 248 and a one-byte count, 63 make 252 and a two-byte
    // one.
    if (rowBytes > 250)
      w.u16(unsigned(packed.size()));
    else
      w.u8(unsigned(packed.size()));
    out += packed;
  }
  // Opcodes start at even offsets, so the rows are padded before the one that ends the picture.
  if (out.size() % 2 != 0)
    w.u8(0);
  w.u16(0x00FF);
  // The field holds only the low 16 bits of the size.
  w.patch16(sizeAt, unsigned((out.size() - 512) & 0xFFFF));
  return true;
}

bool OwnWriters::WritePDF(const std::vector<Page>& pages, const PdfInfo& info, std::string& out,
                          std::string* error) {
  if (pages.empty())
    return false;
  QByteArray bytes;
  // The document is collected here, so out is not touched until it is complete.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // At 72 units an inch a painter unit is one point, so points serves both as the page size and
    // as the rectangle to draw in.
    writer.setResolution(72);
    writer.setCreator(QString::fromStdString(info.creator));
    writer.setTitle(QString::fromStdString(info.title));
    if (!info.author.empty() || !info.copyright.empty()) {
      // A & or < in a text would otherwise break the XML of the packet.
      auto esc = [](const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); };
      const QString xmp =
          "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
          "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
          "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
          "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
          "xmlns:xmp='http://ns.adobe.com/xap/1.0/'>"
          "<dc:creator><rdf:Seq><rdf:li>" +
          esc(info.author) +
          "</rdf:li></rdf:Seq></dc:creator>"
          "<dc:rights><rdf:Alt><rdf:li xml:lang='x-default'>" +
          esc(info.copyright) +
          "</rdf:li></rdf:Alt></dc:rights>"
          "<xmp:CreatorTool>" +
          esc(info.creator) +
          "</xmp:CreatorTool>"
          "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
      // This packet replaces the metadata Qt would generate, which is why the creator is repeated
      // in it.
      writer.setDocumentXmpMetadata(xmp.toUtf8());
    }
    // Declared after the writer, so an early return destroys it first, while the device it paints
    // on still exists.
    QPainter painter;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const Page& page = pages[i];
      if (!page.pixels || page.pixels->isNull())
        return false;
      // Without a positive resolution a pixel is one point. At 300 dpi, 600 pixels give 600 * 72 /
      // 300 = 144 points.
      const double dx = page.dpiX > 0 ? page.dpiX : 72, dy = page.dpiY > 0 ? page.dpiY : 72;
      const QSizeF points(page.pixels->width() * 72.0 / dx, page.pixels->height() * 72.0 / dy);
      const QPageLayout layout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                               QMarginsF(0, 0, 0, 0));
      // The first layout must be set before painting begins, a later one before newPage, which
      // starts a page with it.
      if (i == 0) {
        writer.setPageLayout(layout);
        if (!painter.begin(&writer)) {
          if (error)
            *error = "no PDF painter";
          return false;
        }
      } else {
        writer.setPageLayout(layout);
        writer.newPage();
      }
      QImage image = page.pixels->view();
      // RGB32 carries no alpha, so the picture is drawn opaque.
      if (!page.keepAlpha)
        image = image.convertToFormat(QImage::Format_RGB32);
      painter.drawImage(QRectF(QPointF(0, 0), points), image);
    }
    // Ended inside the block, so that the writer is finished and gone before bytes is copied.
    painter.end();
  }
  out.assign(bytes.constData(), std::size_t(bytes.size()));
  return !out.empty();
}

namespace {

// A file in memory for OpenJPEG's stream callbacks: the string, not owned, and the place of the
// next write. The place can move back, as the encoder returns to fill in lengths once it knows
// them.
struct OpjBuffer {
  std::string* out;
  std::size_t at = 0;
};

// Overwrites what lies at the place and grows the string only for what goes past its end, so a
// write after a backward move keeps the bytes behind it.
OPJ_SIZE_T OpjWrite(void* data, OPJ_SIZE_T n, void* user) {
  auto* b = static_cast<OpjBuffer*>(user);
  if (b->at + n > b->out->size())
    b->out->resize(b->at + n);
  std::copy_n(static_cast<const char*>(data), n, b->out->begin() + std::ptrdiff_t(b->at));
  b->at += n;
  return n;
}

// Returns the distance moved, or -1 for a move to before the start. Moving past the end fills the
// gap with zero bytes, which a later write can replace.
OPJ_OFF_T OpjSkip(OPJ_OFF_T n, void* user) {
  auto* b = static_cast<OpjBuffer*>(user);
  if (n < 0 && std::size_t(-n) > b->at)
    return -1;
  b->at = std::size_t(OPJ_OFF_T(b->at) + n);
  if (b->at > b->out->size())
    b->out->resize(b->at);
  return n;
}

// The absolute counterpart of OpjSkip, with the same growth past the end; a negative place is
// refused.
OPJ_BOOL OpjSeek(OPJ_OFF_T n, void* user) {
  auto* b = static_cast<OpjBuffer*>(user);
  if (n < 0)
    return OPJ_FALSE;
  b->at = std::size_t(n);
  if (b->at > b->out->size())
    b->out->resize(b->at);
  return OPJ_TRUE;
}

// Drops the library's messages, so a failure shows only in the results of the encoding calls.
void OpjQuiet(const char*, void*) {}

} // namespace

bool OwnWriters::WriteJPEG2000(const Page& page, double quality, std::string& out,
                               std::string* error) {
  if (!page.pixels || page.pixels->isNull())
    return false;
  const Planes p = Split(*page.pixels, page.keepAlpha);
  if (p.planes.empty())
    return false;
  const int n = int(p.planes.size());
  std::vector<opj_image_cmptparm_t> params(static_cast<std::size_t>(n));
  for (auto& c : params) {
    c = {};
    c.dx = c.dy = 1;
    c.w = OPJ_UINT32(p.width);
    c.h = OPJ_UINT32(p.height);
    c.prec = 8;
    c.sgnd = 0;
  }
  opj_image_t* image =
      opj_image_create(OPJ_UINT32(n), params.data(), p.gray ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB);
  // Past this check the image must be destroyed on the way out, so there is no early return before
  // opj_image_destroy.
  if (!image)
    return false;
  image->x0 = image->y0 = 0;
  image->x1 = OPJ_UINT32(p.width);
  image->y1 = OPJ_UINT32(p.height);
  for (int c = 0; c < n; ++c) {
    std::copy(p.planes[std::size_t(c)].begin(), p.planes[std::size_t(c)].end(),
              image->comps[c].data);
    // Marks the last plane as opacity, so that a reader does not take it for a fourth colour.
    if (p.alpha && c == n - 1)
      image->comps[c].alpha = 1;
  }
  opj_cparameters_t cp;
  opj_set_default_encoder_parameters(&cp);
  cp.tcp_numlayers = 1;
  // A quality of 0.5 aims at 20 + 40 * 0.5 = 40 dB with the irreversible wavelet. From 1 on the
  // default reversible one stays and a rate of 0 sets no limit, which makes the file lossless.
  if (quality < 1) {
    // Fixed quality as a signal-to-noise target: 20 dB at 0, 60 dB near 1.
    cp.irreversible = 1;
    cp.cp_fixed_quality = 1;
    cp.tcp_distoratio[0] = float(20 + 40 * std::clamp(quality, 0.0, 1.0));
  } else {
    cp.tcp_rates[0] = 0;
    cp.cp_disto_alloc = 1;
  }
  // The colour transform needs three components, which grey lacks; alpha is not part of it.
  cp.tcp_mct = p.gray ? 0 : 1;
  const int smallest = std::min(p.width, p.height);
  // Each further resolution halves the picture, so the shorter side bounds their number. From the
  // default of 6, a side of 10 passes over 32 and 16 and stops at 8, which is 4 resolutions.
  while (cp.numresolution > 1 && (1 << (cp.numresolution - 1)) > smallest)
    --cp.numresolution;
  opj_codec_t* codec = opj_create_compress(OPJ_CODEC_JP2);
  opj_set_info_handler(codec, OpjQuiet, nullptr);
  opj_set_warning_handler(codec, OpjQuiet, nullptr);
  opj_set_error_handler(codec, OpjQuiet, nullptr);
  out.clear();
  OpjBuffer buffer{&out};
  opj_stream_t* stream = opj_stream_create(1 << 16, OPJ_FALSE);
  // No function to free the user data is given: buffer is a local, and the stream is destroyed
  // before it.
  opj_stream_set_user_data(stream, &buffer, nullptr);
  opj_stream_set_write_function(stream, OpjWrite);
  opj_stream_set_skip_function(stream, OpjSkip);
  opj_stream_set_seek_function(stream, OpjSeek);
  // The first step that fails skips the rest, and the three objects are released either way.
  const bool ok = opj_setup_encoder(codec, &cp, image) &&
                  opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                  opj_end_compress(codec, stream);
  opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(image);
  if (!ok && error)
    *error = "JPEG 2000 encoding failed";
  // This OpenJPEG writes an enumerated colour space only: the profile goes in afterwards.
  return ok && !out.empty() && (!page.icc || Jp2Resolution::SetProfile(out, *page.icc)) &&
         Jp2Resolution::Add(out, page.dpiX, page.dpiY);
}

namespace {

// One frame of a GIF: palette indexes and the palette, the transparent index
// last when there is one.
struct Indexed {
  int width = 0, height = 0;
  // One per pixel, row after row. Empty when the conversion failed, which WriteGIF tests.
  std::vector<uint8_t> indexes;
  std::vector<uint32_t> palette; // 0xRRGGBB
  // -1 when no pixel is clear.
  int transparent = -1;
};

uint32_t Rgb(const uint8_t* bgra) {
  return uint32_t(bgra[2]) << 16 | uint32_t(bgra[1]) << 8 | bgra[0];
}

// 15-bit colour cells of the pixels, with their counts and sums.
struct Cell {
  // The sums are of full 8-bit values, so a palette entry is the mean of the real colours and not
  // the middle of a cell.
  uint64_t count = 0, r = 0, g = 0, b = 0;
};

// The top five bits of each channel, red highest: 0x080000 is cell 1024 and white is cell 32767.
int CellOf(uint32_t rgb) {
  return int((rgb >> 19 & 31) << 10 | (rgb >> 11 & 31) << 5 | (rgb >> 3 & 31));
}

// Median cut over the cells: the box with the most pixels and some extent is
// split at the median of its longest side until there are enough boxes.
std::vector<uint32_t> MedianCut(const std::vector<Cell>& cells, std::size_t colours) {
  struct Box {
    std::vector<int> members;
    uint64_t count = 0;
    int longest = 0, extent = 0;
  };
  // Recomputes the pixel count and the longest side (0 red, 1 green, 2 blue). It must run after a
  // change of members, as the choice of the next box relies on both. A box of one cell has extent
  // 0 and cannot be split.
  auto measure = [&](Box& box) {
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    box.count = 0;
    for (int m : box.members) {
      const int c[3] = {m >> 10 & 31, m >> 5 & 31, m & 31};
      for (int k = 0; k < 3; ++k)
        lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
      box.count += cells[std::size_t(m)].count;
    }
    box.extent = 0;
    for (int k = 0; k < 3; ++k)
      if (hi[k] - lo[k] > box.extent)
        box.extent = hi[k] - lo[k], box.longest = k;
  };
  std::vector<Box> boxes(1);
  for (int m = 0; m < int(cells.size()); ++m)
    if (cells[std::size_t(m)].count)
      boxes[0].members.push_back(m);
  measure(boxes[0]);
  // Ends early when no box can be split: pixels that fill only 10 cells give 10 colours, however
  // many were asked for.
  while (boxes.size() < colours) {
    Box* pick = nullptr;
    for (Box& box : boxes)
      if (box.extent > 0 && box.members.size() > 1 && (!pick || box.count > pick->count))
        pick = &box;
    if (!pick)
      break;
    // Brings the chosen channel's five bits down: 10 for red, 5 for green, 0 for blue.
    const int shift = 10 - 5 * pick->longest;
    std::sort(pick->members.begin(), pick->members.end(),
              [&](int a, int b) { return (a >> shift & 31) < (b >> shift & 31); });
    uint64_t half = 0;
    std::size_t cut = 0;
    // Takes cells from the low end until they hold half the pixels, but leaves at least one for
    // the upper box. Counts of 10, 1 and 1 are cut after the first, since 10 * 2 already passes
    // 12.
    while (cut + 1 < pick->members.size() && half * 2 < pick->count)
      half += cells[std::size_t(pick->members[cut++])].count;
    cut = std::max<std::size_t>(cut, 1);
    Box upper;
    upper.members.assign(pick->members.begin() + std::ptrdiff_t(cut), pick->members.end());
    pick->members.resize(cut);
    measure(*pick);
    measure(upper);
    // Comes last, because growing the vector may move the boxes, and pick would then point at
    // freed memory.
    boxes.push_back(std::move(upper));
  }
  std::vector<uint32_t> palette;
  for (const Box& box : boxes) {
    uint64_t n = 0, r = 0, g = 0, b = 0;
    for (int m : box.members) {
      const Cell& c = cells[std::size_t(m)];
      n += c.count, r += c.r, g += c.g, b += c.b;
    }
    if (n)
      palette.push_back(uint32_t(r / n) << 16 | uint32_t(g / n) << 8 | uint32_t(b / n));
  }
  return palette;
}

// Keeps up to 256 colours exactly, or 255 beside a transparent entry; more are reduced by
// MedianCut and the pixels mapped to entries near them. GIF has no partial alpha, so with alpha
// kept a pixel below 128 is clear and the others are opaque.
Indexed Index(const PixelBuffer& source, bool keepAlpha) {
  Indexed f;
  const PixelBuffer px = PixelBufferOps::Convert(source, Layout::BGRA8);
  if (px.isNull())
    return f;
  f.width = px.width();
  f.height = px.height();
  const bool alpha = keepAlpha && source.hasAlpha();
  auto clear = [&](const uint8_t* p) { return alpha && p[3] < 128; };
  // The exact colours when they fit, else a median cut of them.
  std::unordered_map<uint32_t, uint8_t> exact;
  bool anyClear = false, fits = true;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint8_t* p = px.row(y) + std::size_t(x) * 4;
      if (clear(p)) {
        anyClear = true;
        continue;
      }
      // An index is the colour's order of arrival. The map may reach 257 entries, which is how too
      // many colours are noticed: fits turns false, no more are added, and the wrapped index of
      // the last is not used.
      if (fits && exact.size() <= 256 && !exact.count(Rgb(p)))
        exact.emplace(Rgb(p), uint8_t(exact.size() & 0xFF));
      fits = exact.size() <= 256;
    }
  const std::size_t colours = anyClear ? 255 : 256;
  std::array<int16_t, 1 << 15> nearest;
  nearest.fill(-1);
  // 256 exact colours and a clear pixel would need 257 entries, so that case goes to the median
  // cut too.
  if (fits && exact.size() <= colours) {
    f.palette.resize(exact.size());
    for (const auto& [rgb, i] : exact)
      f.palette[i] = rgb;
  } else {
    std::vector<Cell> cells(1 << 15);
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        const uint8_t* p = px.row(y) + std::size_t(x) * 4;
        if (clear(p))
          continue;
        Cell& c = cells[std::size_t(CellOf(Rgb(p)))];
        ++c.count, c.r += p[2], c.g += p[1], c.b += p[0];
      }
    f.palette = MedianCut(cells, colours);
  }
  // Added after the colours, so that it is the last entry and closest can leave it out.
  if (anyClear) {
    f.transparent = int(f.palette.size());
    f.palette.push_back(0);
  }
  // The opaque entry at the smallest squared distance, the first among equals.
  auto closest = [&](uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    const int opaque = int(f.palette.size()) - (anyClear ? 1 : 0);
    for (int i = 0; i < opaque; ++i) {
      const uint32_t q = f.palette[std::size_t(i)];
      const long dr = long(rgb >> 16 & 255) - long(q >> 16 & 255);
      const long dg = long(rgb >> 8 & 255) - long(q >> 8 & 255);
      const long db = long(rgb & 255) - long(q & 255);
      const long distance = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || distance < bestDistance)
        best = i, bestDistance = distance;
    }
    return best;
  };
  f.indexes.resize(std::size_t(f.width) * std::size_t(f.height));
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint8_t* p = px.row(y) + std::size_t(x) * 4;
      uint8_t& out = f.indexes[std::size_t(y) * std::size_t(f.width) + std::size_t(x)];
      if (clear(p)) {
        out = uint8_t(f.transparent);
      } else if (fits && exact.size() <= colours) {
        out = exact[Rgb(p)];
      } else {
        // The answer is kept per cell, so there are at most 32768 searches. The first pixel met in
        // a cell decides for the others in it, even where another entry lies slightly nearer to
        // them.
        int16_t& n = nearest[std::size_t(CellOf(Rgb(p)))];
        if (n < 0)
          n = int16_t(closest(Rgb(p)));
        out = uint8_t(n);
      }
    }
  return f;
}

// GIF's variable-length LZW, in sub-blocks of at most 255 bytes.
void Lzw(const std::vector<uint8_t>& indexes, int minCodeSize, std::string& out) {
  // With a minimum size of 2 the clear code is 4, the end code 5 and the first string 6, in codes
  // of 3 bits. The indexes 1, 1, 1 come out as 4, 1, 6, 5, where 6 stands for the pair 1, 1.
  const int clearCode = 1 << minCodeSize, endCode = clearCode + 1;
  std::string data;
  uint32_t bits = 0;
  int bitCount = 0, codeSize = minCodeSize + 1, next = endCode + 1;
  // Codes are packed from the lowest bit up. At most 7 bits wait before a call and 12 are added,
  // so 32 bits are enough.
  auto putCode = [&](int code) {
    bits |= uint32_t(code) << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      data.push_back(char(bits & 0xFF));
      bits >>= 8;
      bitCount -= 8;
    }
  };
  // The table of strings: an open-addressed hash of (prefix, index) to code.
  constexpr std::size_t kSlots = 1 << 13;
  std::vector<uint32_t> keys(kSlots);
  std::vector<int16_t> codes(kSlots, -1);
  auto slotOf = [&](uint32_t key) {
    // The top 13 bits of the product pick the slot, and a collision steps to the next one. The
    // search ends because fewer than 4096 strings share the 8192 slots.
    std::size_t h = (key * 2654435761u) >> 19 & (kSlots - 1);
    while (codes[h] >= 0 && keys[h] != key)
      h = (h + 1) & (kSlots - 1);
    return h;
  };
  putCode(clearCode);
  int prefix = -1;
  for (uint8_t index : indexes) {
    if (prefix < 0) {
      prefix = index;
      continue;
    }
    const uint32_t key = uint32_t(prefix) << 8 | index;
    const std::size_t slot = slotOf(key);
    if (codes[slot] >= 0) {
      prefix = codes[slot];
      continue;
    }
    putCode(prefix);
    keys[slot] = key;
    codes[slot] = int16_t(next);
    // The decoder learns a string one code later than the encoder, so codes widen only when the
    // one just assigned no longer fits: from 3 bits to 4 on assigning 8.
    if (next >= (1 << codeSize) && codeSize < 12)
      ++codeSize;
    // 4095 is the last code of 12 bits. The clear code goes out at the current width, before
    // codeSize is set back. The keys may stay, as a slot counts only while its code is not
    // negative.
    if (++next == 4096) {
      putCode(clearCode);
      std::fill(codes.begin(), codes.end(), int16_t(-1));
      codeSize = minCodeSize + 1;
      next = endCode + 1;
    }
    prefix = index;
  }
  // The string still being matched when the indexes end.
  if (prefix >= 0)
    putCode(prefix);
  putCode(endCode);
  if (bitCount > 0)
    data.push_back(char(bits & 0xFF));
  out.push_back(char(minCodeSize));
  // A block is its length and then its bytes; the zero length after the loop ends the data. 600
  // bytes give blocks of 255, 255 and 90.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - at);
    out.push_back(char(n));
    out.append(data, at, n);
  }
  out.push_back('\0');
}

void LittleEndian16(std::string& s, unsigned v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char((v >> 8) & 0xFF));
}

// The bits of a colour table of at least n entries (at least 2).
int TableBits(std::size_t n) {
  // 5 colours need 3 bits, a table of 8; 256 colours need 8.
  int bits = 1;
  while ((std::size_t(1) << bits) < n)
    ++bits;
  return bits;
}

void ColourTable(std::string& s, const std::vector<uint32_t>& palette, int bits) {
  // The format wants the full power of two, so the table is filled up with black entries that no
  // index names.
  for (std::size_t i = 0; i < (std::size_t(1) << bits); ++i) {
    const uint32_t c = i < palette.size() ? palette[i] : 0;
    s.push_back(char(c >> 16 & 255)), s.push_back(char(c >> 8 & 255)), s.push_back(char(c & 255));
  }
}

} // namespace

bool OwnWriters::WriteGIF(const std::vector<Page>& pages, int loopCount, std::string& out,
                          std::string* error) {
  if (pages.empty())
    return false;
  // The frames are indexed before anything is written, because the header states the largest width
  // and height among them.
  std::vector<Indexed> frames;
  int width = 0, height = 0;
  for (const Page& page : pages) {
    if (!page.pixels || page.pixels->isNull())
      return false;
    if (page.pixels->width() > 65535 || page.pixels->height() > 65535) {
      if (error)
        *error = "too large for GIF";
      return false;
    }
    frames.push_back(Index(*page.pixels, page.keepAlpha));
    if (frames.back().indexes.empty())
      return false;
    width = std::max(width, frames.back().width);
    height = std::max(height, frames.back().height);
  }
  out = "GIF89a";
  LittleEndian16(out, unsigned(width));
  LittleEndian16(out, unsigned(height));
  // The first frame's colours are the global table.
  const int globalBits = TableBits(frames[0].palette.size());
  // The low three bits state the table's bits less one: 200 colours need 8 bits, written as 7. A
  // palette has at most 256 entries, so the value fits.
  out.push_back(char(0x80 | 0x70 | (globalBits - 1)));
  out.push_back('\0'); // background colour
  out.push_back('\0'); // no aspect ratio
  ColourTable(out, frames[0].palette, globalBits);
  // A single picture gets no loop block; in one, a count of 0 means without end.
  if (frames.size() > 1) {
    out += "\x21\xFF\x0BNETSCAPE2.0\x03\x01";
    LittleEndian16(out, unsigned(std::clamp(loopCount, 0, 65535)));
    out.push_back('\0');
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Indexed& f = frames[i];
    // Each frame is whole: with several, the one before is cleared away.
    const int disposal = frames.size() > 1 ? 2 : 0;
    out += "\x21\xF9\x04";
    // The lowest bit says whether the transparent index counts; without it the 0 written in its
    // place below is ignored.
    out.push_back(char(disposal << 2 | (f.transparent >= 0 ? 1 : 0)));
    LittleEndian16(out, 0);
    out.push_back(char(f.transparent >= 0 ? f.transparent : 0));
    out.push_back('\0');
    out.push_back('\x2C');
    LittleEndian16(out, 0);
    LittleEndian16(out, 0);
    LittleEndian16(out, unsigned(f.width));
    LittleEndian16(out, unsigned(f.height));
    // Later frames bring tables of their own, since their colours may differ from the first one's.
    const int bits = i == 0 ? globalBits : TableBits(f.palette.size());
    if (i == 0) {
      out.push_back('\0');
    } else {
      out.push_back(char(0x80 | (bits - 1)));
      ColourTable(out, f.palette, bits);
    }
    // The smallest code size GIF allows is 2, though a table of two colours needs only 1 bit.
    Lzw(f.indexes, std::max(bits, 2), out);
  }
  out.push_back('\x3B');
  return true;
}
