// Grey PNGs whose only colour space is their gamma and chromaticities
// decode to the colours a colour-managed decode gives, to within one level
// at every value, the deepest shadows too: with transparency, with alpha
// and without either, at every bit depth.
#include <gtest/gtest.h>

#include <lcms2.h>
#include <png.h>

#include "platform/imageio/ImageReader.h"
#include "tests/support/OtherTools.h"

using OtherTools::OddImage;

namespace {

// The file's samples as light, as libpng's simplified reader gives them
// (the file's gamma undone; 16 bits, alpha premultiplied), and then each
// in sRGB, worked out by Little CMS in floating point: 8 or 16 bits.
struct Reference {
  int width = 0, height = 0;
  std::vector<uint16_t> light; // grey and alpha
  bool read(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
      return false;
    image.format = PNG_FORMAT_LINEAR_Y_ALPHA;
    width = int(image.width), height = int(image.height);
    light.resize(std::size_t(width) * std::size_t(height) * 2);
    return png_image_finish_read(&image, nullptr, light.data(), 0, nullptr) != 0;
  }
  uint16_t alpha(int x, int y) const { return light[(std::size_t(y) * width + x) * 2 + 1]; }
  // The opaque pixel's grey in sRGB, at that many levels.
  int grey(int x, int y, int largest) const {
    static const cmsHTRANSFORM toSrgb = [] {
      cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
      const cmsCIExyY d65{0.3127, 0.3290, 1.0};
      cmsHPROFILE in = cmsCreateGrayProfile(&d65, linear);
      cmsHPROFILE out = cmsCreate_sRGBProfile();
      cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_GRAY_DBL, out, TYPE_RGB_DBL, INTENT_PERCEPTUAL,
                                           cmsFLAGS_NOOPTIMIZE);
      cmsFreeToneCurve(linear);
      cmsCloseProfile(in);
      cmsCloseProfile(out);
      return t;
    }();
    const double l = light[(std::size_t(y) * width + x) * 2] / 65535.0;
    double rgb[3];
    cmsDoTransform(toSrgb, &l, rgb, 1);
    return int(std::lround(std::clamp(rgb[1], 0.0, 1.0) * largest));
  }
};

struct GreyFile {
  const char* name;
  int bits; // of the decoded picture
};

class GreyGammaPng : public ::testing::TestWithParam<GreyFile> {};

TEST_P(GreyGammaPng, IsWithinOneLevelOfAColourManagedDecodeAtEveryValue) {
  const GreyFile& c = GetParam();
  ASSERT_FALSE(OtherTools::OddImages().empty()) << "scripts/make-odd-images failed";
  const std::string path = OddImage(c.name);
  Reference reference;
  ASSERT_TRUE(reference.read(path)) << "libpng reads it";
  std::string why;
  const PixelBuffer px = OtherTools::ReadOnlyImage(EncodedSource::FromFile(path), &why);
  ASSERT_FALSE(px.isNull()) << why;
  ASSERT_EQ(px.width(), reference.width);
  ASSERT_EQ(px.height(), reference.height);
  ASSERT_EQ(px.bitsPerComponent(), c.bits);
  const int largest = c.bits == 16 ? 65535 : 255;
  // One level of 8 bits; at 16 bits, where both decodes round only once,
  // an eighth of that.
  const int tolerance = c.bits == 16 ? 32 : 1;
  const bool grey = PixelBuffer::IsGray(px.layout());
  int worst = 0, worstX = 0, worstY = 0;
  for (int y = 0; y < px.height(); ++y)
    for (int x = 0; x < px.width(); ++x) {
      auto sample = [&](int channel) {
        const uint8_t* row = px.row(y);
        const int at = grey ? x : x * 4 + channel;
        return c.bits == 16 ? int(reinterpret_cast<const uint16_t*>(row)[at]) : int(row[at]);
      };
      // Red and alpha: 8-bit pixels are B, G, R, A; 16-bit ones R, G, B, A.
      const int ours = sample(c.bits == 16 ? 0 : 2);
      const int alpha = grey ? largest : sample(3);
      if (reference.alpha(x, y) == 0) {
        EXPECT_EQ(alpha, 0) << x << "," << y;
        continue;
      }
      ASSERT_EQ(reference.alpha(x, y), 65535);
      EXPECT_EQ(alpha, largest) << x << "," << y;
      const int off = std::abs(ours - reference.grey(x, y, largest));
      if (off > worst)
        worst = off, worstX = x, worstY = y;
    }
  EXPECT_LE(worst, tolerance) << "at " << worstX << "," << worstY << " (the file's "
                              << reference.light[(std::size_t(worstY) * px.width() + worstX) * 2]
                              << " of 65535 in light)";
}

std::string GreyName(const ::testing::TestParamInfo<GreyFile>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Files, GreyGammaPng,
    ::testing::Values(GreyFile{"grey-gamma1.png", 8}, GreyFile{"grey-gamma1-trns.png", 8},
                      GreyFile{"grey-gamma2.png", 8}, GreyFile{"grey-gamma2-trns.png", 8},
                      GreyFile{"grey-gamma4.png", 8}, GreyFile{"grey-gamma4-trns.png", 8},
                      GreyFile{"grey-gamma8.png", 8}, GreyFile{"grey-gamma8-trns.png", 8},
                      GreyFile{"grey-gamma8-alpha.png", 8}, GreyFile{"grey-gamma16.png", 16},
                      GreyFile{"grey-gamma16-trns.png", 16}, GreyFile{"grey-gamma16-alpha.png", 16},
                      GreyFile{"rgb-gamma8.png", 8}),
    GreyName);

} // namespace
