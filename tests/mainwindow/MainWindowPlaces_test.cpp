// The path bar over the place shown and its back history, the View menu's
// listing commands, and the browser's toolbar items for the selection.
#include <gtest/gtest.h>

#include <memory>

#include "app/menus/ToolButtons.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "tests/support/FakeVolumes.h"

namespace {

// Passes places straight to DisplayPath and reads back the path bar's segments and its back
// entries, then checks the toolbar and the View commands against the browser. A fake volume list
// makes the temporary vol folder a root, so the expected chains do not depend on the machine's own
// mounts. Each test begins with an empty bar, which matters because the history entry for a new
// place describes the place the bar showed before it. back() reads one such entry without showing
// it in the browser.
class Places : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    volumes = std::make_shared<FakeVolumes>();
    volumes->roots = {"/", temp("vol")->NativePath()};
    Volumes::SetBackendForTesting(volumes);
    // The window opened on the home folder: each test starts with an empty bar.
    bar().RemoveWholePath();
  }
  void TearDown() override {
    // The backend is set through a static call and would outlast this test, so the fake is taken
    // out before the base class clears up.
    Volumes::SetBackendForTesting(nullptr);
    MainWindowTest::TearDown();
  }
  ifkPathBar& bar() { return w().myPathBar(); }
  std::vector<std::string> captions() {
    std::vector<std::string> c;
    for (const SegmentViewPieceRef& p : bar().item)
      c.push_back(p->Caption);
    return c;
  }
  // Steps back once: the tag and scroll position the bar hands back; nil when
  // there was nothing to go back to.
  std::pair<Variant, int32_t> back() {
    // The pair changes only if the handler runs, so a null tag with -1 means that the bar handed
    // nothing back.
    std::pair<Variant, int32_t> got{Variant(), -1};
    bar().NavButtonClicked = [&](const Variant& tag, int32_t scroll) { got = {tag, scroll}; };
    bar().GoBack();
    // The handler holds a reference to the local pair and must not outlive this call. The handler
    // set before is not put back.
    bar().NavButtonClicked = nullptr;
    return got;
  }
  browserItemCollectionRef collection(const std::string& name) {
    auto c = std::make_shared<browserItemCollection>();
    c->Name = name;
    return c;
  }
  bool enabled(const std::string& name) {
    return ToolButtons::itemViaIdentifier(&w().rbToolBar(), id(name))->Enabled();
  }
  std::shared_ptr<FakeVolumes> volumes;
};

TEST_F(Places, AFolderShowsItsChainFromTheVolumesRoot) {
  makeFolder("vol/a/b/c");
  w().DisplayPath(Variant(temp("vol/a/b/c")), false, 0);
  EXPECT_EQ(captions(), (std::vector<std::string>{"vol", "a", "b", "c"}));
  for (const SegmentViewPieceRef& p : bar().item) {
    ASSERT_NE(p->Tag.As<FolderItem>(), nullptr) << p->Caption;
    ASSERT_NE(p->icon, nullptr) << p->Caption;
    EXPECT_EQ(p->icon->Width(), 16);
  }
  EXPECT_EQ(bar().item.back()->Tag.As<FolderItem>()->NativePath(), temp("vol/a/b/c")->NativePath());
  w().DisplayPath(Variant(temp("vol")), false, 0);
  EXPECT_EQ(captions(), std::vector<std::string>{"vol"}) << "a volume's root: one segment";
}

TEST_F(Places, FoldersAlwaysAddABackEntryWithTheirScrollPosition) {
  makeFolder("vol/one");
  makeFolder("vol/two");
  bar().RemoveWholePath();
  w().DisplayPath(Variant(temp("vol/one")), true, 0);
  EXPECT_TRUE(back().first.IsNull()) << "no entry while the bar was empty";
  w().DisplayPath(Variant(temp("vol/one")), true, 0);
  // The scroll position passed belongs to the place being left: 37 is stored with one, not with
  // two, and comes back with it.
  w().DisplayPath(Variant(temp("vol/two")), true, 37);
  auto [tag, scroll] = back();
  ASSERT_NE(tag.As<FolderItem>(), nullptr) << "skipHistory does not hold for folders";
  EXPECT_EQ(tag.As<FolderItem>()->NativePath(), temp("vol/one")->NativePath());
  EXPECT_EQ(scroll, 37);
}

TEST_F(Places, TheSamePlaceTwicePushesThatVeryPath) {
  makeFolder("vol/one");
  w().DisplayPath(Variant(temp("vol/one")), false, 0);
  // A repeated place is not dropped as a duplicate; the second call stores the same folder with
  // its scroll position of 5.
  w().DisplayPath(Variant(temp("vol/one")), false, 5);
  auto [tag, scroll] = back();
  ASSERT_NE(tag.As<FolderItem>(), nullptr);
  EXPECT_EQ(tag.As<FolderItem>()->NativePath(), temp("vol/one")->NativePath());
  EXPECT_EQ(scroll, 5);
}

