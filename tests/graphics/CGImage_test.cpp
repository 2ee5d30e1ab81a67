#include "graphics/CGImage.h"

#include <gtest/gtest.h>

#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CoreGraphics.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/OrientationCases.h"

namespace {

using namespace OrientationCases;

PictureRef fixture() {
  auto p = Picture::Create(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      p->scanLine(y)[x] = colourOf(x, y);
  return p;
}

CGImagePtr fixtureImage(int orientation) {
  CGImagePtr image = CGImage::CreateWithRBPictureIgnoreMask(fixture());
  auto properties = std::make_shared<CGImageProperties>();
  if (orientation)
    properties->Orientation(orientation);
  CFNumber w{Variant(3)}, h{Variant(2)};
  properties->SetValue(CoreFoundation::k("kCGImagePropertyPixelWidth"), w.Handle());
  properties->SetValue(CoreFoundation::k("kCGImagePropertyPixelHeight"), h.Handle());
  image->Properties = properties;
  return image;
}

int32_t number(const CGImagePropertiesPtr& p, const char* key) {
  CFTypeRef v = p->GetValue(CoreFoundation::k(key));
  return v ? CFNumber::ConvertToInteger(v, true) : -1;
}

TEST(CGImageWrapper, OrientationTableTwoToEight) {
  for (const Turn& t : kTurns) {
    SCOPED_TRACE(t.orientation);
    CGImagePtr source = fixtureImage(t.orientation);
    CGImagePtr upright = source->ApplyOrientation();
    ASSERT_TRUE(upright);
    EXPECT_TRUE(landsRight(*upright->PictureValue(), t));
    EXPECT_EQ(upright->Orientation(), 1);
    auto tiff = upright->Properties->Tiff(false);
    ASSERT_TRUE(tiff);
    EXPECT_EQ(CFNumber::ConvertToInteger(
                  tiff->GetValue(CoreFoundation::k("kCGImagePropertyOrientation")), true),
              1);
    // The pixel sizes follow the sides; the source keeps its own.
    EXPECT_EQ(number(upright->Properties, "kCGImagePropertyPixelWidth"), t.swapped ? 2 : 3);
    EXPECT_EQ(number(upright->Properties, "kCGImagePropertyPixelHeight"), t.swapped ? 3 : 2);
    EXPECT_EQ(source->Orientation(), t.orientation);
    EXPECT_EQ(number(source->Properties, "kCGImagePropertyPixelWidth"), 3);
    EXPECT_EQ(source->Properties->Tiff(false), nullptr);
  }
}

TEST(CGImageWrapper, OrientationsOutsideTheTagAreUpright) {
  for (int o : {0, 1, 9, 12}) {
    CGImagePtr source = fixtureImage(o);
    CGImagePtr result = source->ApplyOrientation();
    EXPECT_EQ(result->Width(), 3) << o;
    EXPECT_EQ(result->Height(), 2) << o;
    EXPECT_EQ(result->Orientation(), o) << o; // a plain clone
    EXPECT_EQ(sourceOf(*result->PictureValue(), 2, 0), std::pair(2, 0));
  }
  CGImage none(PictureRef(), false);
  EXPECT_EQ(none.ApplyOrientation()->Width(), 0);
}

TEST(CGImageWrapper, RotationsByQuarterTurns) {
  // A turn counter-clockwise lands pixels as the orientation that undoes it.
  const struct {
    int degrees;
    const Turn& as;
  } cases[] = {
      {90, kTurns[6]}, {-270, kTurns[6]}, {-90, kTurns[4]}, {270, kTurns[4]}, {180, kTurns[1]}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    CGImagePtr source = fixtureImage(6);
    CGImagePtr turned = source->rotate(c.degrees);
    ASSERT_TRUE(turned);
    EXPECT_TRUE(landsRight(*turned->PictureValue(), c.as));
    EXPECT_EQ(turned->Orientation(), 6); // kept as it was
  }
}

TEST(CGImageWrapper, MadeFromPictures) {
  EXPECT_EQ(CGImage::CreateWithRBPicture(nullptr, 0), nullptr);
  EXPECT_EQ(CGImage::CreateWithRBPictureIgnoreMask(nullptr), nullptr);
  CGImage none(PictureRef(), true);
  EXPECT_EQ(none.Width(), 0);
  EXPECT_EQ(none.Depth(), 0);
  EXPECT_EQ(none.AlphaInfo(), 0);
  EXPECT_EQ(none.Orientation(), 0);
  EXPECT_FALSE(none.HasMask());
  EXPECT_EQ(none.ColorSpace(), nullptr);
  EXPECT_EQ(none.PictureValue(), nullptr);

  PictureRef picture = fixture();
  picture->Mask()->scanLine(0)[0] = 0xFFFFFFFFu; // one transparent pixel
  CGImagePtr withMask = CGImage::CreateWithRBPicture(picture, 7);
  ASSERT_TRUE(withMask);
  EXPECT_EQ(withMask->Width(), 3);
  EXPECT_TRUE(withMask->HasMask());
  EXPECT_EQ(withMask->Properties, nullptr);
  CGImagePtr ignoring = CGImage::CreateWithRBPictureIgnoreMask(picture);
  EXPECT_EQ(ignoring->Height(), 2);
  EXPECT_EQ(ignoring->Properties, nullptr);
  EXPECT_FALSE(ignoring->PictureValue()->HasMask());
  EXPECT_EQ(ignoring->ColorSpace()->NumberOfComponents(), 3);
}

TEST(CGImageWrapper, MaskCodes) {
  struct Case {
    QImage::Format format;
    bool mask;
  } cases[] = {{QImage::Format_RGB32, false},
               {QImage::Format_ARGB32, true},
               {QImage::Format_ARGB32_Premultiplied, true},
               {QImage::Format_Grayscale8, false}};
  for (const Case& c : cases) {
    QImage pixels(2, 2, c.format);
    pixels.fill(0);
    CGImage image(CGImageCreateWithQImage(pixels), false);
    EXPECT_EQ(image.HasMask(), c.mask) << c.format;
  }
}

TEST(CGImageWrapper, CopiesCarryIndependentProperties) {
  CGImagePtr source = fixtureImage(6);
  CGImagePtr clone = source->Clone();
  ASSERT_TRUE(clone->Properties);
  EXPECT_EQ(clone->Orientation(), 6);
  clone->Properties->Orientation(2);
  clone->Properties->Tiff(true)->Orientation(2);
  EXPECT_EQ(source->Orientation(), 6);
  EXPECT_EQ(source->Properties->Tiff(false), nullptr);
  EXPECT_EQ(CGImage::CreateWithRBPictureIgnoreMask(fixture())->Clone()->Properties, nullptr);

  EXPECT_THROW(source->CopyWithColorSpace(nullptr), NilObjectException);
  CGImagePtr srgb = source->CopyWithColorSpace(
      CGColorSpace::CreateWithName(std::make_shared<CFString>("kCGColorSpaceSRGB")));
  ASSERT_TRUE(srgb);
  EXPECT_EQ(srgb->ColorSpace()->Name(), "sRGB IEC61966-2.1");
  EXPECT_EQ(srgb->Orientation(), 6);
  EXPECT_EQ(source->CopyWithColorSpace(CGColorSpace::GenericGrey()), nullptr);

  CGImagePtr part = source->CreateWithImageInRect(CoreGraphics::CGRectMake(1, 0, 2, 2));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->Width(), 2);
  EXPECT_EQ(part->Properties, nullptr);
  EXPECT_EQ(source->CreateWithImageInRect(CoreGraphics::CGRectMake(50, 50, 2, 2)), nullptr);
}

TEST(CGImageWrapper, MaskingColoursWithATolerance) {
  auto p = Picture::Create(3, 1);
  p->scanLine(0)[0] = makePixel(255, 255, 255);
  p->scanLine(0)[1] = makePixel(210, 230, 250); // within 51 of white
  p->scanLine(0)[2] = makePixel(200, 255, 255); // 55 below in red
  CGImagePtr image = CGImage::CreateWithRBPictureIgnoreMask(p);
  CGImagePtr masked = image->CopyWithMaskingColors(Color(255, 255, 255), 0.2);
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->Properties, nullptr);
  const QImage out = CGImageGetQImage(masked->image()).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(out.pixel(1, 0)), 0);
  EXPECT_EQ(qAlpha(out.pixel(2, 0)), 255);
}

