/*
 * Checks the base layout: its identity, finding objects by position, the cached preview and the
 * drawing pass. Apply first calls CustomApply, which may end the pass, then draws the objects in
 * list order, reports progress after each and stops on a cancel. List order is also stacking
 * order, so searches by position prefer later objects. A small subclass records these events for
 * the tests of the pass.
 */
#include "layouts/CombinerLayout.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/RectLayoutObject.h"
#include "layouts/TextLayoutObject.h"
#include "layouts/imageLayoutObject.h"
#include "platform/framework/Guid.h"
#include "platform/framework/System.h"

namespace {

// A layout that reports its events.
class Probe : public CombinerLayout {
public:
  // Returned by CustomApply: true tells Apply that the page is done and the objects are to be
  // skipped.
  bool takeOver = false;
  int customApplies = 0;
  // Pairs of the object's index and the highest index, both from zero: the last of two objects
  // reports (1, 1).
  std::vector<std::pair<int32_t, int32_t>> progress;

protected:
  bool CustomApply(Graphics& g, const Dictionary&, const CombinerRenderingOptions&) override {
    ++customApplies;
    g.ForeColor = Color(0, 0, 255);
    // Fills the whole page with blue, so a pixel shows whether anything was drawn over the
    // handler's work.
    g.FillRect(0, 0, g.Width(), g.Height());
    return takeOver;
  }
  void updateProgress(int32_t index, int32_t last) override { progress.emplace_back(index, last); }
};

} // namespace

TEST(CombinerLayout, TakesTheUsersDetailsAndANewIdentity) {
  HostScope scope;
  CombinerLayout a, b;
  EXPECT_EQ(a.Creator, "Ada Tester");
  EXPECT_EQ(a.ContactLink, "ada@example.org");
  EXPECT_EQ(a.CreatedBy, "Plumora Duvida/1.0(1)");
  EXPECT_TRUE(IsGUID(a.ID));
  EXPECT_NE(a.ID, b.ID);
  // The clock moves on between construction and this line, so the dates are compared within a few
  // seconds.
  EXPECT_LT(std::abs(a.CreatedDate.TotalSeconds() - Date().TotalSeconds()), 5);
  EXPECT_EQ(CombinerLayout::Tab, "\t");
  EXPECT_TRUE(a.Name.empty());
  EXPECT_TRUE(a.item.empty());
  EXPECT_FALSE(a.ignoreReferences);
}

