// The page preview, read back through grab(): the page's size and place for
// the paper and the layout's orientation, the backdrop, the messages, and
// which paints render.
#include <QImage>
#include <gtest/gtest.h>

#include "LayoutsEditorTestSupport.h"

namespace {

// Each test sets up the editor's fields, paints through shown() and measures the image. A fresh
// editor has no layout selected until a test sets one or calls Configure().
class PreviewTest : public LayoutsEditorTest {
protected:
  // Each grab runs a paint of the display area, so every call counts as one paint in the tests
  // that count renders.
  QImage shown() { return editor().displayArea.grab().toImage(); }
  // The bounding box of the pixels brighter than 200 in every channel.
  static QRect whiteBox(const QImage& image) {
    // The box starts null and grows by uniting with each bright pixel, so an image without any
    // gives a null rectangle, whose isEmpty() is true.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
          box |= QRect(x, y, 1, 1);
      }
    return box;
  }
};

// A page of one white box that covers it.
std::vector<std::string> whitePage(const std::string& orientation) {
  return {"Name: Page", "PageOrientation: " + orientation,
          "Rect: 0,0,100,100\tFFFFFF\tFFFFFF\t0\t0\t100\t0"};
}

} // namespace

TEST_F(PreviewTest, ThePaperTurnsToTheLayoutAndFitsTheCanvas) {
  // The page keeps 20 pixels free above and below, so it is 340 - 40 = 300 high. Portrait turns
  // 800 x 600 paper to 600 x 800, which gives a width of 300 * 600 / 800 = 225 at x = (641 - 225)
  // / 2 = 208. On a canvas of 640 the half is cut, from 207.5 to 207. An empty orientation keeps
  // the paper as it is.
  const struct {
    int canvasW, canvasH, paperW, paperH;
    const char* orientation;
    QRect page;
  } cases[] = {
      {641, 340, 800, 600, "Portrait", {208, 20, 225, 300}},
      {640, 340, 600, 800, "landscape", {120, 20, 400, 300}},
      {640, 340, 800, 600, "", {120, 20, 400, 300}},
      {640, 340, 600, 800, "", {207, 20, 225, 300}},
  };
  for (const auto& c : cases) {
    pageSetup(c.paperW, c.paperH);
    ASSERT_EQ(app().PageSetup->Width(), c.paperW);
    ASSERT_EQ(app().PageSetup->Height(), c.paperH);
    editor().displayArea.resize(c.canvasW, c.canvasH);
    editor().SelectedLayout = layoutOf(whitePage(c.orientation));
    editor().myOptions = CombinerRenderingOptions::Create();
    const QImage image = shown();
    const QRect page(editor().previewX, editor().previewY, editor().previewW, editor().previewH);
    EXPECT_EQ(page, c.page) << c.orientation << " " << c.paperW;
    EXPECT_EQ(whiteBox(image), c.page) << c.orientation << " " << c.paperW;
    EXPECT_EQ(editor().myOptions->PageSetup, app().PageSetup);
  }
}

TEST_F(PreviewTest, TheBackdropRunsFromNearBlackToSlateBlue) {
  editor().displayArea.resize(300, 200);
  const QImage image = shown();
  EXPECT_EQ(image.pixelColor(5, 0), QColor(3, 3, 3));
  EXPECT_EQ(image.pixelColor(290, 199), QColor(80, 81, 96));
  // Halfway down, blue should be near (3 + 96) / 2, about 50; the margin of 10 leaves room for
  // rounding.
  const QColor middle = image.pixelColor(150, 100);
  EXPECT_GT(middle.blue(), 40);
  EXPECT_LT(middle.blue(), 60);
}

TEST_F(PreviewTest, WithoutALayoutAMessageIsCentred) {
  editor().displayArea.resize(640, 340);
  const QRect none = whiteBox(shown()); // "Error: No Layouts Available"
  editor().Configure();
  editor().SelectedLayout = nullptr;
  const QRect choose = whiteBox(shown()); // "Please select a layout from above"
  for (const QRect& box : {none, choose}) {
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.left() + box.width() / 2.0, 320, 3);
    EXPECT_NEAR(box.top() + box.height() / 2.0, 170, 12);
  }
  // Both boxes pass the same centring checks, so the widths have to show that two different
  // messages were drawn.
  EXPECT_NE(none.width(), choose.width());
}

TEST_F(PreviewTest, AnAnnouncedRedrawSkipsOneRender) {
  editor().displayArea.resize(400, 300);
  auto layout = layoutOf(whitePage("Portrait"));
  editor().SelectedLayout = layout;
  editor().myOptions = CombinerRenderingOptions::Create();
  shown();
  ASSERT_EQ(layout->applied, 1);
  // The announcement sets a block that the next paint uses up: that paint leaves applied at 1, and
  // the one after it renders again.
  editor().layoutSelector_UpdateAboutToHappen();
  shown();
  EXPECT_EQ(layout->applied, 1);
  EXPECT_FALSE(editor().BlockPreviewUpdates);
  shown();
  EXPECT_EQ(layout->applied, 2);
}

TEST_F(PreviewTest, ARenderOutsideThePaintIsShownWithoutAnother) {
  editor().displayArea.resize(400, 300);
  auto layout = layoutOf(whitePage("Portrait"));
  editor().SelectedLayout = layout;
  editor().myOptions = CombinerRenderingOptions::Create();
  editor().UpdatePreviewArea(false);
  ASSERT_EQ(layout->applied, 1);
  const QImage image = shown();
  EXPECT_EQ(layout->applied, 1);
  EXPECT_FALSE(whiteBox(image).isEmpty());
}

TEST_F(PreviewTest, DrawingWithoutTheBackdropLeavesTheOldPageEdges) {
  editor().displayArea.resize(640, 340);
  editor().SelectedLayout = layoutOf(whitePage("Landscape"));
  editor().myOptions = CombinerRenderingOptions::Create();
  editor().UpdatePreviewArea(true);
  EXPECT_EQ(editor().previewW, 400);
  pageSetup(700, 600); // the page narrows to 350 x 300
  // The new page is 300 * 700 / 600 = 350 wide at x = 145, but the old one spanned 120 to 519.
  // With no backdrop drawn over them, 25 white columns stay on each side, so the box still
  // measures 400.
  editor().UpdatePreviewArea(false);
  EXPECT_EQ(editor().previewW, 350);
  const QImage image = shown();
  EXPECT_EQ(whiteBox(image), QRect(120, 20, 400, 300));
  editor().UpdatePreviewArea(true);
  EXPECT_EQ(whiteBox(shown()), QRect(145, 20, 350, 300));
}
