/*
 * Exercises the arithmetic behind the dialog's size fields without any window. A model is aimed at
 * a source, its text fields and unit are set as a user would, and ReadFields turns the texts into
 * a target while RefreshFields writes the target out again in the current unit. Since the texts
 * are rounded and then count as the truth, changing the unit can move the target slightly, and
 * several tests pin down by how much. The rest covers the preset rows, the side that follows the
 * typed one, the resolution, swapping and the limits.
 */
#include <gtest/gtest.h>

#include "export/ExportSizeModel.h"

namespace {

// Reads the fields that Aim filled, so the target starts out as the source's own size. At the
// default of 72 an inch is 72 pixels.
ExportSizeModel aimed(int w, int h, int resolution = 72) {
  ExportSizeModel m;
  m.Aim(w, h, resolution);
  m.ReadFields();
  return m;
}

struct PresetCase {
  int sourceW, sourceH, row;
  bool proportional;
  int w, h;
};

// Each case gives a source, a row and whether the proportions are kept, with the size that must
// come out.
class Presets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(Presets, FitOrStretchTheSource) {
  const PresetCase c = GetParam();
  ExportSizeModel m = aimed(c.sourceW, c.sourceH);
  m.ScaleProportionally = c.proportional;
  m.ApplyPreset(c.row);
  EXPECT_EQ(m.TargetWidth(), c.w);
  EXPECT_EQ(m.TargetHeight(), c.h);
  EXPECT_EQ(m.WidthText, std::to_string(c.w));
  EXPECT_EQ(m.HeightText, std::to_string(c.h));
}

// Keeping the proportions takes the smaller of the two scales: 3000 x 4000 into 1920 x 1080 gives
// 0.27, so 810 x 1080. In row 6 the width limits, and 595 * 3 / 4 = 446.25 becomes 446. Row 11
// shows that a small source is enlarged, and row 13 keeps the source whatever the setting.
INSTANTIATE_TEST_SUITE_P(ExportSizeModel, Presets,
                         ::testing::Values(PresetCase{3000, 4000, 4, true, 810, 1080},
                                           PresetCase{3000, 4000, 4, false, 1920, 1080},
                                           PresetCase{4000, 3000, 6, true, 595, 446},
                                           PresetCase{4000, 3000, 6, false, 595, 841},
                                           PresetCase{640, 480, 11, true, 4500, 3375},
                                           PresetCase{640, 480, 13, true, 640, 480},
                                           PresetCase{640, 480, 13, false, 640, 480}));

// The rows are addressed by number throughout, so inserting or moving one changes what every later
// number selects.
TEST(ExportSizeModel, PresetRowsInTheirOrder) {
  const auto& rows = ExportSizeModel::Presets();
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows[0].Text, "iPhone (480 x 320)");
  EXPECT_EQ(rows[2].Text, "1 Megapixel (1280 x 800)");
  EXPECT_EQ(rows[7].Text, "US Letter (8.5\" x 11\")");
  EXPECT_EQ(rows[11].Text, "14 Megapixel (4500 x 3375)");
  EXPECT_TRUE(rows[12].Separator);
  EXPECT_EQ(rows[13].Text, "Original Size");
  EXPECT_FALSE(rows[13].HasSize);
  EXPECT_EQ(ExportSizeModel::UnitTexts(),
            (std::vector<std::string>{"pixels", "percent", "inches", "mm"}));
}

TEST(ExportSizeModel, TheSeparatorChangesNothing) {
  ExportSizeModel m = aimed(4000, 3000);
  m.ApplyPreset(12);
  // A row past the end of the list is ignored just as the separator is.
  m.ApplyPreset(99);
  EXPECT_EQ(m.TargetWidth(), 4000);
  EXPECT_EQ(m.TargetHeight(), 3000);
}

TEST(ExportSizeModel, MillimetresKeepTheirPrecisionOnTheWayBack) {
  ExportSizeModel m = aimed(4000, 3000);
  m.WidthText = "1280";
  m.HeightText = "853";
  m.ReadFields();
  m.Unit = ExportSizeModel::kMillimeters;
  m.RefreshFields();
  // 1280 pixels at 72 are 451.56 mm, shown as 452. The target is then what the text says: 452 /
  // 25.4 * 72 = 1281.26, which is why pixels come back as 1281.
  EXPECT_EQ(m.WidthText, "452");
  EXPECT_NEAR(m.currentSize->Left.DoubleValue(), 1281.26, 0.01);
  m.Unit = ExportSizeModel::kPixels;
  m.RefreshFields();
  EXPECT_EQ(m.WidthText, "1281");
}

