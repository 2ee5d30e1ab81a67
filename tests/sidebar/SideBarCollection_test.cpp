/*
 * Checks a sidebar section by itself, without a window: its defaults, removal by object identity
 * with duplicates allowed, and entries shared between two sections.
 */
#include "app/SideBarCollection.h"

#include <gtest/gtest.h>

namespace {

SideBarItemRef entry(const std::string& caption) {
  auto e = std::make_shared<SideBarItem>();
  e->Caption = caption;
  return e;
}

TEST(SideBarCollection, ANewSectionIsEmptyShownAndCollapsed) {
  SideBarCollection section;
  EXPECT_EQ(section.Count(), 0);
  EXPECT_EQ(section.FirstItem(), nullptr);
  EXPECT_TRUE(section.Visible);
  EXPECT_FALSE(section.ItemsVisible);
}

TEST(SideBarCollection, RemoveItemTakesTheFirstPositionOfThatVeryObject) {
  SideBarCollection section;
  SideBarItemRef a = entry("Pictures"), twin = entry("Pictures"), b = entry("Desktop");
  section.AddItem(a);
  section.AddItem(b);
  section.AddItem(a);
  EXPECT_EQ(section.Count(), 3);
  section.RemoveItem(twin); // same caption, another object
  EXPECT_EQ(section.Count(), 3);
  // The section holds a, b, a: one call takes index 0 and leaves b, a, so the second a survives.
  section.RemoveItem(a);
  ASSERT_EQ(section.Count(), 2);
  EXPECT_EQ(section.item[0], b);
  EXPECT_EQ(section.item[1], a);
  EXPECT_EQ(section.FirstItem(), b);
}

TEST(SideBarCollection, RemoveAllItemsLeavesAnotherSectionWithTheSameEntries) {
  SideBarCollection one, two;
  SideBarItemRef a = entry("a");
  one.AddItem(a);
  two.AddItem(a);
  // Both sections hold a shared pointer to one entry; clearing a section drops its own references
  // and leaves the entry alive.
  one.RemoveAllItems();
  EXPECT_EQ(one.Count(), 0);
  ASSERT_EQ(two.Count(), 1);
  EXPECT_EQ(two.item[0], a);
}

} // namespace