TEST(CGImageWrapper, SetSizeStretches) {
  CGImagePtr source = fixtureImage(6);
  CGImagePtr bigger = source->setSize(6, 4, -1);
  EXPECT_EQ(bigger->Width(), 6);
  EXPECT_EQ(bigger->Height(), 4);
  EXPECT_FALSE(bigger->HasMask());
  EXPECT_EQ(bigger->Depth(), 64); // 16 bits a component by default
  EXPECT_EQ(number(bigger->Properties, "kCGImagePropertyPixelWidth"), 3);
  EXPECT_EQ(sourceOf(*bigger->PictureValue(), 5, 3), std::pair(2, 1));
  EXPECT_EQ(source->setSize(2, 2, 8)->Depth(), 32);
  EXPECT_THROW(source->setSize(0, 2, 8), NilObjectException);
}

TEST(CGImageWrapper, IconsBecomeSquareUprightImages) {
  QImage pixels(16, 16, QImage::Format_ARGB32);
  pixels.fill(Qt::transparent);
  for (int x = 0; x < 16; ++x)
    pixels.setPixel(x, 0, qRgb(255, 0, 0));
  IconRef icon = IconRefCreateWithQIcon(QIcon(QPixmap::fromImage(pixels)));
  CGImagePtr image = CGImage::CreateWithIconRef(icon, 32);
  ReleaseIconRef(icon);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width(), 32);
  EXPECT_EQ(image->Orientation(), 1);
  PictureRef p = image->PictureValue();
  EXPECT_EQ(red(p->constScanLine(0)[10]), 255); // the icon's top row on top
  EXPECT_EQ(CGImage::CreateWithCreatorAndType("????", "zzzz", 32), nullptr);
  CGImagePtr folder = CGImage::CreateWithCreatorAndType("macs", "fold", 48);
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->Height(), 48);
  EXPECT_THROW(CGImage::CreateWithIconRef(nullptr, 0), NilObjectException);
}

TEST(CGImageWrapper, CocoaImageThroughPNG) {
  CGImagePtr image = fixtureImage(0);
  NSImageMBSRef ns = image->NSImage();
  ASSERT_TRUE(ns);
  EXPECT_EQ(ns->MaximumPixelWidth(), 3);
  EXPECT_EQ(QColor(ns->image().pixel(2, 1)), QColor(170, 120, 200));
}

} // namespace
