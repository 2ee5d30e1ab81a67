// Icon files through the system image reader: recognised, read by the icon
// reader start-up installs, one image per picture, and refused with a reason
// when nothing reads them.
#include "platform/imageio/IconFiles.h"

#include <gtest/gtest.h>

#include "TestImages.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"

namespace K = ImagePropertyKeys;
using namespace TestImages;

namespace {

// The lengths are given because both constants hold zero bytes, where a plain C string would end.
// They serve only to be recognised: the readers below ignore what they are handed.
const std::string kIco("\0\0\1\0\2\0\x20\x20\0\0\1\0\x20\0\x68\x04\0\0\x26\0\0\0", 22);
const std::string kIcns("icns\0\0\0\x18is32\0\0\0\x10\x85\0\0\0\0\0\0\0", 24);

// Two pictures, as an icon reader gives them: 32 x 32 with a clear corner,
// then 16 x 16 opaque.
bool TwoPictures(const std::string&, std::vector<PixelBuffer>& pictures) {
  // The two formats differ on purpose: ARGB32 carries an alpha channel and RGB32 does not, which
  // is what the HasAlpha checks below tell apart.
  QImage large(32, 32, QImage::Format_ARGB32);
  large.fill(qRgba(0, 255, 0, 255));
  large.setPixel(0, 0, qRgba(0, 0, 0, 0));
  QImage small(16, 16, QImage::Format_RGB32);
  small.fill(qRgb(0, 0, 255));
  pictures = {PixelBuffer::FromQImage(large), PixelBuffer::FromQImage(small)};
  return true;
}

// Stands for an installed reader that cannot make sense of the data, as opposed to no reader at
// all.
bool Nothing(const std::string&, std::vector<PixelBuffer>&) {
  return false;
}

class IconFilesTest : public ::testing::Test {
protected:
  // The installed reader outlives a test, so each one ends with none installed, even after a
  // failed assertion.
  void TearDown() override { IconFiles::Install(nullptr); }
};

TEST_F(IconFilesTest, EveryPictureIsAnImageTheLargestFirst) {
  IconFiles::Install(&TwoPictures);
  // One reader answers for both files, so the differing type identifiers can come only from the
  // bytes.
  for (const auto& [bytes, type] :
       {std::pair{kIco, "com.microsoft.ico"}, std::pair{kIcns, "com.apple.icns"}}) {
    SCOPED_TRACE(type);
    auto r = ImageReader::Open(EncodedSource::FromBytes(bytes));
    EXPECT_EQ(r->typeIdentifier(), type);
    ASSERT_EQ(r->count(), 2);
    EXPECT_EQ(r->headerAt(0)->width, 32);
    EXPECT_EQ(r->headerAt(1)->width, 16);
    EXPECT_TRUE(r->propertiesAt(0).find(K::HasAlpha));
    EXPECT_FALSE(r->propertiesAt(1).find(K::HasAlpha));
    const PixelBuffer large = r->decode(0);
    ASSERT_FALSE(large.isNull());
    ASSERT_TRUE(large.hasAlpha());
    // One clear pixel beside an opaque one shows that alpha is kept for each pixel, not just
    // flagged for the picture.
    EXPECT_EQ(qAlpha(large.view().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(large.view().pixel(1, 0)), 255);
    EXPECT_EQ(ColorAt(r->decode(1), 3, 3), 0x0000FFu);
  }
}

TEST_F(IconFilesTest, WithoutAReaderOrAPictureTheReasonSaysWhy) {
  const struct {
    IconFiles::Reader reader;
    std::string bytes;
    ImageReader::Status status;
    const char* failure;
  } cases[] = {
      {nullptr, kIco, ImageReader::StatusUnknownType,
       "this program has no reader of Windows icon files installed"},
      {nullptr, kIcns, ImageReader::StatusUnknownType,
       "this program has no reader of Apple icon files installed"},
      {&Nothing, kIco, ImageReader::StatusInvalidData, "the file's Windows icon data is damaged"},
      {&Nothing, kIcns, ImageReader::StatusInvalidData, "the file's Apple icon data is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    // Installed before the file is opened, null included. A null reader must give
    // StatusUnknownType, and one that returns false StatusInvalidData, though the bytes are the
    // same.
    IconFiles::Install(c.reader);
    auto r = ImageReader::Open(EncodedSource::FromBytes(c.bytes));
    EXPECT_NE(r->typeIdentifier(), "");
    // Asked before decode, so the refusal has to be known without a decode having been tried.
    EXPECT_EQ(r->statusAt(0), c.status);
    EXPECT_TRUE(r->decode(0).isNull());
    EXPECT_EQ(r->failureAt(0), c.failure);
  }
}

} // namespace
