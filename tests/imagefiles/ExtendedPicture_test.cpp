#include "imagefiles/ExtendedPicture.h"

#include <gtest/gtest.h>

#include "ImageFiles.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImage.h"
#include "imagefiles/ImageIO.h"
#include "metadata/CGImageProperties.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"

using namespace ImageFiles;

namespace {

CFDictionaryRef properties(std::initializer_list<std::pair<const char*, CFTypeRef>> entries) {
  CFMutableDictionaryRef d = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                       &kCFTypeDictionaryValueCallBacks);
  for (const auto& [k, v] : entries) {
    CFDictionarySetValue(d, CFNamedConstantString(k), v);
    CFRelease(v);
  }
  return d;
}

CFTypeRef integer(int32_t v) {
  return CFNumberCreate(nullptr, kCFNumberSInt32Type, &v);
}

CFTypeRef text(const char* v) {
  return CFStringCreateWithCString(nullptr, v, kCFStringEncodingUTF8);
}

// A picture of the quadrants with the given orientation in its dictionary.
std::shared_ptr<ExtendedPicture> oriented(int w, int h, int orientation) {
  return std::make_shared<ExtendedPicture>(
      CGImageCreateWithQImage(Quadrants(w, h)),
      properties({{"kCGImagePropertyOrientation", integer(orientation)}}));
}

} // namespace

TEST(ExtendedPicture, OrientationSixTurnsAQuarterClockwise) {
  auto p = oriented(40, 30, 6);
  EXPECT_EQ(p->Width(), 40);
  EXPECT_EQ(p->Height(), 30);
  const CGAffineTransform t = p->Transformer;
  EXPECT_EQ((std::vector<float>{t.a, t.b, t.c, t.d, t.tx, t.ty}),
            (std::vector<float>{0, -1, 1, 0, 0, 40}));
  p->ApplyOrientation();
  EXPECT_EQ(p->Width(), 30);
  EXPECT_EQ(p->Height(), 40);
  EXPECT_EQ(p->Orientation, 1);
  EXPECT_EQ(p->Transformer.a, 1);
  EXPECT_EQ(p->Transformer.tx, 0);
  PictureRef pic = p->Picture();
  EXPECT_EQ(ColourAt(*pic, 29, 0), 0xFF0000u) << "the stored top left is at the top right";
  EXPECT_EQ(ColourAt(*pic, 0, 0), 0x0000FFu);
  EXPECT_EQ(ColourAt(*pic, 29, 39), 0x00FF00u);
}

TEST(ExtendedPicture, EveryOrientation) {
  // Where the stored top-left (red) quadrant lands, and the upright size.
  struct Case {
    int orientation, width, height;
    int redX, redY;
  } cases[] = {{0, 40, 30, 0, 0},  {1, 40, 30, 0, 0}, {2, 40, 30, 39, 0}, {3, 40, 30, 39, 29},
               {4, 40, 30, 0, 29}, {5, 30, 40, 0, 0}, {6, 30, 40, 29, 0}, {7, 30, 40, 29, 39},
               {8, 30, 40, 0, 39}, {9, 40, 30, 0, 0}};
  for (const Case& c : cases) {
    auto p = oriented(40, 30, c.orientation);
    p->ApplyOrientation();
    SCOPED_TRACE(c.orientation);
    EXPECT_EQ(p->Width(), c.width) << c.orientation;
    EXPECT_EQ(p->Height(), c.height) << c.orientation;
    EXPECT_EQ(ColourAt(*p->Picture(), c.redX, c.redY), 0xFF0000u) << c.orientation;
  }
}

TEST(ExtendedPicture, FactsFromTheDictionary) {
  ExtendedPicture p(CGImageCreateWithQImage(Quadrants(8, 8)),
                    properties({{"kCGImagePropertyColorModel", text("gray")},
                                {"kCGImagePropertyProfileName", text("Generic Gray Profile")}}));
  EXPECT_EQ(p.ColorSpace, ExtendedPicture::kGray);
  EXPECT_EQ(p.ColorProfile, "Generic Gray Profile");
  EXPECT_EQ(p.Orientation, 0);
  EXPECT_EQ(p.HorizontalResolution(), 0) << "a dictionary without resolution keys";
  EXPECT_EQ(p.VerticalResolution(), 0);
  EXPECT_EQ(p.CompressionQuality, 1.0f);
  ExtendedPicture cmyk(CGImageCreateWithQImage(Quadrants(8, 8)),
                       properties({{"kCGImagePropertyColorModel", text("CMYK")},
                                   {"kCGImagePropertyDPIWidth", integer(300)},
                                   {"kCGImagePropertyProfileName", text("  ")}}));
  EXPECT_EQ(cmyk.ColorSpace, ExtendedPicture::kCMYK);
  EXPECT_EQ(cmyk.HorizontalResolution(), 300);
  EXPECT_EQ(cmyk.ColorProfile, "None");
  ExtendedPicture rgb(CGImageCreateWithQImage(Quadrants(8, 8)), properties({}));
  EXPECT_EQ(rgb.ColorSpace, ExtendedPicture::kRGB);
}

