#include "platform/imageio/JpegCodec.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <jpeglib.h>

// These build on jpeglib.h; jpegint.h declares the Huffman coder strips stand in for.
#include <jerror.h>
#include <jpegint.h>

#include "platform/framework/ParallelRows.h"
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
  h.arithmetic = cinfo.arith_code;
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

// A source that reads the file in pieces, so that a decode never holds the
// whole file; at the end of the bytes it ends the image as the memory source
// does.
struct StreamSource {
  jpeg_source_mgr base;
  const JpegCodec::ReadFunction* read;
  uint64_t offset;
  bool ended;
  JOCTET buffer[64 << 10];
};

void StreamInit(j_decompress_ptr) {}
void StreamTerm(j_decompress_ptr) {}

boolean StreamFill(j_decompress_ptr cinfo) {
  auto* s = reinterpret_cast<StreamSource*>(cinfo->src);
  std::size_t n = s->ended ? 0 : (*s->read)(s->offset, s->buffer, sizeof s->buffer);
  if (n == 0) {
    WARNMS(cinfo, JWRN_JPEG_EOF);
    s->buffer[0] = 0xFF;
    s->buffer[1] = JPEG_EOI;
    n = 2;
    s->ended = true;
  } else {
    s->offset += n;
  }
  s->base.next_input_byte = s->buffer;
  s->base.bytes_in_buffer = n;
  return TRUE;
}

void StreamSkip(j_decompress_ptr cinfo, long count) {
  auto* s = reinterpret_cast<StreamSource*>(cinfo->src);
  if (count <= 0)
    return;
  if (std::size_t(count) <= s->base.bytes_in_buffer) {
    s->base.next_input_byte += count;
    s->base.bytes_in_buffer -= std::size_t(count);
    return;
  }
  s->offset += uint64_t(count) - s->base.bytes_in_buffer;
  s->base.bytes_in_buffer = 0;
}

struct MemoryArgs {
  const uint8_t* data;
  std::size_t size;
};

void SetMemorySource(j_decompress_ptr cinfo, void* arg) {
  auto* m = static_cast<MemoryArgs*>(arg);
  jpeg_mem_src(cinfo, m->data, static_cast<unsigned long>(m->size));
}

void SetStreamSource(j_decompress_ptr cinfo, void* arg) {
  auto* s = static_cast<StreamSource*>(arg);
  s->base.init_source = StreamInit;
  s->base.fill_input_buffer = StreamFill;
  s->base.skip_input_data = StreamSkip;
  s->base.resync_to_restart = jpeg_resync_to_restart;
  s->base.term_source = StreamTerm;
  s->base.next_input_byte = nullptr;
  s->base.bytes_in_buffer = 0;
  cinfo->src = &s->base;
}

bool DecodeC(void (*setSource)(j_decompress_ptr, void*), void* source, int denom, PixelBuffer* out,
             bool* adobe, bool* isCmyk) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  InitErrors(err);
  cinfo.err = &err.base;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  setSource(&cinfo, source);
  jpeg_read_header(&cinfo, TRUE);
  if (std::size_t(cinfo.image_width) * std::size_t(cinfo.image_height) * 4 >
      PixelBuffer::MaxBytes) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  cinfo.out_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  cinfo.scale_num = 1;
  cinfo.scale_denom = static_cast<unsigned>(denom);
  *adobe = cinfo.saw_Adobe_marker;
  *isCmyk = cmyk;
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

// CMYK samples to ink amounts in place; Adobe's files store them inverted.
void CmykToInks(PixelBuffer& b, bool inverted) {
  if (!inverted)
    return;
  for (int y = 0; y < b.height(); ++y) {
    uint8_t* p = b.mutableRow(y);
    for (std::size_t i = 0, n = std::size_t(b.width()) * 4; i < n; ++i)
      p[i] = uint8_t(255 - p[i]);
  }
}

// The settings both ways of encoding share, so that their files agree byte for byte.
void Configure(jpeg_compress_struct& cinfo, int width, int height, bool gray, int quality) {
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = gray ? 1 : 4;
  cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  if (!gray && quality >= 90) {
    // High quality keeps the colour at full resolution.
    for (int i = 0; i < cinfo.num_components; ++i)
      cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
  }
}

void WriteHeaderMarkers(jpeg_compress_struct& cinfo, const JpegCodec::EncodeOptions& o) {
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
}

