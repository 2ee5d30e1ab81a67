#include "platform/imageio/JpegCodec.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "platform/imageio/PixelBufferOps.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

void InitErrors(ErrorManager& err) {
  jpeg_std_error(&err.base);
  err.base.error_exit = OnError;
  err.base.emit_message = OnMessage;
  err.message[0] = 0;
}

// Plain C state only: longjmp must not skip destructors.
bool ReadHeaderC(const uint8_t* data, std::size_t size, JpegCodec::Header& h, unsigned char** icc,
                 unsigned int* iccLength) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  InitErrors(err);
  cinfo.err = &err.base;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&cinfo, TRUE);
  h.width = int(cinfo.image_width);
  h.height = int(cinfo.image_height);
  h.components = cinfo.num_components;
  h.cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  h.gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  h.progressive = jpeg_has_multiple_scans(&cinfo);
  h.jfif = cinfo.saw_JFIF_marker;
  h.jfifMajor = cinfo.JFIF_major_version;
  h.jfifMinor = cinfo.JFIF_minor_version;
  h.densityUnit = cinfo.density_unit;
  h.xDensity = cinfo.X_density;
  h.yDensity = cinfo.Y_density;
  if (!jpeg_read_icc_profile(&cinfo, icc, iccLength)) {
    *icc = nullptr;
    *iccLength = 0;
  }
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool DecodeC(const uint8_t* data, std::size_t size, int denom, PixelBuffer* out, bool* adobe) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  InitErrors(err);
  cinfo.err = &err.base;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  cinfo.out_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  cinfo.scale_num = 1;
  cinfo.scale_denom = static_cast<unsigned>(denom);
  *adobe = cinfo.saw_Adobe_marker;
  jpeg_calc_output_dimensions(&cinfo);
  // A CMYK file is decoded into the same 4-byte rows and turned into BGRX in place.
  *out = PixelBuffer::Allocate(int(cinfo.output_width), int(cinfo.output_height),
                               gray ? PixelBuffer::Layout::Gray8 : PixelBuffer::Layout::BGRX8);
  if (out->isNull()) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[8];
    const unsigned n = std::min(8u, cinfo.output_height - cinfo.output_scanline);
    for (unsigned i = 0; i < n; ++i)
      rows[i] = out->mutableRow(int(cinfo.output_scanline + i));
    jpeg_read_scanlines(&cinfo, rows, n);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// CMYK samples to BGRX in place; Adobe's files store the inks inverted.
void CmykToBgrx(PixelBuffer& b, bool inverted) {
  for (int y = 0; y < b.height(); ++y) {
    uint8_t* p = b.mutableRow(y);
    for (int x = 0; x < b.width(); ++x, p += 4) {
      int c = p[0], m = p[1], yy = p[2], k = p[3];
      if (!inverted)
        c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
      // Here c, m, y and k are the amounts of paper left white.
      const uint8_t r = uint8_t((c * k + 127) / 255);
      const uint8_t g = uint8_t((m * k + 127) / 255);
      const uint8_t bl = uint8_t((yy * k + 127) / 255);
      p[0] = bl, p[1] = g, p[2] = r, p[3] = 255;
    }
  }
}

struct EncodeState {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

bool EncodeC(const PixelBuffer& px, const JpegCodec::EncodeOptions& o, EncodeState* state,
             char* message) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  InitErrors(err);
  cinfo.err = &err.base;
  if (setjmp(err.jump)) {
    std::strncpy(message, err.message, JMSG_LENGTH_MAX - 1);
    message[JMSG_LENGTH_MAX - 1] = 0;
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &state->buffer, &state->size);
  cinfo.image_width = JDIMENSION(px.width());
  cinfo.image_height = JDIMENSION(px.height());
  const bool gray = px.layout() == PixelBuffer::Layout::Gray8;
  cinfo.input_components = gray ? 1 : 4;
  cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, std::clamp(o.quality, 1, 100), TRUE);
  if (!gray && o.quality >= 90) {
    // High quality keeps the colour at full resolution.
    for (int i = 0; i < cinfo.num_components; ++i)
      cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
  }
  if (o.dpiX > 0 && o.dpiY > 0) {
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = 1;
    cinfo.X_density = UINT16(std::clamp(std::lround(o.dpiX), 1L, 65535L));
    cinfo.Y_density = UINT16(std::clamp(std::lround(o.dpiY), 1L, 65535L));
  }
  jpeg_start_compress(&cinfo, TRUE);
  if (!o.icc.empty())
    jpeg_write_icc_profile(&cinfo, reinterpret_cast<const JOCTET*>(o.icc.data()),
                           unsigned(o.icc.size()));
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[16];
    const unsigned n = std::min(16u, cinfo.image_height - cinfo.next_scanline);
    for (unsigned i = 0; i < n; ++i)
      rows[i] = const_cast<JSAMPROW>(px.row(int(cinfo.next_scanline + i)));
    jpeg_write_scanlines(&cinfo, rows, n);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

} // namespace