TEST(ExtendedPicture, APictureConvertedToASystemImage) {
  PictureRef pic = Picture::FromQImage(Quadrants(10, 6));
  ExtendedPictureRef p = ExtendedPicture::CreateConvertingToCGImage(pic);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->HorizontalResolution(), 72);
  EXPECT_EQ(p->VerticalResolution(), 72);
  EXPECT_EQ(p->Orientation, 0);
  EXPECT_EQ(p->ColorSpace, 0);
  EXPECT_EQ(p->ColorProfile, "None");
  EXPECT_FALSE(p->hasAlpha());
  EXPECT_EQ(p->Width(), 10);
  EXPECT_EQ(ExtendedPicture::CreateConvertingToCGImage(nullptr), nullptr);
  // A mask becomes alpha.
  ExtendedPictureRef masked =
      ExtendedPicture::CreateConvertingToCGImage(Picture::FromQImage(Quadrants(10, 6, true)));
  ASSERT_TRUE(masked);
  EXPECT_TRUE(masked->hasAlpha());
  EXPECT_EQ(MaskAt(*masked->Picture(), 1, 1), 255);
}

TEST(ExtendedPicture, WritingAResolutionMakesThePicture) {
  auto p = oriented(16, 16, 1);
  EXPECT_EQ(p->BitsPerComponent(), 8);
  EXPECT_EQ(p->Depth(), 32);
  p->HorizontalResolution(300);
  EXPECT_EQ(p->HorizontalResolution(), 300);
  EXPECT_EQ(p->BitsPerComponent(), 8);
  p->VerticalResolution(0);
  EXPECT_EQ(p->VerticalResolution(), 72) << "0 is ignored";
  PictureRef first = p->Picture();
  EXPECT_EQ(p->Picture(), first) << "made once";
}

TEST(ExtendedPicture, ScaledCopiesLeaveTheObject) {
  auto p = oriented(1024, 768, 1);
  PictureRef small = p->MakeRBPicture(Pair::Create(512, 384));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->Width(), 512);
  EXPECT_EQ(small->Height(), 384);
  EXPECT_TRUE(Near(ColourAt(*small, 10, 10), 0xFF0000, 2));
  EXPECT_EQ(p->Width(), 1024);
  EXPECT_EQ(p->MakeRBPicture(nullptr), p->Picture());
}

TEST(ExtendedPicture, AlphaOfTheImage) {
  ExtendedPicture opaque(CGImageCreateWithQImage(Quadrants(8, 8)), nullptr);
  EXPECT_FALSE(opaque.hasAlpha());
  ExtendedPicture clear(CGImageCreateWithQImage(Quadrants(8, 8, true)), nullptr);
  EXPECT_TRUE(clear.hasAlpha());
  EXPECT_EQ(MaskAt(*clear.Picture(), 1, 1), 255);
  EXPECT_EQ(MaskAt(*clear.Picture(), 6, 6), 0);
  ExtendedPicture empty(nullptr, properties({}));
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.PropertiesRef, nullptr);
  EXPECT_FALSE(empty.hasAlpha());
  EXPECT_EQ(empty.HorizontalResolution(), 72);
  EXPECT_EQ(empty.Depth(), 0);
}

TEST(ExtendedPicture, FromTheImageWrapperWithItsProperties) {
  EXPECT_EQ(ExtendedPicture::CreateWithCGImage(nullptr), nullptr);
  EXPECT_EQ(ExtendedPicture::CreateWithCGImage(std::make_shared<CGImage>()), nullptr);

  CGImagePtr image = CGImage::CreateWithRBPictureIgnoreMask(Picture::FromQImage(Quadrants(40, 30)));
  image->Properties = std::make_shared<CGImageProperties>();
  image->Properties->Orientation(6);
  CFStringRef grey = CFStringCreateWithCString(nullptr, "Gray", kCFStringEncodingUTF8);
  image->Properties->SetValue(CoreFoundation::k("kCGImagePropertyColorModel"), grey);
  CFRelease(grey);
  ExtendedPictureRef p = ExtendedPicture::CreateWithCGImage(image);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Orientation, 6);
  EXPECT_EQ(p->ColorSpace, ExtendedPicture::kGray);
  EXPECT_EQ(p->Width(), 40);
  // Both keep references of their own.
  image.reset();
  p->ApplyOrientation();
  EXPECT_EQ(p->Width(), 30);
  EXPECT_EQ(p->Height(), 40);

  CGImagePtr plain = CGImage::CreateWithRBPictureIgnoreMask(Picture::FromQImage(Quadrants(8, 8)));
  ExtendedPictureRef q = ExtendedPicture::CreateWithCGImage(plain);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->PropertiesRef, nullptr);
  EXPECT_EQ(q->Orientation, 0);
}
