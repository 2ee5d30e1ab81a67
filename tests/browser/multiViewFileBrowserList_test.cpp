/*
 * Checks the rows behind multiViewFileBrowser and its list view: cell text, sorting, row heights,
 * and which entries of each kind of place get a row. Tests put their files and links on disk, fill
 * the browser through DisplayItem or AddItem, and read the result back through item() or the
 * list's model. BrowserRows adds clicks on real headings and a string of first letters, so that a
 * row order can be compared at a glance. Spies on ListChanged are set up before the action they
 * count.
 */
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "tests/browser/BrowserTestSupport.h"

namespace {

// Returns the text the model holds, which in the size and date columns is a sort key, a space and
// then the readable text, as in "1234 1 KB".
std::string cellText(multiViewFileBrowser& b, int row, int column) {
  return b.listView().model()->index(row, column).data().toString().toStdString();
}

class BrowserRows : public BrowserTest {
protected:
  // A click on the list's heading of that column.
  void clickHeading(int section) {
    QHeaderView& header = *browser().listView().header();
    // Aims at the middle of the section, because a press near its edge would grab the resize
    // handle and not sort.
    const QPoint at(header.sectionViewportPosition(section) + header.sectionSize(section) / 2,
                    header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
  }
  // The first letters of the rows' names, in row order.
  std::string initials() {
    // Tells rows apart only if their names start with different letters, so sort tests have to
    // name their files that way.
    std::string out;
    for (int32_t i = 0; i < browser().Count(); ++i)
      out += browser().item(i).As<browserItem>()->Name.substr(0, 1);
    return out;
  }
};

TEST_F(BrowserRows, CellsFollowTheKindOfEachEntry) {
  FolderItemRef photos = folder("cells");
  folder("cells/sub");
  file("cells/data.bin", 1234);
  std::filesystem::create_directory_symlink(path("cells/sub"), path("cells/link"));
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(photos));
  ASSERT_EQ(b.Count(), 3);
  // An empty kind means that the cell is not compared. Folders and aliases have no size to show
  // but still carry the key 0, so they sort along with the files.
  struct Row {
    std::string name, kind, size;
  };
  // Folder contents come sorted by name.
  const Row expected[] = {
      {"data.bin", "", "1234 1 KB"},
      {"link", "Alias", "0 --"}, // the alias test comes before the folder test
      {"sub", "Folder", "0 --"},
  };
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(expected[r].name);
    EXPECT_EQ(cellText(b, r, 0), expected[r].name);
    if (!expected[r].kind.empty()) {
      EXPECT_EQ(cellText(b, r, 1), expected[r].kind);
    }
    EXPECT_EQ(cellText(b, r, 2), expected[r].size);
    const std::string date = cellText(b, r, 3);
    // More than 15 characters means that readable text follows the key. The first character that
    // is not a digit must be at index 14, so the key is exactly fourteen digits long.
    ASSERT_GT(date.size(), 15u);
    EXPECT_EQ(date.find_first_not_of("0123456789"), 14u);
    EXPECT_EQ(date[14], ' ');
  }
}

TEST_F(BrowserRows, DateKeyHasFourteenDigitsOfLocalTime) {
  FolderItemRef f = file("dated.txt");
  Date when;
  when.Year(2024);
  when.Month(3);
  when.Day(5);
  when.Hour(14);
  when.Minute(7);
  when.Second(9);
  f->ModificationDate(when);
  browser().AddItem(Variant(std::make_shared<browserItem>(f)));
  // Each part is padded with zeros, 2024 03 05 14 07 09, so comparing keys as text gives the order
  // in time. The fifteenth character is the space, and the readable date after it is left
  // unchecked.
  EXPECT_EQ(cellText(browser(), 0, 3).substr(0, 15), "20240305140709 ");
}

TEST_F(BrowserRows, GroupsCountTheirEntries) {
  auto group = std::make_shared<browserItemCollection>();
  group->Name = "Results";
  group->AddItem(Variant(std::make_shared<browserItem>()));
  auto roll = std::make_shared<FakePhotoGroup>();
  auto album = std::make_shared<FakePhotoGroup>();
  album->roll = false;
  auto noPath = std::make_shared<FakePhoto>();
  multiViewFileBrowser& b = browser();
  b.AddItem(Variant(group));
  b.AddItem(Variant(roll));
  b.AddItem(Variant(album));  // no row
  b.AddItem(Variant(noPath)); // no row
  b.AddItem(Variant());       // no row
  ASSERT_EQ(b.Count(), 2);
  // The number comes twice, once as the sort key and once in the readable text, where only a count
  // of 1 takes the singular.
  EXPECT_EQ(cellText(b, 0, 2), "1 1 Item");
  EXPECT_EQ(cellText(b, 1, 2), "0 0 Items");
  EXPECT_EQ(cellText(b, 1, 1), "iPhoto Event");
  EXPECT_EQ(cellText(b, 1, 3), "");
}

