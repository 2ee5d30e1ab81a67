// Files as other programs write them, many of them of layouts readers get
// wrong, read as ImageMagick and libtiff read them: the same pixels over one
// background, and no file refused that those tools read.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PixelBufferOps.h"
#include "tests/support/MeanDifference.h"
#include "tests/support/OtherTools.h"

namespace K = ImagePropertyKeys;
using OtherTools::OddImage;

namespace {

// How the reader's first image shows: upright, over black.
QImage ReadShown(const std::string& path, std::string* failure = nullptr,
                 PropertyValue* properties = nullptr) {
  auto r = ImageReader::Open(EncodedSource::FromFile(path));
  if (!r || r->count() == 0)
    return {};
  const PixelBuffer px = r->decode(0);
  if (failure)
    *failure = r->failureAt(0);
  if (properties)
    *properties = r->propertiesAt(0);
  if (px.isNull())
    return {};
  const PixelBuffer upright =
      PixelBufferOps::ApplyOrientation(px, ImageMetadata::Orientation(r->propertiesAt(0)));
  return OtherTools::OverBlack(upright.view());
}

struct OddFile {
  const char* name;
  bool byImageMagick; // compared with ImageMagick's decode
  bool byLibtiff;     // compared with libtiff's
  double tolerance;   // mean difference allowed: rounding, and the tools' own conversions
  const char* colorModel;
};

class OddFileTest : public ::testing::TestWithParam<OddFile> {};

std::string CaseName(const ::testing::TestParamInfo<OddFile>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return name;
}

TEST_P(OddFileTest, ReadsAsTheOtherToolsReadIt) {
  const OddFile& c = GetParam();
  ASSERT_FALSE(OtherTools::OddImages().empty()) << "scripts/make-odd-images failed";
  const std::string path = OddImage(c.name);
  std::string failure;
  PropertyValue properties;
  const QImage ours = ReadShown(path, &failure, &properties);
  ASSERT_FALSE(ours.isNull()) << failure;
  if (c.byImageMagick) {
    const QImage magick = OtherTools::ImageMagickDecode(path);
    ASSERT_FALSE(magick.isNull()) << "ImageMagick reads it";
    EXPECT_LE(MeanDifference(ours, OtherTools::OverBlack(magick)), c.tolerance) << "ImageMagick";
  }
  if (c.byLibtiff) {
    const QImage libtiff = OtherTools::LibtiffDecode(path);
    ASSERT_FALSE(libtiff.isNull()) << "libtiff reads it";
    EXPECT_LE(MeanDifference(ours, OtherTools::OverBlack(libtiff)), c.tolerance) << "libtiff";
  }
  if (c.colorModel) {
    EXPECT_EQ(properties.string(K::ColorModel), c.colorModel);
  }
}

// ImageMagick 6 cannot read JPEG tiles ("Can not read scanlines from a tiled
// image"); libtiff's RGBA interface drops a palette's alpha, refuses 16-bit
// CMYK, and reads signed samples as unsigned and CIELab through a display
// model of its own.
INSTANTIATE_TEST_SUITE_P(Tiff, OddFileTest,
                         ::testing::Values(OddFile{"cmyk-tiles.tif", false, true, 1, "CMYK"},
                                           OddFile{"cmyk-strips.tif", true, true, 1, "CMYK"},
                                           OddFile{"cmyk16.tif", true, false, 1, "CMYK"},
                                           OddFile{"jpeg-strips.tif", true, true, 1, "RGB"},
                                           OddFile{"lzw-tiles.tif", true, true, 1, "RGB"},
                                           OddFile{"zip-tiles.tif", true, true, 1, "RGB"},
                                           OddFile{"plain8.tif", true, true, 1, "RGB"},
                                           OddFile{"planes8.tif", true, true, 1, "RGB"},
                                           OddFile{"planes16.tif", true, true, 1, "RGB"},
                                           OddFile{"deflate16.tif", true, true, 1, "RGB"},
                                           OddFile{"fax.tif", true, true, 1, "Gray"},
                                           OddFile{"assoc8.tif", true, true, 1, "RGB"},
                                           OddFile{"assoc16.tif", true, true, 1, "RGB"},
                                           OddFile{"unassoc8.tif", true, true, 1, "RGB"},
                                           OddFile{"palette4.tif", true, true, 1, "RGB"},
                                           OddFile{"palette4-alpha.tif", true, false, 1, "RGB"},
                                           OddFile{"palette8-alpha.tif", true, false, 1, "RGB"},
                                           OddFile{"lab8.tif", true, false, 2, "Lab"},
                                           OddFile{"lab16.tif", true, false, 2, "Lab"},
                                           OddFile{"signed-gray16.tif", true, false, 1, "Gray"},
                                           OddFile{"float-gray.tif", true, false, 1, "Gray"},
                                           OddFile{"bigtiff.tif", true, true, 1, "RGB"}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Others, OddFileTest,
                         ::testing::Values(OddFile{"padded32.bmp", true, false, 1, nullptr},
                                           OddFile{"alpha32.bmp", true, false, 1, nullptr},
                                           OddFile{"ramp.png", true, false, 1, nullptr},
                                           OddFile{"ramp.tga", true, false, 1, nullptr},
                                           OddFile{"ramp.sgi", true, false, 1, nullptr}),
                         CaseName);

// The fourth byte of a 32-bit BMP without an alpha mask is padding: the photo
// shows, where it once was taken as clear alpha and showed black.
TEST(ImageReaderOddFiles, A32BitBmpWithoutAnAlphaMaskIsOpaque) {
  auto r = ImageReader::Open(EncodedSource::FromFile(OddImage("padded32.bmp")));
  ASSERT_EQ(r->count(), 1);
  EXPECT_FALSE(r->propertiesAt(0).find(K::HasAlpha));
  EXPECT_FALSE(r->decode(0).hasAlpha());
  auto masked = ImageReader::Open(EncodedSource::FromFile(OddImage("alpha32.bmp")));
  ASSERT_EQ(masked->count(), 1);
  EXPECT_TRUE(masked->decode(0).hasAlpha()) << "a V5 header's alpha mask is kept";
}

// A Photoshop file whose layer data OpenImageIO cannot read opens with its
// flattened image, which is the file's one layer (ImageMagick's reading of
// the flattened image takes it as matted with white, which its own writer
// never did).
TEST(ImageReaderOddFiles, APhotoshopFileWithAlphaOpensWithItsFlattenedImage) {
  std::string failure;
  const QImage ours = ReadShown(OddImage("rgba.psd"), &failure);
  ASSERT_FALSE(ours.isNull()) << failure;
  const QImage layer = OtherTools::ImageMagickDecode(OddImage("rgba.psd") + "[1]");
  ASSERT_FALSE(layer.isNull());
  EXPECT_LE(MeanDifference(ours, OtherTools::OverBlack(layer)), 1);
}

// A BigTIFF is a TIFF: recognised and read, not refused with an empty reason.
TEST(ImageReaderOddFiles, ABigTiffIsATiff) {
  auto r = ImageReader::Open(EncodedSource::FromFile(OddImage("bigtiff.tif")));
  EXPECT_EQ(r->typeIdentifier(), "public.tiff");
  ASSERT_EQ(r->count(), 1) << r->failureAt(0);
  EXPECT_EQ(r->statusAt(0), ImageReader::StatusComplete);
}

} // namespace
