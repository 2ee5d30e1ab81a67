// The search field under the browser: the current folder's items picked out
// by name, and the whole-computer search with its query text, its results
// collection, its one back step per run of typing and its cancel.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

// The whole-computer search is confined to one temporary folder, and the base class records each
// path change in rw().paths. Tests type real key presses into the native field, so every character
// runs a live search; choose() must come first when the whole computer is meant, as folder search
// is the default.
class SearchTest : public PathRecordingTest {
protected:
  void SetUp() override {
    PathRecordingTest::SetUp();
    makeFolder("disk");
    // Files made outside disk, such as those in shown, are beyond the reach of the whole-computer
    // search.
    w().mySpotlightSearch().Roots = {temp("disk")->NativePath()};
  }
  ifkSearchField& field() { return w().browserSearchField(); }
  // Calls the menu's handler directly: entry 0 is the current folder, entry 1 the whole computer.
  void choose(int entry) { w().browserSearchField_MenuAction(field().Menu()->Item(entry)); }
  // The system's field the user types into, laid over the control.
  QLineEdit* edit() {
    // The line edit is not a child of the control, so it is found by where it lies: the visible
    // one whose screen rectangle overlaps the control's.
    const QRect over(field().mapToGlobal(QPoint(0, 0)), field().size());
    for (QLineEdit* e : w().findChildren<QLineEdit*>())
      if (e->isVisible() && !field().isAncestorOf(e) &&
          over.intersects(QRect(e->mapToGlobal(QPoint(0, 0)), e->size())))
        return e;
    // Throwing ends the test as a failure, where a null result would crash in the key events.
    throw NilObjectException();
  }
  // Typing, one character at a time, as live search reports it.
  void type(const std::string& chars) { QTest::keyClicks(edit(), QString::fromStdString(chars)); }
  void erase() { QTest::keyClick(edit(), Qt::Key_Backspace); }
  bool waitForResults() {
    // The spy sees only signals sent from now on, so this has to be called straight after typing,
    // before the event loop has run. It gives up with false after five seconds.
    QSignalSpy done(&w().mySpotlightSearch(), &SpotlightQuery::Completed);
    return done.wait(5000);
  }
  int historySteps() {
    int n = 0;
    for (const auto& call : rw().paths)
      n += call.noHistory ? 0 : 1;
    return n;
  }
};

TEST_F(SearchTest, TheFieldSearchesTheCurrentFolderFirst) {
  EXPECT_EQ(field().DescriptiveText(), "Search");
  EXPECT_TRUE(field().SearchIcon());
  EXPECT_TRUE(field().useLiveSearch());
  const MenuItemRef menu = field().Menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Count(), 2);
  EXPECT_EQ(menu->Item(0)->Text, "Search Current Folder");
  EXPECT_EQ(menu->Item(0)->Tag.StringValue(), "SEARCHFOLDER");
  EXPECT_EQ(menu->Item(1)->Text, "Search Entire Computer");
  EXPECT_EQ(menu->Item(1)->Tag.StringValue(), "SEARCHCOMPUTER");
  EXPECT_EQ(field().SelectedMenuItem(), menu->Item(0));
}

TEST_F(SearchTest, QueryTextsEscapeQuotesAndBackslashes) {
  struct Case {
    std::string text, value;
  };
  const Case cases[] = {
      {"beach", "beach"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"C:\\photos", "C:\\\\photos"},
      {"a*b", "a*b"},
  };
  for (const Case& c : cases) {
    const std::string q = MainWindow::SearchQueryText(c.text);
    // The text stands between two wildcards, so it may occur anywhere in the name; c ignores case,
    // and the kind has to be an image or a folder.
    EXPECT_EQ(q, "kMDItemDisplayName = \"*" + c.value +
                     "*\"c && (kMDItemKind = \"image\"wc || kMDItemKind = \"Folder\"wc)");
    SpotlightQuery::Pattern p;
    ASSERT_TRUE(SpotlightQuery::Parse(q, p)) << "the query object takes it";
    // The round trip matters: say "hi" gains backslashes in the query and must come back from
    // Parse without them. An asterisk passes through unescaped.
    EXPECT_EQ(p.text, c.text);
  }
}

