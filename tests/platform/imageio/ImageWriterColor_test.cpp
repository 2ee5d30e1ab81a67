// What the writer writes is sRGB and says so: the sRGB profile in every type
// that can carry one, EXIF's colour space sRGB, and an untouched copy of a
// wide-gamut photo that other tools show as they show the original; a file
// of light holds the light of the picture's colours.
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include "TestImages.h"
#include "platform/imageio/IccProfile.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/ImageWriter.h"
#include "tests/support/ColorFixtures.h"
#include "tests/support/MeanDifference.h"

namespace K = ImagePropertyKeys;
using OtherTools::Scratch;

namespace {

struct Written {
  const char* uti;
  const char* extension;
};

const Written kProfileTypes[] = {
    {"public.jpeg", "jpg"},      {"public.png", "png"},
    {"public.tiff", "tif"},      {"com.adobe.photoshop-image", "psd"},
    {"public.jpeg-2000", "jp2"},
};

std::string Encode(const std::string& uti, const PixelBuffer& px, const PropertyValue& props) {
  auto w = ImageWriter::Create(uti, 1);
  if (!w)
    return {};
  w->addImage(px, props);
  std::string out;
  EXPECT_TRUE(w->finalize(out)) << uti << ": " << w->lastError();
  return out;
}

std::string MagickDescription(const std::string& path) {
  std::string out;
  OtherTools::Run("identify", {"-format", "%[icc:description]", path + "[0]"}, &out);
  return out;
}

class WrittenType : public ::testing::TestWithParam<Written> {};

TEST_P(WrittenType, AnUntouchedWideGamutPhotoShowsAsTheOriginal) {
  const Written& c = GetParam();
  for (const auto& [name, profile] : {std::pair{"adobe", IccProfile::AdobeRGB()},
                                      std::pair{"prophoto", ColorFixtures::ProPhoto()}}) {
    SCOPED_TRACE(name);
    // The original: sRGB colours converted into the wide space, as a camera or an editor writes
    // them.
    const std::string original = Scratch(std::string("original-") + name + ".tif");
    ASSERT_TRUE(ColorFixtures::Magick(
        {"rose:", "-resize", "200%", "-profile", ColorFixtures::SRGBPath(), "-profile",
         ColorFixtures::Written(std::string(name) + "-writer.icc", profile), original}));
    auto r = ImageReader::Open(EncodedSource::FromFile(original));
    const PixelBuffer px = r->decode(0);
    ASSERT_FALSE(px.isNull());
    // A small, busy picture: a high quality keeps JPEG's own loss out of the figure.
    PropertyValue props = r->propertiesAt(0);
    props.set(K::LossyCompressionQuality, PropertyValue::Number(0.95));
    const std::string bytes = Encode(c.uti, px, props);
    ASSERT_FALSE(bytes.empty());
    const std::string copy =
        ColorFixtures::Written(std::string("copy-") + name + "." + c.extension, bytes);
    EXPECT_EQ(MagickDescription(copy), "sRGB IEC61966-2.1");
    auto back = ImageReader::Open(EncodedSource::FromBytes(bytes));
    EXPECT_EQ(back->propertiesAt(0).string(K::ProfileName), "sRGB IEC61966-2.1");
    const QImage shownCopy = ColorFixtures::ManagedDecode(copy);
    const QImage shownOriginal = ColorFixtures::ManagedDecode(original);
    ASSERT_FALSE(shownCopy.isNull());
    EXPECT_LE(MeanDifference(shownCopy.convertToFormat(QImage::Format_RGB32),
                             shownOriginal.convertToFormat(QImage::Format_RGB32)),
              2);
  }
}

TEST_P(WrittenType, AGreyPictureCarriesAGreyProfile) {
  const Written& c = GetParam();
  PixelBuffer px = PixelBuffer::Allocate(24, 16, PixelBuffer::Layout::Gray8);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      px.mutableRow(y)[x] = uint8_t(x * 10);
  const std::string bytes = Encode(c.uti, px, PropertyValue::MakeDict());
  auto back = ImageReader::Open(EncodedSource::FromBytes(bytes));
  const PropertyValue p = back->propertiesAt(0);
  if (p.string(K::ColorModel) == K::ColorModelGray) {
    EXPECT_EQ(p.string(K::ProfileName), "sRGB grey");
  } else {
    EXPECT_EQ(p.string(K::ProfileName), "sRGB IEC61966-2.1");
  }
  // Read back, the numbers are those written.
  const PixelBuffer read = back->decode(0);
  ASSERT_FALSE(read.isNull());
  EXPECT_TRUE(TestImages::Near(TestImages::ColorAt(read, 12, 8), 0x787878, 2));
}

std::string TypeName(const ::testing::TestParamInfo<Written>& info) {
  return info.param.extension;
}

INSTANTIATE_TEST_SUITE_P(Types, WrittenType, ::testing::ValuesIn(kProfileTypes), TypeName);

TEST(ImageWriterColor, TheExifColourSpaceWrittenIsSrgb) {
  PropertyValue p = PropertyValue::MakeDict();
  p.group(K::ExifGroup).set(K::ExifColorSpace, PropertyValue::Int32(0xFFFF));
  p.set(K::XMPPacket,
        PropertyValue::String(
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
            "rdf:about=\"\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
            "xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\" exif:ColorSpace=\"65535\" "
            "photoshop:ICCProfile=\"Adobe RGB (1998)\"/></rdf:RDF></x:xmpmeta>"));
  for (const char* uti : {"public.jpeg", "public.tiff", "public.png"}) {
    SCOPED_TRACE(uti);
    const std::string bytes = Encode(uti, TestImages::Quadrants(20, 10), p);
    auto back = ImageReader::Open(EncodedSource::FromBytes(bytes));
    const PropertyValue read = back->propertiesAt(0);
    const PropertyValue* exif = read.find(K::ExifGroup);
    ASSERT_TRUE(exif);
    EXPECT_EQ(exif->number(K::ExifColorSpace).value_or(0), 1);
    auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()),
                                           long(bytes.size()));
    image->readMetadata();
    EXPECT_EQ(image->xmpData()["Xmp.exif.ColorSpace"].toString(), "1");
    EXPECT_EQ(image->xmpData()["Xmp.photoshop.ICCProfile"].toString(), "sRGB IEC61966-2.1");
  }
}

