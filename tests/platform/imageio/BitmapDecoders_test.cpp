#include <gtest/gtest.h>

#include <string_view>

#include "platform/imageio/BitmapDecoders.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PackBits.h"
#include "tests/support/PeakMemory.h"

namespace {

const char kXbm[] = "#define dot_width 10\n"
                    "#define dot_height 2\n"
                    "static unsigned char dot_bits[] = {\n"
                    "   0x01, 0x02, 0xff, 0x03 };\n";

// The same picture in X10's 16-bit words, their low byte first.
const char kX10Xbm[] = "#define dot_width 10\n"
                       "#define dot_height 2\n"
                       "static short dot_bits[] = {\n"
                       "   0x0201, 0x03ff };\n";

TEST(BitmapDecoders, XbmBitsAreLowFirstAndSetBitsBlack) {
  for (const std::string_view text : {std::string_view(kXbm), std::string_view(kX10Xbm)}) {
    SCOPED_TRACE(text);
    const auto* d = reinterpret_cast<const uint8_t*>(text.data());
    const PixelBuffer b = BitmapDecoders::DecodeXbm(d, text.size());
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b.width(), 10);
    EXPECT_EQ(b.height(), 2);
    EXPECT_EQ(b.row(0)[0], 0); // bit 0 of 0x01
    EXPECT_EQ(b.row(0)[1], 255);
    EXPECT_EQ(b.row(0)[9], 0); // bit 1 of 0x02
    EXPECT_EQ(b.row(1)[7], 0);
    EXPECT_EQ(b.row(1)[8], 0);
    EXPECT_EQ(b.row(1)[9], 0);
  }
  auto r = ImageReader::Open(EncodedSource::FromBytes(kXbm, "dot.xbm"));
  EXPECT_EQ(r->typeIdentifier(), "public.xbitmap-image");
  EXPECT_EQ(r->decode(0).width(), 10);
}

TEST(BitmapDecoders, XbmWithTooFewBytesOrAHugeSizeIsRefused) {
  const std::string shortData = "#define a_width 16\n#define a_height 16\n{ 0x01 };";
  EXPECT_TRUE(BitmapDecoders::DecodeXbm(reinterpret_cast<const uint8_t*>(shortData.data()),
                                        shortData.size())
                  .isNull());
  const std::string huge = "#define a_width 999999999\n#define a_height 99999\n{ 0x01 };";
  EXPECT_TRUE(BitmapDecoders::DecodeXbm(reinterpret_cast<const uint8_t*>(huge.data()), huge.size())
                  .isNull());
}

// The largest size an X bitmap may state over a few bytes of text: refused
// before its picture's gigabyte is allocated.
TEST(BitmapDecoders, AnXbmStatingMoreBytesThanItsTextHoldsCostsNothing) {
  const std::string text = "#define a_width 32768\n#define a_height 32768\n{ 0x01, 0x02 };";
  const PeakMemory peak;
  EXPECT_TRUE(BitmapDecoders::DecodeXbm(reinterpret_cast<const uint8_t*>(text.data()), text.size())
                  .isNull());
  EXPECT_LT(peak.Rise(), uint64_t(64) << 20);
}

std::string MacPaint(bool macBinary) {
  std::string file(macBinary ? 128 : 0, '\0');
  if (macBinary) {
    file[1] = 5;
    file.replace(65, 4, "PNTG");
  }
  file.append(512, '\0');
  std::vector<uint8_t> row(72, 0);
  row[0] = 0x80; // top-left pixel black
  for (int y = 0; y < 720; ++y)
    PackBits::Encode(row.data(), row.size(), file);
  return file;
}

TEST(BitmapDecoders, MacPaintWithAndWithoutMacBinaryHeader) {
  for (bool wrapped : {false, true}) {
    const std::string f = MacPaint(wrapped);
    auto r = ImageReader::Open(EncodedSource::FromBytes(f, wrapped ? "" : "picture.pntg"));
    EXPECT_EQ(r->typeIdentifier(), "com.apple.macpaint-image") << wrapped;
    const PixelBuffer b = r->decode(0);
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b.width(), 576);
    EXPECT_EQ(b.height(), 720);
    EXPECT_EQ(b.row(719)[0], 0);
    EXPECT_EQ(b.row(719)[1], 255);
  }
}

TEST(BitmapDecoders, TruncatedMacPaintLeavesTheRestWhite) {
  const std::string f = MacPaint(false).substr(0, 600);
  const PixelBuffer b =
      BitmapDecoders::DecodeMacPaint(reinterpret_cast<const uint8_t*>(f.data()), f.size());
  ASSERT_FALSE(b.isNull());
  EXPECT_EQ(b.row(0)[0], 0);
  EXPECT_EQ(b.row(700)[0], 255);
}

} // namespace
