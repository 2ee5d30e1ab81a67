/*
 * Clicks through a real StylesBarWindow and checks which style it applies, what its strip lists
 * and what the editor it opens saves. The fixture fills the temporary style folders before a test
 * constructs its window, so the strip finds the styles at once. Editors are modal and block the
 * click that opens them, so the code acting on one is queued first, through whenTheEditorShows.
 */
#include "scripts/stylesbar/StylesBarWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "styles/RuzUvozoRididiStorage.h"
#include "styles/oneClickEditor.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/styles/StylesTestSupport.h"

namespace {

// A built-in style (installed locked) and a user's style in category 0, and
// one built-in style in category 1, each with a preview.
class StylesBar : public ::testing::Test {
protected:
  StylesBar() {
    fixture.host->putSamplePhoto(Solid(64, 48, makePixel(200, 120, 40)));
    put(fixture.host->builtInStyles(), "Warm", 0, "WARM", true);
    put(fixture.host->builtInStyles(), "Sketch", 1, "SKETCH", true);
    put(fixture.host->userStyles(), "Mine", 0, "MINE", false);
  }

  void put(const FolderItemRef& folder, const std::string& name, int32_t category,
           const std::string& data, bool locked) {
    RuzUvozoRididiRef s = MakeStyle(name, category, data);
    s->Preview(Solid(100, 75, makePixel(10, 200, 10)));
    s->File = folder->Child(name + ".oneClick");
    // ASSERT_TRUE may only be used in a function returning void, so the constructor leaves this
    // check to put.
    ASSERT_TRUE(s->Save());
    s->Locked(locked);
  }

  // Runs act on the editor once it shows; closes it with Cancel when act left it open.
  void whenTheEditorShows(const std::function<void(oneClickEditor&)>& act) {
    opened = false;
    // A zero timer fires in whichever event loop runs next: the editor's modal loop if one opens,
    // or the test's processEvents if none does. In the second case there is no modal widget and
    // opened stays false.
    QTimer::singleShot(0, [this, act] {
      auto* w = qobject_cast<oneClickEditor*>(QApplication::activeModalWidget());
      if (!w)
        return;
      opened = true;
      act(*w);
      // Without this the modal loop would go on and the click that opened the editor would never
      // return.
      if (w->isVisible())
        w->ifkCancel.click();
    });
  }

  void press(StylesBarWindow& w, Qt::MouseButton button, int x, int y) {
    QTest::mouseClick(&w.myStylesBar, button, {}, QPoint(x, y));
  }

  StylesFixture fixture;
  Shown shown;
  bool opened = false;
};

// The first thumbnail's middle and the second category row.
constexpr int kFirstSlot = templateSelector::kCategoryColumnWidth + 64;
// One 17-pixel row below the top of the list, then 8 pixels more to reach the middle of row 1.
constexpr int kSecondCategory = templateSelector::kCategoryTop + 17 + 8;

TEST_F(StylesBar, AClickAppliesAStyleAndACategoryRefillsTheStrip) {
  StylesBarWindow w;
  ASSERT_EQ(w.myStylesBar.Catergory.size(), 6u);
  EXPECT_EQ(w.myStylesBar.selectedCategory, 0);
  ASSERT_EQ(w.myStylesBar.Count(), 2);
  EXPECT_EQ(w.myStylesBar.item[0].Caption, "Warm");
  EXPECT_EQ(w.myStylesBar.item[1].Caption, "Mine");

  press(w, Qt::LeftButton, kFirstSlot, 50);
  EXPECT_EQ(w.appliedStyleData, "WARM");
  EXPECT_EQ(w.myStylesBar.SelectedItem, 0);

  press(w, Qt::LeftButton, 40, kSecondCategory);
  EXPECT_EQ(RuzUvozoRididiStorage::currentCategory, 1);
  EXPECT_EQ(w.myStylesBar.SelectedItem, -1);
  ASSERT_EQ(w.myStylesBar.Count(), 1);
  EXPECT_EQ(w.myStylesBar.item[0].Caption, "Sketch");
}

TEST_F(StylesBar, ARightClickEditsOnlyTheUsersOwnStyles) {
  StylesBarWindow w;
  whenTheEditorShows([](oneClickEditor&) {});
  press(w, Qt::RightButton, kFirstSlot, 50);
  // The press opened no editor, so the timer is still waiting and has to be run here for opened to
  // mean anything.
  QApplication::processEvents();
  EXPECT_FALSE(opened) << "a built-in style is locked";
  EXPECT_EQ(w.appliedStyleData, "");

  whenTheEditorShows([](oneClickEditor& e) {
    e.name.setText("Mine Too");
    e.ifkSaveButton.click();
  });
  // One slot further right is Mine, the unlocked style.
  press(w, Qt::RightButton, kFirstSlot + templateSelector::kSlotWidth, 50);
  EXPECT_TRUE(opened);
  EXPECT_EQ(w.myStylesBar.item[1].Caption, "Mine Too");
  EXPECT_EQ(w.myStylesBar.SelectedItem, -1) << "the host took the contextual click";
}

TEST_F(StylesBar, SavingTheAppliedStacksMakesANewStyleInTheUsersCategory) {
  StylesBarWindow w;
  // Applying Warm gives the window the stacks that the new style takes below.
  press(w, Qt::LeftButton, kFirstSlot, 50);
  fixture.host->fullName = "Ada";
  std::string title, creator;
  whenTheEditorShows([&](oneClickEditor& e) {
    title = e.windowTitle().toStdString();
    creator = e.creatorsname.text().toStdString();
    e.name.setText("Warmer");
    e.ifkSaveButton.click();
  });
  w.saveStyleAs.click();
  EXPECT_TRUE(opened);
  EXPECT_EQ(title, "Create New 1-Click Style");
  EXPECT_EQ(creator, "Ada");
  EXPECT_EQ(RuzUvozoRididiStorage::currentCategory, 5);
  EXPECT_EQ(w.myStylesBar.selectedCategory, 5);
  // The fixture put nothing in category 5, so the new style stands alone and selected.
  ASSERT_EQ(w.myStylesBar.Count(), 1);
  EXPECT_EQ(w.myStylesBar.SelectedItem, 0);
  const RuzUvozoRididiRef made = RuzUvozoRididiStorage::item(0);
  EXPECT_EQ(made->Name, "Warmer");
  EXPECT_EQ(made->StyleData, "WARM");
  ASSERT_TRUE(made->File);
  EXPECT_TRUE(made->File->Exists());
}

} // namespace