bool JpegCodec::ReadHeader(const uint8_t* data, std::size_t size, Header& out) {
  if (!data || size < 4 || size > 0xFFFFFFFFul)
    return false;
  unsigned char* icc = nullptr;
  unsigned int iccLength = 0;
  Header h;
  if (!ReadHeaderC(data, size, h, &icc, &iccLength))
    return false;
  if (icc) {
    h.icc.assign(reinterpret_cast<const char*>(icc), iccLength);
    std::free(icc);
  }
  h.complete = JpegCodec::HasEndMarker(data, size);
  out = std::move(h);
  return out.width > 0 && out.height > 0;
}

bool JpegCodec::HasEndMarker(const uint8_t* data, std::size_t size) {
  const std::size_t from = size > 4096 ? size - 4096 : 0;
  for (std::size_t i = size; i-- > from + 1;)
    if (data[i - 1] == 0xFF && data[i] == 0xD9)
      return true;
  return false;
}

std::size_t JpegCodec::HeaderLength(const uint8_t* d, std::size_t n) {
  if (n < 2 || d[0] != 0xFF || d[1] != 0xD8)
    return 0;
  std::size_t at = 2;
  for (;;) {
    if (at >= n)
      return at + 4;
    if (d[at] != 0xFF)
      return 0;
    while (at < n && d[at] == 0xFF) // fill bytes
      ++at;
    if (at + 3 > n)
      return at + 3;
    const uint8_t marker = d[at];
    // Markers without a length (or none at all) are left to the full reading.
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9))
      return 0;
    const std::size_t length = std::size_t(d[at + 1]) << 8 | d[at + 2];
    if (length < 2)
      return 0;
    const std::size_t end = at + 1 + length;
    if (marker == 0xDA) // the first scan header ends the markers read
      return end;
    at = end;
  }
}

int JpegCodec::ScaleDenomFor(int width, int height, int minLongSide) {
  const int longSide = std::max(width, height);
  int denom = 1;
  for (int d : {2, 4, 8})
    if ((longSide + d - 1) / d >= minLongSide)
      denom = d;
  return denom;
}

PixelBuffer JpegCodec::Decode(const uint8_t* data, std::size_t size, int scaleDenom) {
  if (!data || size < 4 || size > 0xFFFFFFFFul)
    return {};
  if (scaleDenom != 2 && scaleDenom != 4 && scaleDenom != 8)
    scaleDenom = 1;
  PixelBuffer out;
  bool adobe = false;
  Header h;
  if (!ReadHeader(data, size, h))
    return {};
  if (std::size_t(h.width) * std::size_t(h.height) * 4 > PixelBuffer::MaxBytes)
    return {};
  if (!DecodeC(data, size, scaleDenom, &out, &adobe))
    return {};
  if (h.cmyk)
    CmykToBgrx(out, adobe);
  return out;
}

bool JpegCodec::Encode(const PixelBuffer& pixels, const EncodeOptions& options, std::string& out,
                       std::string* error) {
  if (pixels.isNull())
    return false;
  const PixelBuffer::Layout l = pixels.layout();
  const bool direct = l == PixelBuffer::Layout::Gray8 || l == PixelBuffer::Layout::BGRX8 ||
                      l == PixelBuffer::Layout::BGRA8 ||
                      l == PixelBuffer::Layout::BGRA8Premultiplied;
  const PixelBuffer px =
      direct ? pixels
             : PixelBufferOps::Convert(pixels, PixelBuffer::IsGray(l) ? PixelBuffer::Layout::Gray8
                                                                      : PixelBuffer::Layout::BGRX8);
  if (px.isNull())
    return false;
  EncodeState state;
  char message[JMSG_LENGTH_MAX] = {0};
  const bool ok = EncodeC(px, options, &state, message);
  if (ok)
    out.assign(reinterpret_cast<const char*>(state.buffer), state.size);
  else if (error)
    *error = message;
  std::free(state.buffer);
  return ok;
}
