/*
 * Runs the browser's move-to-Trash action on real files and checks which rows stay, what reaches
 * the Trash folder and what the user and owner are told. A row goes only when its file could be
 * moved, so volumes, collections and files that have vanished keep theirs. The action returns true
 * in all these cases, so its result does not tell whether anything was moved.
 */
#include <QApplication>
#include <QFile>
#include <filesystem>

#include "platform/framework/MenuBar.h"
#include "tests/browser/BrowserTestSupport.h"

namespace {

class BrowserTrash : public BrowserTest {};

TEST_F(BrowserTrash, TrashesFilesAndKeepsTheVolume) {
  FolderItemRef a = file("a.jpg"), c = file("c.jpg");
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(std::make_shared<browserItemCollection>()));
  auto volume = std::make_shared<browserItem>();
  volume->Name = "Disk";
  volume->item = Variant(std::make_shared<VolumeItem>(FolderItem::FromPath("/")));
  b.AddItem(Variant(std::make_shared<browserItem>(a)));
  b.AddItem(Variant(volume));
  b.AddItem(Variant(std::make_shared<browserItem>(c)));
  b.SelectAll();
  EXPECT_TRUE(b._FileMoveToTrash_Action());
  ASSERT_EQ(b.Count(), 1);
  // Compares the object and not just its name: the row that stays is the same item, still
  // selected. The volume is passed over without a dialog, as the last check shows.
  EXPECT_EQ(b.item(0).As<browserItem>(), volume);
  EXPECT_TRUE(b.isItemSelected(0));
  EXPECT_FALSE(a->Exists());
  EXPECT_FALSE(c->Exists());
  const std::string trash = std::string(getenv("XDG_DATA_HOME")) + "/Trash/files/";
  EXPECT_TRUE(std::filesystem::exists(trash + "a.jpg"));
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(BrowserTrash, AnUntrashableFileKeepsItsRow) {
  FolderItemRef place = folder("gone");
  FolderItemRef kept = file("gone/kept.jpg");
  FolderItemRef lost = file("gone/lost.jpg");
  FolderItemRef also = file("gone/also.jpg");
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(place));
  // Files gone since they were listed cannot reach the Trash.
  ASSERT_TRUE(lost->Delete());
  ASSERT_TRUE(also->Delete());
  b.SelectAll();
  EXPECT_TRUE(b._FileMoveToTrash_Action());
  ASSERT_EQ(b.Count(), 2);
  EXPECT_EQ(b.item(0).As<browserItem>()->Name, "also.jpg");
  EXPECT_EQ(b.item(1).As<browserItem>()->Name, "lost.jpg");
  EXPECT_FALSE(kept->Exists());
  // Two files fail, but they are reported together in one dialog.
  EXPECT_EQ(dialogs.size(), 1u);
}

// Counts the paints a widget gets.
struct PaintCounter : QObject {
  explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
  // Returning false lets the event go on to the widget, so counting does not stop it from
  // painting.
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
  int paints = 0;
};

TEST_F(BrowserTrash, TheGridIsDrawnAgainAndTheOwnerToldOnceTheRowsAreGone) {
  FolderItemRef place = folder("three");
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    file(std::string("three/") + name);
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(place));
  b.isItemSelected(1, true);
  // Paints still pending from the selection are delivered here, before the counter is attached, so
  // they are not counted.
  QApplication::processEvents();
  PaintCounter grid(b.iconView());
  std::vector<int32_t> rowsWhenTold;
  // The owner may be told more than once along the way. Noting the row count at each call lets the
  // test ask that the last one saw the final 2 rows.
  QObject::connect(&b, &multiViewFileBrowser::SelectionChanged, &b,
                   [&] { rowsWhenTold.push_back(b.Count()); });
  EXPECT_TRUE(b._FileMoveToTrash_Action());
  ASSERT_EQ(b.Count(), 2);
  ASSERT_FALSE(rowsWhenTold.empty());
  EXPECT_EQ(rowsWhenTold.back(), 2) << "told after the last row went";
  // A repaint asked for with update() is only queued, so the events have to run before the count
  // means anything.
  QApplication::processEvents();
  EXPECT_GT(grid.paints, 0);
}

TEST_F(BrowserTrash, NothingToTrashIsStillHandled) {
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(std::make_shared<browserItemCollection>()));
  // A collection as a row is not a file that could be trashed. The action still reports itself
  // handled, and the row stays.
  b.AddItem(Variant(std::make_shared<browserItemCollection>()));
  b.SelectAll();
  EXPECT_TRUE(b._FileMoveToTrash_Action());
  EXPECT_EQ(b.Count(), 1);
}

} // namespace