TEST_F(BrowserRows, AddingWhileTheListIsVisibleReportsEachRow) {
  multiViewFileBrowser& b = browser();
  QSignalSpy changed(&b, &multiViewFileBrowser::ListChanged);
  b.AddItem(Variant(std::make_shared<FakePhotoGroup>()));
  auto album = std::make_shared<FakePhotoGroup>();
  album->roll = false;
  b.AddItem(Variant(album));
  b.AddItem(Variant());
  // Only the first of the three additions gets a row, yet two reports are expected, so a report
  // does not prove that a row was added.
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(BrowserRows, ViewInfoCountsRowsSelectionAndFreeSpace) {
  FolderItemRef place = folder("one");
  file("one/a.jpg");
  multiViewFileBrowser& b = browser();
  // Replaces the disk query so that the text does not depend on the machine: 1610612736 bytes are
  // 1.5 * 1024 * 1024 * 1024, shown as 1.50 GB.
  b.freeSpaceOf = [](const FolderItemRef&) { return std::optional<double>(1610612736.0); };
  b.DisplayItem(Variant(place));
  EXPECT_EQ(b.GetViewInfo(), "1 Item, 1.50 GB available");
  b.DisplayItem(Variant(folder("empty")));
  EXPECT_EQ(b.GetViewInfo(), "0 Items, 1.50 GB available");

  auto roll = std::make_shared<FakePhotoGroup>();
  for (int i = 0; i < 12; ++i) {
    roll->photos.push_back(std::make_shared<FakePhoto>());
    // A photo without a path gets no row, so each one is given a path. The file need not exist.
    roll->photos.back()->imagePath = "/nowhere/p" + std::to_string(i) + ".jpg";
  }
  b.DisplayItem(Variant(roll));
  for (int i : {1, 4, 7})
    b.isItemSelected(i, true);
  // Once something is selected, the text gives the selection out of all rows and leaves out the
  // free space.
  EXPECT_EQ(b.GetViewInfo(), "3 of 12 selected");
}

TEST_F(BrowserRows, ColumnsAreFoundByHeading) {
  multiViewFileBrowser& b = browser();
  EXPECT_EQ(b.ColumnPosition("size"), 2);
  EXPECT_EQ(b.ColumnPosition("Kind"), 1);
  EXPECT_EQ(b.ColumnPosition("Date Modified"), 3);
  // An unknown heading gives 0, which is also the position of the name column, so callers cannot
  // tell the two apart.
  EXPECT_EQ(b.ColumnPosition("nothing"), 0);
}

TEST_F(BrowserRows, SizeSortsByByteCount) {
  FolderItemRef place = folder("sizes");
  file("sizes/a", 10000);
  file("sizes/b", 9);
  file("sizes/c", 500);
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(place));
  // Emits the header's signal directly, without a mouse click. Sizes compared as text would give
  // 10000, 500, 9; by byte count the order is 9, 500, 10000.
  b.listView().header()->sectionClicked(2);
  EXPECT_EQ(b.item(0).As<browserItem>()->Name, "b");
  EXPECT_EQ(b.item(1).As<browserItem>()->Name, "c");
  EXPECT_EQ(b.item(2).As<browserItem>()->Name, "a");
}

TEST_F(BrowserRows, EachClickOnTheSortedHeadingReversesTheOrder) {
  FolderItemRef place = folder("sorted");
  file("sorted/b.jpg", 10);
  file("sorted/a.txt", 300);
  file("sorted/c.png", 20);
  multiViewFileBrowser& b = browser();
  b.Mode(1);
  b.DisplayItem(Variant(place));
  QHeaderView& header = *b.listView().header();
  // By size the files run b (10), c (20), a (300). A click on a different heading starts ascending
  // again, whatever direction the previous column had, and a further click on the same heading
  // turns it round.
  struct Step {
    int section;
    const char* order;
    Qt::SortOrder indicator;
  } steps[] = {
      {0, "abc", Qt::AscendingOrder},  {0, "cba", Qt::DescendingOrder},
      {0, "abc", Qt::AscendingOrder},  {2, "bca", Qt::AscendingOrder},
      {2, "acb", Qt::DescendingOrder}, {0, "abc", Qt::AscendingOrder},
      {0, "cba", Qt::DescendingOrder},
  };
  int n = 0;
  for (const Step& step : steps) {
    clickHeading(step.section);
    EXPECT_EQ(initials(), step.order) << "click " << n;
    EXPECT_TRUE(header.isSortIndicatorShown());
    EXPECT_EQ(header.sortIndicatorSection(), step.section) << "click " << n;
    EXPECT_EQ(header.sortIndicatorOrder(), step.indicator) << "click " << n;
    ++n;
  }
  b.Mode(0);
  EXPECT_EQ(b.item(0).As<browserItem>()->Name, "c.png") << "the icons take the list's order";
}

