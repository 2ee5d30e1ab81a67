#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <string>
#include <vector>

#include "platform/imageio/PackBits.h"
#include "platform/imageio/PictDecoder.h"
#include "tests/support/MeanDifference.h"
#include "tests/support/OtherTools.h"

namespace {

std::string Be16(unsigned v) {
  return {char(v >> 8 & 0xFF), char(v & 0xFF)};
}

std::string Be32(uint32_t v) {
  return Be16(v >> 16) + Be16(v & 0xFFFF);
}

std::string Rect(int width, int height) {
  return Be16(0) + Be16(0) + Be16(unsigned(height)) + Be16(unsigned(width));
}

// The colour of a pixel of the test picture: red across, green down, blue
// from its column and row.
uint32_t Colour(int x, int y) {
  return uint32_t(x * 4 % 256) << 16 | uint32_t(y * 40 % 256) << 8 | uint32_t((x + y * 7) % 256);
}

// A version 2 picture of one direct pixel map of 32-bit pixels, pack type 4
// in three planes a row, each row behind its byte count: a word where
// wordCounts (QuickDraw's rule for rows of more than 250 bytes), else a byte.
std::string DirectPict(int width, int height, bool wordCounts) {
  std::string pic = Be16(0) + Rect(width, height) + Be16(0x0011) + Be16(0x02FF) + Be16(0x0C00) +
                    Be16(0xFFFE) + Be16(0) + Be32(72 << 16) + Be32(72 << 16) + Rect(width, height) +
                    Be32(0) + Be16(0x001E);
  pic += Be16(0x009A) + Be32(0xFF);
  pic += Be16(0x8000 | unsigned(width * 4)) + Rect(width, height);
  pic += Be16(0) + Be16(4) + Be32(0) + Be32(72 << 16) + Be32(72 << 16);
  pic += Be16(16) + Be16(32) + Be16(3) + Be16(8) + Be32(0) + Be32(0) + Be32(0);
  pic += Rect(width, height) + Rect(width, height) + Be16(0x0040);
  for (int y = 0; y < height; ++y) {
    std::string planes;
    for (int shift : {16, 8, 0})
      for (int x = 0; x < width; ++x)
        planes.push_back(char(Colour(x, y) >> shift & 0xFF));
    std::string packed;
    PackBits::Encode(reinterpret_cast<const uint8_t*>(planes.data()), planes.size(), packed);
    pic += wordCounts ? Be16(unsigned(packed.size())) : std::string(1, char(packed.size()));
    pic += packed;
  }
  if (pic.size() % 2)
    pic.push_back('\0');
  pic += Be16(0x00FF);
  return std::string(512, '\0') + pic;
}

// Rows of 64 pixels are 256 bytes, of more than 250; their three planes
// unpack to 192. ImageMagick counts them by the latter, in bytes, and
// QuickDraw by the former, in words: both open, with every pixel in place.
TEST(PictDecoder, PackedRowsCountedInBytesOrWordsBothOpen) {
  for (const bool words : {false, true}) {
    SCOPED_TRACE(words ? "word counts" : "byte counts");
    const std::string pict = DirectPict(64, 6, words);
    const auto* d = reinterpret_cast<const uint8_t*>(pict.data());
    PictDecoder::Header h;
    ASSERT_TRUE(PictDecoder::ReadHeader(d, pict.size(), h));
    EXPECT_EQ(h.width, 64);
    const PixelBuffer px = PictDecoder::Decode(d, pict.size());
    ASSERT_FALSE(px.isNull());
    int wrong = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 64; ++x)
        wrong += (reinterpret_cast<const uint32_t*>(px.row(y))[x] & 0xFFFFFF) != Colour(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

// ImageMagick's own PICT files, of widths on both sides of where either way
// of counting a row changes, in direct pixels with and without alpha and in
// palettes, show the pictures they were written from (alpha laid over the
// white page). Rows of fewer than 8 bytes ImageMagick packs all the same,
// where QuickDraw, and ImageMagick's own reader, take them as they are.
TEST(PictDecoder, ImageMagicksPicturesOfEveryWidthShowThePicturesTheyHold) {
  const struct {
    const char* kind;
    std::vector<std::string> made; // from the gradient
    const char* written;           // as ImageMagick writes the file
  } kinds[] = {
      {"direct", {}, "TrueColor"},
      {"alpha", {"-alpha", "set", "-channel", "A", "-fx", "(i+1)/w", "+channel"}, "TrueColorAlpha"},
      {"palette", {"+dither", "-colors", "16"}, "Palette"}};
  for (const auto& kind : kinds)
    for (const int width : {8, 62, 63, 64, 66, 67, 83, 84, 200, 201, 250, 251, 300}) {
      const std::string name = std::string(kind.kind) + std::to_string(width);
      SCOPED_TRACE(name);
      const std::string source = OtherTools::Scratch(name + ".png"),
                        shown = OtherTools::Scratch(name + "-shown.png"),
                        pict = OtherTools::Scratch(name + ".pict");
      std::vector<std::string> args = {"-size", "5x" + std::to_string(width),
                                       "gradient:rgb(230,40,20)-rgb(20,60,220)", "-rotate", "90"};
      args.insert(args.end(), kind.made.begin(), kind.made.end());
      args.insert(args.end(), {"-depth", "8", source});
      ASSERT_TRUE(OtherTools::Run("convert", args));
      ASSERT_TRUE(OtherTools::Run("convert", {source, "-type", kind.written, pict}));
      ASSERT_TRUE(OtherTools::Run("convert",
                                  {source, "-background", "white", "-flatten", "PNG24:" + shown}));
      QFile f(QString::fromStdString(pict));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      const PixelBuffer px = PictDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                 std::size_t(bytes.size()));
      if (px.isNull()) {
        ADD_FAILURE() << "refused";
        continue;
      }
      EXPECT_LE(LargestDifference(
                    px.view().convertToFormat(QImage::Format_RGB32),
                    QImage(QString::fromStdString(shown)).convertToFormat(QImage::Format_RGB32)),
                1);
    }
}

} // namespace
