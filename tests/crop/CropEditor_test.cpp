/*
 * Tests the crop palette, a single shared window that offers aspect ratios and the Cancel and
 * Apply buttons for a CropModule. Shown builds a document, module and recording processor, and
 * show() opens the palette on them. A ratio picked in the menu goes to the module, whose renders
 * the processor records, so an empty list proves that the module was left alone. Only one palette
 * exists at a time, so it has to be closed before the next test begins.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "CropTestSupport.h"
#include "crop/CropEditor.h"

namespace {

struct Shown {
  RecordingProcessor processor;
  // Holds on to the processor, which must therefore be declared before it.
  FakeCropHost host{processor};
  std::shared_ptr<MemoryDocument> doc;
  CropModuleRef m;
  // sw and sh are the crop's share of the photo's width and height, so equal values keep the
  // photo's own ratio.
  explicit Shown(int w, int h, double sw = 0.8, double sh = 0.8) : doc(DocumentOf(w, h)) {
    doc->CropSize = Pair::Create(sw, sh);
    processor.Document = doc;
    m = effectModule::Make<CropModule>();
    m->Prepare(processor);
    // Drops what Prepare recorded, so the tests see only renders caused by the palette.
    processor.renders.clear();
  }
  // Runs before the members are destroyed, so the palette closes while its module and processor
  // still exist.
  ~Shown() { CropEditor::CloseShared(); }
  CropEditor& show(QWidget* control = nullptr) {
    CropEditor& e = CropEditor::Shared();
    e.Show(m, control);
    return e;
  }
};

// A palette still up when the windows are released (the program ended other
// than by its quit) goes then, before the application object.
TEST(CropEditor, APaletteStillUpEndsWhenTheWindowsAreReleased) {
  Shown s(400, 300);
  // A QPointer turns null when its object is deleted, so the palette can be checked afterwards
  // without touching freed memory.
  const QPointer<CropEditor> palette = &s.show();
  ASSERT_TRUE(palette->isVisible());
  ReleaseSharedWindows();
  EXPECT_FALSE(palette);
  EXPECT_FALSE(CropEditor::Exists());
}

TEST(CropEditor, TheWindowAndItsControls) {
  Shown s(3000, 2000);
  CropEditor& e = s.show();
  EXPECT_EQ(e.Title(), "Cropping Tools");
  EXPECT_TRUE(e.windowFlags() & Qt::Tool);
  // There is no close box in the title bar.
  EXPECT_FALSE(e.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(e.Width(), 404);
  EXPECT_EQ(e.Height(), 35);
  // The controls fill the 404 pixels with 20 at either end: the menu spans 20 to 180, Cancel 212
  // to 292 and Apply 304 to 384.
  EXPECT_EQ(e.AspectRatio().geometry(), QRect(20, 8, 160, 18));
  EXPECT_EQ(e.cancelButton().geometry(), QRect(212, 8, 80, 18));
  EXPECT_EQ(e.ApplyButton().geometry(), QRect(304, 8, 80, 18));
  EXPECT_EQ(e.cancelButton().text().toStdString(), "Cancel");
  EXPECT_EQ(e.ApplyButton().text().toStdString(), "Apply");
  EXPECT_TRUE(e.Visible());
}

TEST(CropEditor, TheTenRowsAndTheOwnRatioSelected) {
  Shown s(3000, 2000);
  CropEditor& e = s.show();
  // The order matters, since the other tests pick rows by index. The empty rows count too, which
  // puts 16:9 at 6 and free form at 9.
  const std::vector<std::string> rows = {"Current Photo's Ratio 3:2",
                                         "",
                                         "1:1 Square",
                                         "3:2 Slightly wider Duvida",
                                         "4:3 Photo, Books, DVD, PlumCard\u00AE",
                                         "8:10 Portrait Photo",
                                         "16:9 Widescreen, High Definition or HD",
                                         "21:9 Cinema, New Widescreen",
                                         "",
                                         "Free form"};
  ASSERT_EQ(e.AspectRatio().ListCount(), 10);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(e.AspectRatio().List(i), rows[static_cast<size_t>(i)]) << i;
  EXPECT_EQ(e.AspectRatio().ListIndex(), 0); // the photo's ratio over the 3:2 preset
  EXPECT_TRUE(s.processor.renders.empty());
}

TEST(CropEditor, APresetRatioIsSelectedWithoutCallingTheModule) {
  Shown s(4000, 3000, 0.8, 0.6); // 3200 x 1800 pixels: 16:9
  CropEditor& e = s.show();
  EXPECT_EQ(e.AspectRatio().ListIndex(), 6);
  EXPECT_TRUE(s.processor.renders.empty());
}

TEST(CropEditor, AnOddRatioSwitchesTheModuleToFreeFormOnce) {
  // The crop is 930 x 1540 pixels, about 0.6, which matches no row. Free form is chosen, and the
  // module is told with a single render and a ratio of 0.
  Shown s(3000, 2000, 0.31, 0.77);
  CropEditor& e = s.show();
  EXPECT_EQ(e.AspectRatio().ListIndex(), 9);
  EXPECT_EQ(s.processor.renders, std::vector<bool>{false});
  EXPECT_EQ(s.m->CropRatio->Left.DoubleValue(), 0);
}

TEST(CropEditor, APickReachesTheModuleOnlyOutsideShow) {
  Shown s(3000, 2000);
  CropEditor& e = s.show();
  // Set by hand to stand in for Show at work. A row chosen while the flag is up must not reach the
  // module.
  e.updating = true;
  e.AspectRatio().ListIndex(2);
  EXPECT_TRUE(s.processor.renders.empty());
  e.updating = false;
  e.AspectRatio().ListIndex(6);
  EXPECT_EQ(s.processor.renders, std::vector<bool>{false});
  EXPECT_DOUBLE_EQ(s.m->CropRatio->Left.DoubleValue(), 16);
  // Row 0 has no fixed ratio of its own. It takes the photo's, and 3000 x 2000 gives 3:2.
  e.AspectRatio().ListIndex(0); // the current-ratio row: the photo's own ratio
  EXPECT_DOUBLE_EQ(s.m->CropRatio->Left.DoubleValue(), 3);
}

TEST(CropEditor, StandsBelowTheControlCentredAndOnScreen) {
  Shown s(3000, 2000);
  QWidget control;
  control.setGeometry(100, 50, 600, 300);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  const QPoint at = control.mapToGlobal(QPoint(0, 0));
  CropEditor& e = s.show(&control);
  // Centred below the control: (600 - 404) / 2 = 98.
  EXPECT_EQ(e.Left(), at.x() + 98);
  EXPECT_EQ(e.Top(), at.y() + 300);
  e.Close();
  // A control near the screen's corner: the palette is pulled back inside.
  const QRect area = control.screen()->availableGeometry();
  control.setGeometry(area.right() - 100, area.bottom() - 20, 200, 200);
  CropEditor& again = s.show(&control);
  // QRect::right() and bottom() name the last pixel inside, so the true edge is one further.
  EXPECT_LE(again.Left() + 404, area.right() + 1);
  EXPECT_LE(again.Top() + 35, area.bottom() + 1);
}

TEST(CropEditor, TheButtonsEndThePass) {
  for (bool apply : {true, false}) {
    Shown s(3000, 2000);
    s.processor.SelectedEffect(s.m); // shows the palette through the module's focus
    ASSERT_TRUE(CropEditor::Exists());
    CropEditor& e = CropEditor::Shared();
    QTest::mouseClick(apply ? &e.ApplyButton() : &e.cancelButton(), Qt::LeftButton);
    // Both buttons end the pass with one call to the host, but only Apply turns the crop on and
    // marks the document as changed.
    EXPECT_EQ(s.doc->Crop, apply);
    EXPECT_EQ(s.host.cropMethods, 1);
    EXPECT_EQ(s.host.dirtied.size(), apply ? 1u : 0u);
    // The palette is deleted through a posted event. Without an event loop running it has to be
    // delivered by hand before Exists can turn false.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(CropEditor::Exists());
  }
}

} // namespace
