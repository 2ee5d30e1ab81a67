// The image set and the image list: adding, dropping, moving, parking and
// removing images, the rows' painting and the segment bar.
#include <gtest/gtest.h>

#include <QEvent>
#include <QSignalSpy>

#include "CombinerTestSupport.h"
#include "app/Preferences.h"
#include "app/ProgressDialog.h"
#include "layouts/imageLayoutObject.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"

namespace {

// Counts the showings of the progress panel.
class ShowCounter : public QObject {
public:
  // Qt drops a destroyed object from the filter list, so a counter made inside a loop pass counts
  // the showings of that pass alone.
  explicit ShowCounter(QObject* watched) { watched->installEventFilter(this); }
  int shows = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show)
      ++shows;
    // False lets the event travel on, so the panel still shows as usual while it is being counted.
    return false;
  }
};

} // namespace

// Each test starts from a layout with three image slots. The images live in the editor's set under
// integer keys; keys from 0 up name the slots, and negative ones hold parked images.
class ImageListTest : public CombinerTest {
protected:
  void SetUp() override {
    CombinerTest::SetUp();
    layout = std::make_shared<CombinerLayout>();
    PlaceSlots(*layout, 3);
    editor().SelectedLayout = layout;
  }
  // Points the drop zone at slot n, as a drag over the page does.
  void dropZoneAt(int n) {
    // The cast gives null for an object that is not an image slot, and the next line would then
    // dereference it, so n must name an image slot.
    editor().DropZone = std::dynamic_pointer_cast<imageLayoutObject>(layout->item[n]);
    editor().DropZone->DragItemHovering = true;
  }
  // The greys differ by index, so images can be told apart: 0x101010 for the first, 0x202020 for
  // the second. Up to 15 images the product stays within 24 bits.
  void add(int count) {
    for (int i = 0; i < count; ++i)
      editor().appendCombinerItemRef(
          imageRef(40, 30, Color::FromInteger(0x101010u * static_cast<uint32_t>(i + 1))));
    // The rows are refreshed once, after the whole batch; tests that select rows or read the
    // captions depend on this call.
    editor().updatelistboxlist();
  }
  // With at() a missing segment raises an exception instead of reading past the end.
  SegmentViewPiece& segment(size_t i) { return *editor().ImageListTools.Segment.at(i); }
  CombinerLayoutRef layout;
};

// Appending goes on after the highest key, while a dropped picture fills the lowest gap. With 0
// removed from {0, 1, 2}, the append takes 3 although 0 is free, and the drop then takes 0, which
// makes four images.
TEST_F(ImageListTest, AppendedImagesTakeTheNextFreeKeysADroppedPictureTheFirst) {
  add(3);
  EXPECT_EQ(keys(), (std::vector<int32_t>{0, 1, 2}));
  editor().imageList.Selected(0, true);
  editor().RemoveHighlighted();
  EXPECT_EQ(keys(), (std::vector<int32_t>{1, 2}));
  auto next = imageRef(20, 20);
  editor().appendCombinerItemRef(next);
  EXPECT_EQ(at(3), next);
  editor().HandleDrop(pictures(1));
  EXPECT_TRUE(at(0));
  EXPECT_EQ(editor().imageList.ListCount(), 4);
  EXPECT_EQ(segment(2).Caption, "4 Images");
}

// Both a reference with no thumbnail and a null one are ignored, and neither moves the counter on.
TEST_F(ImageListTest, AReferenceWithoutAThumbnailTakesNoKey) {
  editor().appendCombinerItemRef(std::make_shared<CombinerItemRef>());
  editor().appendCombinerItemRef(nullptr);
  EXPECT_TRUE(keys().empty());
  EXPECT_EQ(editor().lastimageCount, 0);
}

// The key count stays at two, so the picture takes over key 1 instead of being added beside it.
// The drop also consumes the zone: the pointer is reset, the highlight goes out and one entry is
// recorded in renders.
TEST_F(ImageListTest, ADroppedPictureReplacesTheImageOfTheDropZone) {
  add(2);
  auto before = at(1);
  dropZoneAt(1);
  editor().HandleDrop(pictures(1));
  EXPECT_NE(at(1), before);
  EXPECT_EQ(keys().size(), 2u);
  EXPECT_EQ(editor().DropZone, nullptr);
  EXPECT_FALSE(std::dynamic_pointer_cast<imageLayoutObject>(layout->item[1])->DragItemHovering);
  EXPECT_EQ(editor().renders, (std::vector<bool>{false}));
}

