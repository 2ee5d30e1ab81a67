/*
 * Drives the export dialog as a user would, through its controls, and reads back its fields,
 * enabled states and texts. Tests get the dialog from the fixture's dialog(), and those that need
 * a subject aim it with ShowFromMainWindowEditor for a photo or ShowFromLayouts for a layout page.
 * Aiming proposes a size, and later edits to width, height, unit, resolution or preset are
 * computed from it. Stored preferences are read when the dialog is made and written when it
 * closes, so tests that seed a preference do so before calling dialog().
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ExportTestSupport.h"
#include "app/Preferences.h"
#include "platform/framework/Graphics.h"

namespace {

using SaveAsCopyTest = ExportTest;

PictureRef grey(int w, int h, int value = 128) {
  PictureRef p = Picture::Create(w, h);
  p->image().fill(qRgb(value, value, value));
  return p;
}

TEST_F(SaveAsCopyTest, ControlsStandWhereTheyAreDesigned) {
  SaveAsCopy& d = dialog();
  EXPECT_EQ(d.Title(), "Export");
  EXPECT_EQ(d.width(), 800);
  EXPECT_EQ(d.height(), 600);
  EXPECT_EQ(d.MinWidth(), 800);
  EXPECT_EQ(d.MinHeight(), 600);
  EXPECT_FALSE(d.MaximizeButton());
  // QWidget::geometry() is relative to the parent, and these frames are in dialog coordinates: the
  // format box at 557,38 lies within the first group box at 464,14. Moving a control into a group
  // box as its child would change its numbers here even if it looked the same on screen.
  const struct {
    QWidget* control;
    QRect frame;
  } rows[] = {
      {&d.gBox[0], {464, 14, 313, 118}},
      {&d.format, {557, 38, 200, 20}},
      {&d.Quality, {557, 70, 200, 20}},
      {&d.sttext[0], {485, 70, 60, 20}},
      {&d.sttext[1], {485, 39, 60, 20}},
      {&d.sttext[2], {536, 102, 60, 10}},
      {&d.PreviewArea, {-1, 0, 453, 544}},
      {&d.gBox[1], {464, 144, 313, 206}},
      {&d.sttext[8], {649, 280, 100, 20}},
      {&d.BevelButton1, {557, 233, 80, 13}},
      {&d.sttext[4], {485, 171, 60, 20}},
      {&d.resultingsize, {557, 170, 200, 20}},
      {&d.sttext[5], {485, 212, 60, 20}},
      {&d.nWidth, {557, 211, 80, 22}},
      {&d.sttext[6], {485, 246, 60, 20}},
      {&d.nHeight, {557, 245, 80, 22}},
      {&d.nRes, {557, 279, 80, 22}},
      {&d.sttext[7], {464, 280, 81, 20}},
      {&d.measuments, {657, 229, 100, 20}},
      {&d.imageDimensionsScaleProportionally, {557, 318, 200, 20}},
      {&d.gBox[2], {464, 362, 313, 88}},
      {&d.newINfo, {485, 374, 272, 65}},
      {&d.saveButton, {680, 558, 100, 23}},
      {&d.CancelButton, {568, 558, 100, 23}},
      {&d.origInfo, {47, 558, 405, 23}},
      {&d.sttext[3], {720, 102, 60, 10}},
  };
  for (const auto& r : rows)
    EXPECT_EQ(r.control->geometry(), r.frame) << r.control->metaObject()->className();
  EXPECT_EQ(d.gBox[0].title(), "Image File");
  EXPECT_EQ(d.gBox[1].title(), "Image Dimensions");
  // Ordered by index into sttext, which is not the order on screen: sttext[0], the quality label,
  // stands below sttext[1], the format label.
  const char* labels[] = {"Quality:", "Format:", "Least",       "Best",       "Fit Into:",
                          "Width:",   "Height:", "Resolution:", "pixels/inch"};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(d.sttext[i].text(), labels[i]);
  EXPECT_EQ(d.saveButton.Caption(), "Save");
  EXPECT_EQ(d.CancelButton.Caption(), "Cancel");
  EXPECT_EQ(d.imageDimensionsScaleProportionally.text(), "Scale proportionally");
  // The bar takes 56 of the 600 pixels of height, which leaves the 544 that the preview area is
  // tall.
  EXPECT_EQ(d.BottomTitleBarHeight(), 56);
  EXPECT_EQ(d.Quality.Maximum, 100);
  EXPECT_FALSE(d.Quality.LiveScroll);
}

TEST_F(SaveAsCopyTest, ResizingKeepsTheRightColumnAndTheBottomBar) {
  SaveAsCopy& d = dialog();
  d.resize(1000, 700);
  // Qt holds back the resize event of a hidden widget until it is shown, so the event is sent by
  // hand to run the layout. The dialog grows by 200 x 100: the right column moves 200 to the
  // right, the bottom row moves 100 down, and the preview and the source line widen by 200.
  QResizeEvent event(QSize(1000, 700), QSize(800, 600));
  QCoreApplication::sendEvent(&d, &event);
  EXPECT_EQ(d.format.geometry(), QRect(757, 38, 200, 20));
  EXPECT_EQ(d.PreviewArea.geometry(), QRect(-1, 0, 653, 644));
  EXPECT_EQ(d.saveButton.geometry(), QRect(880, 658, 100, 23));
  EXPECT_EQ(d.origInfo.geometry(), QRect(47, 658, 605, 23));
}

TEST_F(SaveAsCopyTest, EightFormatRowsAndWhatEachEnables) {
  SaveAsCopy& d = dialog();
  const char* names[] = {"JPEG image",   "JPEG 2000 image",         "PNG image",
                         "PDF document", "Plumora Duvida Document", "Adobe Duvidahop document",
                         "TIFF image",   "Windows bitmap image"};
  ASSERT_EQ(d.format.count(), 8);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(d.format.itemText(row), names[row]);
    EXPECT_EQ(SaveAsCopy::FormatTypes()[row]->Name, names[row]);
    // Selecting the row that is already current emits no change signal, so on a dialog that opens
    // at row 0 the first pass checks the state set at opening, and later passes check the change
    // handler.
    d.format.setCurrentIndex(row);
    // Rows 0 and 1, the two JPEG kinds, are the ones with a quality setting. The format label,
    // sttext[1], stays enabled throughout.
    const bool quality = row < 2;
    EXPECT_EQ(d.Quality.Enabled(), quality) << row;
    EXPECT_EQ(d.sttext[0].isEnabled(), quality);
    EXPECT_EQ(d.sttext[2].isEnabled(), quality);
    EXPECT_EQ(d.sttext[3].isEnabled(), quality);
    EXPECT_TRUE(d.sttext[1].isEnabled());
    // Row 4 is the one format exported without a chosen size, so the whole set of size controls
    // goes dead with it.
    const bool sizes = row != 4;
    for (QWidget* w : std::initializer_list<QWidget*>{&d.resultingsize, &d.nWidth, &d.nHeight,
                                                      &d.nRes, &d.measuments, &d.BevelButton1,
                                                      &d.imageDimensionsScaleProportionally})
      EXPECT_EQ(w->isEnabled(), sizes) << row;
  }
  // The loop leaves row 7 selected, so this value is set while the slider is disabled. It has to
  // outlast a move to another format without quality and then back to JPEG.
  d.Quality.value(33);
  d.format.setCurrentIndex(2);
  d.format.setCurrentIndex(0);
  EXPECT_EQ(d.Quality.value(), 33);
}

TEST_F(SaveAsCopyTest, PreviewPlacement) {
  // The preview keeps 20 pixels free on both sides, so 453 x 544 leaves 413 x 504, and the smaller
  // of the two ratios wins. For 826 x 400 that is min(413/826, 504/400) = 0.5, giving 413 x 200
  // centred at y = (544 - 200) / 2 = 172. The second case is bound by height. The third shows that
  // small pictures are enlarged, with 206.5 cut to 206.
  const struct {
    double tw, th;
    double s;
    int x, y, w, h;
  } cases[] = {
      {826, 400, 0.5, 20, 172, 413, 200},
      {402, 1008, 0.5, 126, 20, 201, 504},
      {100, 50, 4.13, 20, 169, 413, 206},
  };
  for (const auto& c : cases) {
    const auto p = SaveAsCopy::PreviewPlacement(453, 544, c.tw, c.th);
    EXPECT_DOUBLE_EQ(p.s, c.s);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.width, c.w);
    EXPECT_EQ(p.height, c.h);
  }
  // A page without width has no scale to compute; the result is an empty placement.
  const auto empty = SaveAsCopy::PreviewPlacement(453, 544, 0, 50);
  EXPECT_EQ(empty.width, 0);
}

TEST_F(SaveAsCopyTest, PhotoModeShowsTheSourceLineAndProposesItsSize) {
  PictureRef picture = grey(3000, 2000);
  // A picture that states no resolution is proposed at 72 pixels per inch, as the source line and
  // the resolution field below show.
  picture->HorizontalResolution = 0;
  auto document = openPicture(picture);
  ASSERT_TRUE(document);
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  EXPECT_TRUE(d.Visible());
  EXPECT_EQ(d.Mode, 1);
  EXPECT_EQ(d.origInfo.Text(), "Original dimensions: 3000 x 2000 @ 72 pixels/inch, 6.0 Megapixel");
  EXPECT_EQ(d.nWidth.text(), "3000");
  EXPECT_EQ(d.nHeight.text(), "2000");
  EXPECT_EQ(d.nRes.text(), "72");
  EXPECT_EQ(d.newINfo.text().toStdString(),
            "100% x 100%, 3 : 2\n6.0 Megapixel\nFile Size: Calculating...");
  ASSERT_TRUE(d.tempFrame);
  // The preview frame is the photo fitted to the 413 pixels of free width: 2000 * 413 / 3000 =
  // 275.3, cut to 275.
  EXPECT_EQ(d.tempFrame->Width(), 413);
  EXPECT_EQ(d.tempFrame->Height(), 275);
}

TEST_F(SaveAsCopyTest, ATurnedAndCroppedPhotoIsProposedAtItsShownSize) {
  auto document = openPicture(grey(400, 300));
  // The turn and the crop are set before the dialog is aimed, because the size is proposed at that
  // moment. Crop offset and size are fractions of the picture, not pixels.
  document->Rotation = 1;
  document->Crop = true;
  document->CropOffSet = Pair::Create(Variant(0.1), Variant(0.1));
  document->CropSize = Pair::Create(Variant(0.5), Variant(0.5));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  EXPECT_EQ(d.nWidth.text().toInt(), document->Width());
  EXPECT_EQ(d.nHeight.text().toInt(), document->Height());
  // Shows that the turn took effect: the source is wider than tall, and cropping both sides by
  // half keeps that shape, so only the rotation can make it narrower than tall.
  EXPECT_LT(document->Width(), document->Height());
}

TEST_F(SaveAsCopyTest, NoDocumentOpensNothing) {
  SaveAsCopy& d = dialog();
  EXPECT_FALSE(d.ShowFromMainWindowEditor(processor));
  EXPECT_FALSE(d.Visible());
  EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(SaveAsCopyTest, ALayoutPageIsProposedAtThePageSetupAndThreeHundred) {
  FakeLayouts layouts(grey(300, 200));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromLayouts(layouts));
  EXPECT_EQ(d.Mode, 0);
  // The page setup's page in its 72 dots to the inch, at 300 pixels to the inch.
  const PrinterSetup& page = *app().PageSetup;
  // Asserted first because the two expectations below divide by this 72. They use integer
  // division, so fractions of a pixel are dropped.
  ASSERT_EQ(page.HorizontalResolution(), 72);
  EXPECT_EQ(d.nWidth.text().toInt(), page.Width() * 300 / 72);
  EXPECT_EQ(d.nHeight.text().toInt(), page.Height() * 300 / 72);
  EXPECT_EQ(d.nRes.text(), "300");
  // The layouts' hiRes option is switched on while the dialog is open. Close switches it off again
  // and invalidates the layouts once, so closing is part of restoring the editor's state.
  EXPECT_TRUE(layouts.options->hiRes);
  EXPECT_TRUE(layouts.selected->drawn->lastHiRes); // the preview draws the page for the screen
  EXPECT_FALSE(layouts.selected->drawn->lastPrinting);
  d.Close();
  EXPECT_FALSE(layouts.options->hiRes);
  EXPECT_EQ(layouts.invalidations, 1);
}

// The size line says "Calculating..." until the first estimate of the page
// or photo has come: a format or quality read before the dialog is aimed
// asks for no estimate, so no "0 b" of nothing shows first.
TEST_F(SaveAsCopyTest, TheSizeLineSaysCalculatingUntilTheFirstEstimate) {
  FakeLayouts layouts(grey(300, 200));
  SaveAsCopy& d = dialog();
  QSignalSpy ready(&d.filesizeThread, &ExportEstimate::EstimateReady);
  EXPECT_EQ(d.Filesize, SaveAsCopy::kCalculating());
  d.format_Change();
  d.Quality_ValueChanged();
  // Runs the event loop for a while so that an estimate started by the two calls above would have
  // time to arrive and be counted.
  QTest::qWait(200);
  EXPECT_EQ(ready.count(), 0) << "an estimate of nothing";
  EXPECT_TRUE(d.newINfo.text().endsWith("File Size: Calculating..."))
      << d.newINfo.text().toStdString();
  ASSERT_TRUE(d.ShowFromLayouts(layouts));
  EXPECT_TRUE(d.newINfo.text().endsWith("File Size: Calculating..."))
      << d.newINfo.text().toStdString();
  // The estimate arrives as a signal while the event loop runs, so the text checked just before
  // still reads as pending. The signal's second argument is the size in bytes.
  ASSERT_TRUE(ready.wait(20000));
  EXPECT_GT(ready.last().at(1).toLongLong(), 0);
  EXPECT_NE(d.Filesize, SaveAsCopy::kCalculating());
  EXPECT_FALSE(d.newINfo.text().endsWith(" 0 b")) << d.newINfo.text().toStdString();
  // The layouts object is local to this test, so the dialog is closed while that object still
  // exists.
  d.Close();
}

TEST_F(SaveAsCopyTest, EveryLineOfALayoutPageStatesTheSameSize) {
  // A4 is 595 x 842 points; margins of 18 leave 559 x 806. At 300 pixels per inch that makes 559 *
  // 300 / 72 = 2329 by 806 * 300 / 72 = 3358, or 7.8 million pixels.
  app().PageSetup->SetPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18)), 72);
  FakeLayouts layouts(grey(300, 200));
  // A landscape layout is proposed on the paper turned as the editor shows it.
  for (const char* orientation : {"Portrait", "Landscape"}) {
    SCOPED_TRACE(orientation);
    layouts.selected->PageOrientation = orientation;
    SaveAsCopy& d = dialog();
    ASSERT_TRUE(d.ShowFromLayouts(layouts));
    const bool portrait = std::string(orientation) == "Portrait";
    const QString w = portrait ? "2329" : "3358", h = portrait ? "3358" : "2329";
    EXPECT_EQ(d.nWidth.text(), w);
    EXPECT_EQ(d.nHeight.text(), h);
    EXPECT_EQ(d.origInfo.Text(), "Original dimensions: " + w.toStdString() + " x " +
                                     h.toStdString() + " @ 300 pixels/inch, 7.8 Megapixel");
    EXPECT_TRUE(d.newINfo.text().startsWith("100% x 100%, "));
    EXPECT_NE(d.newINfo.text().indexOf("\n7.8 Megapixel\n"), -1);
    // In print sizes, the page: A4 less a quarter inch around.
    d.measuments.setCurrentIndex(ExportSizeModel::kMillimeters);
    EXPECT_EQ(d.nWidth.text(), portrait ? "197" : "284");
    EXPECT_EQ(d.nHeight.text(), portrait ? "284" : "197");
    // At another resolution the print size stays and makes other pixels.
    d.nRes.setText("150");
    EXPECT_EQ(d.nWidth.text(), portrait ? "197" : "284");
    // Pixels are computed from the rounded print size in the field, not by halving the old count:
    // 197 mm / 25.4 * 150 = 1163, whereas half of 2329 would be 1164. Likewise 284 mm gives 1677.
    EXPECT_EQ(d.Size.TargetWidth(), portrait ? 1163 : 1677);
    EXPECT_TRUE(d.newINfo.text().startsWith(portrait ? "1163 x 1677, " : "1677 x 1163, "));
    d.nRes.setText("300");
    d.measuments.setCurrentIndex(ExportSizeModel::kPixels);
    d.Close();
  }
}

TEST_F(SaveAsCopyTest, ALayoutsEditorWithoutASelectedLayoutOpensNothing) {
  FakeLayouts layouts(nullptr);
  layouts.selected = nullptr;
  EXPECT_FALSE(dialog().ShowFromLayouts(layouts));
  EXPECT_FALSE(dialog().Visible());
}

TEST_F(SaveAsCopyTest, PreferencesAreReadAtOpenAndWrittenAtClose) {
  {
    SaveAsCopy& d = dialog();
    EXPECT_EQ(d.format.currentIndex(), 0);
    EXPECT_EQ(d.Quality.value(), 75);
    EXPECT_TRUE(d.imageDimensionsScaleProportionally.isChecked());
    d.format.setCurrentIndex(6);
    d.Quality.value(40);
    d.imageDimensionsScaleProportionally.setChecked(false);
    d.Close();
  }
  EXPECT_EQ(Preferences::Value("SaveAsCopy.format", -1).IntegerValue(), 6);
  EXPECT_EQ(Preferences::Value("SaveAsCopy.Quality", -1).IntegerValue(), 40);
  EXPECT_FALSE(
      Preferences::Value("SaveAsCopy.imageDimensionsScaleProportionally", true).BooleanValue());
  EXPECT_FALSE(Preferences::Value("SaveAsCopy.Dimensions", "").StringValue().empty());

  // A stored window size larger than the designed one must not be applied; the dialog still opens
  // at 800 x 600.
  Preferences::Value("SaveAsCopy.Dimensions") = Variant(std::string("5 5 1500 1200"));
  SaveAsCopy& again = dialog();
  EXPECT_EQ(again.format.currentIndex(), 6);
  EXPECT_EQ(again.Quality.value(), 40);
  EXPECT_FALSE(again.imageDimensionsScaleProportionally.isChecked());
  EXPECT_EQ(again.width(), 800);
  EXPECT_EQ(again.height(), 600);
}

TEST_F(SaveAsCopyTest, AStoredRowOutsideTheListSelectsTheFirst) {
  // The list has rows 0 to 7, so 9 would select nothing if it were passed on unchecked.
  Preferences::Value("SaveAsCopy.format") = Variant(9);
  EXPECT_EQ(dialog().format.currentIndex(), 0);
}

TEST_F(SaveAsCopyTest, ReAimingKeepsFormatAndQualityAndStartsInPixels) {
  openPicture(grey(400, 300));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  choose(2, 20);
  d.measuments.setCurrentIndex(ExportSizeModel::kInches);
  openPicture(grey(640, 480));
  // Aims the same instance a second time without closing it. Format and quality carry over, while
  // unit and size start afresh from the new picture.
  ASSERT_TRUE(SaveAsCopy::Instance().ShowFromMainWindowEditor(processor));
  EXPECT_EQ(&SaveAsCopy::Instance(), &d);
  EXPECT_EQ(d.format.currentIndex(), 2);
  EXPECT_EQ(d.Quality.value(), 20);
  EXPECT_EQ(d.measuments.currentIndex(), ExportSizeModel::kPixels);
  EXPECT_EQ(d.nWidth.text(), "640");
  EXPECT_EQ(d.nHeight.text(), "480");
}

TEST_F(SaveAsCopyTest, FieldsFollowTheControls) {
  openPicture(grey(4000, 3000));
  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  d.nWidth.setText("1000");
  EXPECT_EQ(d.nHeight.text(), "750");
  // The button swaps width and height, so 1000 x 750 becomes 750 x 1000.
  d.BevelButton1.click();
  EXPECT_EQ(d.nWidth.text(), "750");
  EXPECT_EQ(d.Size.TargetWidth(), 750);
  // This preset is a box of 1920 x 1080. With proportions kept, the 4 : 3 picture is limited by
  // height: 1080 * 4 / 3 = 1440. The swap made before does not carry into the fit.
  d.resultingsize.setCurrentIndex(4);
  EXPECT_EQ(d.nWidth.text(), "1440");
  EXPECT_EQ(d.nHeight.text(), "1080");
  d.measuments.setCurrentIndex(ExportSizeModel::kPercent);
  // Percent is relative to the source picture: 1440 / 4000 = 36.
  EXPECT_EQ(d.nWidth.text(), "36");
  d.measuments.setCurrentIndex(ExportSizeModel::kPixels);
  // Without proportional scaling the size fills the whole preset box. That is 1920 * 1080 =
  // 2,073,600 pixels, the 2.1 megapixels expected at the end.
  d.imageDimensionsScaleProportionally.click();
  EXPECT_EQ(d.nWidth.text(), "1920");
  EXPECT_EQ(d.nHeight.text(), "1080");
  // With pixels as the unit, a new resolution changes the print size and leaves the pixel count
  // alone, the reverse of what happens in millimetres.
  d.nRes.setText("144");
  EXPECT_EQ(d.nWidth.text(), "1920");
  EXPECT_NE(d.newINfo.text().indexOf("2.1 Megapixel"), -1);
}

} // namespace
