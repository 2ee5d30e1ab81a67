// Files as other programs write them, many of them of layouts readers get
// wrong, read as ImageMagick and libtiff read them: the same pixels over one
// background, and no file refused that those tools read.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PixelBufferOps.h"
#include "tests/support/MeanDifference.h"
#include "tests/support/OtherTools.h"
#include "tests/support/PeakMemory.h"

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
INSTANTIATE_TEST_SUITE_P(
    Tiff, OddFileTest,
    ::testing::Values(
        OddFile{"cmyk-tiles.tif", false, true, 1, "CMYK"},
        OddFile{"cmyk-strips.tif", true, true, 1, "CMYK"},
        OddFile{"cmyk16.tif", true, false, 1, "CMYK"},
        OddFile{"jpeg-strips.tif", true, true, 1, "RGB"},
        OddFile{"lzw-tiles.tif", true, true, 1, "RGB"},
        OddFile{"zip-tiles.tif", true, true, 1, "RGB"}, OddFile{"plain8.tif", true, true, 1, "RGB"},
        OddFile{"planes8.tif", true, true, 1, "RGB"}, OddFile{"planes16.tif", true, true, 1, "RGB"},
        OddFile{"deflate16.tif", true, true, 1, "RGB"}, OddFile{"fax.tif", true, true, 1, "Gray"},
        OddFile{"assoc8.tif", true, true, 1, "RGB"}, OddFile{"assoc16.tif", true, true, 1, "RGB"},
        OddFile{"unassoc8.tif", true, true, 1, "RGB"},
        OddFile{"palette4.tif", true, true, 1, "RGB"},
        OddFile{"palette4-alpha.tif", true, false, 1, "RGB"},
        OddFile{"palette8-alpha.tif", true, false, 1, "RGB"},
        OddFile{"lab8.tif", true, false, 2, "Lab"}, OddFile{"lab16.tif", true, false, 2, "Lab"},
        OddFile{"signed-gray16.tif", true, false, 1, "Gray"},
        OddFile{"float-gray.tif", true, false, 1, "Gray"},
        OddFile{"bigtiff.tif", true, true, 1, "RGB"}, OddFile{"gray12.tif", true, false, 1, "Gray"},
        OddFile{"gray32.tif", true, false, 1, "Gray"}, OddFile{"rgb32.tif", true, false, 1, "RGB"},
        OddFile{"signed-gray32.tif", true, false, 1, "Gray"},
        OddFile{"signed-rgb32.tif", true, false, 1, "RGB"},
        OddFile{"half.tif", true, false, 1, "RGB"}, OddFile{"double.tif", true, false, 1, "RGB"}),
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

// Samples wider than 8 bits come at 16 bits, scaled as ImageMagick scales
// them: every sample within one of its own.
TEST(ImageReaderOddFiles, WideIntegerSamplesScaleToSixteenBitsAsImageMagickScalesThem) {
  // ImageMagick reads 24-bit samples wrong: those are held to the picture they were written from.
  const struct {
    const char* name;
    const char* source;
  } cases[] = {{"gray12.tif", "gray12.tif"},
               {"rgb24-msb.tif", "photo.jpg"},
               {"gray32.tif", "gray32.tif"},
               {"rgb32.tif", "rgb32.tif"},
               {"signed-gray32.tif", "signed-gray32.tif"},
               {"signed-rgb32.tif", "signed-rgb32.tif"}};
  for (const auto& [name, source] : cases) {
    SCOPED_TRACE(name);
    auto r = ImageReader::Open(EncodedSource::FromFile(OddImage(name)));
    ASSERT_EQ(r->count(), 1) << r->failureAt(0);
    const PixelBuffer px = r->decode(0);
    ASSERT_FALSE(px.isNull()) << r->failureAt(0);
    ASSERT_EQ(px.bitsPerComponent(), 16);
    const bool gray = px.layout() == PixelBuffer::Layout::Gray16;
    std::string magick;
    ASSERT_TRUE(OtherTools::Run(
        "convert", {OddImage(source), "-depth", "16", "-endian", "LSB", gray ? "gray:-" : "rgb:-"},
        &magick));
    const int channels = gray ? 1 : 3;
    ASSERT_EQ(magick.size(), std::size_t(px.width()) * px.height() * channels * 2);
    int worst = 0;
    for (int y = 0; y < px.height(); ++y)
      for (int x = 0; x < px.width(); ++x)
        for (int c = 0; c < channels; ++c) {
          uint16_t theirs;
          std::memcpy(&theirs,
                      magick.data() + ((std::size_t(y) * px.width() + x) * channels + c) * 2, 2);
          const auto* row = reinterpret_cast<const uint16_t*>(px.row(y));
          const int ours = row[gray ? x : x * 4 + c];
          worst = std::max(worst, std::abs(ours - int(theirs)));
        }
    EXPECT_LE(worst, 1);
  }
}

// A few hundred bytes that state a huge picture are refused as damaged from
// what the header and the file's size say, before anything is allocated
// for the picture; a TIFF's thumbnails alike, while a JPEG's reduced
// decoding costs only the thumbnail's own fraction of the picture.
TEST(ImageReaderOddFiles, TinyFilesStatingHugePicturesAreRefusedBeforeTheyCostMemory) {
  const struct {
    const char* name;
    bool thumbnail; // a reduced decode gives one
  } cases[] = {{"huge-tile.tif", false}, {"huge-jpeg.tif", false}, {"huge-deflate16.tif", false},
               {"huge-fax.tif", false},  {"huge.jpg", true},       {"huge.png", false},
               {"huge.bmp", false},      {"huge-rle.tga", false},  {"huge.hdr", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PeakMemory peak;
    auto r = ImageReader::Open(EncodedSource::FromFile(OddImage(c.name)));
    ASSERT_EQ(r->count(), 1);
    ImageReader::ThumbnailOptions o;
    o.maxPixelSize = 128;
    o.fromImageAlways = true;
    EXPECT_EQ(r->thumbnail(0, o).isNull(), !c.thumbnail);
    EXPECT_TRUE(r->decode(0).isNull());
    EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
    EXPECT_NE(r->failureAt(0).find("data is damaged"), std::string::npos) << r->failureAt(0);
    EXPECT_LT(peak.Rise(), uint64_t(64) << 20);
  }
}

// What each coder packs best (one flat colour) still opens: the least a file
// may hold for its picture is below what the coders reach. Each picture
// costs at most about twice its decoded size while it opens.
TEST(ImageReaderOddFiles, FlatPicturesAtEachCodersBestOpenAtAboutTheirDecodedSize) {
  struct Flat {
    const char* name;
    std::vector<std::string> options;
  };
  const Flat flats[] = {
      {"flat-none.tif", {"-compress", "None"}},
      {"flat-packbits.tif", {"-compress", "RLE"}},
      {"flat-lzw.tif", {"-compress", "LZW"}},
      {"flat-deflate16.tif", {"-depth", "16", "-compress", "Zip"}},
      {"flat-jpeg.tif", {"-compress", "JPEG"}},
      {"flat-fax.tif", {"-monochrome", "-compress", "Group4"}},
      {"flat-tiles.tif", {"-define", "tiff:tile-geometry=512x512", "-compress", "Zip"}},
      {"flat.jpg", {"-quality", "50"}},
  };
  for (const Flat& f : flats) {
    SCOPED_TRACE(f.name);
    const std::string path = OtherTools::Scratch(f.name);
    std::vector<std::string> args = {"-size", "2400x1800", "xc:white"};
    args.insert(args.end(), f.options.begin(), f.options.end());
    args.push_back(path);
    ASSERT_TRUE(OtherTools::Run("convert", args));
    const PeakMemory peak;
    std::string why;
    const PixelBuffer px = OtherTools::ReadOnlyImage(EncodedSource::FromFile(path), &why);
    ASSERT_FALSE(px.isNull()) << why;
    EXPECT_EQ(px.width(), 2400);
    EXPECT_EQ(qGray(px.view().pixel(1200, 900)), 255);
    const uint64_t decoded = uint64_t(px.bytesPerRow()) * px.height();
    EXPECT_LE(peak.Rise(), decoded * 2 + (uint64_t(8) << 20));
  }
}

// One flat colour as other writers pack it best, in the formats whose data
// is counted against their headers, opens whole: no valid file is refused.
TEST(ImageReaderOddFiles, FlatPicturesOtherWritersPackAtTheirBestAreNotRefused) {
  struct Flat {
    const char* name;
    std::vector<std::string> options; // a format prefix ("PNG32:") last
  };
  const Flat flats[] = {
      {"flat.png", {"-define", "png:compression-level=9"}},
      {"flat-rgba.png", {"-define", "png:compression-level=9", "-alpha", "set", "PNG32:"}},
      {"flat-rgb16.png", {"-define", "png:compression-level=9", "PNG48:"}},
      {"flat-interlaced.png", {"-interlace", "PNG", "PNG24:"}},
      {"flat-palette.png", {"PNG8:"}},
      {"flat.bmp", {}},
      {"flat-v3.bmp", {"BMP3:"}},
      {"flat-os2.bmp", {"BMP2:"}},
      {"flat-1bit.bmp", {"-monochrome", "BMP3:"}},
      {"flat-rle.bmp", {"-type", "palette", "-compress", "RLE", "BMP3:"}},
      {"flat.tga", {}},
      {"flat-rle.tga", {"-compress", "RLE"}},
      // A pixel of a second colour makes ImageMagick write a colour map.
      {"flat-palette.tga", {"-fill", "red", "-draw", "point 0,0", "-type", "Palette"}},
      {"flat-palette-rle.tga",
       {"-fill", "red", "-draw", "point 0,0", "-type", "Palette", "-compress", "RLE"}},
      {"flat.hdr", {}},
  };
  for (const Flat& f : flats) {
    SCOPED_TRACE(f.name);
    const std::string path = OtherTools::Scratch(f.name);
    std::vector<std::string> args = {"-size", "2400x1800", "xc:white"};
    args.insert(args.end(), f.options.begin(), f.options.end());
    if (!args.back().empty() && args.back().back() == ':')
      args.back() += path;
    else
      args.push_back(path);
    ASSERT_TRUE(OtherTools::Run("convert", args));
    std::string why;
    const PixelBuffer px = OtherTools::ReadOnlyImage(EncodedSource::FromFile(path), &why);
    ASSERT_FALSE(px.isNull()) << why;
    EXPECT_EQ(px.width(), 2400);
    EXPECT_EQ(px.height(), 1800);
    EXPECT_EQ(qGray(px.view().pixel(1200, 900)), 255);
  }
}

// PNGs whose rows zlib packed at its best, near Deflate's limit, open at their
// full size: the least a PNG's image data may be for its header is below it.
TEST(ImageReaderOddFiles, PngsAtDeflatesBestOpenAtTheirFullSize) {
  const struct {
    const char* name;
    int width, height;
  } cases[] = {{"best-grey1.png", 8000, 8000},
               {"best-rgb8.png", 3000, 2000},
               {"best-rgba16.png", 3000, 2000},
               {"best-rgba16-interlaced.png", 2000, 1500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ImageReader::Open(EncodedSource::FromFile(OddImage(c.name)));
    ASSERT_EQ(r->count(), 1);
    EXPECT_EQ(r->statusAt(0), ImageReader::StatusComplete) << r->failureAt(0);
    const PixelBuffer px = r->decode(0);
    ASSERT_FALSE(px.isNull()) << r->failureAt(0);
    EXPECT_EQ(px.width(), c.width);
    EXPECT_EQ(px.height(), c.height);
    EXPECT_EQ(qGray(px.view().pixel(c.width / 2, c.height - 1)), 0);
  }
}

// A thumbnail of a TIFF that keeps reduced-resolution pages is made from the
// smallest one that reaches the asked size, not from the whole picture.
TEST(ImageReaderOddFiles, AThumbnailComesFromTheSmallestReducedPageThatReachesItsSize) {
  const std::string path = OddImage("pyramid.tif");
  auto r = ImageReader::Open(EncodedSource::FromFile(path));
  ASSERT_EQ(r->count(), 2);
  const QImage full = OtherTools::ImageMagickDecode(path + "[0]");
  const QImage reduced = OtherTools::ImageMagickDecode(path + "[1]");
  ASSERT_FALSE(full.isNull());
  ASSERT_FALSE(reduced.isNull());
  for (int size : {40, 60, 100}) {
    SCOPED_TRACE(size);
    ImageReader::ThumbnailOptions o;
    o.maxPixelSize = size;
    o.fromImageAlways = true;
    const QImage ours = OtherTools::OverBlack(r->thumbnail(0, o).view());
    ASSERT_EQ(ours.width(), std::min(size, 120));
    const QImage& from = size <= 60 ? reduced : full;
    const QImage expected = OtherTools::OverBlack(
        from.scaled(ours.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    EXPECT_LE(MeanDifference(ours, expected), 12);
  }
}

// A 1-bit palette picture in tiles 12 pixels wide, whose columns start
// inside bytes, shows as drawn.
TEST(ImageReaderOddFiles, OneBitPaletteTilesOfAnyWidthShowAsDrawn) {
  std::string failure;
  const QImage ours = ReadShown(OddImage("palette1-tiles12.tif"), &failure);
  ASSERT_FALSE(ours.isNull()) << failure;
  const QImage drawn(QString::fromStdString(OddImage("palette1-tiles12-as-drawn.png")));
  EXPECT_EQ(MeanDifference(ours, OtherTools::OverBlack(drawn)), 0);
}

// A Photoshop header whose channels do not fit its colour mode is refused
// with that reason before any decoder sees it (OpenImageIO aborts on these).
TEST(ImageReaderOddFiles, APhotoshopHeaderWhoseChannelsDoNotFitItsModeIsRefusedWithTheReason) {
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"rgb-1-channel.psd", "states 1 channel for an RGB picture, which needs 3 to 56"},
      {"rgb-2-channels.psd", "states 2 channels for an RGB picture, which needs 3 to 56"},
      {"cmyk-1-channel.psd", "states 1 channel for a CMYK picture, which needs 4 to 56"},
      {"cmyk-3-channels.psd", "states 3 channels for a CMYK picture, which needs 4 to 56"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = ImageReader::Open(EncodedSource::FromFile(OddImage(c.name)));
    ASSERT_EQ(r->count(), 1);
    EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
    EXPECT_EQ(r->failureAt(0),
              std::string("the file's Photoshop data is damaged: its header ") + c.reason);
    EXPECT_TRUE(r->decode(0).isNull());
  }
  for (const char* name : {"rgb.psd", "cmyk.psd"}) {
    auto r = ImageReader::Open(EncodedSource::FromFile(OddImage(name)));
    EXPECT_FALSE(r->decode(0).isNull()) << name << ": " << r->failureAt(0);
  }
}

} // namespace