void WriteRows(jpeg_compress_struct& cinfo, const PixelBuffer& px, int firstRow) {
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[16];
    const unsigned n = std::min(16u, cinfo.image_height - cinfo.next_scanline);
    for (unsigned i = 0; i < n; ++i)
      rows[i] = const_cast<JSAMPROW>(px.row(firstRow + int(cinfo.next_scanline + i)));
    jpeg_write_scanlines(&cinfo, rows, n);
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
  Configure(cinfo, px.width(), px.height(), px.layout() == PixelBuffer::Layout::Gray8, o.quality);
  cinfo.optimize_coding = o.optimizeCoding ? TRUE : FALSE;
  WriteHeaderMarkers(cinfo, o);
  WriteRows(cinfo, px, 0);
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// Encoding in strips: the picture's strips of block rows go through
// libjpeg-turbo on all cores, each as a picture of its own whose quantized
// blocks are Huffman coded here, in place of libjpeg-turbo's own coder. The
// strips' bits are then joined, the first unit of each coded against the last
// DC values of the strip before. The headers come from libjpeg-turbo with the
// same settings, so the file is the one a single pass writes. Only for
// baseline files whose every component has one block a unit (grey, and colour
// at full resolution).

// Bits, most significant first; with `stuffed`, a 0 follows every 0xFF byte.
template <bool stuffed> class BitWriter {
public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void put(uint32_t bits, int count) {
    acc_ = (acc_ << count) | bits;
    pending_ += count;
    if (pending_ >= 32) {
      pending_ -= 32;
      emitWord(uint32_t(acc_ >> pending_));
    }
  }
  // The bits of `bytes`, bitCount of them, written as they are.
  void append(const std::string& bytes, std::size_t bitCount) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t i = 0;
    for (; (i + 4) * 8 <= bitCount; i += 4)
      put(uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3], 32);
    for (; (i + 1) * 8 <= bitCount; ++i)
      put(b[i], 8);
    if (const int rest = int(bitCount - i * 8))
      put(uint32_t(b[i]) >> (8 - rest), rest);
  }
  // Fills the last byte with ones or zeros; the number of bits before the fill.
  std::size_t finish(bool ones) {
    const std::size_t bits = written_ * 8 + std::size_t(pending_);
    if (const int rest = (8 - pending_ % 8) % 8)
      put(ones ? (1u << rest) - 1 : 0, rest);
    while (pending_ >= 8) {
      pending_ -= 8;
      putByte(uint8_t(acc_ >> pending_));
    }
    return bits;
  }

private:
  void emitWord(uint32_t w) {
    if constexpr (stuffed) {
      putByte(uint8_t(w >> 24));
      putByte(uint8_t(w >> 16));
      putByte(uint8_t(w >> 8));
      putByte(uint8_t(w));
    } else {
      const char b[4] = {char(w >> 24), char(w >> 16), char(w >> 8), char(w)};
      out_.append(b, 4);
      written_ += 4;
    }
  }
  void putByte(uint8_t b) {
    out_.push_back(char(b));
    ++written_;
    if (stuffed && b == 0xFF)
      out_.push_back(0);
  }

  std::string& out_;
  uint64_t acc_ = 0;
  int pending_ = 0;
  std::size_t written_ = 0; // bytes of bits, without the stuffed ones
};

// A Huffman table as codes and lengths by symbol; a length of 0 has no code.
struct HuffCodes {
  uint16_t code[256] = {};
  uint8_t size[256] = {};
};

HuffCodes CodesOf(const JHUFF_TBL& t) {
  HuffCodes h;
  unsigned code = 0;
  int k = 0;
  for (int length = 1; length <= 16; ++length, code <<= 1)
    for (int i = 0; i < t.bits[length] && k < 256; ++i, ++k, ++code) {
      h.code[t.huffval[k]] = uint16_t(code);
      h.size[t.huffval[k]] = uint8_t(length);
    }
  return h;
}

// The natural position of each coefficient in zigzag order, and for each
// row of a block and each set of its nonzero coefficients, the positions in
// zigzag order of those.
struct Zigzag {
  int at[64];
  uint64_t rowMask[8][256];
  Zigzag() {
    int k = 0, order[64];
    for (int sum = 0; sum < 15; ++sum) {
      const int lo = std::max(0, sum - 7), hi = std::min(sum, 7);
      if (sum % 2 == 0)
        for (int row = hi; row >= lo; --row)
          at[k++] = row * 8 + sum - row;
      else
        for (int row = lo; row <= hi; ++row)
          at[k++] = row * 8 + sum - row;
    }
    for (k = 0; k < 64; ++k)
      order[at[k]] = k;
    for (int row = 0; row < 8; ++row)
      for (int set = 0; set < 256; ++set) {
        rowMask[row][set] = 0;
        for (int col = 0; col < 8; ++col)
          if (set >> col & 1)
            rowMask[row][set] |= uint64_t(1) << order[row * 8 + col];
      }
  }
  // Bit k set where the coefficient k in zigzag order is not 0.
  uint64_t nonzero(const JCOEF* block) const {
    uint64_t natural = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (int i = 0; i < 64; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i + 8));
      const __m128i zeros = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
      natural |= uint64_t(uint16_t(~_mm_movemask_epi8(zeros))) << i;
    }