// The outcome depends on the target. A filled slot exchanges images with the source, an empty slot
// takes the image and leaves the source key unused, and without a drop zone the image is parked.
TEST_F(ImageListTest, ALocationDropExchangesMovesOrParks) {
  add(2);
  auto first = at(0), second = at(1);
  dropZoneAt(1);
  editor().HandleDrop(location(0));
  EXPECT_EQ(at(0), second);
  EXPECT_EQ(at(1), first);

  // The first drop used up the zone, so it has to be set again. Key 0 holds the second image since
  // the exchange, which is why that one arrives in slot 2.
  dropZoneAt(2);
  editor().HandleDrop(location(0));
  EXPECT_EQ(at(2), second);
  EXPECT_FALSE(at(0));

  // No drop zone: parked under a new negative key, still listed.
  editor().HandleDrop(location(2));
  EXPECT_FALSE(at(2));
  ASSERT_EQ(keys().size(), 2u);
  // One of the two keys is still 1, the slot of the first image, so the other is the parked one.
  // Picking it this way assumes nothing about the order of the keys or the exact negative number.
  const int32_t parked = keys()[1] == 1 ? keys()[0] : keys()[1];
  EXPECT_LT(parked, 0);
  EXPECT_GE(parked, -9999);
  EXPECT_EQ(at(parked), second);
  EXPECT_EQ(editor().imageList.ListCount(), 2);
}

// The zone points at filled slot 0, yet the two pictures of the folder take keys 1 and 2. Had one
// of them replaced the image in the zone, only two keys would exist. The text file adds nothing.
TEST_F(ImageListTest, FilesTakeFreeKeysAndNeverTheDropZone) {
  add(1);
  const std::string folder = temp("Drop")->NativePath();
  makeFolder("Drop");
  png("Drop/a.png", 30, 20, 0xFF0000);
  png("Drop/b.png", 30, 20, 0x00FF00);
  makeFile("Drop/readme.txt", "text");
  dropZoneAt(0);
  auto drag = std::make_shared<DragItem>();
  drag->Files.push_back(FolderItem::FromPath(folder));
  editor().imageList_DropObject(drag, 0);
  // Images from files join the set after their thumbnails are made, so the keys are read only once
  // joined() has succeeded.
  ASSERT_TRUE(joined());
  EXPECT_EQ(keys(), (std::vector<int32_t>{0, 1, 2}));
  // The same folder again brings nothing.
  editor().HandleDrop(drag);
  ASSERT_TRUE(joined());
  EXPECT_EQ(keys().size(), 3u);
}

// Drag items form a chain through Next. Here the first carries a picture and the second a file;
// exactly two keys show that neither is taken twice while the chain is walked.
TEST_F(ImageListTest, APictureThenAFileAddsEachOnce) {
  auto drag = pictures(1);
  drag->Next = std::make_shared<DragItem>();
  drag->Next->Files.push_back(png("one.png", 16, 16, 0x0000FF));
  editor().HandleDrop(drag);
  ASSERT_TRUE(joined());
  EXPECT_EQ(keys(), (std::vector<int32_t>{0, 1}));
}

// The two cases lie on either side of the limit: three pictures never show the panel, five show it
// once. In both, the open flag is down again when HandleDrop returns.
TEST_F(ImageListTest, TheProgressPanelShowsAfterTheFourthItem) {
  struct Case {
    int pictures;
    int shows;
  };
  for (const Case c : {Case{3, 0}, Case{5, 1}}) {
    SCOPED_TRACE(c.pictures);
    // A fresh counter for each case starts at zero, so the showings of one drop do not leak into
    // the next.
    ShowCounter counter(&ProgressDialog::Instance());
    editor().HandleDrop(pictures(c.pictures));
    EXPECT_EQ(counter.shows, c.shows);
    EXPECT_FALSE(App::Instance().progressWindowOpen);
  }
}

