/*
 * Checks how a colour converts between four channel fractions, hex text in RRGGBBAA order and a
 * Color. Text and Color inputs are turned into the fractions, and both outputs are worked out from
 * them, so the last test sends each byte value through both paths.
 */
#include "uikit/windows/RGBAColor.h"

#include <gtest/gtest.h>

namespace {

TEST(RGBAColor, TextFormsAreRead) {
  struct Case {
    std::string text;
    float red, green, blue, alpha;
  };
  // Digits are read in pairs and a missing pair counts as 0, so six digits give alpha 0. "#FF0000"
  // splits into "#F", "F0", "00" and "0", which is why green becomes 240.
  const Case cases[] = {
      {"", 0, 0, 0, 0},
      {"FF8000", 1, 128 / 255.f, 0, 0},
      {"&hFF8000", 1, 128 / 255.f, 0, 0},
      {"&hFF8000C0", 1, 128 / 255.f, 0, 192 / 255.f},
      {"&HFF8000C0", 1, 128 / 255.f, 0, 192 / 255.f},
      {"ff8000c0", 1, 128 / 255.f, 0, 192 / 255.f},
      {"ff8000c0EE", 1, 128 / 255.f, 0, 192 / 255.f},
      {"FF", 1, 0, 0, 0},
      {"#FF0000", 0, 240 / 255.f, 0, 0}, // "#" is no prefix
  };
  for (const Case& c : cases) {
    RGBAColor v(c.text);
    EXPECT_FLOAT_EQ(v.Red, c.red) << c.text;
    EXPECT_FLOAT_EQ(v.Green, c.green) << c.text;
    EXPECT_FLOAT_EQ(v.Blue, c.blue) << c.text;
    EXPECT_FLOAT_EQ(v.Alpha, c.alpha) << c.text;
  }
  EXPECT_EQ(RGBAColor("&hFF8000C0").StringValue(), "FF8000C0");
  EXPECT_EQ(RGBAColor("ff8000c0").StringValue(), "FF8000C0");
}

TEST(RGBAColor, ColourAndTextConversions) {
  RGBAColor c(RGB(0x12, 0x34, 0x56));
  EXPECT_FLOAT_EQ(c.Alpha, 1);
  EXPECT_EQ(c.StringValue(), "123456FF");
  EXPECT_EQ(c.ColorValue(), RGB(0x12, 0x34, 0x56));
  const Color asColor = c;
  const std::string asText = c;
  EXPECT_EQ(asColor, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(asText, "123456FF");

  RGBAColor f(1, 0.5f, 0, 0.75f);
  // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 7F.
  EXPECT_EQ(f.StringValue(), "FF7F00BF");
  EXPECT_EQ(f.ColorValue(), RGB(255, 127, 0));
  // 1.5 * 255 is cut to 382, hex 17E, and only its last two digits appear.
  EXPECT_EQ(RGBAColor(1.5f, 0, 0, 0).StringValue().substr(0, 2), "7E");
  RGBAColor blank;
  EXPECT_FLOAT_EQ(blank.Alpha, 0);
}

TEST(RGBAColor, EveryByteSurvivesTheRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    // A fraction landing just below its whole number would be cut to b - 1 here.
    RGBAColor c(RGB(b, 255 - b, b / 2));
    EXPECT_EQ(c.ColorValue(), RGB(b, 255 - b, b / 2)) << b;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", b, b, b, b);
    EXPECT_EQ(RGBAColor(std::string(hex)).StringValue(), hex) << b;
  }
}

} // namespace