TEST(ExportSizeModel, InchesShowHundredthsAndGoBackToTheSamePixels) {
  ExportSizeModel m = aimed(4000, 3000);
  m.WidthText = "1280";
  m.HeightText = "853";
  m.ReadFields();
  m.Unit = ExportSizeModel::kInches;
  m.RefreshFields();
  // Two decimals are fine enough here: 1280 / 72 is shown as 17.78, and 17.78 * 72 = 1280.16
  // returns to 1280.
  EXPECT_EQ(m.WidthText, "17.78");
  EXPECT_EQ(m.HeightText, "11.85");
  m.Unit = ExportSizeModel::kPixels;
  m.RefreshFields();
  EXPECT_EQ(m.WidthText, "1280");
  EXPECT_EQ(m.HeightText, "853");
}

TEST(ExportSizeModel, PercentShowsTheShareAndKeepsTheTarget) {
  ExportSizeModel m = aimed(4000, 3000);
  m.WidthText = "2000";
  m.HeightText = "1500";
  m.ReadFields();
  // With pixels in the fields the description gives the percentages; with percent in the fields,
  // further down, it gives the pixels.
  EXPECT_EQ(m.NewDimensionsString, "50% x 50%, 4 : 3\n3.0 Megapixel");
  m.Unit = ExportSizeModel::kPercent;
  m.RefreshFields();
  EXPECT_EQ(m.WidthText, "50");
  EXPECT_EQ(m.HeightText, "50");
  EXPECT_EQ(m.TargetWidth(), 2000);
  EXPECT_EQ(m.TargetHeight(), 1500);
  EXPECT_EQ(m.NewDimensionsString, "2000 x 1500, 4 : 3\n3.0 Megapixel");
}

struct CompanionCase {
  int unit;
  std::string typed, companion;
};

class Companions : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(Companions, FollowTheSourceProportion) {
  const CompanionCase c = GetParam();
  ExportSizeModel m = aimed(4000, 3000);
  m.Unit = c.unit;
  m.RefreshFields();
  m.WidthTyped(c.typed);
  // The companion is not rounded to the two decimals a refresh shows: 8.5 * 3 / 4 stays 6.375. In
  // percent both sides have the same share, so 50 gives 50.
  EXPECT_EQ(m.HeightText, c.companion);
  m.ScaleProportionally = false;
  // With the proportions released, typing a width must leave this height alone.
  m.HeightText = "7";
  m.WidthTyped(c.typed);
  EXPECT_EQ(m.HeightText, "7");
}

INSTANTIATE_TEST_SUITE_P(ExportSizeModel, Companions,
                         ::testing::Values(CompanionCase{ExportSizeModel::kPixels, "1000", "750"},
                                           CompanionCase{ExportSizeModel::kInches, "8.5", "6.375"},
                                           CompanionCase{ExportSizeModel::kPercent, "50", "50"}));

TEST(ExportSizeModel, HeightTypedGivesTheWidth) {
  ExportSizeModel m = aimed(4000, 3000);
  m.HeightTyped("1500");
  EXPECT_EQ(m.WidthText, "2000");
  EXPECT_EQ(m.TargetWidth(), 2000);
}

TEST(ExportSizeModel, AtAnotherResolutionAPrintSizeMakesThePixelsItSays) {
  ExportSizeModel m = aimed(4000, 3000);
  m.Unit = ExportSizeModel::kInches;
  m.WidthText = "8.50";
  m.HeightText = "11.00";
  m.ReadFields();
  EXPECT_EQ(m.TargetWidth(), 612);
  // In inches the print size is what stays: the texts are unchanged and the pixels grow from 8.5 *
  // 72 = 612 to 8.5 * 300 = 2550.
  m.ResolutionText = "300";
  m.ReadFields();
  EXPECT_EQ(m.WidthText, "8.50");
  EXPECT_EQ(m.HeightText, "11.00");
  EXPECT_EQ(m.TargetWidth(), 2550);
  EXPECT_EQ(m.TargetHeight(), 3300);
  // The ratio is an approximation by small numbers: 2550 to 3300 is 0.773 and is described as 3 :
  // 4.
  EXPECT_EQ(m.NewDimensionsString, "2550 x 3300, 3 : 4\n8.4 Megapixel");
  m.Unit = ExportSizeModel::kMillimeters;
  m.RefreshFields();
  EXPECT_EQ(m.WidthText, "216");
  EXPECT_EQ(m.HeightText, "279");
}

