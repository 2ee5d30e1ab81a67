// Full screen against a recording processor and a fake screen, and the
// single render after a live resize.
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "app/ProgressDialog.h"
#include "app/SharedWindow.h"
#include "inspectors/QuickLookWindow.h"
#include "platform/carbon/WindowServices.h"
#include "platform/framework/Screen.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

// Shows the editor's photo in a full-screen Quick Look view and checks the size rendered for it,
// how the view is left, and how changes of size are gathered into one later render. The fixture
// supplies a fixed screen, so the expected sizes do not depend on the machine. The processor
// records renders and previews; tests clear those lists, cause a change and read them again. The
// resize timer is fired by hand, which spares the tests a real wait.
class FullScreen : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetScreenProviderForTesting([] {
      Screen s;
      // Available and full size are equal, so no space is taken off for a menu bar.
      s.Width = s.AvailableWidth = 1920;
      s.Height = s.AvailableHeight = 1200;
      return std::vector<Screen>{s};
    });
  }
  void TearDown() override {
    // The provider is set through a free function, not on the fixture's window, so it is taken out
    // again before later tests run.
    SetScreenProviderForTesting(nullptr);
    MainWindowTest::TearDown();
  }
};

// One photo with the sizes that decide its render. Where rendered is false, renderW and renderH
// are not read.
struct SizeCase {
  const char* what;
  int originalW, originalH; // the stored original
  int imageW, imageH;       // Image: with crop, rotation, orientation
  int previewW;             // 0: no preview rendered yet
  bool rendered;
  int renderW, renderH;
};

// The scale is the smaller of the two screen ratios: 4000 by 3000 gives 0.48 and 0.4, hence 1600
// by 1200, and the 1000 by 750 crop gives 1.92 and 1.6, hence 1600 by 1200 too. The rotated photo
// stays 1100 by 1800, taller than the screen, because its stored 1800 by 1100 fits.
const SizeCase kCases[] = {
    {"larger than the screen: fitted first", 4000, 3000, 4000, 3000, 1000, true, 1600, 1200},
    {"exactly the screen", 1920, 1200, 1920, 1200, 1000, true, 1920, 1200},
    {"narrower but taller", 1000, 1500, 1000, 1500, 600, true, 800, 1200},
    {"a preview wider than the original", 800, 600, 800, 600, 1000, false, 1000, 0},
    {"no preview yet", 800, 600, 800, 600, 0, true, 800, 600},
    {"rotated: tested by its stored size", 1800, 1100, 1100, 1800, 900, true, 1100, 1800},
    {"a crop smaller than the screen is enlarged", 4000, 3000, 1000, 750, 900, true, 1600, 1200},
};

TEST_F(FullScreen, RendersOnePictureSizedForTheScreen) {
  for (const SizeCase& c : kCases) {
    SCOPED_TRACE(c.what);
    auto doc = giveDocument(c.imageW, c.imageH);
    doc->original = Picture::Create(c.originalW, c.originalH, 32);
    doc->image = Picture::Create(c.imageW, c.imageH, 32);
    // The height is 500 whenever there is a preview, so the rows vary its width alone.
    doc->PreviewAfter = c.previewW ? Picture::Create(c.previewW, 500, 32) : nullptr;
    // Drops the render of the row before, so that the count of one belongs to this row.
    processor().renders.clear();
    w().SwapDisplay(1);
    w().FullScreenMethod();
    QuickLookWindow& look = QuickLookWindow::Instance();
    ASSERT_EQ(look.Items().size(), 1u);
    EXPECT_TRUE(look.IsFullScreenView());
    EXPECT_EQ(look.Title(), "Beach");
    if (c.rendered) {
      ASSERT_EQ(processor().renders.size(), 1u);
      EXPECT_EQ(processor().renders[0].width, c.renderW);
      EXPECT_EQ(processor().renders[0].height, c.renderH);
      EXPECT_FALSE(processor().renders[0].soft);
    } else {
      EXPECT_TRUE(processor().renders.empty());
      // Without a render the view shows the preview that already exists, recognised by its width.
      EXPECT_EQ(look.Items()[0]->Width(), doc->PreviewAfter->Width());
    }
    EXPECT_FALSE(ProgressDialog::Instance().isVisible()) << "the panel is closed again";
    look.Close();
  }
}

TEST_F(FullScreen, WithoutAPictureNothingShows) {
  w().SwapDisplay(1);
  w().FullScreenMethod();
  // The first call had no document at all; this one has a document without its original.
  giveDocument(100, 100)->original = nullptr;
  // The command counts as handled even though no window opens.
  EXPECT_TRUE(w()._ViewFullScreen_Action());
  EXPECT_FALSE(QuickLookWindow::Exists());
  EXPECT_FALSE(SharedWindow<ProgressDialog>::Exists());
  EXPECT_TRUE(processor().renders.empty());
}

