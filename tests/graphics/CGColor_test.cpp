#include "graphics/CGColor.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation_bridge/CFType.h"

namespace {

void expectComponents(const CGColorPtr& c, float r, float g, float b, float a) {
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->Red(), r, 1e-6);
  EXPECT_NEAR(c->Green(), g, 1e-6);
  EXPECT_NEAR(c->Blue(), b, 1e-6);
  EXPECT_NEAR(c->Alpha(), a, 1e-6);
}

TEST(CGColor, RGBReadsValuesAboveOneOnTheByteScale) {
  expectComponents(CGColor::RGB(1, 1, 1, 1), 1, 1, 1, 1);
  expectComponents(CGColor::RGB(255, 128, 0, 1), 1, 128 / 255.0f, 0, 1);
  expectComponents(CGColor::RGB(1.5f, 0.5f, 0.5f, 1), 1.5f / 255, 0.5f / 255, 0.5f / 255, 1);
  expectComponents(CGColor::RGB(0, 0, 0, 255), 0, 0, 0, 255); // alpha is never divided
  expectComponents(CGColor::Grey(128, 1), 128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
  expectComponents(CGColor::Grey(0, 0.8f), 0, 0, 0, 0.8f);
}

TEST(CGColor, YUVIsLimitedToTheUnitRangeFirst) {
  // Red 1.114 would send all three to the byte scale (nearly black); it is 1.
  expectComponents(CGColor::YUV(1, 0, 0.1f, 1), 1, 1 - 0.0581f, 1, 1);
  expectComponents(CGColor::YUV(0.5f, 0, 0, 0.5f), 0.5f, 0.5f, 0.5f, 0.5f);
}

TEST(CGColor, TextsOfHexadecimalDigits) {
  struct Case {
    const char* text;
    float r, g, b, a;
  } cases[] = {
      {"", 0, 0, 0, 0},
      {"   ", 0, 0, 0, 1},
      {"FF8000", 1, 128 / 255.0f, 0, 1},
      {"&hFF800080", 1, 128 / 255.0f, 0, 128 / 255.0f},
      {"  &HFF800080 ", 1, 128 / 255.0f, 0, 128 / 255.0f},
      {"FF80008", 1, 128 / 255.0f, 0, 8 / 255.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    expectComponents(CGColor::Create(c.text), c.r, c.g, c.b, c.a);
  }
}

TEST(CGColor, StringValueWritesWhatCreateReads) {
  EXPECT_EQ(CGColor::RGB(1, 0, 0, 1)->StringValue(), "FF0000FF");
  for (const char* text : {"FF0000FF", "12AB34CD", "00000000", "7F7F7F80"})
    EXPECT_EQ(CGColor::Create(text)->StringValue(), text);
  EXPECT_EQ(CGColor::Create("12ab34cd")->StringValue(), "12AB34CD");
  EXPECT_EQ(CGColor::RGB(0, 0, 0, 2)->StringValue().substr(6), "FE"); // 510 is 1FE
}

TEST(CGColor, FrameworkColours) {
  CGColor half(Color(255, 128, 0, 200), 0.5f);
  expectComponents(std::make_shared<CGColor>(Color(255, 128, 0, 200), 0.5f), 1, 128 / 255.0f, 0,
                   0.5f);
  EXPECT_EQ(half.ColorValue(), Color(255, 128, 0, 0));
  EXPECT_EQ(CGColor::Create("336699")->ColorValue(), Color(0x33, 0x66, 0x99));
}

TEST(CGColor, LuminanceAndChroma) {
  auto c = CGColor::RGB(1, 0.5f, 0.25f, 1);
  EXPECT_NEAR(c->Luminance(), 0.299 + 0.587 * 0.5 + 0.114 * 0.25, 1e-6);
  EXPECT_NEAR(c->ChromaU(), -0.14 - 0.289 * 0.5 + 0.436 * 0.25, 1e-6);
  EXPECT_NEAR(c->ChromaV(), 0.615 - 0.515 * 0.5 - 0.1 * 0.25, 1e-6);
}

TEST(CGColor, ThemeColoursAndTheSharedBlack) {
  EXPECT_EQ(CGColor::ThemeColor(9999), CGColor::Black());
  EXPECT_EQ(CGColor::TextColor(9999), CGColor::Black());
  expectComponents(CGColor::TextColor(-2), 1, 1, 1, 1); // white: 65535 in each channel
  expectComponents(CGColor::ThemeColor(-3), 1, 1, 1, 1);
}

TEST(CGColor, BlackAndWhiteAreMadeOnceForEveryThread) {
  std::vector<CGColorPtr> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] { seen[i] = i % 2 ? CGColor::White() : CGColor::Black(); });
  for (auto& t : threads)
    t.join();
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], i % 2 ? CGColor::White() : CGColor::Black());
  expectComponents(CGColor::White(), 1, 1, 1, 1);
  expectComponents(CGColor::Black(), 0, 0, 0, 1);
}

TEST(CGColor, TheWrapperRootWrapsColoursAsColours) {
  auto red = CGColor::RGB(1, 0, 0, 1);
  Variant wrapped = CFType::CreateCorrectCFType(red->Handle(), true);
  EXPECT_TRUE(wrapped.As<CGColor>());
  Variant value = CFType::CreateVariant(red->Handle(), true);
  EXPECT_EQ(value.ColorValue(), Color(255, 0, 0));
}

TEST(CGColor, ReadersStayInsideTheComponents) {
  CGColorSpaceRef grey = CGColorSpaceCreateDeviceGray();
  const CGFloat comps[2] = {0.5f, 1};
  CGColor c(CGColorCreate(grey, comps), false);
  EXPECT_FLOAT_EQ(c.Red(), 0.5f);
  EXPECT_FLOAT_EQ(c.Green(), 0);
  EXPECT_FLOAT_EQ(c.Blue(), 0);
  CGColorSpaceRelease(grey);
  CGColor none(nullptr, false);
  EXPECT_FLOAT_EQ(none.Red(), 0);
  EXPECT_FLOAT_EQ(none.Alpha(), 0);
}

} // namespace