#else
    for (int i = 0; i < 64; ++i)
      natural |= uint64_t(block[i] != 0) << i;
#endif
    uint64_t z = 0;
    for (int row = 0; row < 8; ++row)
      z |= rowMask[row][natural >> (row * 8) & 0xFF];
    return z;
  }
};
const Zigzag kZigzag;

struct ComponentCodes {
  const HuffCodes* dc;
  const HuffCodes* ac;
};

// A coefficient's size category and its bits: the value, less one when negative.
inline int Category(int v, uint32_t& bits) {
  const int sign = v >> 31;
  const unsigned magnitude = unsigned((v ^ sign) - sign);
  const int n = magnitude ? 32 - __builtin_clz(magnitude) : 0;
  bits = uint32_t(v + sign) & ((1u << n) - 1);
  return n;
}

// One block of baseline sequential coding; false where a table has no code.
template <bool stuffed>
bool CodeBlock(BitWriter<stuffed>& w, const JCOEF* block, int& lastDc, const ComponentCodes& c) {
  uint64_t nonzero = kZigzag.nonzero(block);
  uint32_t bits;
  int n = Category(block[0] - lastDc, bits);
  lastDc = block[0];
  if (!c.dc->size[n])
    return false;
  w.put(uint32_t(c.dc->code[n]) << n | bits, c.dc->size[n] + n);
  int last = 0; // the position of the last coefficient coded
  for (nonzero &= ~uint64_t(1); nonzero; nonzero &= nonzero - 1) {
    const int at = __builtin_ctzll(nonzero);
    int run = at - last - 1;
    for (; run > 15; run -= 16)
      w.put(c.ac->code[0xF0], c.ac->size[0xF0]);
    n = Category(block[kZigzag.at[at]], bits);
    const int symbol = run << 4 | n;
    if (!c.ac->size[symbol])
      return false;
    w.put(uint32_t(c.ac->code[symbol]) << n | bits, c.ac->size[symbol] + n);
    last = at;
  }
  if (last != 63)
    w.put(c.ac->code[0], c.ac->size[0]);
  return true;
}

// What the headers' encoder knows: the file up to its scan's data, and the
// scan's Huffman tables.
struct HeaderState {
  unsigned char* buffer = nullptr;
  std::size_t size = 0, capacity = 0;
  int components = 0;
  HuffCodes dc[4], ac[4];
  bool tables = false; // one block a unit, a single baseline scan, its tables known
};

// One strip's Huffman coded bits, from its second unit on, and what joining
// it needs: its first unit's blocks and the last DC value of each component.
struct StripBits {
  StripBits() = default;
  StripBits(const StripBits&) = delete;
  const ComponentCodes* codes = nullptr;
  std::string bits;
  BitWriter<false> writer{bits};
  std::size_t bitCount = 0;
  JBLOCK first[4];
  int lastDc[4] = {};
  bool started = false;
  bool failed = false;
};

// Takes the quantized blocks of each unit from libjpeg-turbo in place of its
// Huffman coder. Called from inside libjpeg-turbo, so it throws nothing.
boolean CodeUnit(j_compress_ptr cinfo, JBLOCKROW* blocks) noexcept {
  auto& s = *static_cast<StripBits*>(cinfo->client_data);
  const int n = cinfo->blocks_in_MCU;
  try {
    if (!s.started) {
      for (int b = 0; b < n; ++b) {
        std::memcpy(s.first[b], blocks[b][0], sizeof(JBLOCK));
        s.lastDc[b] = blocks[b][0][0];
      }
      s.started = true;
      return TRUE;
    }
    for (int b = 0; b < n; ++b)
      if (!CodeBlock(s.writer, blocks[b][0], s.lastDc[b], s.codes[b]))
        s.failed = true;
  } catch (...) {
    s.failed = true;
  }
  return TRUE;
}