TEST(ImageWriterColor, FloatPixelsAreWrittenWithoutAProfile) {
  // Their numbers are light, not sRGB's encoding.
  PixelBuffer px = PixelBuffer::Allocate(8, 8, PixelBuffer::Layout::RGBXF32);
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<float*>(px.mutableRow(y));
    for (int i = 0; i < 32; ++i)
      row[i] = 0.5f;
  }
  const std::string bytes = Encode("public.tiff", px, PropertyValue::MakeDict());
  auto back = ImageReader::Open(EncodedSource::FromBytes(bytes));
  EXPECT_EQ(back->propertiesAt(0).find(K::ProfileName), nullptr);
}

// An OpenEXR file holds light: the light of the picture's sRGB numbers, which
// ImageMagick's conversion of the file to an 8-bit sRGB file shows as the
// picture, within a level, as the program's own reading of it does.
TEST(ImageWriterColor, OpenExrFilesHoldTheLightOfThePicture) {
  PixelBuffer px = PixelBuffer::Allocate(256, 3, PixelBuffer::Layout::BGRX8);
  for (int x = 0; x < 256; ++x) {
    const uint32_t v = uint32_t(x);
    reinterpret_cast<uint32_t*>(px.mutableRow(0))[x] = 0xFF000000u | v << 16 | v << 8 | v;
    reinterpret_cast<uint32_t*>(px.mutableRow(1))[x] = 0xFF000000u | v << 16 | (255 - v) << 8;
    reinterpret_cast<uint32_t*>(px.mutableRow(2))[x] = 0xFF000000u | (v / 3) << 8 | v;
  }
  const std::string bytes = Encode("com.ilm.openexr-image", px, PropertyValue::MakeDict());
  const std::string path = ColorFixtures::Written("light.exr", bytes);
  ASSERT_FALSE(path.empty());
  const QImage picture = px.view().convertToFormat(QImage::Format_RGB32);
  // ImageMagick's conversion of it to an 8-bit sRGB file.
  ASSERT_TRUE(ColorFixtures::Magick({path, "PNG24:" + path + ".png"}));
  const QImage magick = QImage(QString::fromStdString(path + ".png"));
  EXPECT_LE(LargestDifference(magick.convertToFormat(QImage::Format_RGB32), picture), 1)
      << "ImageMagick";
  auto back = ImageReader::Open(EncodedSource::FromBytes(bytes));
  const PixelBuffer read = back->decode(0);
  ASSERT_FALSE(read.isNull()) << back->failureAt(0);
  EXPECT_LE(LargestDifference(read.view().convertToFormat(QImage::Format_RGB32), picture), 1)
      << "read back";
}

} // namespace