TEST_F(Places, ACollectionIsOneSegmentAndItsEntryKeepsNoScrollPosition) {
  makeFolder("vol/one");
  w().DisplayPath(Variant(temp("vol/one")), false, 0);
  auto results = collection("\"sea\" Search Results");
  w().DisplayPath(Variant(results), true, 12);
  EXPECT_EQ(captions(), std::vector<std::string>{"\"sea\" Search Results"});
  EXPECT_EQ(bar().item[0]->Tag.As<browserItemCollection>(), results);
  EXPECT_TRUE(back().first.IsNull()) << "skipHistory: no entry";

  w().DisplayPath(Variant(temp("vol/one")), false, 0);
  // This time skipHistory is false, so leaving the folder adds an entry. It is the newest one, and
  // so the one that back() reads: the tag is the folder, the scroll position 0 although 12 was
  // passed.
  w().DisplayPath(Variant(results), false, 12);
  auto [tag, scroll] = back();
  ASSERT_NE(tag.As<FolderItem>(), nullptr);
  EXPECT_EQ(scroll, 0) << "not the scroll position passed";
}

TEST_F(Places, AnythingElseLeavesTheBar) {
  makeFolder("vol/one");
  w().DisplayPath(Variant(temp("vol/one")), false, 0);
  const auto before = captions();
  // A null value and a sidebar collection are neither a folder nor a browser collection. The first
  // display found the bar empty and added no entry, so a null tag below shows that these two calls
  // added none either.
  w().DisplayPath(Variant(), false, 0);
  w().DisplayPath(Variant(std::make_shared<SideBarCollection>()), false, 0);
  EXPECT_EQ(captions(), before);
  auto [tag, scroll] = back();
  EXPECT_TRUE(tag.IsNull()) << "no entry was added";
}

TEST_F(Places, TheToolbarFollowsTheSelection) {
  makeFolder("pics/sub");
  makePhoto("pics/a.jpg");
  makePhoto("pics/b.jpg");
  makeFile("pics/notes.txt");
  multiViewFileBrowser& b = w().imageBrowser();
  b.DisplayItem(Variant(temp("pics")));
  w().SwapDisplay(0);
  finishSlides();
  // Rows are found by name, so the cases do not depend on the order of the listing.
  auto indexOf = [&](const std::string& name) {
    for (int32_t i = 0; i < b.Count(); ++i)
      if (b.item(i).As<browserItem>()->Name == name)
        return i;
    return -1;
  };
  // The flag some holds for any selection, edit only for exactly one photo: two photos, a folder
  // or a text file leave openInEditor disabled.
  struct Case {
    std::vector<std::string> selected;
    bool some, edit;
  };
  for (const Case& c :
       {Case{{}, false, false}, Case{{"a.jpg", "b.jpg"}, true, false}, Case{{"a.jpg"}, true, true},
        Case{{"sub"}, true, false}, Case{{"notes.txt"}, true, false}}) {
    // Selecting adds to what is already selected; without this, a.jpg and b.jpg would still count
    // in the later cases.
    b.UnselectAll();
    for (const std::string& name : c.selected)
      b.isItemSelected(indexOf(name), true);
    w().updateBrowserToolButtons();
    const std::string what = c.selected.empty() ? "none" : c.selected[0];
    EXPECT_EQ(enabled("QuickLook"), c.some) << what;
    EXPECT_EQ(enabled("getInfo"), c.some) << what;
    EXPECT_EQ(enabled("favoritesAdd"), c.some) << what;
    EXPECT_TRUE(enabled("Print")) << what;
    EXPECT_EQ(enabled("openInEditor"), c.edit) << what;
  }
}

TEST_F(Places, ShowHiddenFilesTwiceGivesTheFormerListing) {
  makeFolder("pics");
  makeFile("pics/.hidden.jpg");
  makeFile("pics/shown.jpg");
  multiViewFileBrowser& b = w().imageBrowser();
  b.DisplayItem(Variant(temp("pics")));
  // The count is taken from the browser, so the test rests only on the difference of one that
  // .hidden.jpg makes.
  const int32_t before = b.Count();
  w()._ViewShowHiddenFiles_Action();
  EXPECT_TRUE(b.showInvisibles);
  EXPECT_EQ(b.Count(), before + 1);
  w()._ViewShowHiddenFiles_Action();
  EXPECT_FALSE(b.showInvisibles);
  EXPECT_EQ(b.Count(), before);
}

TEST_F(Places, TheViewCommandsSetTheMode) {
  EXPECT_TRUE(w()._ViewAsList_Action());
  EXPECT_EQ(w().imageBrowser().Mode(), 1);
  EXPECT_TRUE(w()._ViewAsColumns_Action());
  EXPECT_EQ(w().imageBrowser().Mode(), 2);
  // Icons come last, so that mode 0 is reached from mode 2 and cannot pass merely because the
  // browser was in it already.
  EXPECT_TRUE(w()._ViewAsIcons_Action());
  EXPECT_EQ(w().imageBrowser().Mode(), 0);
}

} // namespace
