#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PsdComposite.h"

namespace K = ImagePropertyKeys;
using Layout = PixelBuffer::Layout;

namespace {

std::string Be(uint32_t v, int bytes) {
  std::string s;
  for (int i = bytes - 1; i >= 0; --i)
    s.push_back(char(v >> (8 * i) & 0xFF));
  return s;
}

// A Photoshop file of one row of pixels and no layers (or, with alpha, a
// layer count that says its first extra channel is the transparency), its
// flattened image raw: the planes' bytes one after another.
std::string Psd(int mode, int depth, int width, int channels, const std::string& planes,
                const std::string& colourData = {}, bool alpha = false) {
  std::string f = "8BPS" + Be(1, 2) + std::string(6, '\0') + Be(uint32_t(channels), 2) + Be(1, 4) +
                  Be(uint32_t(width), 4) + Be(uint32_t(depth), 2) + Be(uint32_t(mode), 2);
  f += Be(uint32_t(colourData.size()), 4) + colourData + Be(0, 4);
  f += alpha ? Be(6, 4) + Be(2, 4) + Be(0xFFFF, 2) : Be(0, 4);
  return f + Be(0, 2) + planes;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values)
    s.push_back(char(v));
  return s;
}

std::string Words(std::initializer_list<int> values) {
  std::string s;
  for (int v : values)
    s += Be(uint32_t(v), 2);
  return s;
}

// A colour table whose entry i is red i, green 255 - i, blue i / 2.
std::string Table() {
  std::string t;
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i)
      t.push_back(char(c == 0 ? i : c == 1 ? 255 - i : i / 2));
  return t;
}

struct ModeCase {
  const char* what;
  std::string file;
  Layout layout;
  const char* colorModel;
  std::vector<uint32_t> pixels; // grey values, or 0xRRGGBB (0xAARRGGBB with alpha)
};

// The flattened image of every colour mode a user meets, as other readers
// show it: a bitmap's set bits black, a duotone as the grey picture it holds
// (its inks' curves passed over), a palette through its table, inks as the
// paper they leave (Photoshop stores them inverted: 255 no ink), CIELab of a
// D65 white, as ImageMagick converts it (L* 50 is sRGB's 119; L* 53.24, a*
// 80.09, b* 67.20 its red).
TEST(PsdComposite, EveryColourModeShowsAsOtherReadersShowIt) {
  const ModeCase cases[] = {
      {"bitmap",
       Psd(0, 1, 10, 1, Bytes({0xA0, 0x40})),
       Layout::Gray8,
       K::ColorModelGray,
       {0, 255, 0, 255, 255, 255, 255, 255, 255, 0}},
      {"grey, 16 bits",
       Psd(1, 16, 4, 1, Words({0, 0x8080, 0xFFFF, 0x1234})),
       Layout::Gray8,
       K::ColorModelGray,
       {0, 128, 255, 18}},
      {"duotone",
       Psd(8, 8, 4, 1, Bytes({10, 20, 30, 40}), std::string(10, '\x7F')),
       Layout::Gray8,
       K::ColorModelGray,
       {10, 20, 30, 40}},
      {"indexed",
       Psd(2, 8, 4, 1, Bytes({0, 1, 200, 255}), Table()),
       Layout::BGRX8,
       K::ColorModelRGB,
       {0x00FF00, 0x01FE00, 0xC83764, 0xFF007F}},
      {"CMYK",
       Psd(4, 8, 4, 4,
           Bytes({255, 0, 255, 127, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 127})),
       Layout::BGRX8,
       K::ColorModelCMYK,
       {0xFFFFFF, 0x00FFFF, 0x000000, 0x3F7F7F}},
      {"CMYK, 16 bits",
       Psd(4, 16, 2, 4, Words({0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF})),
       Layout::BGRX8,
       K::ColorModelCMYK,
       {0xFFFFFF, 0x00FFFF}},
      {"Lab, 16 bits",
       Psd(9, 16, 4, 3,
           Words({65535, 0, 32768, 34891, 32768, 32768, 32768, 53271, 32768, 32768, 32768, 49971})),
       Layout::BGRX8,
       K::ColorModelLab,
       {0xFFFFFF, 0x000000, 0x777777, 0xFF0000}},
      {"Lab",
       Psd(9, 8, 2, 3, Bytes({255, 0, 128, 128, 128, 128})),
       Layout::BGRX8,
       K::ColorModelLab,
       {0xFFFFFF, 0x000000}},
      {"grey with alpha",
       Psd(1, 8, 2, 2, Bytes({10, 200, 255, 64}), {}, true),
       Layout::BGRA8,
       K::ColorModelGray,
       {0xFF0A0A0A, 0x40C8C8C8}},
      {"CMYK with alpha",
       Psd(4, 8, 1, 5, Bytes({0, 255, 255, 255, 128}), {}, true),
       Layout::BGRA8,
       K::ColorModelCMYK,
       {0x8000FFFF}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto* d = reinterpret_cast<const uint8_t*>(c.file.data());
    PsdComposite::Header h;
    ASSERT_TRUE(PsdComposite::ReadHeader(d, c.file.size(), h));
    EXPECT_EQ(h.layout, c.layout);
    EXPECT_STREQ(h.colorModel, c.colorModel);
    const PixelBuffer px = PsdComposite::Decode(d, c.file.size());
    ASSERT_FALSE(px.isNull());
    ASSERT_EQ(px.layout(), c.layout);
    ASSERT_EQ(px.width(), int(c.pixels.size()));
    for (int x = 0; x < px.width(); ++x) {
      SCOPED_TRACE(x);
      const uint32_t want = c.pixels[std::size_t(x)];
      if (c.layout == Layout::Gray8) {
        EXPECT_EQ(px.row(0)[x], want);
        continue;
      }
      const uint32_t got = reinterpret_cast<const uint32_t*>(px.row(0))[x];
      for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(got >> shift & 0xFF), int(want >> shift & 0xFF), 1) << std::hex << got;
      EXPECT_EQ(got >> 24, c.layout == Layout::BGRA8 ? want >> 24 : 0xFF);
    }
  }
}