TEST(CombinerLayout, ObjectAtFindsTheTopmostUnturnedBoxWithInclusiveEdges) {
  CombinerLayout l;
  auto rect = Box<RectLayoutObject>(0.1f, 0.1f, 0.5f, 0.5f);
  auto slot = Box<imageLayoutObject>(0.3f, 0.3f, 0.4f, 0.4f);
  auto text = Box<TextLayoutObject>(0.35f, 0.35f, 0.1f, 0.1f);
  // The turn must not affect the search. The corner (0.45, 0.45) lies outside the turned box but
  // still finds the text, while (0.46, 0.40) lies inside the turned box and finds the slot below.
  text->Rotation = 45;
  l.item = {rect, slot, text};
  struct Case {
    float x, y;
    layoutObjectRef want;
  } cases[] = {
      {0.2f, 0.2f, rect},     {0.1f, 0.1f, rect},      {0.6f, 0.2f, rect},   {0.6f, 0.6f, slot},
      {0.7f, 0.7f, slot},     {0.4f, 0.4f, text},      {0.45f, 0.45f, text}, {0.46f, 0.40f, slot},
      {0.05f, 0.5f, nullptr}, {0.71f, 0.71f, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(l.objectAt(c.x, c.y), c.want) << c.x << ", " << c.y;
  EXPECT_EQ(CombinerLayout().objectAt(0.5f, 0.5f), nullptr);
}

TEST(CombinerLayout, ImagePositionCountsImageSlotsOnly) {
  CombinerLayout l;
  auto first = std::make_shared<imageLayoutObject>(),
       second = std::make_shared<imageLayoutObject>();
  l.item = {std::make_shared<RectLayoutObject>(), first, std::make_shared<TextLayoutObject>(),
            second};
  EXPECT_EQ(l.imagePosition(first.get()), 0);
  // The second slot is entry 3 of the list but position 1, as the rectangle and the text are not
  // counted.
  EXPECT_EQ(l.imagePosition(second.get()), 1);
  imageLayoutObject stranger;
  // An object that is not in the list also gives 0, so a result of 0 does not prove that it is the
  // first slot.
  EXPECT_EQ(l.imagePosition(&stranger), 0);
  EXPECT_EQ(CombinerLayout().imagePosition(first.get()), 0);
}

TEST(CombinerLayout, PreviewIsDrawnOnceAt128By96WithEmptySlots) {
  CombinerLayout empty;
  PictureRef blank = empty.Preview();
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->Width(), 128);
  EXPECT_EQ(blank->Height(), 96);
  for (int y = 0; y < 96; y += 7)
    for (int x = 0; x < 128; x += 7)
      ASSERT_EQ(blank->constScanLine(y)[x] & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(empty.Preview(), blank);
  // Setting no picture empties the cache, and the next call draws anew. The old picture is still
  // held by blank, so the new one cannot get the same address by chance.
  empty.Preview(nullptr);
  EXPECT_NE(empty.Preview(), blank);

  CombinerLayout portrait;
  portrait.PageOrientation = "Portrait";
  portrait.item = {Box<imageLayoutObject>(0.1f, 0.1f, 0.8f, 0.8f)};
  PictureRef p = portrait.Preview();
  EXPECT_EQ(p->Width(), 128);
  EXPECT_EQ(p->Height(), 96);
  // The empty slot's placeholder outline lies on its edge.
  int inked = 0;
  // The slot's top edge is at 0.1 * 96 = 9.6, drawn in row 10, and it runs from x = 12.8 to 115.2.
  // Of the 102 pixels looked at, more than 90 must be inked, which leaves some slack at the
  // corners.
  for (int x = 13; x < 115; ++x)
    inked += (p->constScanLine(10)[x] & 0xFFFFFFu) != 0xFFFFFFu;
  EXPECT_GT(inked, 90);
}

TEST(CombinerLayout, RebuildingALayoutFromAFileChangesNothing) {
  CombinerLayout l;
  l.item = {Box<imageLayoutObject>(0, 0, 1, 1)};
  l.RebuildDynamicLayout(ItemsOf({{0, FlatRef(10, 10, 0xFF0000)}}));
  ASSERT_EQ(l.item.size(), 1u);
  EXPECT_FALSE(l.ignoreReferences);
}

TEST(CombinerLayout, CustomApplyComesFirstAndMayEndThePass) {
  struct Case {
    bool takeOver;
    size_t objects;
    uint32_t centre;
    size_t progress;
  } cases[] = {
      {true, 2, 0x0000FF, 0},  // the handler drew the page: no object, no progress
      {false, 2, 0xFF0000, 2}, // the objects are drawn over what the handler drew
      {false, 0, 0x0000FF, 0}, // an empty list raises the handler and no progress
  };
  for (const Case& c : cases) {
    Probe l;
    l.takeOver = c.takeOver;
    for (size_t i = 0; i < c.objects; ++i) {
      // Covers 25 to 75 by 20 to 60 on the page of 100 by 80, and so the centre pixel that is read
      // below.
      auto r = Box<RectLayoutObject>(0.25f, 0.25f, 0.5f, 0.5f);
      r->FillColor = Color(255, 0, 0);
      r->LineColor = Color(255, 0, 0);
      l.item.push_back(r);
    }
    RecordedPage page(100, 80);
    CombinerRenderingOptions o;
    l.Apply(page.g, Dictionary(), o);
    EXPECT_EQ(l.customApplies, 1);
    EXPECT_EQ(page.at(50, 40), c.centre);
    EXPECT_EQ(l.progress.size(), c.progress);
    if (c.progress == 2) {
      EXPECT_EQ(l.progress[1], std::make_pair(1, 1));
    }
  }
}

TEST(CombinerLayout, ACancelEndsThePassAfterTheCurrentObject) {
  Probe l;
  for (int i = 0; i < 3; ++i)
    l.item.push_back(Box<RectLayoutObject>(0.1f * i, 0, 0.1f, 0.1f));
  int asked = 0;
  // Says yes at the first question. One object is drawn and reported all the same, so the pass
  // asks only after an object, not before it.
  System::SetUserCancelledSourceForTesting([&] { return ++asked >= 1; });
  RecordedPage page(100, 100);
  CombinerRenderingOptions o;
  l.Apply(page.g, Dictionary(), o);
  // The callback refers to a local variable, so it has to go before the test ends. It is removed
  // ahead of the assertions because a failing ASSERT returns at once.
  System::SetUserCancelledSourceForTesting(nullptr);
  EXPECT_EQ(page.named("DrawObject").size(), 1u);
  ASSERT_EQ(l.progress.size(), 1u);
  // The highest index stays 2 for the three objects although the pass ended at the first.
  EXPECT_EQ(l.progress[0], std::make_pair(0, 2));
}
