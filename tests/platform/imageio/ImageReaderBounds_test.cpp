// What a reader's bound lets through, both ways: valid files as other
// writers make them open (the pixels those writers' own decoders give), and
// files whose headers state pictures their data cannot hold are refused
// before room is made for the picture, their numbers read as each codec
// reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <zlib.h>

#include "platform/imageio/ImageReader.h"
#include "tests/support/MeanDifference.h"
#include "tests/support/OtherTools.h"
#include "tests/support/PeakMemory.h"

using OtherTools::Scratch;

namespace {

constexpr uint64_t kMB = uint64_t(1) << 20;

std::string Be(uint64_t v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i)
    s.push_back(char(v >> (8 * i) & 0xFF));
  return s;
}

std::string Zlib(const std::string& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

// A channel of a Photoshop layer: its compression, then its coded rows.
struct PsdChannel {
  int id; // 0 red, 1 green, 2 blue, -1 transparency
  std::string data;
};

struct PsdLayer {
  int width, height;
  std::vector<PsdChannel> channels;
};

// A Photoshop RGB file as a writer of its own makes it: the layers' records
// and channels, then the flattened image (planes of raw rows, transparency
// last where there is one).
std::string Psd(int width, int height, int depth, bool alpha, const std::vector<PsdLayer>& layers,
                const std::string& flattened) {
  std::string records, data;
  for (const PsdLayer& l : layers) {
    records += Be(0, 4) + Be(0, 4) + Be(uint64_t(l.height), 4) + Be(uint64_t(l.width), 4);
    records += Be(l.channels.size(), 2);
    for (const PsdChannel& c : l.channels) {
      records += Be(uint16_t(int16_t(c.id)), 2) + Be(c.data.size(), 4);
      data += c.data;
    }
    // Normal blending, opaque; no mask, no blending ranges, a one-letter name.
    records += "8BIMnorm" + std::string("\xFF\0\0\0", 4);
    records += Be(12, 4) + Be(0, 4) + Be(0, 4) + std::string("\1L\0\0", 4);
  }
  const int16_t count = int16_t(alpha ? -int(layers.size()) : int(layers.size()));
  std::string info = Be(uint16_t(count), 2) + records + data;
  if (info.size() % 2)
    info.push_back('\0');
  const std::string section = Be(info.size(), 4) + info + Be(0, 4);
  return "8BPS" + Be(1, 2) + std::string(6, '\0') + Be(alpha ? 4 : 3, 2) + Be(uint64_t(height), 4) +
         Be(uint64_t(width), 4) + Be(uint64_t(depth), 2) + Be(3, 2) + Be(0, 4) + Be(0, 4) +
         Be(section.size(), 4) + section + Be(0, 2) + flattened;
}

// One plane's rows (of samples of 8 or 16 bits, big-endian) as a ZIP
// channel, with prediction (each sample less the one before it in its row)
// or without.
std::string ZipChannel(const std::string& rows, int rowBytes, int depth, bool predicted) {
  std::string coded = rows;
  if (predicted) {
    const int step = depth / 8;
    for (std::size_t start = 0; start < rows.size(); start += std::size_t(rowBytes))
      for (int x = rowBytes / step - 1; x > 0; --x) {
        const std::size_t at = start + std::size_t(x * step), before = at - std::size_t(step);
        if (step == 1) {
          coded[at] = char(uint8_t(rows[at]) - uint8_t(rows[before]));
        } else {
          auto sample = [&](std::size_t p) {
            return unsigned(uint8_t(rows[p]) << 8 | uint8_t(rows[p + 1]));
          };
          const unsigned v = (sample(at) - sample(before)) & 0xFFFF;
          coded[at] = char(v >> 8);
          coded[at + 1] = char(v & 0xFF);
        }
      }
  }
  return Be(predicted ? 3 : 2, 2) + Zlib(coded);
}

// ImageMagick's layered files coded with ZIP (a flat layer packs at
// Deflate's best, a clear one too) open with their flattened image as
// ImageMagick reads it.
TEST(ImageReaderBounds, ZipCodedPhotoshopLayersOfImageMagickOpen) {
  const std::string photo = Scratch("zip-layers-photo.png");
  ASSERT_TRUE(
      OtherTools::Run("convert", {"-size", "600x400", "gradient:rgb(230,40,20)-rgb(20,60,220)",
                                  "-fill", "yellow", "-draw", "circle 300,200 300,120", photo}));
  const struct {
    const char* name;
    std::vector<std::string> layer; // the second layer, after the photo's own
    std::vector<std::string> options;
  } cases[] = {
      {"zip16-flat3000.psd", {"-size", "3000x2000", "xc:white"}, {"-depth", "16"}},
      {"zip16-flat600.psd", {"-size", "600x400", "xc:white"}, {"-depth", "16"}},
      {"zip8-flat100.psd", {"-size", "100x100", "xc:white"}, {"-depth", "8"}},
      {"zip8-clear100.psd", {"-size", "100x100", "xc:none"}, {"-depth", "8"}},
      {"zip16-clear3000.psd", {"-size", "3000x2000", "xc:none"}, {"-depth", "16"}},
      {"zip16-alpha.psd", {"-size", "600x400", "xc:white", "-alpha", "set"}, {"-depth", "16"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Scratch(c.name);
    std::vector<std::string> args = {photo, "(", photo, ")", "("};
    args.insert(args.end(), c.layer.begin(), c.layer.end());
    args.push_back(")");
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-compress", "Zip", path});
    ASSERT_TRUE(OtherTools::Run("convert", args));
    std::string why;
    const PixelBuffer px = OtherTools::ReadOnlyImage(EncodedSource::FromFile(path), &why);
    ASSERT_FALSE(px.isNull()) << why;
    const QImage magick = OtherTools::ImageMagickDecode(path);
    ASSERT_FALSE(magick.isNull());
    EXPECT_LE(MeanDifference(OtherTools::OverBlack(px.view()), OtherTools::OverBlack(magick)), 1);
  }
}

// The same kind of file as another writer makes it: a 100x100 picture with
// transparency whose layer's channels are ZIP coded, with prediction or
// without, beside a layer of no pixels.
TEST(ImageReaderBounds, ZipCodedLayersOfAPictureWithTransparencyOpen) {
  constexpr int side = 100;
  for (const int depth : {8, 16}) {
    for (const bool predicted : {false, true}) {
      SCOPED_TRACE(std::to_string(depth) + (predicted ? " bits, predicted" : " bits"));
      const int rowBytes = side * depth / 8;
      // Red across, green down, blue flat, transparency from clear at the left.
      std::string planes[4];
      for (int p = 0; p < 4; ++p)
        for (int y = 0; y < side; ++y)
          for (int x = 0; x < side; ++x) {
            const int v = p == 0   ? x * 255 / (side - 1)
                          : p == 1 ? y * 255 / (side - 1)
                          : p == 2 ? 128
                                   : std::min(255, x * 4);
            planes[p] += depth == 8 ? std::string(1, char(v)) : Be(unsigned(v) * 257, 2);
          }
      PsdLayer layer{side, side, {}};
      for (int p = 0; p < 4; ++p)
        layer.channels.push_back(
            {p == 3 ? -1 : p, ZipChannel(planes[p], rowBytes, depth, predicted)});
      const PsdLayer none{0, 0, {{-1, Be(2, 2)}, {0, Be(2, 2)}, {1, Be(2, 2)}, {2, Be(2, 2)}}};
      const std::string bytes = Psd(side, side, depth, true, {layer, none},
                                    planes[0] + planes[1] + planes[2] + planes[3]);
      std::string why;
      const PixelBuffer px =
          OtherTools::ReadOnlyImage(EncodedSource::FromBytes(bytes, "layers.psd"), &why);
      ASSERT_FALSE(px.isNull()) << why;
      const QImage shown = OtherTools::OverBlack(px.view());
      QImage drawn(side, side, QImage::Format_ARGB32);
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
          drawn.setPixel(
              x, y, qRgba(x * 255 / (side - 1), y * 255 / (side - 1), 128, std::min(255, x * 4)));
      EXPECT_LE(MeanDifference(shown, OtherTools::OverBlack(drawn)), 1);
    }
  }
}

// A ZIP channel holds at most 1032 bytes for each of its own, over the
// whole channel: one byte less than a layer needs at that is refused, and
// files of a few hundred bytes stating layers of 16000x16000 cost nothing
// they state.
TEST(ImageReaderBounds, ZipCodedLayersAreHeldToDeflatesMostOverTheirWholeChannel) {
  const std::string flat(16 * 16 * 3, '\x80');
  auto layerOf = [](int width, int height, const std::string& data) {
    return PsdLayer{width, height, {{0, data}, {1, data}, {2, data}}};
  };
  const std::string hugeStream = Zlib(std::string(1 << 20, '\0'));
  const struct {
    const char* what;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"a layer of 1376x1500 over 2000 bytes a channel",
       Psd(16, 16, 8, false, {layerOf(1376, 1500, Be(2, 2) + std::string(2000, '\0'))}, flat),
       false},
      {"a layer of 1376x1500 over 1999 bytes a channel",
       Psd(16, 16, 8, false, {layerOf(1376, 1500, Be(2, 2) + std::string(1999, '\0'))}, flat),
       true},
      {"a layer of 1000x2000 over 1939 bytes a channel, fewer than its rows",
       Psd(16, 16, 8, false, {layerOf(1000, 2000, Be(2, 2) + std::string(1939, '\0'))}, flat),
       false},
      {"a layer of 16000x16000 over a stream of a megabyte of zeros",
       Psd(16, 16, 8, false, {layerOf(16000, 16000, Be(2, 2) + hugeStream)}, flat), true},
      {"a predicted layer of 16000x16000 over a stream of a megabyte of zeros",
       Psd(16, 16, 8, false, {layerOf(16000, 16000, Be(3, 2) + hugeStream)}, flat), true},
      {"a 16-bit layer of 12000x12000 over a stream of a megabyte of zeros",
       Psd(16, 16, 16, false, {layerOf(12000, 12000, Be(2, 2) + hugeStream)},
           std::string(16 * 16 * 3 * 2, '\x80')),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PeakMemory peak;
    auto r = ImageReader::Open(EncodedSource::FromBytes(c.bytes, "layers.psd"));
    ASSERT_EQ(r->count(), 1);
    const bool tooShort = r->failureAt(0).find("is too short for it") != std::string::npos;
    EXPECT_EQ(tooShort, c.refused) << r->failureAt(0);
    if (c.refused) {
      EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
      EXPECT_TRUE(r->decode(0).isNull());
      EXPECT_LT(peak.Rise(), 64 * kMB);
    }
  }
}

// Radiance files whose resolution line (or the header before it) is written
// in ways its codec reads: lines padded with blanks, zero-led or signed
// numbers, a header line longer than the 128 bytes the codec reads at a
// time (whose rest it takes for a blank line), the axes the other way round.
// Stating 10000x10000 over one scanline they are refused before room is made
// for the picture; stating their own 16x16 they open as the plain file does.
TEST(ImageReaderBounds, RadianceHeadersAreReadAsTheirCodecReadsThem) {
  const std::string plain = Scratch("resolution-plain.hdr");
  ASSERT_TRUE(OtherTools::Run(
      "convert", {"-size", "16x16", "gradient:rgb(250,200,20)-rgb(30,90,240)", plain}));
  std::string bytes;
  ASSERT_TRUE(OtherTools::Run("cat", {plain}, &bytes));
  const std::size_t size = bytes.find("\n-Y 16 +X 16\n");
  ASSERT_NE(size, std::string::npos);
  const std::string head = bytes.substr(0, size), pixels = bytes.substr(size + 13);
  auto plainReader = ImageReader::Open(EncodedSource::FromBytes(bytes, "plain.hdr"));
  const PixelBuffer plainPixels = plainReader->decode(0);
  ASSERT_FALSE(plainPixels.isNull()) << plainReader->failureAt(0);
  // One run-length coded scanline of 10000 pixels.
  std::string scanline = {2, 2, char(10000 >> 8), char(10000 & 0xFF)};
  for (int component = 0; component < 4; ++component)
    for (int left = 10000; left > 0; left -= 127)
      scanline += {char(128 + std::min(left, 127)), char(0x80)};
  const std::string blanks(60, ' '), zeros(60, '0'), longLine(128, 'X');
  const struct {
    const char* what;
    // The header from its blank line on (a line of 128 bytes reads as one
    // with a blank one after it), for a side of s.
    std::string (*header)(const std::string& s, const std::string& blanks, const std::string& zeros,
                          const std::string& longLine);
  } cases[] = {
      {"blanks after -Y",
       [](auto& s, auto& b, auto&, auto&) { return "\n-Y" + b + s + " +X " + s; }},
      {"zeros before the height",
       [](auto& s, auto&, auto& z, auto&) { return "\n-Y " + z + s + " +X " + s; }},
      {"zeros before both",
       [](auto& s, auto&, auto& z, auto&) {
         return "\n-Y " + z.substr(20) + s + " +X " + z.substr(20) + s;
       }},
      {"signed numbers", [](auto& s, auto&, auto&, auto&) { return "\n-Y +" + s + " +X +" + s; }},
      {"tabs", [](auto& s, auto&, auto&, auto&) { return "\n-Y\t" + s + "\t+X\t" + s; }},
      {"blanks before -Y",
       [](auto& s, auto& b, auto&, auto&) { return "\n" + b + "-Y " + s + " +X " + s; }},
      {"a carriage return",
       [](auto& s, auto&, auto&, auto&) { return "\n-Y " + s + " +X " + s + "\r"; }},
      {"the axes the other way round",
       [](auto& s, auto&, auto&, auto&) { return "\n+X " + s + " -Y " + s; }},
      {"no blanks at all", [](auto& s, auto&, auto&, auto&) { return "\n-Y" + s + "+X" + s; }},
      {"a header line of 128 bytes",
       [](auto& s, auto&, auto&, auto& l) { return l + "\n-Y " + s + " +X " + s; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const std::string huge = head + c.header("10000", blanks, zeros, longLine) + "\n" + scanline;
      const PeakMemory peak;
      auto r = ImageReader::Open(EncodedSource::FromBytes(huge, "huge.hdr"));
      ASSERT_EQ(r->count(), 1);
      EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
      EXPECT_NE(r->failureAt(0).find("its data is too short for the picture"), std::string::npos)
          << r->failureAt(0);
      EXPECT_TRUE(r->decode(0).isNull());
      EXPECT_LT(peak.Rise(), 64 * kMB);
    }
    const std::string own = head + c.header("16", blanks, zeros, longLine) + "\n" + pixels;
    auto r = ImageReader::Open(EncodedSource::FromBytes(own, "own.hdr"));
    ASSERT_EQ(r->count(), 1);
    const PixelBuffer px = r->decode(0);
    ASSERT_FALSE(px.isNull()) << r->failureAt(0);
    EXPECT_EQ(MeanDifference(px.view(), plainPixels.view()), 0);
  }
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  return OtherTools::Run("cat", {path}, &bytes) ? bytes : std::string();
}

// Little-endian numbers.
std::string Le(uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i)
    s.push_back(char(v >> (8 * i) & 0xFF));
  return s;
}

uint64_t LeAt(const std::string& s, std::size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | uint8_t(s[at + std::size_t(i)]);
  return v;
}

// An OpenEXR file of one scanline a chunk with an attribute put into its
// header at that place (0: first, else after the attributes), its chunks'
// offsets moved to match.
std::string ExrWithAttribute(const std::string& exr, int height, const std::string& attribute,
                             bool first) {
  std::size_t end = 8;
  while (exr[end] != '\0') {
    end = exr.find('\0', end) + 1; // name
    end = exr.find('\0', end) + 1; // type
    end += 4 + std::size_t(LeAt(exr, end, 4));
  }
  std::string out = exr;
  out.insert(first ? 8 : end, attribute);
  for (int i = 0; i < height; ++i) {
    const std::size_t at = end + attribute.size() + 1 + std::size_t(i) * 8;
    out.replace(at, 8, Le(LeAt(out, at, 8) + attribute.size(), 8));
  }
  return out;
}

std::string ExrWindow(int width, int height) {
  return std::string("dataWindow\0box2i\0", 17) + Le(16, 4) + Le(0, 4) + Le(0, 4) +
         Le(uint64_t(width - 1), 4) + Le(uint64_t(height - 1), 4);
}

// A JPEG 2000 file's box.
std::string Jp2Box(const char* type, const std::string& data) {
  return Be(8 + data.size(), 4) + type + data;
}

// The file with its header box's and codestream's size set to side x side.
std::string Jp2Sized(std::string jp2, int side) {
  const std::size_t ihdr = jp2.find("ihdr"), siz = jp2.find("\xFF\x4F\xFF\x51");
  jp2.replace(ihdr + 4, 8, Be(uint64_t(side), 4) + Be(uint64_t(side), 4));
  jp2.replace(siz + 8, 8, Be(uint64_t(side), 4) + Be(uint64_t(side), 4));
  return jp2;
}

// The headers of other readers, whose numbers the checks read as their
// codecs do: an X bitmap's sides with zeros before them, an OpenEXR header
// that states its data window twice (the last one counts), a JPEG 2000
// codestream after a box larger than a header search reaches, or one of
// tiles its data cannot hold behind a box holding a small one's size.
// Files their codecs read open as they read them; the others are refused
// before room is made for their pictures.
TEST(ImageReaderBounds, HeadersAreReadAsTheirCodecsReadThem) {
  const std::string xbm = Scratch("zero-led.xbm"), exr = Scratch("window.exr"),
                    jp2 = Scratch("boxes.jp2"), pgm = Scratch("flat.pgm"),
                    tiles = Scratch("tiles.j2k");
  ASSERT_TRUE(
      OtherTools::Run("convert", {"-size", "16x8", "pattern:checkerboard", "-monochrome", xbm}));
  ASSERT_TRUE(OtherTools::Run("oiiotool", {"--pattern", "checker:width=4:height=4", "16x16", "3",
                                           "-d", "half", "--compression", "none", "-o", exr}));
  ASSERT_TRUE(OtherTools::Run("convert",
                              {"-size", "64x48", "gradient:rgb(250,200,20)-rgb(30,90,240)", jp2}));
  ASSERT_TRUE(OtherTools::Run("convert", {"-size", "3000x2000", "xc:white", "-depth", "8", pgm}));
  ASSERT_TRUE(OtherTools::Run("opj_compress", {"-i", pgm, "-o", tiles, "-t", "16,16", "-n", "1"}));
  std::string zeroLed = FileBytes(xbm);
  for (const char* side : {"_width ", "_height "}) {
    const std::size_t at = zeroLed.find(side);
    ASSERT_NE(at, std::string::npos);
    zeroLed.insert(at + std::strlen(side), "000000000000");
  }
  std::string hugeXbm = zeroLed;
  hugeXbm.insert(hugeXbm.find('\n'), "000");
  const std::string exrBytes = FileBytes(exr), jp2Bytes = FileBytes(jp2);
  ASSERT_FALSE(exrBytes.empty() || jp2Bytes.empty());
  const std::size_t codestream = jp2Bytes.find("jp2c") - 4;
  const std::string xml = Jp2Box("xml ", "<x>" + std::string(100000, ' ') + "</x>");
  const std::string fakeSize =
      Jp2Box("xml ", jp2Bytes.substr(jp2Bytes.find("\xFF\x4F\xFF\x51"), 4 + 41));
  const std::string tiny9000 = Jp2Sized(jp2Bytes, 9000);
  const struct {
    const char* what;
    std::string bytes;
    const char* name;
    std::string reference; // the file the codec's tool decodes alike, or empty: refused
  } cases[] = {
      {"an X bitmap whose sides have zeros before them", zeroLed, "x.xbm", xbm},
      {"an X bitmap 16000 wide with zeros before that", hugeXbm, "x.xbm", ""},
      {"an OpenEXR file with a huge window before its own",
       ExrWithAttribute(exrBytes, 16, ExrWindow(100000, 100000), true), "x.exr", exr},
      {"an OpenEXR file with a huge window after its own",
       ExrWithAttribute(exrBytes, 16, ExrWindow(100000, 100000), false), "x.exr", ""},
      {"a JPEG 2000 file with a box of 100 kB before its codestream",
       jp2Bytes.substr(0, codestream) + xml + jp2Bytes.substr(codestream), "x.jp2", jp2},
      {"a flat JPEG 2000 codestream in tiles of 16x16", FileBytes(tiles), "x.j2k", tiles},
      {"a JPEG 2000 file of 9000x9000 in tiles of 64x48 over a few hundred bytes", tiny9000,
       "x.jp2", ""},
      {"the same with a small picture's size in a box before its codestream",
       tiny9000.substr(0, codestream) + fakeSize + tiny9000.substr(codestream), "x.jp2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    const PeakMemory peak;
    auto r = ImageReader::Open(EncodedSource::FromBytes(c.bytes, c.name));
    ASSERT_EQ(r->count(), 1);
    const PixelBuffer px = r->decode(0);
    if (c.reference.empty()) {
      EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
      EXPECT_NE(r->failureAt(0).find("data is damaged"), std::string::npos) << r->failureAt(0);
      EXPECT_TRUE(px.isNull());
      EXPECT_LT(peak.Rise(), 64 * kMB);
      continue;
    }
    const QImage theirs = OtherTools::ImageMagickDecode(c.reference);
    ASSERT_FALSE(theirs.isNull());
    if (px.isNull() || px.width() != theirs.width() || px.height() != theirs.height()) {
      ADD_FAILURE() << "not read as " << theirs.width() << "x" << theirs.height() << ": "
                    << r->failureAt(0);
      continue;
    }
    EXPECT_LE(MeanDifference(OtherTools::OverBlack(px.view()), OtherTools::OverBlack(theirs)), 1);
  }
}

} // namespace
