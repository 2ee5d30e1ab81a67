// The photo mosaic panel: the subject well, its drops, Generate and the
// generator's status and progress.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>

#include "CombinerTestSupport.h"

// The subject of the mosaic is the image under key 0, and the well displays that image; the tests
// fill the set and read the well or the keys back.
class MosaicTest : public CombinerTest {
protected:
  // The box the well's picture covers: pixels of the colour.
  QRect drawn(uint32_t rgb) {
    const QImage well = editor().SubjectWell.grab().toImage();
    // The box starts null and grows to enclose the matching pixels, so a well without the colour
    // returns a null rectangle. The mask drops alpha, and the colour must match exactly.
    QRect box;
    for (int y = 0; y < well.height(); ++y)
      for (int x = 0; x < well.width(); ++x)
        if ((well.pixel(x, y) & 0xFFFFFF) == rgb)
          box |= QRect(x, y, 1, 1);
    return box;
  }
  // A wait of 20 seconds without a status change fails the check. ASSERT_TRUE returns from this
  // helper only, so the calling test goes on after such a failure.
  void waitForIdle() {
    QSignalSpy spy(&editor().artStudent, &CollageMakerObject::StatusChanged);
    while (editor().artStudent.Status() != 0)
      ASSERT_TRUE(spy.wait(20000));
  }
};

// A margin of 5 leaves 127 x 84 of the 137 x 94 well. 254 x 168 halves to exactly that. 254 x 100
// becomes 127 x 50, centred at y = (94 - 50) / 2 = 22. 168 x 254 is limited by its height: 84 /
// 254 of 168 is 55.6, cut to 55, at x = 41.
TEST_F(MosaicTest, TheWellFitsTheSubjectWithAMargin) {
  struct Case {
    int width, height;
    QRect box;
  };
  const Case cases[] = {
      {254, 168, QRect(5, 5, 127, 84)},
      {254, 100, QRect(5, 22, 127, 50)},
      {168, 254, QRect(41, 5, 55, 84)},
  };
  ASSERT_EQ(editor().SubjectWell.size(), QSize(137, 94));
  for (const Case& c : cases) {
    // Width and height are joined into one number, 254168 for the first case, because two of the
    // cases share a width.
    SCOPED_TRACE(c.width * 1000 + c.height);
    editor().items->Clear();
    editor().items->Value(0, CombinerItemRef::createWithPicture(
                                 picture(c.width, c.height, Color::FromInteger(0xC01020))));
    // The well draws the thumbnail: one of the case's size.
    editor().items->Value(0).As<CombinerItemRef>()->Preview =
        picture(c.width, c.height, Color::FromInteger(0xC01020));
    EXPECT_EQ(drawn(0xC01020), c.box);
  }
}

// An image under key 3 is in the set but is not the subject, so its colour must not appear in the
// well.
TEST_F(MosaicTest, AWellWithoutASubjectShowsOnlyItsBox) {
  editor().items->Value(3, imageRef(60, 40, Color::FromInteger(0x20C040)));
  EXPECT_TRUE(drawn(0x20C040).isNull());
}

// Dropping a row on the well trades its key with key 0. After the first drop b is the subject and
// a has key 3, so once key 0 is removed the last drop brings a back to 0 and leaves key 3 unused.
TEST_F(MosaicTest, ADraggedImageAndTheSubjectExchangeKeys) {
  auto a = imageRef(30, 20, Color::FromInteger(0x111111)),
       b = imageRef(30, 20, Color::FromInteger(0x222222));
  editor().items->Value(0, a);
  editor().items->Value(3, b);
  editor().SubjectWell_DropObject(location(3), 0);
  EXPECT_EQ(at(0), b);
  EXPECT_EQ(at(3), a);
  // The subject's own row changes nothing.
  editor().SubjectWell_DropObject(location(0), 0);
  EXPECT_EQ(at(0), b);
  EXPECT_EQ(at(3), a);
  // With no subject the image moves to slot 0.
  editor().items->Remove(0);
  editor().SubjectWell_DropObject(location(3), 0);
  EXPECT_EQ(at(0), a);
  EXPECT_FALSE(editor().items->HasKey(3));
}

