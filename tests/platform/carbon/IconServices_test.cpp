#include <gtest/gtest.h>

#include "platform/carbon/IconServices.h"
#include "platform/coregraphics/CGBitmapContext.h"

namespace {

constexpr OSType code(const char (&c)[5]) {
  return (OSType(uint8_t(c[0])) << 24) | (OSType(uint8_t(c[1])) << 16) |
         (OSType(uint8_t(c[2])) << 8) | OSType(uint8_t(c[3]));
}

TEST(IconServices, KnownTypesHaveIconsAndUnknownOnesNone) {
  IconRef folder = nullptr;
  ASSERT_EQ(GetIconRef(kOnAppropriateDisk, kSystemIconsCreator, code("fold"), &folder), 0);
  EXPECT_FALSE(IconRefGetQIcon(folder).isNull());
  ReleaseIconRef(folder);
  IconRef none = reinterpret_cast<IconRef>(1);
  EXPECT_EQ(GetIconRef(kOnAppropriateDisk, code("????"), code("zzzz"), &none),
            kNoIconDataAvailable);
  EXPECT_EQ(none, nullptr);
}

TEST(IconServices, SystemIconsAreTheThemesIconsOfTheSameMeaning) {
  const struct {
    char type[5];
    const char* themeName;
  } cases[] = {
      {"gnet", "network-workgroup"}, {"root", "computer"},    {"tfav", "user-bookmarks"},
      {"flpy", "media-floppy"},      {"ofld", "folder-open"}, {"unfs", "application-x-generic"},
      {"desk", "user-desktop"},
  };
  for (const auto& c : cases) {
    IconRef icon = nullptr;
    ASSERT_EQ(GetIconRef(kOnSystemDisk, kSystemIconsCreator, code(c.type), &icon), 0) << c.type;
    EXPECT_EQ(IconRefGetQIcon(icon).name().toStdString(), c.themeName) << c.type;
    EXPECT_FALSE(IconRefGetQIcon(icon).pixmap(32, 32).isNull()) << c.type;
    ReleaseIconRef(icon);
  }
}

TEST(IconServices, PlotsUprightIntoTheRectangle) {
  QImage pixels(16, 16, QImage::Format_ARGB32);
  pixels.fill(Qt::transparent);
  for (int x = 0; x < 16; ++x)
    pixels.setPixel(x, 0, qRgb(255, 0, 0)); // top row red
  IconRef icon = IconRefCreateWithQIcon(QIcon(QPixmap::fromImage(pixels)));
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  CGContextRef c =
      CGBitmapContextCreate(nullptr, 64, 64, 8, 0, rgb, kCGImageAlphaPremultipliedLast);
  const CGRect r{{16, 16}, {32, 32}};
  ASSERT_EQ(PlotIconRefInContext(c, &r, 0, kTransformNone, nullptr, 0, icon), 0);
  const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(c));
  const size_t row = CGBitmapContextGetBytesPerRow(c);
  // User y 16..48 is image rows 16..47; the icon's top row lands on row 16.
  EXPECT_EQ(data[16 * row + 4 * 30 + 0], 255);
  EXPECT_EQ(data[16 * row + 4 * 30 + 3], 255);
  EXPECT_EQ(data[40 * row + 4 * 30 + 3], 0);
  EXPECT_EQ(data[10 * row + 4 * 30 + 3], 0);
  CGContextRelease(c);
  CGColorSpaceRelease(rgb);
  ReleaseIconRef(icon);
}

} // namespace
