#include "graphics/CGColorSpace.h"

#include <gtest/gtest.h>

#include "graphics/CTFont.h"
#include "platform/framework/Exceptions.h"

namespace {

TEST(CGColorSpaceWrapper, DeviceSpacesAndTheirComponents) {
  EXPECT_EQ(CGColorSpace::GenericRGB()->NumberOfComponents(), 3);
  EXPECT_EQ(CGColorSpace::GenericGrey()->NumberOfComponents(), 1);
  EXPECT_NE(CGColorSpace::GenericRGB()->Handle(), nullptr);
  EXPECT_EQ(CGColorSpace::Create(nullptr, true), nullptr);
}

TEST(CGColorSpaceWrapper, ReadableNames) {
  struct Case {
    const char* system;
    const char* readable;
  } cases[] = {
      {"kCGColorSpaceSRGB", "sRGB IEC61966-2.1"},
      {"kCGColorSpaceGenericRGB", "Apple RGB"},
      {"kCGColorSpaceGenericGray", "Apple Gray"},
      {"kCGColorSpaceAdobeRGB1998", "Adobe RGB"},
      {"kCGColorSpaceGenericRGBLinear", "Apple Linear RGB"},
      {"kCGColorSpaceGenericGrayGamma2_2", "Apple Gray with Gamma 2.2"},
  };
  for (const Case& c : cases) {
    auto space = CGColorSpace::CreateWithName(std::make_shared<CFString>(c.system));
    ASSERT_TRUE(space) << c.system;
    EXPECT_EQ(space->Name(), c.readable);
  }
  EXPECT_EQ(CGColorSpace::GenericRGB()->Name(), ""); // the device space has no name
  EXPECT_EQ(CGColorSpace::CreateWithName(std::make_shared<CFString>("kNoSuchSpace")), nullptr);
  EXPECT_THROW(CGColorSpace::CreateWithName(nullptr), NilObjectException);
}

TEST(CTFontWrapper, NamesChooseInterfaceFonts) {
  CTFont empty("", 13), system("system", 13);
  EXPECT_TRUE(CFEqual(empty.Handle(), system.Handle()));
  CTFont small("SmallSystem", 9), four("4", 9);
  EXPECT_TRUE(CFEqual(small.Handle(), four.Handle()));
  EXPECT_FLOAT_EQ(CTFontGetSize(small.font()), 9);
  // Only a wholly numeric name is a type number: these are font names.
  CTFont named("Lucida Grande", 12), digitsFirst("4 Sans", 12);
  ASSERT_TRUE(named.Handle() && digitsFirst.Handle());
  EXPECT_FALSE(CFEqual(digitsFirst.Handle(), small.Handle()));
  EXPECT_EQ(digitsFirst.font()->font().family().toStdString().rfind("4 Sans", 0), 0u);
  CTFont unknownType("999", 12);
  EXPECT_EQ(unknownType.Handle(), nullptr);
  EXPECT_FLOAT_EQ(unknownType.Height(), 0);
}

TEST(CTFontWrapper, HeightSumsTheMetrics) {
  CTFont f("DejaVu Sans", 20);
  EXPECT_GT(f.Ascent(), 10);
  EXPECT_GT(f.Descent(), 1);
  EXPECT_GE(f.Leading(), 0);
  const float body = f.Ascent() + f.Descent();
  EXPECT_FLOAT_EQ(f.Height(), body + f.Leading());
  EXPECT_EQ(CTFont::CTFontGetTypeID(), static_cast<int32_t>(CTFontGetTypeID()));
  EXPECT_TRUE(CFType::CreateCorrectCFType(f.Handle(), true).As<CTFont>());
}

} // namespace
