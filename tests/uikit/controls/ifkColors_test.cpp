/*
 * Compares the named colours of ifkColors with the application palette they are read from. One
 * test goes through the names in a table, and others change the palette to show that the next read
 * follows it. The fallback test asks for an unknown number and then makes the theme report no
 * colours at all, to see which names turn black and which take a system colour.
 */
#include "uikit/controls/ifkColors.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "platform/carbon/Appearance.h"
#include "platform/framework/SystemColors.h"
#include "tests/support/DistinctPalette.h"

namespace {

Color of(QPalette::ColorGroup g, QPalette::ColorRole r) {
  return Color::FromQColor(QGuiApplication::palette().color(g, r));
}

class ThemeColours : public ::testing::Test {
protected:
  // The switch is global, and TearDown runs even after a failed ASSERT, so the next test has its
  // theme colours back.
  void TearDown() override { SetThemeColoursMissingForTesting(false); }
  DistinctPalette palette_;
};

TEST_F(ThemeColours, NamedColoursReadTheirNumbers) {
  using namespace ifkColors;
  struct Case {
    Color (*read)();
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  };
  // Several names share one role, and two leave the active group: SecondaryHighlightColor reads
  // Inactive and TextDisabled reads Disabled.
  const Case cases[] = {
      {DocumentWindowBackground, QPalette::Active, QPalette::Base},
      {FocusHighlight, QPalette::Active, QPalette::Highlight},
      {Focus, QPalette::Active, QPalette::Highlight},
      {IconLabelBackgroundSelected, QPalette::Active, QPalette::Highlight},
      {FrameActive, QPalette::Active, QPalette::Dark},
      {FrameInactive, QPalette::Active, QPalette::Mid},
      {TextSelected, QPalette::Active, QPalette::HighlightedText},
      {listRowColorEven, QPalette::Active, QPalette::Base},
      {listRowColorOdd, QPalette::Active, QPalette::AlternateBase},
      {SecondaryHighlightColor, QPalette::Inactive, QPalette::Highlight},
      {iAppsHighLightColor, QPalette::Active, QPalette::Highlight},
      {TextActive, QPalette::Active, QPalette::Text},
      {TextDisabled, QPalette::Disabled, QPalette::Text},
  };
  int i = 0;
  for (const Case& c : cases)
    EXPECT_EQ(c.read(), of(c.group, c.role)) << i++;
}

TEST_F(ThemeColours, NothingIsKept) {
  const Color before = ifkColors::listRowColorOdd();
  QPalette p = QGuiApplication::palette();
  // Without a group setColor writes the role for all groups, so the colour is changed whichever
  // group is read.
  p.setColor(QPalette::AlternateBase, QColor(1, 2, 3));
  QGuiApplication::setPalette(p);
  EXPECT_NE(ifkColors::listRowColorOdd(), before);
  EXPECT_EQ(ifkColors::listRowColorOdd(), RGB(1, 2, 3));
}

TEST_F(ThemeColours, FallbacksWhenTheThemeGivesNone) {
  using namespace ifkColors;
  Color kept = RGB(9, 8, 7);
  // A failed read returns false and leaves the caller's colour alone, while the forms that return
  // a colour give black.
  EXPECT_FALSE(GetThemeColor(999, kept));
  EXPECT_FALSE(GetTextColor(999, kept));
  EXPECT_EQ(kept, RGB(9, 8, 7));
  EXPECT_EQ(rawThemeColor(999), RGB(0, 0, 0));
  EXPECT_EQ(TextColor(999), RGB(0, 0, 0));
  SetThemeColoursMissingForTesting(true);
  EXPECT_FALSE(GetThemeColor(15, kept));
  EXPECT_EQ(kept, RGB(9, 8, 7));
  EXPECT_EQ(listRowColorEven(), RGB(0, 0, 0));
  EXPECT_EQ(TextActive(), RGB(0, 0, 0));
  // The focus colours and TextDisabled fall back to system colours, so they stay usable where the
  // other names turn black.
  EXPECT_EQ(FocusHighlight(), HighlightColor());
  EXPECT_EQ(Focus(), HighlightColor());
  EXPECT_EQ(TextDisabled(), DisabledTextColor());
}

TEST_F(ThemeColours, WhiteAndChannelsScaleByIntegerDivision) {
  Color c;
  ASSERT_TRUE(ifkColors::GetThemeColor(-3, c));
  EXPECT_EQ(c, RGB(255, 255, 255));
  QPalette p = QGuiApplication::palette();
  // The middle value 128 would reveal a rounding error in the scaling that 0 and 255 cannot show.
  p.setColor(QPalette::Active, QPalette::Base, QColor(128, 0, 255));
  QGuiApplication::setPalette(p);
  EXPECT_EQ(ifkColors::rawThemeColor(56), RGB(128, 0, 255));
}

} // namespace
