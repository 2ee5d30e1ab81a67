// The border selector above its window and the border editor on a real X
// server with a window manager (run by tests/uikit/xvfb/xvfb-run-test.sh):
// where they show, what another program's drag does to each, and a
// screenshot of each in PD_SCREENSHOT_DIR (the temporary folder by default)
// for review.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "borders/BorderSelector.h"
#include "borders/BorderStorage.h"
#include "borders/EffectModuleBorder.h"
#include "borders/FrameMaker.h"
#include "platform/framework/SpecialFolder.h"
#include "tests/borders/BordersTestSupport.h"
#include "tests/support/OutsideDrag.h"
#include "tests/support/WindowSystem.h"

namespace {

// In milliseconds, the longest that a wait for a window or a drop may take.
constexpr int kWait = 10000;

void screenshot(const char* name) {
  const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR", QDir::tempPath());
  // Captures the whole screen and waits for the tool to end. Its result is not looked at, so a
  // failed capture does not fail the test.
  QProcess::execute("import", {"-window", "root", dir + "/" + name});
}

// Gives the selector a real main window to belong to, which the stacking checks need.
class HostWithWindow : public FakeBordersHost {
public:
  QWidget* window = nullptr;
  QWidget* MainWindow() override { return window; }
};

// The built-in borders, with the user's folder in a temporary place.
class WithWindowManager : public ::testing::Test {
protected:
  WithWindowManager() {
    // The order matters. The fixture has already installed its own host and emptied the library,
    // so this host replaces that one, and the resources folder has to be changed before Load reads
    // it.
    fixture.styles.host->resources = SpecialFolder::Resources();
    IBordersHost::Set(host);
    BorderStorage::Load();
    main.setWindowTitle("Plumora Duvida");
    // The main window takes ownership of the label, so nothing here deletes it.
    main.setCentralWidget(new QLabel("The photo editor"));
    main.setGeometry(80, 80, 900, 600);
    host->window = &main;
  }
  BordersFixture fixture;
  std::shared_ptr<HostWithWindow> host = std::make_shared<HostWithWindow>();
  QMainWindow main;
};

TEST_F(WithWindowManager, TheSelectorFloatsAboveTheMainWindowWithTheBuiltInBorders) {
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, kWait));
  ASSERT_EQ(BorderStorage::Count(), 8);
  auto module = effectModule::Make<EffectModuleBorder>();
  module->ResetSettings();
  host->processor.SelectedEffect(module);
  QCursor::setPos(400, 300);
  // One selector is shared by the whole process, so each test that shows it closes it again at its
  // end.
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  ASSERT_TRUE(WindowSystem::WaitFramed(selector));
  EXPECT_TRUE(selector.isVisible());
  EXPECT_TRUE(selector.windowFlags() & Qt::Tool);
  ASSERT_NE(selector.windowHandle(), nullptr);
  // The transient parent tells the window manager which window the selector belongs to, and so
  // which one to keep it above.
  EXPECT_EQ(selector.windowHandle()->transientParent(), main.windowHandle());
  EXPECT_EQ(selector.size(), QSize(BorderSelector::kWidth, BorderSelector::kHeight));
  ASSERT_EQ(selector.myViewer().SelectedCount(), 1);
  EXPECT_EQ(selector.myViewer().SelectedItem(0), BorderStorage::item[0]);
  // Count() is 8 because it gives the last index; the caption has to show the true number, 9.
  EXPECT_EQ(selector.ifkSegmentView1.Segment[1]->Caption, "9 Borders");
  // The window is drawn before the capture, so that the screenshot does not show it still empty.
  WindowSystem::Drawn(selector);
  screenshot("border-selector.png");

  // The main window activated again: the selector stays above it.
  main.activateWindow();
  main.raise();
  // Activation is a request to the window manager and takes effect later, so the test waits for it
  // before it looks at the selector.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main, kWait));
  ASSERT_TRUE(WindowSystem::ManagerSync());
  EXPECT_TRUE(selector.isVisible());
  screenshot("border-selector-over-active-main.png");
  selector.Close();
}