// Sorted Z to A, then another folder: its rows come in their own order and
// the heading shows none, so the next click on Name sorts A to Z.
TEST_F(BrowserRows, TheSortIndicatorFollowsTheRowsIntoAnotherFolder) {
  FolderItemRef first = folder("first");
  file("first/a.jpg");
  file("first/b.jpg");
  FolderItemRef second = folder("second");
  file("second/c.jpg");
  file("second/d.jpg");
  file("second/e.jpg");
  multiViewFileBrowser& b = browser();
  b.Mode(1);
  b.DisplayItem(Variant(first));
  QHeaderView& header = *b.listView().header();
  // The order the header shows, as the rows would have to be: "" for none.
  auto shown = [&]() -> std::string {
    // An indicator on a column other than the name also counts as none here.
    if (!header.isSortIndicatorShown() || header.sortIndicatorSection() != 0)
      return "";
    return header.sortIndicatorOrder() == Qt::AscendingOrder ? "A-Z" : "Z-A";
  };
  clickHeading(0);
  clickHeading(0);
  ASSERT_EQ(initials(), "ba");
  ASSERT_EQ(shown(), "Z-A");
  // The second folder comes twice in a row, so the indicator has to be reset even when the place
  // shown is displayed again. Each round leaves the rows sorted Z to A for the next one to clear.
  for (const Variant& place : {Variant(second), Variant(second), Variant(first)}) {
    b.DisplayItem(place);
    EXPECT_EQ(shown(), "");
    clickHeading(0);
    EXPECT_EQ(shown(), "A-Z");
    EXPECT_TRUE(initials() == "cde" || initials() == "ab") << initials();
    clickHeading(0);
    EXPECT_EQ(shown(), "Z-A");
    EXPECT_TRUE(initials() == "edc" || initials() == "ba") << initials();
  }
}

// Rows of the same key keep their order either way, and the selection stays
// on its entries.
TEST_F(BrowserRows, SortingIsStableAndKeepsTheSelection) {
  FolderItemRef place = folder("ties");
  const std::pair<const char*, size_t> files[] = {
      {"a", 10}, {"b", 5}, {"c", 10}, {"d", 5}, {"e", 7}};
  for (const auto& [name, bytes] : files)
    file(std::string("ties/") + name, bytes);
  multiViewFileBrowser& b = browser();
  b.Mode(1);
  b.DisplayItem(Variant(place));
  ASSERT_EQ(initials(), "abcde");
  b.isItemSelected(1, true);
  b.isItemSelected(2, true);
  auto selectedInitials = [&] {
    std::string out;
    for (const Variant& v : b.SelectedItems())
      out += v.As<browserItem>()->Name;
    return out;
  };
  // Ascending by size gives b and d (5), e (7), a and c (10). Descending is not the plain reverse,
  // which would be "caedb": a still comes before c and b before d. The selected b and c are read
  // in row order, hence "bc" and then "cb".
  const std::pair<const char*, const char*> clicks[] = {{"bdeac", "bc"}, {"acebd", "cb"}};
  for (const auto& [order, selection] : clicks) {
    clickHeading(2);
    EXPECT_EQ(initials(), order);
    EXPECT_EQ(selectedInitials(), selection);
    EXPECT_EQ(b.SelectedCount(), 2);
  }
}

