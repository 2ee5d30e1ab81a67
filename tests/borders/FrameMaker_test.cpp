/*
 * Drives the border editor by filling it from a file or a border, setting its fields and mouse
 * points directly, and looking at the border that Save leaves in myFrame. A new border's picture
 * arrives only after fillForCreate has returned, so tests run events until Reading() is false;
 * editing a border needs no such wait. The fields hold percentages of the frame and the border
 * holds fractions, while mouse points are pixels of the display area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "borders/FrameMaker.h"
#include "tests/borders/BordersTestSupport.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

class Editor : public ::testing::Test {
protected:
  // The fixed file name matters: the editor takes the new border's name from it, without the
  // extension.
  FolderItemRef PictureFile(int width, int height) {
    const FolderItemRef file = ItemIn(dir, "Frame Art.png");
    EXPECT_TRUE(
        QuadrantPicture(width, height)->image().save(QString::fromStdString(file->NativePath())));
    return file;
  }
  // Fills the window for a new border of the file, and runs events until its
  // picture has been read.
  static void create(FrameMaker& editor, const FolderItemRef& file) {
    // A failed ASSERT only returns from this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(editor.fillForCreate(file));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.Reading(); }, 30000));
  }
  BordersFixture fixture;
  QTemporaryDir dir;
};

TEST_F(Editor, AFreshWindowShowsTheWholeFrameAndNineKinds) {
  FrameMaker editor;
  EXPECT_EQ(editor.windowTitle().toStdString(), "Border Editor");
  EXPECT_EQ(editor.size(), QSize(400, 491));
  EXPECT_EQ(editor.typeMenu.ListCount(), 9);
  EXPECT_EQ(editor.typeMenu.List(0), "Single Image");
  // The space at the end is part of the caption.
  EXPECT_EQ(editor.typeMenu.List(2), "One Corner Flipped ");
  EXPECT_EQ(editor.typeMenu.ListIndex(), 0);
  EXPECT_EQ(editor.categoryMenu.ListCount(), 5);
  EXPECT_EQ(editor.dTop.text(), "0");
  EXPECT_EQ(editor.dLeft.text(), "0");
  EXPECT_EQ(editor.dBottom.text(), "100");
  EXPECT_EQ(editor.dRight.text(), "100");
  EXPECT_FALSE(editor.ifkSaveButton.isEnabled());
  EXPECT_TRUE(editor.ifkSaveButton.isDefault());
  EXPECT_EQ(editor.displayArea.geometry(), QRect(67, 20, 266, 200));
  // -1 means that no press has happened yet. After a press the value is 0 for no corner or 1 to 4
  // for the corner taken.
  EXPECT_EQ(editor.grabbedRegion, -1);
}

TEST_F(Editor, ThePreviewIsFittedTenPixelsInsideTheDisplayArea) {
  FrameMaker editor;
  ASSERT_NO_FATAL_FAILURE(create(editor, PictureFile(1230, 600)));
  EXPECT_EQ(editor.name.text(), "Frame Art");
  EXPECT_TRUE(editor.ifkSaveButton.isEnabled());
  // The 266 x 200 area less ten pixels on each side leaves 246 x 180. A picture of 1230 x 600
  // scaled by 0.2 becomes 246 x 120, and centring it puts the top at (200 - 120) / 2 = 40.
  EXPECT_EQ(QRect(editor.previewX, editor.previewY, editor.previewW, editor.previewH),
            QRect(10, 40, 246, 120));
  // This kind has a square preview, so the height of 180 sets both sides and the left edge is (266
  // - 180) / 2 = 43.
  editor.typeMenu.ListIndex(3);
  EXPECT_EQ(QRect(editor.previewX, editor.previewY, editor.previewW, editor.previewH),
            QRect(43, 10, 180, 180));
}

TEST_F(Editor, CornersAreTakenWithinTwoPixelsAndDragsStayWithinTheFrame) {
  FrameMaker editor;
  ASSERT_NO_FATAL_FAILURE(create(editor, PictureFile(1230, 600)));
  struct Hit {
    int x, y, region;
  };
  // The corners are at (10, 40), (256, 40), (256, 160) and (10, 160), numbered 1 to 4 clockwise
  // from the top left. Two pixels off in both directions still takes a corner; x = 13 is three off
  // and takes none. The press is accepted either way.
  for (const Hit& h : {Hit{10, 40, 1}, Hit{8, 38, 1}, Hit{12, 42, 1}, Hit{13, 40, 0},
                       Hit{256, 40, 2}, Hit{258, 162, 3}, Hit{10, 160, 4}, Hit{130, 100, 0}}) {
    EXPECT_TRUE(editor.displayArea_MouseDown(h.x, h.y, false));
    EXPECT_EQ(editor.grabbedRegion, h.region) << h.x << "," << h.y;
  }
  editor.displayArea_MouseDown(10, 40, false);
  // Far outside the preview the corner stops at its edge, so both fields read 0 and not a negative
  // percentage.
  editor.displayArea_MouseDrag(-50, -50);
  EXPECT_EQ(editor.dLeft.text(), "0");
  EXPECT_EQ(editor.dTop.text(), "0");
  // 123 is half of the preview's 246 columns and 30 is a quarter of its 120 rows, which gives 50
  // and 25.
  editor.displayArea_MouseDrag(10 + 123, 40 + 30);
  EXPECT_EQ(editor.dLeft.text(), "50");
  EXPECT_EQ(editor.dTop.text(), "25");
  editor.displayArea_MouseDown(256, 160, false);
  editor.displayArea_MouseDrag(900, 900);
  EXPECT_EQ(editor.dRight.text(), "100");
  EXPECT_EQ(editor.dBottom.text(), "100");
  editor.displayArea_MouseDown(130, 100, false);
  // The press before it took no corner, so this drag must leave the fields alone.
  editor.displayArea_MouseDrag(20, 20);
  EXPECT_EQ(editor.dRight.text(), "100");
}

TEST_F(Editor, SaveStoresTheFieldsAsFractionsWithAPreview) {
  FrameMaker editor;
  ASSERT_NO_FATAL_FAILURE(create(editor, PictureFile(300, 200)));
  editor.dLeft.setText("25");
  editor.dTop.setText("10");
  // A typed value may pass 100, unlike a dragged one: 150 puts the right edge at 1.5, and with the
  // left at 0.25 the stored width is 1.25.
  editor.dRight.setText("150");
  editor.dBottom.setText("90");
  editor.typeMenu.ListIndex(4);
  editor.creatorsname.setText("Ada");
  editor.ifkSaveButton.click();
  ASSERT_NE(editor.myFrame, nullptr);
  const BorderModuleItem& b = *editor.myFrame;
  EXPECT_EQ(b.ImageLeft, 0.25f);
  EXPECT_EQ(b.ImageTop, 0.1f);
  EXPECT_EQ(b.ImageWidth, static_cast<float>(1.5 - static_cast<double>(0.25f)));
  // 0.1 has no exact binary form. The expected height is therefore worked out in double from the
  // stored float and rounded once at the end, since the comparison is exact.
  EXPECT_EQ(b.ImageHeight, static_cast<float>(0.9 - static_cast<double>(0.1f)));
  EXPECT_EQ(b.Type, 4);
  EXPECT_EQ(b.Name, "Frame Art");
  ASSERT_NE(b.Preview, nullptr);
  EXPECT_EQ(b.Preview->Width(), 256);
  EXPECT_TRUE(editor.myFrame->hasHighRes());
  // The host's user name was empty, so the creator typed here becomes the user's name and is saved
  // once.
  EXPECT_EQ(fixture.styles.host->fullName, "Ada");
  EXPECT_EQ(fixture.styles.host->saves, 1);
}

// A border made of a picture larger than a frame may be can be read again:
// the picture, opened or dropped, is made to fit with its proportions kept.
TEST_F(Editor, APictureLargerThanAFrameMayBeIsMadeToFit) {
  FrameMaker editor;
  // The longer side comes down to 8192, and the other follows it: 30 * 8192 / 9000 is 27.3, kept
  // as 27.
  ASSERT_NO_FATAL_FAILURE(create(editor, PictureFile(9000, 30)));
  editor.ifkSaveButton.click();
  ASSERT_NE(editor.myFrame, nullptr);
  ASSERT_NE(editor.myFrame->Image(), nullptr);
  EXPECT_EQ(editor.myFrame->Image()->Width(), 8192);
  EXPECT_EQ(editor.myFrame->Image()->Height(), 27);

  auto dropped = std::make_shared<DragItem>();
  dropped->Image = QuadrantPicture(30, 9000);
  // A dropped picture is already in memory, so Save can follow at once. It is the same window
  // saving a second time, and myFrame now has the new picture.
  editor.displayArea_DropObject(dropped, 0);
  editor.ifkSaveButton.click();
  EXPECT_EQ(editor.myFrame->Image()->Width(), 27);
  EXPECT_EQ(editor.myFrame->Image()->Height(), 8192);
  ASSERT_TRUE(editor.myFrame->Save(ItemIn(dir, "Tall.plumBorder")));
  // Reading the file into a fresh border shows that the size limit used by the editor is one the
  // reader accepts too.
  BorderModuleItem back;
  EXPECT_TRUE(back.LoadDrawable(ItemIn(dir, "Tall.plumBorder"))) << back.LastFailure;
}

TEST_F(Editor, SaveFillsOnlyTheUsersEmptyDetails) {
  // The name is already set and must survive, while the contact is empty and gets filled from the
  // editor.
  fixture.styles.host->fullName = "Kept";
  FrameMaker editor;
  ASSERT_NO_FATAL_FAILURE(create(editor, PictureFile(300, 200)));
  editor.creatorsname.setText("Other");
  editor.creatorsContact.setText("mail@example.org");
  editor.ifkSaveButton.click();
  EXPECT_EQ(fixture.styles.host->fullName, "Kept");
  EXPECT_EQ(fixture.styles.host->contactLink, "mail@example.org");
}

TEST_F(Editor, EditShowsTheWindowAsPercentAndSaveKeepsIt) {
  // A left of 0.25 and a width of 0.5 put the right edge at 0.75, shown as 75.
  BorderModuleItemRef border = MakeBorder("Edge", QuadrantPicture(200, 100), 0, 0.25f, 0, 0.5f, 1);
  FrameMaker editor;
  ASSERT_TRUE(editor.fillForEdit(border));
  EXPECT_EQ(editor.dLeft.text(), "25");
  EXPECT_EQ(editor.dTop.text(), "0");
  EXPECT_EQ(editor.dRight.text(), "75");
  EXPECT_EQ(editor.dBottom.text(), "100");
  // Opening a border changes nothing, so Save stays off until a field is edited.
  EXPECT_FALSE(editor.ifkSaveButton.isEnabled());
  editor.name.setText("Edge 2");
  EXPECT_TRUE(editor.ifkSaveButton.isEnabled());
  editor.ifkSaveButton.click();
  // Save writes into the border that was given, so other holders of it see the change.
  EXPECT_EQ(editor.myFrame, border);
  EXPECT_EQ(border->Name, "Edge 2");
  EXPECT_EQ(border->ImageLeft, 0.25f);
  EXPECT_EQ(border->ImageWidth, 0.5f);
}

TEST_F(Editor, TheRunsGiveTheBorderOrNil) {
  const FolderItemRef file = PictureFile(300, 200);
  const auto press = [](bool save) {
    // Create and Edit do not return until their window closes, so the click has to be queued
    // beforehand. The window's own event loop then runs it and finds the editor as the active
    // modal widget.
    QTimer::singleShot(0, [save] {
      auto* editor = qobject_cast<FrameMaker*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->Reading(); }, 30000));
      if (save)
        editor->creatorsname.setText("Changed");
      (save ? editor->ifkSaveButton : editor->ifkCancel).click();
      // If the click did not close the window, this ends the run so that the test fails instead of
      // hanging.
      if (editor->isVisible())
        editor->reject();
    });
  };
  press(false);
  EXPECT_EQ(FrameMaker::Create(file), nullptr);
  press(true);
  BorderModuleItemRef made = FrameMaker::Create(file);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Name, "Frame Art");
  // No press is queued for this call or the next: both must return without opening a window, or
  // nothing would close it.
  EXPECT_EQ(FrameMaker::Create(nullptr), nullptr);
  EXPECT_EQ(FrameMaker::Create(ItemIn(dir, "none.png")), nullptr);

  BorderModuleItemRef border = MakeBorder("Edge", QuadrantPicture(200, 100), 2);
  press(false);
  EXPECT_EQ(FrameMaker::Edit(border), nullptr);
  EXPECT_EQ(border->Name, "Edge");
  // Cancel keeps the fields but lets the full picture go. This border has no file to read it from
  // again, so the next Edit gives null without a window, and the picture must be set anew before
  // the last run.
  EXPECT_FALSE(border->hasHighRes());
  EXPECT_EQ(FrameMaker::Edit(border), nullptr);
  border->Image(QuadrantPicture(200, 100));
  press(true);
  EXPECT_EQ(FrameMaker::Edit(border), border);
  EXPECT_EQ(border->Type, 2);
  EXPECT_EQ(border->Creator, "Changed");
}

// The window is there while the picture is read: Save waits for the picture,
// whatever is typed meanwhile, and a file that gives none ends the window as
// Cancel does, keeping the reader's reason.
TEST_F(Editor, SaveWaitsForThePictureAndAFileWithoutOneEndsTheWindow) {
  FrameMaker editor;
  ASSERT_TRUE(editor.fillForCreate(PictureFile(300, 200)));
  EXPECT_TRUE(editor.Reading());
  EXPECT_EQ(editor.name.text(), "Frame Art");
  // Typing and choosing a kind would otherwise turn Save on; while the picture is being read they
  // must not.
  editor.creatorsname.setText("Ada");
  editor.typeMenu.ListIndex(2);
  EXPECT_FALSE(editor.ifkSaveButton.isEnabled());
  editor.grab(); // a paint waits for nothing
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.Reading(); }, 30000));
  EXPECT_TRUE(editor.ifkSaveButton.isEnabled());
  EXPECT_EQ(editor.previewW, 180) << "the preview is made as the picture comes";

  const FolderItemRef text = ItemIn(dir, "notes.png");
  QFile out(QString::fromStdString(text->NativePath()));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("not a picture");
  out.close();
  FrameMaker other;
  // The spy is set up before the fill so that it cannot miss the rejection, which comes while the
  // events run.
  QSignalSpy rejected(&other, &QDialog::rejected);
  ASSERT_TRUE(other.fillForCreate(text));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !other.Reading(); }, 30000));
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(other.myFrame, nullptr);
  EXPECT_EQ(other.FrameFailure(), "the file is not an image of a kind this program reads");
  // A file that does not exist is refused at once, so no reading starts and there is nothing to
  // wait for.
  EXPECT_FALSE(other.fillForCreate(ItemIn(dir, "none.png")));
  EXPECT_FALSE(other.Reading());
}

// A picture file cut short gives no frame: the window shown while it was
// read closes, and a message over the window the file was chosen in names
// the file and the reader's reason, as an open of the file does.
TEST_F(Editor, ACutShortPictureIsToldAsAnOpenOfItIs) {
  const FolderItemRef file = PictureFile(300, 200);
  const std::string path = file->NativePath();
  // The first half still starts like a PNG file, so the reader knows the kind and fails on the
  // data. The reason differs from the one given for a file that is no image.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  QWidget chooser;
  Shown shown;
  EXPECT_EQ(FrameMaker::Create(file, &chooser), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(shown.dialogs.size(), 1u);
  EXPECT_EQ(shown.dialogs[0].Message,
            "Plumora Duvida Was Unable To Open The File \"Frame Art.png\".");
  EXPECT_EQ(shown.dialogs[0].Explanation,
            "The file couldn't be used because the file's PNG data is damaged.");
}

TEST_F(Editor, EscapeRunsCancelOnce) {
  FrameMaker editor;
  ASSERT_NO_FATAL_FAILURE(create(editor, PictureFile(300, 200)));
  QSignalSpy cancelled(&editor.ifkCancel, &QPushButton::clicked);
  QSignalSpy rejected(&editor, &QDialog::rejected);
  editor.show();
  QTest::keyClick(&editor, Qt::Key_Escape);
  // QDialog can reject on Escape by itself. One click and one rejection show that the key goes
  // through the Cancel button and that the window is not rejected twice.
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(editor.myFrame, nullptr);
}

} // namespace
