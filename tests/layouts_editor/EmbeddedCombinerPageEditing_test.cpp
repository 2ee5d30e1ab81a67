// Direct editing on the page, through the canvas's handlers: presses, the
// drag of a filled slot, keys, and drags over the page. The page of the
// layout below lies at (120, 20), 400 x 300, in a 640 x 340 canvas.
#include <QTest>
#include <gtest/gtest.h>

#include "LayoutsEditorTestSupport.h"
#include "layouts/LayoutPictures.h"
#include "platform/framework/OpenFileDialog.h"

namespace {

// The four numbers of an object are left, top, width and height in percent of the page. Slot 1
// spans 40 to 70 across and 20 to 50 down, so a press at (50, 30) hits it. The text is the fourth
// object, item[3].
const std::vector<std::string> kPage = {
    "Name: Editing",
    "PageOrientation: Landscape",
    "Image: 0,20,30,30\t\tFFFFFF\t0\t0\t100",  // slot 0, on the left edge
    "Image: 40,20,30,30\t\tFFFFFF\t0\t0\t100", // slot 1
    "Image: 70,60,25,30\t\tFFFFFF\t0\t0\t100", // slot 2
    "Text: 10,70,40,20\t336699\tHelvetica\t0\tHello\t0\t100",
};

// Tests press, drag and type through the canvas handlers, with positions given in page percent and
// converted to canvas pixels.
class PageEditingTest : public LayoutsEditorTest {
protected:
  void SetUp() override {
    LayoutsEditorTest::SetUp();
    // Replaces the open-file dialog: the filter asked for is recorded, and the answer is
    // chosenFile, which is null until a test sets it.
    SetOpenFolderItemAnswerForTesting([this](const std::string& filter, const std::string&) {
      filters.push_back(filter);
      return chosenFile;
    });
    editor().Configure();
    // The canvas size and the layout come before UpdatePreviewArea, which places the page from
    // them: (640 - 400) / 2 = 120 across and (340 - 300) / 2 = 20 down.
    editor().displayArea.resize(640, 340);
    editor().SelectedLayout = layoutOf(kPage);
    editor().UpdatePreviewArea(true);
  }
  void TearDown() override {
    // The installed answer captures this fixture, so it must be withdrawn before the fixture is
    // destroyed.
    SetOpenFolderItemAnswerForTesting(nullptr);
    LayoutsEditorTest::TearDown();
  }
  // Canvas pixels of a page point given in percent.
  static int px(double percent) { return 120 + static_cast<int>(percent * 4); }
  // One percent is 4 pixels across and 3 down, so px(50) is 320 and py(30) is 110.
  static int py(double percent) { return 20 + static_cast<int>(percent * 3); }
  // Counts image objects only, so text in between does not shift the numbers. Returns null when
  // the page has fewer slots.
  std::shared_ptr<imageLayoutObject> slot(int n) {
    int seen = 0;
    for (const layoutObjectRef& o : editor().SelectedLayout->item)
      if (auto image = std::dynamic_pointer_cast<imageLayoutObject>(o))
        if (seen++ == n)
          return image;
    return nullptr;
  }
  // The key must be in the set, because the reference found is dereferenced without a check. The
  // result is null for a picture that was never shifted.
  PairRef offsetOf(int32_t key) {
    return editor().items->Value(Variant(key)).As<CombinerItemRef>()->Offset;
  }

  std::vector<std::string> filters;
  FolderItemRef chosenFile;
};

} // namespace

// x = 60 lies left of the page, which starts at 120, and is treated as its left edge, where slot 0
// begins. px(110) is 560, beyond the right edge at 520; although slot 2 lies at that height,
// nothing is hit and the selection is cleared.
TEST_F(PageEditingTest, APressLeftOfThePageCountsOnItsEdgeButNotOneRightOfIt) {
  ASSERT_EQ(editor().previewW, 400);
  EXPECT_FALSE(editor().displayArea_MouseDown(60, py(35)));
  EXPECT_EQ(editor().selectedImageObject, slot(0));
  EXPECT_TRUE(slot(0)->Selected);
  ASSERT_EQ(filters.size(), 1u); // the empty slot asked for a file
  EXPECT_FALSE(filters[0].empty());

  EXPECT_FALSE(editor().displayArea_MouseDown(px(110), py(75)));
  EXPECT_FALSE(editor().selectedImageObject);
  EXPECT_FALSE(slot(0)->Selected);
  EXPECT_EQ(filters.size(), 1u);
}