TEST_F(SearchTest, TheFolderSearchSelectsMatchingNamesInAnyCase) {
  for (const char* name : {"shown/IMG_1.jpg", "shown/my-img.png", "shown/photo.jpg"})
    makeFile(name);
  // Shown only after the files exist, so that the browser lists them.
  w().imageBrowser().DisplayItem(Variant(temp("shown")));
  type("IMG");
  std::set<std::string> selected;
  for (const Variant& v : w().imageBrowser().SelectedItems())
    selected.insert(v.As<browserItem>()->Name);
  // IMG is found at the start of one name and, in lower case, inside another; photo.jpg stays
  // unselected. A set, since the order of selection does not matter.
  EXPECT_EQ(selected, (std::set<std::string>{"IMG_1.jpg", "my-img.png"}));
  // Searching the folder selects in place: the view is still the folder and not a results
  // collection.
  EXPECT_EQ(w().imageBrowser().currentView.As<FolderItem>()->NativePath(),
            temp("shown")->NativePath());
}

TEST_F(SearchTest, TwoCharactersOnlyStopTheQuery) {
  choose(1);
  EXPECT_EQ(field().SelectedMenuItem(), field().Menu()->Item(1));
  EXPECT_FALSE(field().Menu()->Item(0)->Checked);
  type("ab");
  // Two characters are too few to start a query; the third, typed below, starts it.
  EXPECT_EQ(w().currentSearchItem, nullptr);
  EXPECT_TRUE(rw().paths.empty());
  type("c");
  ASSERT_NE(w().currentSearchItem, nullptr);
  EXPECT_TRUE(w().mySpotlightSearch().Running());
  // Held on to so that the checks after the erase can tell the same collection from a new one.
  const auto results = w().currentSearchItem;
  // Back to "ab": the running query stops, yet the collection already on show stays where it is.
  erase();
  EXPECT_FALSE(w().mySpotlightSearch().Running());
  EXPECT_EQ(w().currentSearchItem, results) << "nothing else changes";
  EXPECT_EQ(w().imageBrowser().currentView.As<browserItemCollection>(), results);
}

TEST_F(SearchTest, AWholeComputerSearchShowsItsResultsAsOneCollection) {
  // The text file matches by name but is neither image nor folder, and the picture in trip shows
  // that subfolders are searched, so three results remain with the folder made next.
  for (const char* name : {"disk/beach1.jpg", "disk/trip/BEACH2.png", "disk/beach.txt"})
    makeFile(name);
  makeFolder("disk/beach days");
  choose(1);
  type("bea");
  const auto results = w().currentSearchItem;
  // The collection exists as soon as the third character is typed; the query fills this same
  // object later.
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->Name, "\"bea\" Search Results");
  EXPECT_EQ(w().imageBrowser().currentView.As<browserItemCollection>(), results);
  EXPECT_EQ(w().imageBrowser().Count(), 0) << "empty until the query completes";
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->Count(), 3);
  EXPECT_EQ(w().imageBrowser().Count(), 3);
  std::set<std::string> names;
  for (int32_t i = 0; i < w().imageBrowser().Count(); ++i)
    names.insert(w().imageBrowser().item(i).As<browserItem>()->Name);
  EXPECT_EQ(names, (std::set<std::string>{"beach1.jpg", "BEACH2.png", "beach days"}));
  EXPECT_FALSE(w().updating);
}

TEST_F(SearchTest, ARunOfTypingLeavesOneBackStep) {
  makeFolder("shown");
  w().imageBrowser().DisplayItem(Variant(temp("shown")));
  // Drops what showing the folder recorded, so that only the search is counted.
  rw().paths.clear();
  choose(1);
  type("beach");
  EXPECT_EQ(historySteps(), 1) << "the place before the search, once";
  // The characters b and be record nothing, bea records two calls, beac and beach one each: four
  // in all, of which only the first makes history.
  ASSERT_EQ(rw().paths.size(), 4u) << "bea: the step and the name; beac, beach: the name";
  EXPECT_FALSE(rw().paths[0].noHistory);
  for (size_t i = 1; i < rw().paths.size(); ++i) {
    EXPECT_TRUE(rw().paths[i].noHistory);
    EXPECT_NE(rw().paths[i].place.As<browserItemCollection>(), nullptr);
  }
  EXPECT_EQ(rw().paths.back().place.As<browserItemCollection>(), w().currentSearchItem);
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(rw().paths.size(), 4u) << "the results leave the path alone";
}