TEST_F(WithWindowManager, TheEditorShowsTheFrameAndThePhotoRectangle) {
  FrameMaker editor;
  // A built-in border, shared through the library. The test ends with reject() and not with Save,
  // so changing the kind below is not stored in it.
  BorderModuleItemRef border = BorderStorage::item[0];
  ASSERT_TRUE(editor.fillForEdit(border));
  editor.show();
  ASSERT_TRUE(WindowSystem::WaitFramed(editor));
  EXPECT_EQ(editor.size(), QSize(FrameMaker::kWidth, FrameMaker::kHeight));
  WindowSystem::Drawn(editor);
  screenshot("border-editor.png");
  editor.typeMenu.ListIndex(6);
  WindowSystem::Drawn(editor);
  screenshot("border-editor-kind6.png");
  editor.reject();
}

// A picture file, or a picture, dragged from another program onto the
// editor's display area replaces the frame picture; the selector's list takes
// no drop.
TEST_F(WithWindowManager, ADropOnTheEditorReplacesTheFrameAndTheSelectorTakesNone) {
  QTemporaryDir dir;
  const auto pictureFile = [&](const char* name, QColor colour) {
    // One plain colour in a format without alpha, saved as PNG without loss, lets the preview be
    // compared with the exact colour.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    const QString file = dir.filePath(name);
    EXPECT_TRUE(image.save(file));
    return file;
  };
  // Whether the display area's preview shows the colour (the frame picture).
  const auto shows = [](FrameMaker& e, QColor colour) {
    const QImage shown = e.displayArea.grab().toImage();
    int n = 0;
    // Looks at every second pixel both ways. An area of 266 x 200 gives 133 * 100 = 13300 samples,
    // so more than 500 matches mean a real patch of the colour and not a few stray pixels.
    for (int y = 0; y < shown.height(); y += 2)
      for (int x = 0; x < shown.width(); x += 2)
        n += shown.pixelColor(x, y) == colour;
    return n > 500;
  };
  const QColor blue(30, 90, 200), orange(230, 140, 20);
  FrameMaker editor;
  ASSERT_TRUE(editor.fillForEdit(BorderStorage::item[0]));
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, kWait));
  // Worked out only once the window is on the screen, because the window manager may place it
  // elsewhere than asked.
  const QPoint middle = editor.displayArea.mapToGlobal(editor.displayArea.rect().center());
  {
    OutsideDrag drag({pictureFile("Blue Frame.png", blue)});
    EXPECT_NE(drag.DropAt(middle), 0) << drag.Failure().toStdString();
    // The preview may change a little after the drop is answered, so the colour is waited for and
    // not checked once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(editor, blue); }, kWait));
    // A dropped file gives the border its full file name, extension included, unlike a border
    // created from a file.
    EXPECT_EQ(editor.name.text(), "Blue Frame.png");
  }
  {
    // This drag carries the picture itself and no file, so there is no name to take.
    OutsideDrag drag({"--picture", pictureFile("picture.png", orange)});
    EXPECT_NE(drag.DropAt(middle), 0) << drag.Failure().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(editor, orange); }, kWait));
    EXPECT_EQ(editor.name.text(), "Blue Frame.png") << "a picture keeps the name";
  }
  screenshot("border-editor-dropped.png");
  editor.reject();

  main.show();
  auto module = effectModule::Make<EffectModuleBorder>();
  module->ResetSettings();
  host->processor.SelectedEffect(module);
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector, kWait));
  // The count is taken before the drag, so the check after it shows that the refused file did not
  // get into the library.
  const int32_t count = BorderStorage::Count();
  OutsideDrag drag({pictureFile("Other.png", blue)});
  // 0 means that the drop was not taken; the drops on the editor above expect another answer.
  EXPECT_EQ(drag.DropAt(selector.mapToGlobal(selector.rect().center()), false), 0);
  EXPECT_EQ(BorderStorage::Count(), count);
  selector.Close();
}

} // namespace