// A file that gives no image leaves the set empty. A new subject does not discard the old one:
// with keys 0 to 4 in use, the file takes key 0 and the former subject moves to the next free key,
// 5.
TEST_F(MosaicTest, DroppedFilesAndPicturesBecomeTheSubject) {
  auto drag = std::make_shared<DragItem>();
  drag->Files.push_back(makeFile("notes.txt", "no image"));
  editor().SubjectWell_DropObject(drag, 0);
  ASSERT_TRUE(joined());
  EXPECT_TRUE(keys().empty());

  editor().SubjectWell_DropObject(pictures(1), 0);
  EXPECT_EQ(keys(), (std::vector<int32_t>{0}));

  editor().items->Clear();
  for (int i = 0; i < 5; ++i)
    editor().appendCombinerItemRef(
        imageRef(20, 20, Color::FromInteger(0x101010u * static_cast<uint32_t>(i + 1))));
  auto subject = at(0);
  auto file = std::make_shared<DragItem>();
  file->Files.push_back(png("new.png", 32, 24, 0x0040F0));
  editor().SubjectWell_DropObject(file, 0);
  ASSERT_TRUE(joined());
  EXPECT_EQ(keys(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(at(5), subject);
  // Asserted because the following lines dereference the reference.
  ASSERT_TRUE(at(0));
  EXPECT_TRUE(at(0)->File);
  EXPECT_EQ(at(0)->File->Name(), "new.png");
}

// The text is cut to a whole number and capped: "45.7" gives 45 and "1000" gives 250. Zero,
// negative numbers and text that is no number start nothing, which shows as no status change at
// all.
TEST_F(MosaicTest, GenerateReadsTheRowsBoxAsAWholeNumberFromOneTo250) {
  struct Case {
    const char* rows;
    int32_t columns; // of a 40 by 30 subject; 0: nothing generated
  };
  const Case cases[] = {{"30", 30}, {"45.7", 45}, {"0", 0}, {"abc", 0}, {"-3", 0}, {"1000", 250}};
  editor().appendCombinerItemRef(imageRef(40, 30, Color::FromInteger(0x808080)));
  editor().appendCombinerItemRef(imageRef(40, 30, Color::FromInteger(0x202020)));
  editor().updatelistboxlist();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // Reset so that a width left by the previous case cannot satisfy the check below.
    editor().artStudent.Width = -1;
    QSignalSpy status(&editor().artStudent, &CollageMakerObject::StatusChanged);
    editor().mosaicRows.setEditText(c.rows);
    editor().mosaicGenerateButton.click();
    if (c.columns == 0) {
      EXPECT_EQ(status.count(), 0);
      continue;
    }
    // Width holds the highest column index, so 30 columns read as 29. It is already set when
    // click() returns, before the generator has finished.
    EXPECT_EQ(editor().artStudent.Width, c.columns - 1);
    // The button is disabled while the generator works, so the next click would be lost without
    // this wait.
    waitForIdle();
  }
}

// A status other than 0 disables the button and shows the bar from zero; completing column 37 of
// 100 sets it to 37. The page is not rendered during progress, only once when the status returns
// to 0.
TEST_F(MosaicTest, TheStatusShowsOnTheButtonAndTheBar) {
  editor().appendCombinerItemRef(imageRef(40, 30));
  editor().updatelistboxlist();
  editor().artStudent.Status(2);
  EXPECT_FALSE(editor().mosaicGenerateButton.isEnabled());
  // isHidden() reads the bar's own flag, so the check holds even while the panel around it is not
  // shown.
  EXPECT_FALSE(editor().mosaicProgressBar.isHidden());
  EXPECT_EQ(editor().mosaicProgressBar.value(), 0);
  editor().artStudent_completedColumn(37, 100);
  EXPECT_EQ(editor().mosaicProgressBar.value(), 37);
  EXPECT_TRUE(editor().renders.empty());
  editor().artStudent.Status(0);
  EXPECT_TRUE(editor().mosaicGenerateButton.isEnabled());
  EXPECT_TRUE(editor().mosaicProgressBar.isHidden());
  EXPECT_EQ(editor().renders, (std::vector<bool>{false}));
  EXPECT_TRUE(editor().mosaicOverlay.isHidden());
  EXPECT_FALSE(editor().artStudent.OverlayOriginal);
}

// This goes through real Qt events instead of calling the drop handler. The mosaic panel must be
// showing first, and the drag must be accepted before the drop is sent. sendEvent() delivers at
// once, so the keys can be read straight afterwards.
TEST_F(MosaicTest, AWellShownTakesADroppedPicture) {
  editor().ChangeEditor(EmbeddedCombiner::kMosaicEditor);
  ASSERT_TRUE(editor().SubjectWell.isVisible());
  QMimeData data;
  data.setImageData(picture(30, 20, Color(200, 40, 40))->image());
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&editor().SubjectWell, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&editor().SubjectWell, &drop);
  EXPECT_EQ(keys(), (std::vector<int32_t>{0}));
}
