#include "platform/framework/Color.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

TEST(Color, HexTextsRoundTrip) {
  struct Case {
    const char* text;
    Color expected;
  } cases[] = {
      {"&h00FF0000", Color(255, 0, 0)},  {"&hFF0000", Color(255, 0, 0)},
      {"&h80112233", Color(0x11, 0x22, 0x33, 0x80)}, {"&c11223344", Color(0x11, 0x22, 0x33, 0x44)},
      {"#0A0B0C", Color(10, 11, 12)},
  };
  for (const auto& c : cases) {
    Color out;
    ASSERT_TRUE(Color::FromHexString(c.text, out)) << c.text;
    EXPECT_EQ(out, c.expected) << c.text;
  }
  Color out;
  EXPECT_FALSE(Color::FromHexString("red", out));
  EXPECT_FALSE(Color::FromHexString("&hXYZ", out));
  EXPECT_EQ(Color(0x11, 0x22, 0x33, 0x80).ToHexString(), "&h80112233");
}

TEST(Color, AlphaZeroIsOpaqueInQt) {
  EXPECT_EQ(Color(1, 2, 3).ToQColor().alpha(), 255);
  EXPECT_EQ(Color(1, 2, 3, 255).ToQColor().alpha(), 0);
  EXPECT_EQ(Color::FromQColor(QColor(1, 2, 3, 55)).Alpha, 200);
}

TEST(Color, HueSaturationValueRoundTrip) {
  Color orange(255, 128, 0);
  Color back = HSV(orange.Hue(), orange.Saturation(), orange.Value());
  EXPECT_EQ(back, orange);
  EXPECT_DOUBLE_EQ(Color(0, 0, 255).Hue(), 2.0 / 3.0);
  EXPECT_EQ(HSV(0, 0, 0.5), Color(128, 128, 128));
  EXPECT_EQ(CMY(1, 0, 0), Color(0, 255, 255));
}

} // namespace