// The window shown (as a hand-over shows it) while a full-screen view covers
// the screen: the view is left first, as its Escape leaves it, so that the
// window is seen and has the keys; a Quick Look window the view was opened
// from stays.
TEST_F(FullScreen, ShowingTheWindowLeavesTheFullScreenView) {
  giveDocument(400, 300);
  w().SwapDisplay(1);
  w().FullScreenMethod();
  QuickLookWindow& look = QuickLookWindow::Instance();
  ASSERT_TRUE(look.IsFullScreenView());
  // The view hides the menu bar, so its return below shows that the view was properly left.
  ASSERT_FALSE(IsMenuBarVisible());
  w().Show();
  EXPECT_FALSE(QuickLookWindow::Exists()) << "Picture Full Screen is left";
  EXPECT_TRUE(IsMenuBarVisible());
  EXPECT_TRUE(w().isVisible());

  QuickLookWindow& normal = QuickLookWindow::Instance();
  normal.DisplayFile(Variant(Picture::Create(160, 120, 32)), false, "Photo");
  normal.Show();
  // Typing f in the window's edit field opens a second, full-screen view from it.
  QTest::keyClicks(&normal.EditField1, "f");
  QuickLookWindow* view = normal.OpenedFullScreenView();
  ASSERT_TRUE(view && view->IsFullScreenView());
  w().Show();
  EXPECT_TRUE(view->IsClosed()) << "Quick Look's full-screen view is left";
  EXPECT_TRUE(IsMenuBarVisible());
  // Checked first, so that Instance() below finds the old window and does not make a new one.
  ASSERT_TRUE(QuickLookWindow::Exists());
  EXPECT_FALSE(QuickLookWindow::Instance().IsClosed()) << "its window stays";
  normal.Close();
}

TEST_F(FullScreen, ALiveResizeInTheEditorRendersOnceAfterTheTimer) {
  giveDocument(400, 300);
  w().SwapDisplay(1);
  finishSlides();
  // Entering the editor may have rendered already; only what follows the resizing should count.
  processor().previews.clear();
  // Thirty small steps, 90 wider and 60 higher in all, imitate a drag of the window's corner.
  for (int i = 0; i < 30; ++i)
    w().resize(w().width() + 3, w().height() + 2);
  EXPECT_TRUE(processor().previews.empty()) << "nothing renders while the size changes";
  EXPECT_EQ(w().ResizedUpdateTimer().Mode(), Timer::ModeSingle);
  w().ResizedUpdateTimer().Fire();
  // Comparing the whole vector proves there was exactly one preview as well as its flag.
  EXPECT_EQ(processor().previews, std::vector<bool>{true});
  EXPECT_EQ(w().ResizedUpdateTimer().Mode(), Timer::ModeOff);
}

TEST_F(FullScreen, ACanvasOfAnotherSizeRendersOnceItSettles) {
  giveDocument(400, 300);
  w().SwapDisplay(1);
  finishSlides();
  // Uses up a render still owed from entering the editor, so that a timer found running later was
  // started by the change under test.
  w().ResizedUpdateTimer().Fire();
  processor().previews.clear();
  struct Road {
    const char* what;
    // The first two changes negate the present state of their segment, so they alter the canvas
    // whether the column or bar starts shown or hidden.
    std::function<void()> change;
  } roads[] = {
      {"effect column", [&] { w().ShowHideEffects(!w().PreviewTitle().Segment[3]->Selected); }},
      {"styles bar", [&] { w().ShowHideStyles(!w().PreviewTitle().Segment[0]->Selected); }},
      {"window resized in the browser",
       [&] {
         // The resize happens while the browser shows; the render falls due after the return to
         // the editor.
         w().SwapDisplay(0);
         finishSlides();
         w().resize(w().width() + 40, w().height() + 30);
         w().SwapDisplay(1);
       }},
  };
  for (const Road& r : roads) {
    r.change();
    // Runs the slide to its end first, so the empty list covers the whole movement.
    finishSlides();
    EXPECT_TRUE(processor().previews.empty()) << r.what << ": nothing renders during the slide";
    EXPECT_EQ(w().ResizedUpdateTimer().Mode(), Timer::ModeSingle) << r.what;
    w().ResizedUpdateTimer().Fire();
    EXPECT_EQ(processor().previews, std::vector<bool>{true}) << r.what;
    processor().previews.clear();
  }
}

TEST_F(FullScreen, AResizeInTheBrowserRendersNothing) {
  processor().previews.clear();
  for (int i = 0; i < 30; ++i)
    w().resize(w().width() + 3, w().height() + 2);
  // In the browser the timer is not even started, so no render is left waiting.
  EXPECT_EQ(w().ResizedUpdateTimer().Mode(), Timer::ModeOff);
  EXPECT_TRUE(processor().previews.empty());
}

} // namespace