// The picture is scaled so that its longer side is 80 and centred in a cell of 166 by 100. For 160
// x 120 that gives 80 x 60 at x = (166 - 80) / 2 = 43 and y = (100 - 60) / 2 = 20. For 60 x 160 it
// gives 30 x 80 at x = 68 and y = 10.
TEST_F(ImageListTest, RowThumbnailsAreFittedAndCentredWithAShadow) {
  struct Case {
    int width, height;
    std::vector<double> rect; // x, y, w, h
  };
  const Case cases[] = {
      {160, 120, {43, 20, 80, 60}}, // wide: 80 across
      {60, 160, {68, 10, 30, 80}},  // too tall for the row: 80 down
      {100, 100, {43, 10, 80, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    editor().items->Clear();
    editor().items->Value(0, imageRef(c.width, c.height));
    auto cell = Picture::Create(166, 100, 32);
    std::vector<GraphicsCall> calls;
    // Recording the calls lets the test compare exact rectangles and their order without reading
    // pixels.
    cell->graphics().recorder = [&](const GraphicsCall& call) { calls.push_back(call); };
    EXPECT_TRUE(editor().imageList_CellTextPaint(cell->graphics(), 0, 0, 2, 50));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].call, "FillRect");
    EXPECT_EQ(calls[0].ForeColor, Color(127, 127, 127));
    // The shadow comes first so that the picture covers it. It is one pixel wider on each side and
    // two pixels lower: a picture at {43, 20, 80, 60} has its shadow at {42, 22, 82, 60}. Only the
    // first four arguments are compared.
    EXPECT_EQ(std::vector<double>(calls[0].args.begin(), calls[0].args.begin() + 4),
              (std::vector<double>{c.rect[0] - 1, c.rect[1] + 2, c.rect[2] + 2, c.rect[3]}));
    EXPECT_EQ(calls[1].call, "DrawPicture");
    EXPECT_EQ(std::vector<double>(calls[1].args.begin(), calls[1].args.begin() + 4), c.rect);
  }
}

// With two images, rows 2 and 3 are empty but still get their alternating colour. For the selected
// row 1 the handler returns false, which leaves that background to the list.
TEST_F(ImageListTest, RowBackgroundsAlternateAndLeaveTheSelectionToTheList) {
  add(2);
  editor().imageList.Selected(1, true);
  for (int row : {0, 1, 2, 3}) {
    SCOPED_TRACE(row);
    auto cell = Picture::Create(166, 100, 32);
    const bool painted = editor().imageList_CellBackgroundPaint(cell->graphics(), row, 0);
    // Painting has to end before the image is read below.
    cell->graphics().end();
    EXPECT_EQ(painted, row != 1);
    if (row != 1) {
      const Color want = row % 2 ? ifkColors::listRowColorOdd() : ifkColors::listRowColorEven();
      const QRgb got = cell->image().pixel(80, 50);
      EXPECT_EQ(Color(qRed(got), qGreen(got), qBlue(got)), want);
    }
  }
}

// The dragged row is the list's current one, 0, and the target is 3. The two images trade places;
// moving the row by insertion would have shifted the images of rows 1 and 2.
TEST_F(ImageListTest, ReorderingExchangesTheTwoRowsImagesOnly) {
  add(4);
  auto r0 = at(0), r1 = at(1), r2 = at(2), r3 = at(3);
  editor().imageList.ListIndex(0);
  // Cleared so that the last check sees only what the reordering itself records.
  editor().renders.clear();
  EXPECT_FALSE(editor().imageList_DragReorderRows(3, -1));
  EXPECT_EQ(at(0), r3);
  EXPECT_EQ(at(3), r0);
  EXPECT_EQ(at(1), r1);
  EXPECT_EQ(at(2), r2);
  EXPECT_EQ(editor().renders, (std::vector<bool>{false}));
}

// The image of the current row trades places with slot 0, or with the drop zone's slot when one is
// set. The row index stays where it was, so row 2 then shows the former first image.
TEST_F(ImageListTest, DoubleClickMakesTheRowTheFirstSlotOrTheDropZones) {
  add(3);
  auto r0 = at(0), r2 = at(2);
  editor().imageList.ListIndex(2);
  editor().imageList_DoubleClick();
  EXPECT_EQ(at(0), r2);
  EXPECT_EQ(at(2), r0);
  EXPECT_EQ(editor().imageList.ListIndex(), 2);
  EXPECT_TRUE(editor().renders.empty());

  dropZoneAt(1);
  auto r1 = at(1);
  // Row 0 holds r2 after the first double click, so this exchange puts r2 in slot 1 and r1 in slot
  // 0.
  editor().imageList.ListIndex(0);
  editor().imageList_DoubleClick();
  EXPECT_EQ(at(1), r2);
  EXPECT_EQ(at(0), r1);
}