TEST_F(BrowserRows, RowModelPassesTheModelTester) {
  showFiles(5);
  // The tester listens to the model's signals and checks it at each change, so the sorting,
  // emptying and refilling below need no expectations of their own. Fatal stops the run at the
  // first inconsistency.
  QAbstractItemModelTester tester(browser().listView().model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  browser().isItemSelected(3, true);
  clickHeading(0);
  clickHeading(0);
  browser().DisplayItem(Variant(folder("empty")));
  showFiles(3, "g");
}

TEST_F(BrowserRows, ListRowHeightFollowsTheListSize) {
  multiViewFileBrowser& b = browser();
  showFiles(2);
  b.Mode(1);
  b.IconSize(1);
  EXPECT_EQ(b.listView().sizeHintForRow(0), 36);
  b.IconSize(0);
  EXPECT_EQ(b.listView().sizeHintForRow(0), 20);
  // 64 is a size for the icon view. The list falls back to its small rows, but the value is kept
  // and returned unchanged.
  b.IconSize(64);
  EXPECT_EQ(b.listView().sizeHintForRow(0), 20);
  EXPECT_EQ(b.IconSize(), 64);
}

// The longer side fills the square and the shorter one is centred: 200 by 100 in 32 becomes 32 by
// 16, with (32 - 16) / 2 = 8 above it.
TEST(RowIcons, PicturesAreFittedIntoTheIconSquare) {
  EXPECT_EQ(multiViewFileBrowser::FitInSquare(32, 200, 100), QRect(0, 8, 32, 16));
  EXPECT_EQ(multiViewFileBrowser::FitInSquare(16, 200, 100), QRect(0, 4, 16, 8));
  EXPECT_EQ(multiViewFileBrowser::FitInSquare(128, 300, 600), QRect(32, 0, 64, 128));
}

TEST_F(BrowserRows, AliasAmongChildrenIsListedAsItself) {
  FolderItemRef place = folder("withalias");
  folder("target");
  std::filesystem::create_directory_symlink(path("target"), path("withalias/shortcut"));
  browser().DisplayItem(Variant(place));
  ASSERT_EQ(browser().Count(), 1);
  // A link inside a folder keeps its own entry and is not resolved, unlike a link that is
  // displayed as the place itself.
  EXPECT_TRUE(browser().item(0).As<browserItem>()->item.As<FolderItem>()->IsSymlink());
}

TEST_F(BrowserRows, InvisibleChildrenAppearWhenAsked) {
  FolderItemRef place = folder("hidden");
  file("hidden/.secret");
  multiViewFileBrowser& b = browser();
  QSignalSpy changed(&b, &multiViewFileBrowser::ListChanged);
  b.DisplayItem(Variant(place));
  EXPECT_EQ(b.Count(), 0);
  // The change is reported even though the folder gives no rows.
  EXPECT_EQ(changed.count(), 1);
  // Setting the flag does not refill the rows by itself; the reload does.
  b.showInvisibles = true;
  b.ReloadCurrentView();
  ASSERT_EQ(b.Count(), 1);
  EXPECT_FALSE(b.item(0).As<browserItem>()->Visible());
}

TEST_F(BrowserRows, PlacesOfEachKind) {
  multiViewFileBrowser& b = browser();
  QSignalSpy changed(&b, &multiViewFileBrowser::ListChanged);
  b.DisplayItem(Variant());
  // A null place is ignored: nothing is reported and the current view stays null.
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(b.currentView.IsNull());

  folder("real");
  file("real/x.jpg");
  std::filesystem::create_directory_symlink(path("real"), path("alias"));
  b.DisplayItem(Variant(FolderItem::FromPath(path("alias"))));
  ASSERT_EQ(changed.count(), 1);
  // The link is resolved before it is shown, so the reported place is the folder it points to,
  // under that folder's name.
  EXPECT_EQ(changed.at(0).at(0).value<Variant>().As<FolderItem>()->Name(), "real");
  EXPECT_EQ(b.Count(), 1);

  auto section = std::make_shared<SideBarCollection>();
  for (const char* caption : {"one", "two", "three"}) {
    auto entry = std::make_shared<SideBarItem>();
    entry->Caption = caption;
    section->AddItem(entry);
  }
  b.DisplayItem(Variant(section));
  ASSERT_EQ(b.Count(), 3);
  // Sidebar entries keep the order in which they were added; sorted by name, "two" would come
  // last.
  EXPECT_EQ(b.item(2).As<browserItem>()->Name, "three");
}

TEST_F(BrowserRows, ScrollPositionBeforeTheRefillTravelsWithTheChange) {
  showFiles(40);
  multiViewFileBrowser& b = browser();
  // Painting sets the scroll range, without which a position of 50 could not be reached.
  b.iconView().grab();
  b.ScrollPosition(50);
  ASSERT_EQ(b.ScrollPosition(), 50);
  QSignalSpy changed(&b, &multiViewFileBrowser::ListChanged);
  b.DisplayItem(Variant(folder("empty")));
  ASSERT_EQ(changed.count(), 1);
  // The second argument is the position from before the refill. The empty folder could not scroll
  // to 50 itself, so the value must have been read before the rows were replaced.
  EXPECT_EQ(changed.at(0).at(1).toInt(), 50);
}

TEST_F(BrowserRows, LockUpdatesRecordsVisibilityAndFocus) {
  multiViewFileBrowser& b = browser();
  // Locks can be nested: the first call returns 1 and a second one, made while locked, returns 0.
  // Each result is handed back to UnlockUpdates, the inner one first.
  const int32_t state = b.LockUpdates();
  EXPECT_EQ(state, 1);
  EXPECT_EQ(b.LockUpdates(), 0);
  b.UnlockUpdates(0);
  b.UnlockUpdates(state);
}

} // namespace