TEST(ExportSizeModel, PixelsAreCountedAsWrittenAtAnyResolution) {
  // A page of 2329 x 3358 pixels at 300 pixels per inch: 7.76 x 11.19 inches.
  ExportSizeModel m = aimed(2329, 3358, 300);
  EXPECT_EQ(m.NewDimensionsString, "100% x 100%, 2 : 3\n7.8 Megapixel");
  m.Unit = ExportSizeModel::kInches;
  m.RefreshFields();
  EXPECT_EQ(m.WidthText, "7.76");
  EXPECT_EQ(m.HeightText, "11.19");
  // The fields' rounding costs a pixel on each side: 7.76 * 300 = 2328 and 11.19 * 300 = 3357.
  EXPECT_EQ(m.NewDimensionsString, "2328 x 3357, 2 : 3\n7.8 Megapixel");
  // Inches at no resolution make no pixels, so the target is empty.
  m.ResolutionText = "0";
  m.ReadFields();
  EXPECT_EQ(m.TargetWidth(), 0);
  EXPECT_EQ(m.NewDimensionsString.substr(0, 6), "0 x 0,");
}

TEST(ExportSizeModel, APaperPresetIsThePaperAtTheResolution) {
  ExportSizeModel m = aimed(4000, 3000, 300);
  m.ScaleProportionally = false;
  m.ApplyPreset(6);
  // The paper is 210 x 297 mm, or 2480.3 x 3507.9 pixels at 300; the fractions are cut off, not
  // rounded up.
  EXPECT_EQ(m.TargetWidth(), 2480);
  EXPECT_EQ(m.TargetHeight(), 3507);
  m.Unit = ExportSizeModel::kMillimeters;
  m.RefreshFields();
  EXPECT_EQ(m.WidthText, "210");
  EXPECT_EQ(m.HeightText, "297");
  m.ScaleProportionally = true;
  m.Unit = ExportSizeModel::kPixels;
  m.ApplyPreset(7);
  EXPECT_EQ(m.TargetWidth(), 2550);
  // 2550 * 3 / 4 = 1912.5, again cut off.
  EXPECT_EQ(m.TargetHeight(), 1912);
  // Pixel rows are pixels at any resolution.
  m.ApplyPreset(4);
  EXPECT_EQ(m.TargetWidth(), 1440);
  EXPECT_EQ(m.TargetHeight(), 1080);
}

TEST(ExportSizeModel, SwapExchangesTheSidesAndTypingBringsBackTheSourceShape) {
  ExportSizeModel m = aimed(4000, 3000);
  m.Swap();
  EXPECT_EQ(m.WidthText, "3000");
  EXPECT_EQ(m.HeightText, "4000");
  EXPECT_EQ(m.TargetWidth(), 3000);
  EXPECT_EQ(m.TargetHeight(), 4000);
  m.WidthTyped("2000");
  // Follows the source's 4 : 3, not the swapped shape, which would have made the height about
  // 2667.
  EXPECT_EQ(m.HeightText, "1500");

  m.Unit = ExportSizeModel::kPercent;
  m.WidthText = "50";
  m.HeightText = "25";
  // The texts were set without ReadFields, so Swap has to go by what the fields say. Each
  // percentage then counts against its new side: 25% of 4000 is 1000 and 50% of 3000 is 1500.
  m.Swap();
  EXPECT_EQ(m.WidthText, "25");
  EXPECT_EQ(m.TargetWidth(), 1000);
  EXPECT_EQ(m.TargetHeight(), 1500);
}

TEST(ExportSizeModel, UnreadableTextIsZero) {
  ExportSizeModel m = aimed(4000, 3000);
  m.WidthText = "";
  m.HeightText = "abc";
  m.ReadFields();
  EXPECT_EQ(m.TargetWidth(), 0);
  EXPECT_EQ(m.TargetHeight(), 0);
  EXPECT_EQ(m.NewDimensionsString.substr(0, 2), "0%");
  EXPECT_FALSE(m.TargetUsable());
  // Reading stops at the first character that is not part of the number and keeps what came
  // before.
  EXPECT_EQ(ExportSizeModel::ReadNumber("12abc"), 12);
}

TEST(ExportSizeModel, HugeTargetsAreRefusedLikeEmptyOnes) {
  // 30000 is the longest side allowed. The area is limited as well: these 240 million pixels pass,
  // while the 400 million of 20000 x 20000 do not, although each side alone would.
  EXPECT_TRUE(ExportSizeModel::Usable(30000, 8000));
  EXPECT_FALSE(ExportSizeModel::Usable(30001, 10));
  EXPECT_FALSE(ExportSizeModel::Usable(20000, 20000));
  EXPECT_FALSE(ExportSizeModel::Usable(0, 10));
}

} // namespace