// The return value tells the canvas whether a drag may follow: true for a filled slot, false for
// an empty one. The press position is kept in canvas pixels, since the drag distance is measured
// from it.
TEST_F(PageEditingTest, APressOnAFilledSlotSelectsItForADrag) {
  putImage(1, imageRef(20, 20));
  EXPECT_TRUE(editor().displayArea_MouseDown(px(50), py(30)));
  EXPECT_EQ(editor().selectedImageObject, slot(1));
  ASSERT_TRUE(editor().lastMousePos);
  EXPECT_EQ(editor().lastMousePos->Left.IntegerValue(), px(50));
  EXPECT_TRUE(filters.empty());
  // Another slot takes the selection over.
  putImage(2, imageRef(20, 20));
  EXPECT_TRUE(editor().displayArea_MouseDown(px(80), py(70)));
  EXPECT_FALSE(slot(1)->Selected);
  EXPECT_TRUE(slot(2)->Selected);
}

// A press on an empty slot asks for a file, and the chosen image lands under that slot's key. The
// slot is selected whether or not the file turns out to be an image.
TEST_F(PageEditingTest, AnEmptySlotTakesTheChosenImageFile) {
  const FolderItemRef file = temp("photo.png");
  ASSERT_TRUE(picture(64, 48, Color(200, 30, 30))
                  ->image()
                  .save(QString::fromStdString(file->NativePath())));
  chosenFile = file;
  EXPECT_FALSE(editor().displayArea_MouseDown(px(50), py(30)));
  // The file joins once its thumbnail is there.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return editor().items && editor().items->HasKey(Variant(1)); }));
  auto ref = editor().items->Value(Variant(1)).As<CombinerItemRef>();
  EXPECT_EQ(ref->File->NativePath(), file->NativePath());
  EXPECT_EQ(editor().selectedImageObject, slot(1));

  // A file that gives no image adds nothing.
  chosenFile = makeFile("notes.txt", "text");
  editor().displayArea_MouseDown(px(80), py(70));
  // That nothing was added can be checked only after the loader has run dry; an earlier look would
  // pass even if the image were still on its way.
  ASSERT_TRUE(QTest::qWaitFor([] { return LayoutPictures::Shared().Pending() == 0; }));
  EXPECT_FALSE(editor().items->HasKey(Variant(2)));
  EXPECT_EQ(editor().selectedImageObject, slot(2));
}

// The limit applies to each axis separately. Moving 10 pixels both ways is about 14 in a straight
// line and still starts nothing, while 11 along one axis does.
TEST_F(PageEditingTest, ADragStartsBeyondTenPixels) {
  putImage(2, imageRef(200, 100));
  const int x = px(80), y = py(70);
  ASSERT_TRUE(editor().displayArea_MouseDown(x, y));
  editor().displayArea_MouseDrag(x + 10, y - 10);
  EXPECT_TRUE(drags.empty());
  editor().displayArea_MouseDrag(x, y + 11);
  ASSERT_EQ(drags.size(), 1u);
  const DragItem& d = drags[0];
  EXPECT_EQ(d.RawData.at("ILOC"), "2");
  // The thumbnail (fitted in 160 x 160) centred on the pointer.
  EXPECT_EQ(d.DragImage.size(), QSize(160, 80));
  // Half the drag image, negated: 160 x 80 gives (-80, -40).
  EXPECT_EQ(d.DragImageOffset, QPointF(-80, -40));
  // One drag per press.
  editor().displayArea_MouseDrag(x + 40, y + 40);
  EXPECT_EQ(drags.size(), 1u);
}

// Codes 30 and 31 change y by -1 and +1, codes 28 and 29 do the same to x, and code 1 resets both
// to zero. A missing offset counts as (0, 0), and an existing one is built upon: (4, 5) with code
// 29 becomes (5, 5).
TEST_F(PageEditingTest, KeysShiftThePictureInItsSlot) {
  const struct {
    std::string key;
    PairRef before;
    int x, y;
  } cases[] = {
      {std::string(1, char(30)), nullptr, 0, -1},
      {std::string(1, char(31)), nullptr, 0, 1},
      {std::string(1, char(28)), nullptr, -1, 0},
      {std::string(1, char(29)), Pair::Create(Variant(4), Variant(5)), 5, 5},
      {std::string(1, char(1)), Pair::Create(Variant(3), Variant(-7)), 0, 0},
      {"a", nullptr, 0, 0},
      {"a", Pair::Create(Variant(2), Variant(3)), 2, 3},
  };
  putImage(0, imageRef(30, 30));
  // The keys act on the selected slot, so a press must select one first.
  ASSERT_TRUE(editor().displayArea_MouseDown(px(10), py(30)));
  for (const auto& c : cases) {
    editor().items->Value(Variant(0)).As<CombinerItemRef>()->Offset = c.before;
    EXPECT_FALSE(editor().displayArea_KeyDown(c.key));
    const PairRef after = offsetOf(0);
    // Even a key without a meaning of its own, such as "a", leaves a pair behind where the offset
    // was null.
    ASSERT_TRUE(after) << int(c.key[0]);
    EXPECT_EQ(after->Left.IntegerValue(), c.x) << int(c.key[0]);
    EXPECT_EQ(after->Right.IntegerValue(), c.y) << int(c.key[0]);
  }
}