// Two conditions must meet: the Chr(8) key and at least one selected row. The test tries each
// alone before both together. The survivor keeps key 1, so removal does not renumber the set.
TEST_F(ImageListTest, DeleteRemovesTheSelectedRowsAndNothingElseDoes) {
  add(3);
  auto r1 = at(1);
  EXPECT_FALSE(editor().imageList_KeyDown(Chr(8)));
  EXPECT_EQ(keys().size(), 3u);
  editor().imageList.Selected(0, true);
  editor().imageList.Selected(2, true);
  EXPECT_FALSE(editor().imageList_KeyDown("a"));
  EXPECT_EQ(keys().size(), 3u);
  EXPECT_FALSE(editor().imageList_KeyDown(Chr(8)));
  EXPECT_EQ(keys(), (std::vector<int32_t>{1}));
  EXPECT_EQ(at(1), r1);
  EXPECT_EQ(editor().imageList.ListCount(), 1);
  EXPECT_EQ(editor().imageList.SelCount(), 0);
  EXPECT_FALSE(segment(1).Enabled);
}

// Parking makes the row number and the key differ: row 1 now stands for a negative key. The drag
// must carry that key, since a row number would name the wrong image at the drop.
TEST_F(ImageListTest, ARowDragCarriesItsKey) {
  add(2);
  editor().HandleDrop(location(1)); // parks slot 1
  auto drag = std::make_shared<DragItem>();
  ASSERT_TRUE(editor().imageList_DragRow(drag, 1));
  const int32_t parked = keys()[1];
  EXPECT_EQ(drag->RawData["ILOC"], std::to_string(parked));
}

// The remove segment is enabled only while a row is selected, so SelectAll on an empty list leaves
// it disabled. The count segment fills what two buttons of 25 leave of the list's 166 pixels,
// which is 116.
TEST_F(ImageListTest, TheRemoveSegmentFollowsTheSelection) {
  EXPECT_EQ(segment(0).Tag.StringValue(), "ADD");
  EXPECT_EQ(segment(1).Tag.StringValue(), "MINUS");
  EXPECT_EQ(segment(0).Width, 25);
  EXPECT_EQ(segment(2).Width, 166 - 50);
  EXPECT_TRUE(segment(2).Unclickable);
  EXPECT_EQ(segment(2).Caption, "0 Images");
  editor().SelectAll();
  EXPECT_FALSE(segment(1).Enabled);
  add(2);
  EXPECT_FALSE(segment(1).Enabled);
  editor().imageList.Selected(1, true);
  EXPECT_TRUE(segment(1).Enabled);
  editor().UnselectAll();
  EXPECT_FALSE(segment(1).Enabled);
  editor().SelectAll();
  EXPECT_TRUE(segment(1).Enabled);
  EXPECT_EQ(editor().imageList.SelCount(), 2);
  editor().ImageListTools_Action(editor().ImageListTools.Segment[1]);
  EXPECT_TRUE(keys().empty());
  EXPECT_EQ(segment(2).Caption, "0 Images");
  // Emptying the set through the segment also disables Generate in the mosaic panel.
  EXPECT_FALSE(editor().mosaicGenerateButton.isEnabled());
}

// The first click shows the explanation, stores false in the preference and opens the browser; the
// second goes straight to the browser. This needs a preference that is not already false when the
// test begins.
TEST_F(ImageListTest, TheAddSegmentExplainsOnceThenShowsTheBrowser) {
  int browsers = 0;
  editor().ShowBrowser = [&] { ++browsers; };
  editor().ImageListTools_Action(editor().ImageListTools.Segment[0]);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "Adding Images To Print & Layout");
  EXPECT_EQ(dialogs[0].Explanation, EmbeddedCombiner::kAddImagesExplanation());
  EXPECT_EQ(browsers, 1);
  EXPECT_FALSE(Preferences::Value("PrintLayOutAddMessage", true).BooleanValue());
  editor().ImageListTools_Action(editor().ImageListTools.Segment[0]);
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(browsers, 2);
}

using HiddenEditorTest = LayoutsEditorTest;

// The images are appended before show(), so the caption and the remove button must reflect a set
// that existed earlier. A bar built without looking at the set would read "0 Images".
TEST_F(HiddenEditorTest, ASetFilledBeforeTheEditorFirstShowsIsCounted) {
  editor().Configure();
  editor().appendCombinerItemRef(imageRef(20, 20));
  editor().appendCombinerItemRef(imageRef(20, 20));
  editor().updatelistboxlist();
  editor().show();
  // Stops the test here if the bar is incomplete, because the lines below index its segments.
  ASSERT_EQ(editor().ImageListTools.Segment.size(), 3u);
  EXPECT_EQ(editor().ImageListTools.Segment[2]->Caption, "2 Images");
  EXPECT_FALSE(editor().ImageListTools.Segment[1]->Enabled);
}
