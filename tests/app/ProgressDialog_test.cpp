/*
 * Checks the size, place, text and painting of the one progress panel. size() measures a message
 * in the panel's bold font, and the tests of position work out the expected left and top edges
 * from it or from the panel's own size. Other tests replace the screens, look at the pixels of a
 * grabbed image or count paint events. The panel is shared through Instance(), so a setting such
 * as PaintWhileWaiting() must not outlast the Show() it was meant for.
 */
#include "app/ProgressDialog.h"

#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"

#include <QEvent>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"

namespace {

class Progress : public AppTest {
protected:
  // The message's 24-point Lucida Grande text, bold or plain.
  static Graphics& text(Picture& probe, bool bold) {
    // The reference belongs to the probe, so the caller has to keep the Picture alive while it
    // measures, as size() does.
    Graphics& g = probe.graphics();
    g.TextFont = "Lucida Grande";
    g.TextSize = 24;
    g.Bold = bold;
    return g;
  }
  // Twice the line height (the window keeps its minimum of 64), and the
  // bold width plus that height.
  static std::pair<int, int> size(const std::string& message) {
    Picture probe(1, 1);
    Graphics& g = text(probe, true);
    // A line height of 29 gives 58, which is raised to 64; a message 200 wide then makes a panel
    // of 264 by 64.
    const int h = std::max(64, SafeInt(2 * g.TextHeight()));
    return {SafeInt(g.StringWidth(message) + h), h};
  }
};

TEST_F(Progress, SitsCentredAcrossAndAThirdDownOverTheRectangle) {
  ProgressDialog& p = ProgressDialog::Instance();
  // The flag is expected before Show() has been called.
  EXPECT_TRUE(app().progressWindowOpen);
  p.Show("Processing Image...", 100.0f, 50.0f, 600.0f, 300.0f);
  const auto [w, h] = size("Processing Image...");
  EXPECT_EQ(p.Width(), w);
  EXPECT_EQ(p.Height(), h);
  // For a panel of 300 by 66 this gives (600 - 300) / 2 + 100 = 250 from the left and (300 - 66) /
  // 3 + 50 = 128 from the top.
  EXPECT_EQ(p.Left(), SafeInt((600.0 - w) / 2 + 100));
  EXPECT_EQ(p.Top(), SafeInt((300.0 - h) / 3 + 50));
  EXPECT_TRUE(p.Visible());
  EXPECT_EQ(p.StatusMessage, "Processing Image...");
}

TEST_F(Progress, AnEmptyMessageMakesACircleAndASecondShowMovesTheOnePanel) {
  ProgressDialog& p = ProgressDialog::Instance();
  p.Show("", 0.0f, 0.0f, 400.0f, 400.0f);
  // An empty text has no width, so only the height is left for the width and the rounded ends
  // meet.
  EXPECT_EQ(p.Width(), p.Height());
  p.Show("Saving Image...", 0.0f, 0.0f, 800.0f, 600.0f);
  EXPECT_EQ(&ProgressDialog::Instance(), &p);
  EXPECT_EQ(p.Width(), size("Saving Image...").first);
  EXPECT_EQ(p.StatusMessage, "Saving Image...");
}

TEST_F(Progress, OverANarrowControlThePanelStartsBeforeIt) {
  Window owner;
  owner.setGeometry(200, 100, 500, 400);
  RectControl control(&owner);
  control.setGeometry(10, 20, 40, 30);
  ProgressDialog& p = ProgressDialog::Instance();
  p.Show("Adding Images...", &control);
  // The control's geometry is relative to its window, so the window's position is added to get
  // screen coordinates.
  const int left = owner.Left() + 10, top = owner.Top() + 20;
  EXPECT_EQ(p.Left(), SafeInt((40.0 - p.Width()) / 2 + left));
  EXPECT_EQ(p.Top(), SafeInt((30.0 - p.Height()) / 3 + top));
  // The panel is at least 64 wide and the control 40, so centring gives an offset of (40 - 64) / 2
  // = -12 or less.
  EXPECT_LT(p.Left(), left);
  EXPECT_THROW(p.Show("x", static_cast<RectControl*>(nullptr)), NilObjectException);
}

TEST_F(Progress, AMessageWiderThanTheScreenIsCutToIt) {
  // Two screens side by side: the second starts at 1024 and is 640 wide, but its second rectangle
  // is only 600 wide, and that is the limit expected for a panel placed at 1100.
  SetScreenProviderForTesting([] {
    return std::vector<Screen>{{0, 0, 1024, 768, 0, 0, 1024, 768},
                               {1024, 0, 640, 480, 1024, 20, 600, 460}};
  });
  ProgressDialog& p = ProgressDialog::Instance();
  const std::string message = "Opening Image " + std::string(300, 'x') + "...";
  p.Show(message, 0.0f, 0.0f, 800.0f, 600.0f);
  EXPECT_LE(p.Width(), 1024);
  EXPECT_GT(p.Width(), 900) << "as much as fits";
  // The ellipsis takes three bytes in UTF-8, so the last three bytes of the cut text are compared
  // with it.
  EXPECT_EQ(p.StatusMessage.substr(p.StatusMessage.size() - 3), "…");
  p.Show(message, 1100.0f, 50.0f, 400.0f, 300.0f);
  EXPECT_LE(p.Width(), 600) << "the screen under the rectangle";
  p.Show("Saving Image...", 1100.0f, 50.0f, 400.0f, 300.0f);
  EXPECT_EQ(p.StatusMessage, "Saving Image...") << "what fits is kept whole";
  // The provider is not part of the panel and would otherwise stay in force for later tests.
  SetScreenProviderForTesting(nullptr);
}

TEST_F(Progress, ClosingClearsTheFlagAlsoWithoutAPanelOnScreen) {
  ProgressDialog::Instance().Show("Opening Image a.jpg...", 0.0f, 0.0f, 640.0f, 480.0f);
  ProgressDialog::Instance().Close();
  EXPECT_FALSE(app().progressWindowOpen);
  ProgressDialog::Instance().Close();
  EXPECT_FALSE(app().progressWindowOpen);
}

TEST_F(Progress, PaintsADarkTranslucentPillWithWhiteText) {
  ProgressDialog& p = ProgressDialog::Instance();
  p.Show("Saving Image...", 0.0f, 0.0f, 800.0f, 600.0f);
  const QImage shot = p.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const int h = p.Height();
  // A quarter of the height in from the left lies inside the rounded end and before the text, so
  // this pixel shows the bare fill. An alpha of 204 out of 255 is 80 per cent.
  const QColor fill = shot.pixelColor(h / 4, h / 2);
  EXPECT_NEAR(fill.alpha(), 204, 3);
  EXPECT_NEAR(fill.red(), 0x11, 3);
  // The corners lie outside the rounded ends and must be fully transparent.
  EXPECT_EQ(shot.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(shot.pixelColor(p.Width() - 1, p.Height() - 1).alpha(), 0);
  int white = 0;
  // Only the stretch between the two rounded ends is searched, since the text lies there.
  for (int x = h / 2; x < p.Width() - h / 2; ++x)
    for (int y = 0; y < h; ++y)
      white += shot.pixelColor(x, y).lightness() > 240;
  EXPECT_GT(white, 50);
}

// The paints the panel has had.
class Paints : public QObject {
public:
  explicit Paints(QWidget& w) { w.installEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    count += e->type() == QEvent::Paint;
    // Returning false passes the event on to the panel; true would stop the very painting that is
    // being counted.
    return false;
  }
};

TEST_F(Progress, AskedToPaintWhileTheWorkWaitsItPaintsInTheLoopAndOnlyThatOnce) {
  ProgressDialog& p = ProgressDialog::Instance();
  // Installed before Show(), so that a paint made inside that call would be counted.
  Paints paints(p);
  p.PaintWhileWaiting();
  p.Show("Opening Image a.jpg...", 0.0f, 0.0f, 800.0f, 600.0f);
  EXPECT_TRUE(p.Visible());
  EXPECT_EQ(paints.count, 0) << "painted before the work began";
  EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }, 10000))
      << "not painted while the work waits";
  paints.count = 0;
  p.Show("Saving Image...", 0.0f, 0.0f, 800.0f, 600.0f);
  // PaintWhileWaiting() held for one Show() only: this one has painted by the time it returns,
  // with no event loop run in between.
  EXPECT_GT(paints.count, 0) << "the next Show did not paint before it returned";
}

} // namespace