// Without a selection the picture in slot 0 must not move, so its offset stays null. With empty
// slot 1 selected, code 8 finds no image to remove and the count stays at 1.
TEST_F(PageEditingTest, KeysDoNothingForAnEmptyOrUnselectedSlot) {
  putImage(0, imageRef(30, 30));
  EXPECT_FALSE(editor().displayArea_KeyDown(std::string(1, char(30))));
  EXPECT_FALSE(offsetOf(0));
  editor().displayArea_MouseDown(px(50), py(30)); // slot 1, empty
  EXPECT_FALSE(editor().displayArea_KeyDown(std::string(1, char(8))));
  EXPECT_EQ(editor().items->Count(), 1);
}

// Only the image under the selected slot's key goes; its neighbour stays.
TEST_F(PageEditingTest, BackspaceEmptiesTheSelectedSlot) {
  putImage(0, imageRef(30, 30));
  putImage(1, imageRef(30, 30));
  ASSERT_TRUE(editor().displayArea_MouseDown(px(50), py(30)));
  editor().displayArea_KeyDown(std::string(1, char(8)));
  EXPECT_FALSE(editor().items->HasKey(Variant(1)));
  EXPECT_TRUE(editor().items->HasKey(Variant(0)));
  // The slot of a layout that keeps its objects stays selected.
  EXPECT_EQ(editor().selectedImageObject, slot(1));
}

// This layout makes its objects anew from the set, so a selection kept across a rebuild would
// point at a slot no longer on the page. The test checks that deleting and dropping both clear it,
// and that later keys then change nothing.
TEST_F(PageEditingTest, ARebuiltLayoutForgetsTheSelectedSlot) {
  // The entry is found by counting from the end of the selector, so adding entries behind it
  // shifts this index.
  editor().layoutSelector_ItemSelected(editor().layoutSelector.Count() - 6); // "All Images"
  for (int key = 0; key < 3; ++key)
    putImage(key, imageRef(30, 20));
  editor().SelectedLayout->RebuildDynamicLayout(*editor().items);
  editor().UpdatePreviewArea(true);
  auto first = slot(2);
  ASSERT_TRUE(first);
  // The slot positions depend on the images, so the press is worked out from the object itself.
  // Left and Width are fractions of the page: half the width past the left edge, times previewW,
  // plus the page's origin, gives the centre.
  const int x =
      editor().previewX + static_cast<int>((first->Left + first->Width / 2) * editor().previewW);
  const int y =
      editor().previewY + static_cast<int>((first->Top + first->Height / 2) * editor().previewH);
  ASSERT_TRUE(editor().displayArea_MouseDown(x, y));
  ASSERT_EQ(editor().selectedImageObject, first);
  editor().displayArea_KeyDown(std::string(1, char(8)));
  EXPECT_EQ(editor().items->Count(), 2);
  EXPECT_FALSE(editor().selectedImageObject);
  // Keys now reach no slot, slot 0 included.
  editor().displayArea_KeyDown(std::string(1, char(30)));
  EXPECT_FALSE(offsetOf(0));
  editor().displayArea_KeyDown(std::string(1, char(8)));
  EXPECT_EQ(editor().items->Count(), 2);

  // A dropped picture rebuilds the page too.
  editor().UpdatePreviewArea(true);
  // Fetched again because the rebuild replaced the objects of the page.
  auto again = slot(1);
  const int x1 =
      editor().previewX + static_cast<int>((again->Left + again->Width / 2) * editor().previewW);
  const int y1 =
      editor().previewY + static_cast<int>((again->Top + again->Height / 2) * editor().previewH);
  ASSERT_TRUE(editor().displayArea_MouseDown(x1, y1));
  auto drop = std::make_shared<DragItem>();
  drop->Image = picture(40, 30, Color(10, 200, 10));
  editor().displayArea_DropObject(drop, 0);
  EXPECT_EQ(editor().items->Count(), 3);
  EXPECT_FALSE(editor().selectedImageObject);
}

