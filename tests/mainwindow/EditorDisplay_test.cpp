#include "mainwindow/EditorDisplay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <vector>

#include <lcms2.h>

#include "EditorFakes.h"
#include "platform/coregraphics/DisplayProfile.h"
#include "platform/imageio/IccProfile.h"

namespace {

using namespace editorfakes;

// A document that only carries the unedited preview.
class PreviewDocument : public IDocument {
public:
  void GeneratePreviews(int32_t, int32_t) override {}
  void ResetPreviews() override { PreviewBefore = PreviewBase = PreviewAfter = nullptr; }
  bool isValid() const override { return true; }
  int32_t Width() const override { return 300; }
  int32_t Height() const override { return 200; }
};

// The canvas's input hooks, reachable from the tests.
class TestDisplay : public EditorDisplay {
public:
  using EditorDisplay::Event_KeyDown;
  using EditorDisplay::Event_MouseDown;
  using EditorDisplay::Event_MouseDrag;
  using EditorDisplay::Event_MouseEnter;
  using EditorDisplay::Event_MouseExit;
  using EditorDisplay::Event_MouseMove;
  using EditorDisplay::Event_MouseUp;
  using EditorDisplay::Event_MouseWheel;
};

PictureRef filled(int w, int h, int r, int g, int b) {
  auto p = Picture::Create(w, h);
  p->image().fill(makePixel(r, g, b));
  return p;
}

// A picture whose every pixel tells where it came from.
PictureRef varied(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = makePixel(x % 256, y % 256, (x + y) % 256);
  return p;
}

QRgb at(const EditorDisplay& d, int x, int y) {
  return d.BackBuffer()->image().pixel(x, y) & 0xFFFFFF;
}

struct Fixture {
  explicit Fixture(int w, int h) {
    display.resize(w, h);
    display.myProcessor = &processor;
    processor.Document = document;
    document->PreviewAfter = Picture::Create(1, 1); // rendered once
  }
  TestDisplay display;
  FakeProcessor processor;
  std::shared_ptr<PreviewDocument> document = std::make_shared<PreviewDocument>();
};

struct FitCase {
  int canvasW, canvasH, pictureW, pictureH;
  bool showBefore;
  int beforeW, beforeH;
  int x, y, w, h;
  int beforeX, beforeY, beforeWidth, beforeHeight; // -1: no before picture drawn
};

class EditorDisplayFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(EditorDisplayFit, PlacesThePreviewAndTheBeforePicture) {
  const FitCase c = GetParam();
  Fixture f(c.canvasW, c.canvasH);
  f.processor.preview = filled(c.pictureW, c.pictureH, 200, 0, 0);
  f.document->PreviewBefore = c.beforeW ? filled(c.beforeW, c.beforeH, 0, 0, 200) : nullptr;
  f.display.ShowBefore = c.showBefore;
  f.display.Update(false);
  EXPECT_EQ(f.display.drawX, c.x);
  EXPECT_EQ(f.display.drawY, c.y);
  EXPECT_EQ(f.display.drawW, c.w);
  EXPECT_EQ(f.display.drawH, c.h);
  // The white frame on the picture's rectangle, the picture inside it.
  EXPECT_EQ(at(f.display, c.x, c.y), 0xFFFFFFu);
  EXPECT_EQ(at(f.display, c.x + c.w - 1, c.y + c.h - 1), 0xFFFFFFu);
  if (c.beforeX >= 0) {
    EXPECT_EQ(at(f.display, c.beforeX, c.beforeY), 0xFFFFFFu);
    EXPECT_EQ(at(f.display, c.beforeX + c.beforeWidth - 1, c.beforeY + c.beforeHeight - 1),
              0xFFFFFFu);
    EXPECT_EQ(at(f.display, c.beforeX + c.beforeWidth / 2, c.beforeY + c.beforeHeight / 2),
              0x0000C8u);
  } else if (c.w > 4) {
    EXPECT_EQ(at(f.display, c.x + c.w / 2, c.y + c.h / 2), 0xC80000u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorDisplayFit,
    ::testing::Values(
        // Scale 1.45 from the height.
        FitCase{1000, 600, 300, 400, false, 300, 400, 282, 10, 435, 580, -1, 0, 0, 0},
        // Before & After with room beside the preview.
        FitCase{1000, 600, 300, 400, true, 300, 400, 389, 10, 435, 580, 195, 184, 174, 232},
        // The exact fit at the picture's own size; no room for the before picture.
        FitCase{320, 220, 300, 200, false, 0, 0, 10, 10, 300, 200, -1, 0, 0, 0},
        FitCase{320, 220, 300, 200, true, 300, 200, 10, 10, 300, 200, 10, 70, 120, 80},
        // A small preview is enlarged until it meets the margin.
        FitCase{1000, 600, 100, 50, false, 0, 0, 10, 55, 980, 490, -1, 0, 0, 0}));

TEST(EditorDisplay, GradientRunsFromTopToBottomWithoutADocument) {
  TestDisplay display;
  display.resize(200, 100);
  const QImage shown = display.grab().toImage();
  EXPECT_EQ(shown.pixel(5, 0) & 0xFFFFFF, 0x030303u);
  EXPECT_EQ(shown.pixel(5, 99) & 0xFFFFFF, 0x505160u);
  EXPECT_FALSE(display.Event_MouseDown(100, 50));
  EXPECT_FALSE(display.Event_KeyDown("a"));
  EXPECT_FALSE(display.Event_MouseWheel(100, 50, 0, 1));
}

TEST(EditorDisplay, PaintAfterBlockRefreshDrawsTheOldPictureOnce) {
  Fixture f(400, 300);
  f.processor.preview = filled(100, 100, 10, 200, 10);
  f.display.grab();
  const int composed = f.processor.previewCalls;
  EXPECT_EQ(composed, 1);
  f.display.blockRefresh = true;
  const QImage blocked = f.display.grab().toImage();
  EXPECT_EQ(f.processor.previewCalls, composed);
  EXPECT_FALSE(f.display.blockRefresh);
  EXPECT_EQ(blocked.pixel(200, 150) & 0xFFFFFF, 0x0AC80Au);
  f.display.grab();
  EXPECT_EQ(f.processor.previewCalls, composed + 1);
  // A paint during a render shows the old picture.
  f.processor.running = true;
  f.display.grab();
  EXPECT_EQ(f.processor.previewCalls, composed + 1);
}

// A neighbour's repaint paints only itself here: a redraw asked for after it
// must still draw.
TEST(EditorDisplay, ARepaintAskedForAfterABlockDraws) {
  Fixture f(400, 300);
  f.processor.preview = filled(100, 100, 10, 200, 10);
  f.display.grab();
  const int composed = f.processor.previewCalls;
  f.display.blockRefresh = true;
  f.display.Repaint();
  f.display.grab();
  EXPECT_EQ(f.processor.previewCalls, composed + 1);
}

struct InputFixture : Fixture {
  InputFixture() : Fixture(1000, 600) {
    processor.preview = filled(300, 400, 1, 2, 3);
    module = std::make_shared<PanelModule>();
    processor.SelectedEffect(module);
    display.Update(false); // (282, 10, 435, 580)
  }
  std::shared_ptr<PanelModule> module;
};

TEST(EditorDisplay, PressOutsideThePictureIsNotTaken) {
  InputFixture f;
  EXPECT_FALSE(f.display.Event_MouseDown(281, 300));
  EXPECT_FALSE(f.display.Event_MouseDown(500, 591));
  EXPECT_TRUE(f.module->log.empty());
  EXPECT_TRUE(f.module->cursorCodes.empty());
}

TEST(EditorDisplay, PressOnTheLastEdgeGivesFractionOne) {
  InputFixture f;
  EXPECT_TRUE(f.display.Event_MouseDown(282 + 435, 10 + 580));
  EXPECT_EQ(f.module->log.back(), "down 1.000 1.000");
  EXPECT_EQ(f.module->cursorCodes, std::vector<int32_t>{3});
  EXPECT_TRUE(f.processor.renders.empty());
}

TEST(EditorDisplay, DragsClampAndMovesDoNot) {
  InputFixture f;
  ASSERT_TRUE(f.display.Event_MouseDown(282, 10));
  f.display.Event_MouseDrag(0, 700);
  EXPECT_EQ(f.module->log.back(), "drag 0.000 1.000");
  EXPECT_TRUE(f.processor.renders.empty()) << "a drag without LiveDragging only repaints";
  f.display.Event_MouseUp(2000, -5);
  EXPECT_EQ(f.module->log.back(), "up 1.000 0.000");
  EXPECT_EQ(f.processor.renders, std::vector<bool>{false}) << "a release always renders";
  f.display.Event_MouseMove(282 - 435, 10);
  EXPECT_EQ(f.module->log.back(), "move -1.000 0.000");
}

TEST(EditorDisplay, LiveDraggingRendersEveryStep) {
  InputFixture f;
  f.module->liveOnPress = true;
  ASSERT_TRUE(f.display.Event_MouseDown(400, 300));
  f.display.Event_MouseDrag(410, 300);
  f.display.Event_MouseDrag(420, 300);
  f.display.Event_MouseUp(420, 300);
  EXPECT_EQ(f.processor.renders, (std::vector<bool>{false, false, false, false}));
}

TEST(EditorDisplay, KeysAndWheelGoToTheModule) {
  InputFixture f;
  f.module->liveOnKey = true;
  EXPECT_TRUE(f.display.Event_KeyDown("x"));
  EXPECT_EQ(f.processor.renders.size(), 1u);
  f.module->takeKey = false;
  EXPECT_FALSE(f.display.Event_KeyDown("y"));
  EXPECT_TRUE(f.display.Event_MouseWheel(300, 200, 0, 2));
  EXPECT_EQ(f.module->log.back(), "wheel 300 200 0 2");
  f.module->takeWheel = false;
  EXPECT_FALSE(f.display.Event_MouseWheel(300, 200, 0, 2));
  f.display.Event_MouseEnter();
  f.display.Event_MouseExit();
  EXPECT_EQ(f.module->cursorCodes, (std::vector<int32_t>{1, 2}));
}

TEST(EditorDisplay, InputIsIgnoredWhileNothingIsDrawn) {
  Fixture f(1000, 600);
  auto module = std::make_shared<PanelModule>();
  f.processor.SelectedEffect(module);
  EXPECT_FALSE(f.display.Event_MouseDown(0, 0));
  EXPECT_FALSE(f.display.Event_KeyDown("x"));
  f.display.Event_MouseMove(3, 3);
  EXPECT_TRUE(module->log.empty());
}

// A live render changes only the picture: only its rectangle is painted again.
TEST(EditorDisplay, ALiveRenderRepaintsOnlyThePicture) {
  InputFixture f;
  f.display.show();
  QCoreApplication::processEvents();
  PaintRects seen;
  f.display.installEventFilter(&seen);
  f.display.Update(true);
  f.display.Update(false);
  ASSERT_EQ(seen.rects.size(), 2u);
  EXPECT_EQ(seen.rects[0], QRect(282, 10, 435, 580));
  EXPECT_EQ(seen.rects[1], QRect(0, 0, 1000, 600));
  EXPECT_TRUE(f.display.testAttribute(Qt::WA_OpaquePaintEvent)) << "nothing is drawn beneath";
}

// A preview shown at its own size is drawn over the rest at the paint instead
// of being copied in first: the canvas shows the same pixels as when the
// whole picture is composed at once, before or after the buffer takes it in.
TEST(EditorDisplay, ALiveUpdateShowsWhatAFullComposeShows) {
  const struct {
    int canvasW, canvasH, pictureW, pictureH;
    bool showBefore;
  } cases[] = {{320, 220, 300, 200, false},
               {400, 220, 300, 200, false},
               {700, 220, 300, 200, true},
               {1000, 600, 300, 400, true},
               {1000, 600, 300, 400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canvasW << "x" << c.canvasH << " " << c.showBefore);
    const PictureRef picture = varied(c.pictureW, c.pictureH);
    const auto setUp = [&](Fixture& f) {
      f.document->PreviewBefore = filled(c.pictureW, c.pictureH, 0, 0, 200);
      f.display.ShowBefore = c.showBefore;
    };
    Fixture live(c.canvasW, c.canvasH);
    setUp(live);
    live.processor.preview = filled(c.pictureW, c.pictureH, 200, 0, 0);
    live.display.Update(false);
    live.processor.preview = picture;
    live.display.Update(true);
    Fixture whole(c.canvasW, c.canvasH);
    setUp(whole);
    whole.processor.preview = picture;
    whole.display.Update(false);
    const QImage expected =
        whole.display.BackBuffer()->image().convertToFormat(QImage::Format_RGB32);
    live.processor.running = true; // the paint shows what was composed
    EXPECT_EQ(live.display.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(live.display.BackBuffer()->image().convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(live.display.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
  }
}

// On a window, the live update paints the preview alone, leaving the buffer
// out: the window's pixels still end as the composed picture.
TEST(EditorDisplay, ALiveUpdateReachesTheWindowAsComposed) {
  Fixture f(400, 220);
  f.processor.preview = filled(300, 200, 200, 0, 0);
  f.display.show();
  QCoreApplication::processEvents();
  // Without the focus: its mark is drawn over the composed picture.
  f.display.clearFocus();
  f.processor.preview = varied(300, 200);
  f.display.Update(true);
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const QImage shown = screen->grabWindow(f.display.winId()).toImage();
  const QImage composed = f.display.BackBuffer()->image();
  ASSERT_GE(shown.width(), 400);
  ASSERT_GE(shown.height(), 220);
  EXPECT_EQ(shown.copy(0, 0, 400, 220).convertToFormat(QImage::Format_RGB32),
            composed.convertToFormat(QImage::Format_RGB32));
}

// Inside a window, beside a control that covers a corner of it: the live
// preview lands where the canvas sits and leaves the covered pixels alone.
TEST(EditorDisplay, ALiveUpdateLandsAtTheCanvasAndLeavesWhatCoversIt) {
  QWidget window;
  window.resize(500, 300);
  Fixture f(400, 220);
  f.display.setParent(&window);
  f.display.move(30, 20);
  QWidget cover(&window);
  cover.setGeometry(0, 0, 130, 100);
  cover.setAutoFillBackground(true);
  QPalette palette = cover.palette();
  palette.setColor(QPalette::Window, QColor(0, 255, 0));
  cover.setPalette(palette);
  cover.raise();
  f.processor.preview = filled(300, 200, 200, 0, 0);
  window.show();
  QCoreApplication::processEvents();
  f.display.clearFocus();
  f.processor.preview = varied(300, 200);
  f.display.Update(true);
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_TRUE(screen);
  const QImage shown =
      screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage composed = f.display.BackBuffer()->image().convertToFormat(QImage::Format_RGB32);
  ASSERT_GE(shown.width(), 430);
  ASSERT_GE(shown.height(), 240);
  int wrong = 0;
  for (int y = 0; y < 220; ++y)
    for (int x = 0; x < 400; ++x) {
      const bool covered = x + 30 < 130 && y + 20 < 100;
      const QRgb expected = covered ? qRgb(0, 255, 0) : composed.pixel(x, y);
      wrong += shown.pixel(x + 30, y + 20) != expected;
    }
  EXPECT_EQ(wrong, 0);
}

} // namespace

// A screen that publishes its own profile (here Adobe RGB) gets the photos
// converted to it; the canvas's own gradient stays as it is.
TEST(EditorDisplay, PhotosAreDrawnInTheScreensProfile) {
  Fixture f(320, 220);
  f.processor.preview = filled(300, 200, 220, 40, 40);
  f.document->PreviewBefore = filled(300, 200, 40, 40, 220);
  f.display.ShowBefore = false;
  // sRGB's red and blue in Adobe RGB's numbers, from Little CMS's unoptimised conversion.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  const std::string& adobe = IccProfile::AdobeRGB();
  cmsHPROFILE screen = cmsOpenProfileFromMem(adobe.data(), cmsUInt32Number(adobe.size()));
  cmsHTRANSFORM exact = cmsCreateTransform(srgb, TYPE_RGB_8, screen, TYPE_RGB_8, INTENT_PERCEPTUAL,
                                           cmsFLAGS_NOOPTIMIZE);
  const uint8_t colours[2][3] = {{220, 40, 40}, {40, 40, 220}};
  uint8_t shown[2][3];
  cmsDoTransform(exact, colours, shown, 2);
  cmsDeleteTransform(exact);
  cmsCloseProfile(screen);
  cmsCloseProfile(srgb);

  DisplayProfile::SetForTesting(adobe);
  f.display.Update(false);
  const QRgb red = at(f.display, 160, 110);
  EXPECT_NEAR(qRed(red), shown[0][0], 1);
  EXPECT_NEAR(qGreen(red), shown[0][1], 1);
  EXPECT_NEAR(qBlue(red), shown[0][2], 1);
  EXPECT_GT(std::abs(qRed(red) - 220), 10) << "Adobe RGB needs other numbers for that red";
  EXPECT_EQ(f.display.grab().toImage().pixel(5, 0) & 0xFFFFFF, 0x030303u);
  f.display.ShowBefore = true;
  f.display.Update(false);
  const QRgb blue = at(f.display, 70, 110);
  EXPECT_NEAR(qBlue(blue), shown[1][2], 1);
  EXPECT_NEAR(qRed(blue), shown[1][0], 1);

  // Without a profile, sRGB as it is.
  DisplayProfile::SetForTesting("");
  f.display.ShowBefore = false;
  f.display.Update(false);
  EXPECT_EQ(at(f.display, 160, 110), 0xDC2828u);
}
