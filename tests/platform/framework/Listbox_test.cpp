// The list box: selection by clicks and keys, the owner's cell painting, the
// scroll bar, and the drops it takes.
#include "platform/framework/Listbox.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/framework/Keyboard.h"

namespace {

class ListboxTest : public ::testing::Test {
protected:
  void SetUp() override {
    list.resize(160, 300);
    list.DefaultRowHeight(100);
    list.SelectionType = Listbox::SelectionMultiple;
    list.Change = [this] { ++changes; };
    for (int i = 0; i < 5; ++i)
      list.AddRow("row " + std::to_string(i));
    list.show();
  }
  void TearDown() override { Keyboard::SetModifiersForTesting(std::nullopt); }
  void click(int row, Qt::KeyboardModifiers held = Qt::NoModifier) {
    Keyboard::SetModifiersForTesting(held);
    QTest::mouseClick(&list, Qt::LeftButton, held, QPoint(50, row * 100 + 50));
  }
  std::vector<int> selected() const {
    std::vector<int> out;
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.Selected(i))
        out.push_back(i);
    return out;
  }
  Listbox list;
  int changes = 0;
};

} // namespace

TEST_F(ListboxTest, ClicksSelectOneRowAddOneOrARange) {
  click(1);
  EXPECT_EQ(selected(), (std::vector<int>{1}));
  click(0, Qt::ControlModifier);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
  click(2, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
  // A plain click on the selection leaves that row alone once released.
  click(1);
  EXPECT_EQ(selected(), (std::vector<int>{1}));
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_GE(changes, 4);
}

TEST_F(ListboxTest, ArrowKeysMoveTheSelectionAndTheOwnerSeesKeysFirst) {
  list.ListIndex(1);
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.ListIndex(), 2);
  QTest::keyClick(&list, Qt::Key_Up);
  QTest::keyClick(&list, Qt::Key_Up);
  QTest::keyClick(&list, Qt::Key_Up);
  EXPECT_EQ(list.ListIndex(), 0);
  std::vector<std::string> keys;
  list.KeyDown = [&](const std::string& key) {
    keys.push_back(key);
    return true;
  };
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(keys, (std::vector<std::string>{std::string(1, '\x1f')}));
}

TEST_F(ListboxTest, TheOwnerPaintsEveryVisibleCellAndTheListTheRest) {
  std::vector<int> backgrounds, contents;
  list.CellBackgroundPaint = [&](::Graphics& g, int32_t row, int32_t) {
    backgrounds.push_back(row);
    EXPECT_EQ(g.Height(), 100);
    return row != 1;
  };
  list.CellTextPaint = [&](::Graphics&, int32_t row, int32_t, int, int) {
    contents.push_back(row);
    return true;
  };
  list.ListIndex(1);
  const QImage shot = list.grab().toImage();
  EXPECT_EQ(backgrounds, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(contents, (std::vector<int>{0, 1, 2}));
  // The row the owner left is drawn selected.
  EXPECT_EQ(shot.pixelColor(20, 150), list.palette().color(QPalette::Highlight));

  // Rows below the last are painted as background only.
  list.DeleteAllRows();
  list.AddRow("only");
  backgrounds.clear();
  contents.clear();
  list.grab();
  EXPECT_EQ(backgrounds, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(contents, (std::vector<int>{0}));
}

TEST_F(ListboxTest, RowsAtPointsAndTheScrollBarOnlyWhileRowsOverflow) {
  EXPECT_EQ(list.RowFromXY(10, 250), 2);
  EXPECT_EQ(list.RowFromXY(10, -1), -1);
  auto* bar = list.findChild<QScrollBar*>();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isVisible());
  bar->setValue(bar->maximum());
  EXPECT_EQ(list.RowFromXY(10, 250), 4);
  list.RemoveRow(4);
  list.RemoveRow(3);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(list.RowFromXY(10, 250), 2);
  EXPECT_EQ(list.RowFromXY(10, 299), 2);
}

TEST_F(ListboxTest, TakesOnlyTheDropsItAccepts) {
  std::vector<DragItemRef> dropped;
  list.DropObject = [&](const DragItemRef& d, int32_t) { dropped.push_back(d); };
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/a.png")});
  // Qt hands a drop to the widget that took the drag's entry.
  auto drop = [&](const QMimeData& data) {
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &enter);
    if (!enter.isAccepted())
      return;
    QDropEvent e(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&list, &e);
  };
  drop(files);
  EXPECT_TRUE(dropped.empty());
  list.AcceptFileDrop("????");
  drop(files);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]->Files.at(0)->NativePath(), "/tmp/a.png");
  QMimeData picture;
  picture.setImageData(QImage(4, 4, QImage::Format_RGB32));
  drop(picture);
  EXPECT_EQ(dropped.size(), 1u);
}