// The font is looked up without regard to case, and the first match wins: for "Helvetica" that is
// index 1, "HELVETICA", although the exact spelling follows at index 2.
TEST_F(PageEditingTest, APressOnTextOpensItInTheTextPanel) {
  editor().textTypeFace.addItem("Arial");
  editor().textTypeFace.addItem("HELVETICA");
  editor().textTypeFace.addItem("Helvetica");
  auto text = std::dynamic_pointer_cast<TextLayoutObject>(editor().SelectedLayout->item[3]);
  ASSERT_TRUE(text);
  EXPECT_FALSE(editor().displayArea_MouseDown(px(20), py(80)));
  EXPECT_EQ(editor().SelectedTextObject, text);
  EXPECT_EQ(editor().textField.text(), "Hello");
  EXPECT_EQ(editor().textTypeFace.currentIndex(), 1);
  EXPECT_TRUE(editor().textEditor.Enabled());
  // The layout's 336699 is read as red 33, green 66 and blue 99, all hexadecimal.
  EXPECT_EQ(editor().TextColor.colorValue(), Color(0x33, 0x66, 0x99));

  // An image slot leaves the text panel as it was.
  putImage(1, imageRef(30, 30));
  EXPECT_TRUE(editor().displayArea_MouseDown(px(50), py(30)));
  EXPECT_EQ(editor().SelectedTextObject, text);
  EXPECT_TRUE(editor().textEditor.Enabled());
  // The text clears the image selection.
  editor().displayArea_MouseDown(px(20), py(80));
  EXPECT_FALSE(editor().selectedImageObject);
  EXPECT_FALSE(slot(1)->Selected);

  // A font the box lacks leaves the box as it was.
  text->TextFont = "Zapfino";
  // Set to a known entry, so that the check can tell a box left alone (0) from one that was
  // cleared (-1) or matched.
  editor().textTypeFace.setCurrentIndex(0);
  editor().displayArea_MouseDown(px(20), py(80));
  EXPECT_EQ(editor().textTypeFace.currentIndex(), 0);

  // Elsewhere clears both and empties the panel.
  editor().displayArea_MouseDown(px(20), py(5));
  // At 5 percent down the point lies above the page's objects, the highest of which begin at 20.
  EXPECT_FALSE(editor().SelectedTextObject);
  EXPECT_TRUE(editor().textField.text().isEmpty());
  EXPECT_EQ(editor().textTypeFace.currentIndex(), -1);
  EXPECT_FALSE(editor().textEditor.Enabled());
}

// The drop zone and the highlight are separate states. A slot sets both, text clears the highlight
// only, an empty place on the page clears both, and leaving the page clears the highlight only. A
// drop that follows can therefore still find its zone.
TEST_F(PageEditingTest, TheDropZoneFollowsTheDragOverSlots) {
  const DragItemRef drag = std::make_shared<DragItem>();
  EXPECT_FALSE(editor().displayArea_DragEnter(drag, 0));
  EXPECT_FALSE(editor().displayArea_DragOver(px(50), py(30), drag, 0));
  EXPECT_EQ(editor().DropZone, slot(1));
  EXPECT_TRUE(slot(1)->DragItemHovering);
  // Over the text: the highlight goes, the drop zone stays.
  editor().displayArea_DragOver(px(20), py(80), drag, 0);
  EXPECT_EQ(editor().DropZone, slot(1));
  EXPECT_FALSE(slot(1)->DragItemHovering);
  // Over another slot, then over no object.
  editor().displayArea_DragOver(px(10), py(30), drag, 0);
  EXPECT_EQ(editor().DropZone, slot(0));
  EXPECT_TRUE(slot(0)->DragItemHovering);
  editor().displayArea_DragOver(px(50), py(5), drag, 0);
  EXPECT_FALSE(editor().DropZone);
  EXPECT_FALSE(slot(0)->DragItemHovering);
  // Leaving the page clears the highlight but keeps the zone.
  editor().displayArea_DragOver(px(80), py(70), drag, 0);
  editor().displayArea_DragExit(drag, 0);
  EXPECT_EQ(editor().DropZone, slot(2));
  EXPECT_FALSE(slot(2)->DragItemHovering);
}

// With no layout, presses and drags return early: no file is asked for and no drop zone is set.
TEST_F(PageEditingTest, NoLayoutNoEdits) {
  editor().SelectedLayout = nullptr;
  EXPECT_FALSE(editor().displayArea_MouseDown(px(50), py(30)));
  EXPECT_FALSE(editor().displayArea_DragOver(px(50), py(30), std::make_shared<DragItem>(), 0));
  EXPECT_FALSE(editor().DropZone);
  EXPECT_TRUE(filters.empty());
}