TEST_F(SearchTest, CancelEndsTheSearchAndDropsLateResults) {
  makeFile("disk/beach.jpg");
  choose(1);
  type("beach");
  EXPECT_FALSE(w().browserSearchField_CancelClicked()) << "the field clears its text";
  EXPECT_EQ(w().currentSearchItem, nullptr);
  EXPECT_FALSE(w().mySpotlightSearch().Running());
  const Variant shown = w().imageBrowser().currentView;
  // Plays a completion that arrives after the cancel; it must not bring the results back into
  // view.
  w().mySpotlightSearch_Completed();
  EXPECT_EQ(w().imageBrowser().currentView.As<Object>(), shown.As<Object>());
  // The cancel handler was called directly and left the text to the field, so it is emptied by
  // hand before typing anew.
  edit()->clear();
  rw().paths.clear();
  type("bea");
  EXPECT_EQ(historySteps(), 1) << "the next search starts a new step";
}

TEST_F(SearchTest, EscapeInAnEmptyFieldLeavesTheShownFolder) {
  makeFolder("first");
  makeFolder("second");
  w().imageBrowser().DisplayItem(Variant(temp("first")));
  // With two folders in the history, a wrong step back would show first and be noticed.
  w().imageBrowser().DisplayItem(Variant(temp("second")));
  const Variant shown = w().imageBrowser().currentView;
  edit()->setFocus();
  QTest::keyClick(edit(), Qt::Key_Escape);
  EXPECT_EQ(w().imageBrowser().currentView.As<Object>(), shown.As<Object>())
      << "no search to cancel: the history is left alone";

  // After a whole-computer search Escape cancels it: back to the folder shown before.
  choose(1);
  type("beach");
  ASSERT_NE(w().currentSearchItem, nullptr);
  QTest::keyClick(edit(), Qt::Key_Escape);
  EXPECT_EQ(w().currentSearchItem, nullptr);
  EXPECT_EQ(field().Text(), "");
  // Cancelling undoes exactly the one step the search added, which leads to second and not on to
  // first.
  EXPECT_EQ(w().imageBrowser().currentView.As<FolderItem>()->NativePath(),
            temp("second")->NativePath());
}

TEST_F(SearchTest, AClickWhereTheCancelMarkWasGoesBackNoFurther) {
  makeFolder("first");
  makeFolder("second");
  w().imageBrowser().DisplayItem(Variant(temp("first")));
  w().imageBrowser().DisplayItem(Variant(temp("second")));
  choose(1);
  edit()->setFocus();
  type("beach");
  QTest::keyClick(edit(), Qt::Key_Escape);
  ASSERT_EQ(w().imageBrowser().currentView.As<FolderItem>()->NativePath(),
            temp("second")->NativePath());
  // Eight pixels in from the right edge at half height, where the mark is while a search is on.
  const QPoint mark(field().width() - 8, field().height() / 2);
  // Escape has already cancelled the search, so this click must not be taken for a second cancel.
  QTest::mouseClick(&field(), Qt::LeftButton, {}, mark);
  EXPECT_EQ(w().imageBrowser().currentView.As<FolderItem>()->NativePath(),
            temp("second")->NativePath())
      << "one cancel, one step back";
}

TEST_F(SearchTest, ChoosingTheKindRunsNothing) {
  // Five characters, enough for a query, so only the rule that choosing a kind starts nothing
  // keeps it from running.
  field().Text("beach");
  choose(1);
  EXPECT_FALSE(w().mySpotlightSearch().Running());
  EXPECT_EQ(w().currentSearchItem, nullptr);
  choose(0);
  EXPECT_EQ(field().SelectedMenuItem(), field().Menu()->Item(0));
  EXPECT_FALSE(field().Menu()->Item(1)->Checked);
}

} // namespace