// Where libjpeg-turbo writes: the headers' buffer, or with none a scratch
// buffer for a strip's file, which is not kept.
struct Dest {
  jpeg_destination_mgr pub;
  HeaderState* header;
  JOCTET scratch[4096];
};

// libjpeg-turbo writes a byte before it asks for room.
boolean DestEmpty(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<Dest*>(cinfo->dest);
  if (!d->header) {
    d->pub.next_output_byte = d->scratch;
    d->pub.free_in_buffer = sizeof d->scratch;
    return TRUE;
  }
  HeaderState& s = *d->header;
  const std::size_t grown = s.capacity ? s.capacity * 2 : 4096;
  auto* b = static_cast<unsigned char*>(std::realloc(s.buffer, grown));
  if (!b) {
    cinfo->err->msg_code = JERR_OUT_OF_MEMORY;
    (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
  }
  s.buffer = b;
  d->pub.next_output_byte = b + s.capacity;
  d->pub.free_in_buffer = grown - s.capacity;
  s.capacity = grown;
  return TRUE;
}
void DestInit(j_compress_ptr cinfo) {
  DestEmpty(cinfo);
}
void DestTerm(j_compress_ptr) {}

// Runs libjpeg-turbo with the settings of `o`. With `header`, over the whole
// picture as far as the headers, which it keeps with the scan's tables; else
// over rows firstRow .. firstRow + rows - 1 as a picture of their own, whose
// quantized blocks are coded into `strip`.
bool CompressC(const PixelBuffer& px, const JpegCodec::EncodeOptions& o, HeaderState* header,
               int firstRow, int rows, StripBits* strip) {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  InitErrors(err);
  cinfo.err = &err.base;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  Dest dest;
  dest.pub.init_destination = DestInit;
  dest.pub.empty_output_buffer = DestEmpty;
  dest.pub.term_destination = DestTerm;
  dest.header = header;
  cinfo.dest = &dest.pub;
  Configure(cinfo, px.width(), header ? px.height() : rows,
            px.layout() == PixelBuffer::Layout::Gray8, o.quality);
  if (header) {
    WriteHeaderMarkers(cinfo, o);
    // No rows: the frame and scan headers are written before the first row.
    jpeg_write_scanlines(&cinfo, nullptr, 0);
    header->size = header->capacity - dest.pub.free_in_buffer;
    header->components = cinfo.num_components;
    header->tables = cinfo.num_components <= 4 && !cinfo.arith_code && !cinfo.progressive_mode &&
                     !cinfo.optimize_coding && cinfo.restart_interval == 0 &&
                     cinfo.restart_in_rows == 0;
    for (int ci = 0; header->tables && ci < cinfo.num_components; ++ci) {
      const jpeg_component_info& c = cinfo.comp_info[ci];
      const JHUFF_TBL* dc = cinfo.dc_huff_tbl_ptrs[c.dc_tbl_no];
      const JHUFF_TBL* ac = cinfo.ac_huff_tbl_ptrs[c.ac_tbl_no];
      header->tables = dc && ac && c.h_samp_factor == 1 && c.v_samp_factor == 1;
      if (header->tables)
        header->dc[ci] = CodesOf(*dc), header->ac[ci] = CodesOf(*ac);
    }
  } else {
    jpeg_start_compress(&cinfo, TRUE);
    if (cinfo.blocks_in_MCU != cinfo.num_components || cinfo.num_components > 4) {
      jpeg_destroy_compress(&cinfo);
      return false;
    }
    cinfo.client_data = strip;
    cinfo.entropy->encode_mcu = CodeUnit;
    WriteRows(cinfo, px, firstRow);
    jpeg_finish_compress(&cinfo);
  }
  jpeg_destroy_compress(&cinfo);
  return true;
}

// Rows of a strip: a multiple of the 8 rows of a block row.
constexpr int kStripRows = 64;
// Pictures from this many pixels on are encoded in strips when there are cores for it.
constexpr std::size_t kStripsFrom = std::size_t(1) << 20;

bool EncodeInStrips(const PixelBuffer& px, const JpegCodec::EncodeOptions& o, std::string& out) {
  HeaderState header;
  const bool headerOk = CompressC(px, o, &header, 0, 0, nullptr);
  const std::unique_ptr<unsigned char, decltype(&std::free)> headerBytes(header.buffer, &std::free);
  if (!headerOk || !header.tables)
    return false;
  ComponentCodes codes[4];
  for (int ci = 0; ci < header.components; ++ci)
    codes[ci] = {&header.dc[ci], &header.ac[ci]};

  const int strips = (px.height() + kStripRows - 1) / kStripRows;
  std::vector<StripBits> parts(static_cast<std::size_t>(strips));
  std::atomic<bool> failed{false};
  ParallelRows(
      strips,
      [&](int begin, int end) {
        for (int s = begin; s < end && !failed; ++s) {
          StripBits& part = parts[std::size_t(s)];
          part.codes = codes;
          const int first = s * kStripRows;
          const bool ok =
              CompressC(px, o, nullptr, first, std::min(kStripRows, px.height() - first), &part);
          if (!ok || part.failed || !part.started)
            failed = true;
          else
            part.bitCount = part.writer.finish(false);
        }
      },
      1);
  if (failed)
    return false;
  std::size_t total = header.size + 2;
  for (const StripBits& p : parts)
    total += p.bits.size() + p.bits.size() / 128 + 64;
  out.clear();
  out.reserve(total);
  out.assign(reinterpret_cast<const char*>(header.buffer), header.size);
  BitWriter<true> w(out);
  int lastDc[4] = {};
  for (const StripBits& p : parts) {
    for (int ci = 0; ci < header.components; ++ci)
      if (!CodeBlock(w, p.first[ci], lastDc[ci], codes[ci]))
        return false;
    w.append(p.bits, p.bitCount);
    std::copy(p.lastDc, p.lastDc + 4, lastDc);
  }
  w.finish(true);
  out.push_back(char(0xFF));
  out.push_back(char(0xD9));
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

bool JpegCodec::CanHold(const Header& h, uint64_t fileBytes) {
  const uint64_t blocks = (uint64_t(h.width) + 7) / 8 * ((uint64_t(h.height) + 7) / 8);
  return h.arithmetic || fileBytes * 16 >= blocks;
}

bool JpegCodec::HasEndMarker(const uint8_t* data, std::size_t size) {
  if (size < 2)
    return false;
  const std::size_t from = size > 4096 ? size - 4096 : 0;
  // The last 0xFF before each point, from the end back.
  for (std::size_t end = size - 1; end > from;) {
    const void* at = ::memrchr(data + from, 0xFF, end - from);
    if (!at)
      return false;
    const std::size_t i = std::size_t(static_cast<const uint8_t*>(at) - data);
    if (data[i + 1] == 0xD9)
      return true;
    end = i;
  }
  return false;
}

std::size_t JpegCodec::HeaderLength(const uint8_t* d, std::size_t n, const SegmentVisitor& visit) {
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
    if (visit)
      visit(marker, at + 1, length);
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

PixelBuffer JpegCodec::Decode(const uint8_t* data, std::size_t size, int scaleDenom, bool* inks) {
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
  MemoryArgs memory{data, size};
  bool cmyk = false;
  if (!DecodeC(SetMemorySource, &memory, scaleDenom, &out, &adobe, &cmyk))
    return {};
  if (inks)
    *inks = h.cmyk;
  if (h.cmyk)
    CmykToInks(out, adobe);
  if (h.cmyk && !inks)
    PixelBufferOps::InksToColors(out);
  return out;
}

PixelBuffer JpegCodec::Decode(const ReadFunction& read, int scaleDenom, bool* inks) {
  if (scaleDenom != 2 && scaleDenom != 4 && scaleDenom != 8)
    scaleDenom = 1;
  // The reader may throw; libjpeg's frames must not be unwound.
  ReadFunction guarded = [&read](uint64_t offset, uint8_t* into, std::size_t n) -> std::size_t {
    try {
      return read(offset, into, n);
    } catch (...) {
      return 0;
    }
  };
  auto source = std::make_unique<StreamSource>();
  source->read = &guarded;
  source->offset = 0;
  source->ended = false;
  PixelBuffer out;
  bool adobe = false, cmyk = false;
  if (!DecodeC(SetStreamSource, source.get(), scaleDenom, &out, &adobe, &cmyk))
    return {};
  if (inks)
    *inks = cmyk;
  if (cmyk)
    CmykToInks(out, adobe);
  if (cmyk && !inks)
    PixelBufferOps::InksToColors(out);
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
  const bool fullResolution = px.layout() == PixelBuffer::Layout::Gray8 || options.quality >= 90;
  if (fullResolution && !options.optimizeCoding && ParallelThreadCount() > 1 &&
      !InsideParallelRows() && std::size_t(px.width()) * std::size_t(px.height()) >= kStripsFrom &&
      EncodeInStrips(px, options, out))
    return true;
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
