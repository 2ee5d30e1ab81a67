// The shell's windows on a real X server with openbox (run by
// xvfb-run-test.sh): the progress panel is on the screen when Show returns,
// and pictures of the opening screen, the about box, the preferences window
// and the e-mail chooser are saved for review when PD_SCREENSHOT_DIR is set.
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/AboutBox.h"
#include "app/PreferencesWindow.h"
#include "app/ProgressDialog.h"
#include "app/emailSelector.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/WindowSystem.h"

namespace {

constexpr int kWait = 10000;

// What the X server shows in the rectangle (global pixels).
QImage onScreen(const QRect& r) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
      .toImage();
}

void save(const QImage& shot, const char* name) {
  if (const char* dir = std::getenv("PD_SCREENSHOT_DIR"))
    shot.save(QString::fromUtf8(dir) + "/" + name);
}

// The window with its frame, once the server has mapped and painted it.
QImage shotOf(QWidget& w) {
  EXPECT_TRUE(WindowSystem::WaitFramed(w));
  WindowSystem::Drawn(w);
  return onScreen(w.frameGeometry().adjusted(-2, -2, 2, 2));
}

class WithWindowManager : public AppTest {};

TEST_F(WithWindowManager, TheProgressPanelIsOnTheScreenWhenShowReturns) {
  ProgressDialog& p = ProgressDialog::Instance();
  p.Show("Processing Image...", 200.0f, 150.0f, 1000.0f, 600.0f);
  const QRect panel(p.Left(), p.Top(), p.Width(), p.Height());
  const QImage shot = onScreen(panel);
  ASSERT_FALSE(shot.isNull());
  const QColor fill = shot.pixelColor(p.Height() / 4, p.Height() / 2);
  EXPECT_LT(fill.lightness(), 60) << "the dark pill";
  int white = 0;
  for (int x = 0; x < shot.width(); ++x)
    for (int y = 0; y < shot.height(); ++y)
      white += shot.pixelColor(x, y).lightness() > 230;
  EXPECT_GT(white, 50) << "the white text";
  save(onScreen(panel.adjusted(-30, -30, 30, 30)), "progress-panel.png");
  p.Close();
}

TEST_F(WithWindowManager, PicturesOfTheOpeningScreenAndTheAboutBox) {
  AboutBox& splash = AboutBox::Instance();
  splash.UseAsOpeningScreen();
  const QImage shot = shotOf(splash);
  save(shot, "opening-screen.png");
  EXPECT_FALSE(splash.TitleBar());
  splash.Close();
  AboutBox& about = AboutBox::Instance();
  about.ShowAbout();
  save(shotOf(about), "about-box.png");
  EXPECT_TRUE(about.TitleBar());
}

TEST_F(WithWindowManager, PicturesOfThePreferencesWindowAndTheEmailChooser) {
  app().usersFullName = "Ana Lima";
  app().usersCopyright = "\xC2\xA9 2026 Ana Lima";
  PreferencesWindow& prefs = PreferencesWindow::Instance();
  prefs.Show();
  save(shotOf(prefs), "preferences-window.png");
  prefs.Close();
  emailSelector& chooser = emailSelector::Instance();
  chooser.Show();
  save(shotOf(chooser), "email-chooser.png");
  chooser.mailProgram[5].click();
  chooser.SelectButton.click();
  save(shotOf(chooser), "email-chooser-not-listed.png");
  chooser.Close();
}

} // namespace
