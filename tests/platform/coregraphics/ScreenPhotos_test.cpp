#include "platform/coregraphics/ScreenPhotos.h"

#include <gtest/gtest.h>

#include "platform/coregraphics/DisplayProfile.h"
#include "platform/imageio/IccProfile.h"

namespace {

// The screen's profile for one case.
struct ScreenProfile {
  explicit ScreenProfile(const std::string& icc) { DisplayProfile::SetForTesting(icc); }
  ~ScreenProfile() { DisplayProfile::SetForTesting(""); }
};

PictureRef Red() {
  auto p = Picture::Create(8, 8);
  p->image().fill(qRgb(220, 40, 40));
  return p;
}

TEST(ScreenPhotos, WithoutAScreenProfileThePhotoItselfIsDrawn) {
  ScreenProfile none("");
  ScreenPhotos photos;
  const PictureRef red = Red();
  EXPECT_EQ(photos.Get(red), red);
  // An sRGB screen needs nothing converted either.
  DisplayProfile::SetForTesting(IccProfile::SRGB());
  EXPECT_FALSE(DisplayProfile::Converts());
  EXPECT_EQ(photos.Get(red), red);
}

TEST(ScreenPhotos, AConvertedPhotoIsKeptUntilItsPixelsOrTheProfileChange) {
  ScreenProfile adobe(IccProfile::AdobeRGB());
  ScreenPhotos photos(2);
  const PictureRef red = Red();
  const PictureRef shown = photos.Get(red);
  ASSERT_NE(shown, red);
  EXPECT_NE(shown->image().pixel(0, 0), red->image().pixel(0, 0));
  EXPECT_EQ(photos.Get(red), shown) << "kept";
  // New pixels are converted again.
  red->image().fill(qRgb(40, 40, 220));
  const PictureRef blue = photos.Get(red);
  EXPECT_NE(blue, shown);
  EXPECT_GT(qBlue(blue->image().pixel(0, 0)), qRed(blue->image().pixel(0, 0)));
  // So is everything once the screen's profile changes.
  DisplayProfile::SetForTesting(IccProfile::AdobeRGB());
  EXPECT_NE(photos.Get(red), blue);
}

TEST(ScreenPhotos, CgImagesAndMasksAreConvertedToo) {
  ScreenProfile adobe(IccProfile::AdobeRGB());
  ScreenPhotos photos;
  PictureRef masked = Red();
  masked->Mask()->image().fill(qRgb(255, 255, 255));
  const PictureRef shown = photos.Get(masked);
  ASSERT_TRUE(shown->HasMask());
  EXPECT_EQ(static_cast<const Picture&>(*shown).Mask(),
            static_cast<const Picture&>(*masked).Mask());

  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(qRgba(220, 40, 40, 128));
  CGImageRef source = CGImageCreateWithQImage(image);
  CGImageRef converted = photos.Get(source);
  ASSERT_NE(converted, source);
  const QImage pixels = CGImageGetQImage(converted);
  EXPECT_EQ(qAlpha(pixels.pixel(1, 1)), 128);
  EXPECT_NE(qRed(pixels.pixel(1, 1)), 220);
  EXPECT_EQ(photos.Get(source), converted);
  CGImageRelease(source);
}

TEST(ScreenPhotos, AProfileThatCannotBeUsedLeavesPhotosInSrgb) {
  ScreenProfile broken(IccProfile::AdobeRGB().substr(0, 200));
  EXPECT_EQ(DisplayProfile::Profile(), "");
  ScreenPhotos photos;
  const PictureRef red = Red();
  EXPECT_EQ(photos.Get(red), red);
}

} // namespace
