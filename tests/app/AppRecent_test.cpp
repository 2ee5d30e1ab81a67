/*
 * Drives the list of recently saved files through the application object and compares the places
 * where it shows: the vector of paths, the stored preferences and the FileOpenRecent submenu.
 * Tests fill the list with AddToRecentMenu, then read the results or pick an item with
 * MenuBar::Choose, which runs the item's own action. The order is newest first throughout, so
 * expected values run opposite to the order of the saves.
 */
#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "app/recentMenuItem.h"
#include "platform/framework/MenuBar.h"
#include "tests/app/AppTestSupport.h"

namespace {

class Recent : public AppTest {
protected:
  MenuItemRef submenu() { return MenuBar::Item("FileOpenRecent"); }
  // The cast gives null for an item that is not a recentMenuItem, so i has to name a file entry or
  // the clear item. Two files give 0 and 1 for the files, 2 for the separator and 3 for the clear
  // item.
  std::shared_ptr<recentMenuItem> entry(int i) {
    return std::dynamic_pointer_cast<recentMenuItem>(submenu()->Item(i));
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (int i = 0; i < submenu()->Count(); ++i)
      out.push_back(submenu()->Item(i)->Text);
    return out;
  }
};

TEST_F(Recent, TwelveSavesLeaveTheNewestEleven) {
  for (int i = 1; i <= 12; ++i)
    app().AddToRecentMenu(makeFile("docs/photo" + std::to_string(i) + ".plumPhoto"));
  // Fatal on purpose: front() and back() below are undefined on an empty vector. Twelve saves less
  // one dropped leave photo12 in front and photo2 at the back.
  ASSERT_EQ(app().RecentItem().size(), 11u);
  EXPECT_EQ(app().RecentItem().front(), temp("docs/photo12.plumPhoto")->NativePath());
  EXPECT_EQ(app().RecentItem().back(), temp("docs/photo2.plumPhoto")->NativePath());
  EXPECT_EQ(Preferences::Value("RecentItemCount", 0).IntegerValue(), 11);
  EXPECT_EQ(Preferences::Value("RecentItem0", "").StringValue(),
            temp("docs/photo12.plumPhoto")->NativePath());
  // Eleven entries, a separator and the clear item.
  EXPECT_EQ(submenu()->Count(), 13);
}

TEST_F(Recent, ALimitOfZeroKeepsOneAndANegativeLimitKeepsNone) {
  Preferences::Value("maxRecentLimit") = 0;
  app().AddToRecentMenu(makeFile("a.jpg"));
  app().AddToRecentMenu(makeFile("b.jpg"));
  EXPECT_EQ(app().RecentItem().size(), 1u);
  // The negative limit also drops the file kept under the limit of 0, not just the new one.
  Preferences::Value("maxRecentLimit") = -3;
  app().AddToRecentMenu(makeFile("c.jpg"));
  EXPECT_TRUE(app().RecentItem().empty());
}

TEST_F(Recent, SavingAListedFileAgainMovesItToTheTopAndPathsAreComparedExactly) {
  const FolderItemRef a = makeFile("a.jpg"), b = makeFile("b.jpg"), upper = makeFile("A.jpg");
  app().AddToRecentMenu(a);
  app().AddToRecentMenu(b);
  app().AddToRecentMenu(upper);
  // Before this save the order is A.jpg, b.jpg, a.jpg. The listed path moves to the front instead
  // of being added twice, and A.jpg stays an entry of its own because case counts.
  app().AddToRecentMenu(a);
  EXPECT_EQ(app().RecentItem(),
            (std::vector<std::string>{a->NativePath(), upper->NativePath(), b->NativePath()}));
}

TEST_F(Recent, CaptionsDropTheLastExtensionAndShowAmpersandsAndBackslashes) {
  for (const char* name :
       {"README", "Tom & Jerry.jpg", "a.b.plumPhoto", "Summer Trip.plumPhoto", "back\\slash.jpg"})
    app().AddToRecentMenu(makeFile(std::string("docs/") + name));
  // The ampersand is doubled because a single one in a menu text marks the shortcut letter. The
  // clear item has no caption until MenuBar::Update runs, hence the empty last text.
  EXPECT_EQ(texts(), (std::vector<std::string>{"back\\slash", "Summer Trip", "a.b", "Tom && Jerry",
                                               "README", "-", ""}));
  EXPECT_TRUE(entry(0)->Icon) << "the document icon from the resources";
  EXPECT_TRUE(entry(0)->Enabled);
  EXPECT_TRUE(entry(6)->ClearItem);
  EXPECT_TRUE(entry(6)->Enabled);
  MenuBar::Update();
  EXPECT_EQ(entry(6)->Text, "Clear Recent Menu");
  // Showing the menu keeps the entries as they were made, and the submenu follows them.
  EXPECT_TRUE(entry(0)->Enabled);
  EXPECT_TRUE(entry(6)->Enabled);
  EXPECT_TRUE(submenu()->Enabled);
}

TEST_F(Recent, AnEmptyListHoldsOnlyTheDisabledClearItem) {
  app().UpdateRecentMenu();
  // Without files there is no separator either, so the clear item sits at index 0.
  ASSERT_EQ(submenu()->Count(), 1);
  EXPECT_TRUE(entry(0)->ClearItem);
  MenuBar::Update();
  EXPECT_FALSE(entry(0)->Enabled);
  EXPECT_FALSE(submenu()->Enabled);
}

TEST_F(Recent, TheClearItemEmptiesTheListAndStoresACountOfZero) {
  app().AddToRecentMenu(makeFile("a.jpg"));
  app().AddToRecentMenu(makeFile("b.jpg"));
  MenuBar::Choose(*entry(3));
  EXPECT_TRUE(app().RecentItem().empty());
  // The default of -1 tells a stored zero from a key that was never written.
  EXPECT_EQ(Preferences::Value("RecentItemCount", -1).IntegerValue(), 0);
  ASSERT_EQ(submenu()->Count(), 1);
  EXPECT_FALSE(entry(0)->Enabled);
}

TEST_F(Recent, TheListComesBackAtTheNextStart) {
  app().AddToRecentMenu(makeFile("a.jpg"));
  app().AddToRecentMenu(makeFile("b.jpg"));
  // Drops the App with its list in memory but leaves the preferences alone, so the list can only
  // come back from those. The window maker has to be set again on the new App.
  App::ResetForTesting();
  app().MainWindowMaker = [this] { return mainWindow; };
  app().Event_Open();
  EXPECT_EQ(app().RecentItem(),
            (std::vector<std::string>{temp("b.jpg")->NativePath(), temp("a.jpg")->NativePath()}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"b", "a", "-", ""}));
}

TEST_F(Recent, AFileThatIsGoneIsReportedAndStaysListed) {
  FolderItemRef a = makeFile("Gone & Photo.jpg");
  app().AddToRecentMenu(a);
  a->Delete();
  MenuBar::Choose(*entry(0));
  ASSERT_EQ(messages.size(), 1u);
  // The message names the file without its extension, and with a single ampersand where the menu
  // caption doubles it.
  EXPECT_EQ(messages[0],
            "Plumora Duvida cannot open the file \"Gone & Photo\" as it can no longer be found.");
  EXPECT_EQ(app().RecentItem().size(), 1u);
  EXPECT_TRUE(mainWindow->opened.empty());
}

// The window's open asks the save question; the entry asks nothing itself.
TEST_F(Recent, ChoosingAnEntryOpensItThroughTheWindowsOpen) {
  app().AddToRecentMenu(makeFile("a.jpg"));
  // A question asked by the entry itself would raise saveQuestions and put "ask" into events ahead
  // of the open.
  mainWindow->cancelSave = true;
  MenuBar::Choose(*entry(0));
  EXPECT_EQ(mainWindow->saveQuestions, 0);
  EXPECT_EQ(events, std::vector<std::string>{"open a.jpg"});
}

} // namespace