// Inks are handed over as they are for a CMYK profile (0 no ink, C, M, Y, K
// in memory order); with alpha they cannot be, and come as colours.
TEST(PsdComposite, InksAreHandedOverWhereAskedForAndTheFileHasNoAlpha) {
  const std::string file = Psd(4, 8, 1, 4, Bytes({0, 255, 200, 55}));
  const auto* d = reinterpret_cast<const uint8_t*>(file.data());
  PsdComposite::Header h;
  ASSERT_TRUE(PsdComposite::ReadHeader(d, file.size(), h));
  EXPECT_TRUE(h.inks);
  bool inks = false;
  const PixelBuffer px = PsdComposite::Decode(d, file.size(), &inks);
  ASSERT_FALSE(px.isNull());
  EXPECT_TRUE(inks);
  EXPECT_EQ(px.layout(), Layout::BGRX8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(px.row(0)), 4), Bytes({255, 0, 55, 200}));
  const std::string withAlpha = Psd(4, 8, 1, 5, Bytes({0, 255, 200, 55, 255}), {}, true);
  const auto* a = reinterpret_cast<const uint8_t*>(withAlpha.data());
  ASSERT_TRUE(PsdComposite::ReadHeader(a, withAlpha.size(), h));
  EXPECT_FALSE(h.inks);
  EXPECT_EQ(PsdComposite::Decode(a, withAlpha.size(), &inks).layout(), Layout::BGRA8);
  EXPECT_FALSE(inks);
}

// Kinds of pictures it does not read say so by name, through the reader too
// (where no decoder reads them: OpenImageIO reads no Lab file).
TEST(PsdComposite, AMultichannelOr32BitPictureIsRefusedByName) {
  const struct {
    std::string file;
    const char* why;
  } cases[] = {
      {Psd(7, 8, 2, 2, Bytes({1, 2, 3, 4})),
       "the file is a multichannel Photoshop picture, whose channels have no colours this "
       "program shows"},
      {Psd(9, 32, 1, 3, std::string(12, '\0')),
       "the file is a Photoshop picture of 32 bits a channel, which this program does not open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    PsdComposite::Header h;
    std::string why;
    EXPECT_FALSE(PsdComposite::ReadHeader(reinterpret_cast<const uint8_t*>(c.file.data()),
                                          c.file.size(), h, &why));
    EXPECT_EQ(why, c.why);
  }
  auto r = ImageReader::Open(EncodedSource::FromBytes(cases[1].file, "x.psd"));
  ASSERT_EQ(r->count(), 1);
  EXPECT_EQ(r->statusAt(0), ImageReader::StatusUnknownType);
  EXPECT_EQ(r->failureAt(0), cases[1].why);
}

// What the reader says of a flattened image read here: its colour model and
// depth, as for one OpenImageIO reads.
TEST(PsdComposite, TheReaderTellsTheColourModelAndDepthOfAFlattenedImageReadHere) {
  auto r = ImageReader::Open(EncodedSource::FromBytes(
      Psd(9, 16, 2, 3, Words({65535, 0, 32768, 32768, 32768, 32768})), "x.psd"));
  ASSERT_EQ(r->count(), 1);
  const PropertyValue p = r->propertiesAt(0);
  EXPECT_EQ(p.string(K::ColorModel), K::ColorModelLab);
  EXPECT_EQ(p.number(K::Depth).value_or(0), 16);
  const PixelBuffer px = r->decode(0);
  ASSERT_FALSE(px.isNull()) << r->failureAt(0);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(px.row(0))[0], 0xFFFFFFFFu);
}

} // namespace
