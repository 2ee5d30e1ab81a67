/*
 * Builds and dismantles the main window that the fixture's tests run against, and makes the
 * documents, photos and browser entries they feed it. SetUp puts the process-wide hooks in place
 * first and then calls reopen, which builds the window, opens it and ticks its slides to their
 * end. Unless told otherwise, reopen also hands the window a recording processor and keeps a plain
 * pointer to it, through which giveDocument later places a fake document. TearDown destroys the
 * window before it clears the hooks.
 */
#include "tests/mainwindow/MainWindowTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/AppMenusHost.h"
#include "app/menus/MainMenuBar.h"
#include "mainwindow/MainWindowBordersHost.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/Screen.h"
#include "uikit/windows/AnimationCore.h"

PictureRef RecordingProcessor::Process(const PictureRef& picture, bool soft) {
  // A null picture is recorded too, as 0 by 0, so renders holds one entry for every call.
  renders.push_back({picture ? picture->Width() : 0, picture ? picture->Height() : 0, soft});
  return picture ? Picture::Create(picture->Width(), picture->Height(), 32) : nullptr;
}

void MainWindowTest::SetUp() {
  AppTest::SetUp();
  AppMenusHost::Install();
  MainWindowBordersHost::Install();
  // Slides count 24 frames a second; the tests tick them.
  AnimationCore::Start();
  // The toolbar's drop-downs list the shared bar's own items.
  MenuBar::Set(MainMenuBar::Instance());
  // The offscreen platform's one screen is 800 by 600: the window keeps its
  // frames on a desktop's screen, as it would be fitted to the small one.
  if (QGuiApplication::platformName() == "offscreen")
    SetScreenProviderForTesting(
        [] { return std::vector<Screen>{{0, 0, 1440, 900, 0, 22, 1440, 878}}; });
  reopen();
}

void MainWindowTest::reopen(bool recording) {
  // The old window goes first, so two never exist side by side. Its processor goes out of use with
  // it, hence the cleared pointer; after reopen(false) it stays null and processor() must not be
  // called.
  window_.reset();
  processor_ = nullptr;
  if (!recording)
    MainWindow::SetProcessorMakerForTesting(nullptr);
  else
    MainWindow::SetProcessorMakerForTesting([this] {
      auto p = std::make_unique<RecordingProcessor>();
      // A borrowed pointer: the caller of the maker takes ownership, so it is good only while that
      // owner keeps the processor.
      processor_ = p.get();
      return p;
    });
  // makeWindow is virtual and runs from SetUp, not from a constructor, so a derived fixture's
  // override is the one called.
  window_ = makeWindow();
  window_->OpenNow();
  finishSlides();
}

void MainWindowTest::TearDown() {
  window_.reset();
  // What the window let go of for a later deletion (the toolbar's removed
  // items), which the program's event loop would delete.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SetScreenProviderForTesting(nullptr);
  // The maker captures this fixture, so it must not outlive it.
  MainWindow::SetProcessorMakerForTesting(nullptr);
  IBordersHost::Set(nullptr);
  AppTest::TearDown();
}

std::shared_ptr<FakeDocument> MainWindowTest::giveDocument(int32_t width, int32_t height,
                                                           bool dirty) {
  auto doc = std::make_shared<FakeDocument>();
  doc->width = width;
  doc->height = height;
  doc->Dirty = dirty;
  doc->Name = "Beach";
  // What the crop tool needs: the original and the crop rectangle.
  doc->original = Picture::Create(std::max(width, 1), std::max(height, 1), 32);
  doc->CropOffSet = Pair::Create(0.0, 0.0);
  doc->CropSize = Pair::Create(1.0, 1.0);
  processor().Document = doc;
  return doc;
}

std::shared_ptr<FakeDocument> MainWindowTest::inEditor(bool dirty, bool saved) {
  auto doc = giveDocument(400, 300, dirty);
  if (saved)
    doc->File = temp("Beach.plumPhoto");
  // The document is already in the processor when the editor comes up, so the switch happens with
  // a photo present.
  w().SwapDisplay(1);
  finishSlides();
  return doc;
}

void MainWindowTest::finishSlides() {
  // At 24 frames a second, six ticks stand for a quarter of a second, passed without waiting.
  for (int i = 0; i < 6; ++i)
    AnimationCore::Tick();
}

void MainWindowTest::activate() {
  w().activateWindow();
  QApplication::setActiveWindow(&w());
  // A failed ASSERT leaves this helper, not the test that called it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w(), 2000));
}

std::vector<std::string> MainWindowTest::toolbarNames() {
  std::vector<std::string> out;
  Toolbar& bar = w().rbToolBar();
  for (int i = 0; i < bar.Count(); ++i) {
    auto* item = qobject_cast<ToolButton*>(bar.Item(i));
    // An item of another class becomes "?", which keeps the later names at their positions.
    out.push_back(item ? item->Name() : "?");
  }
  return out;
}

std::string MainWindowTest::id(const std::string& name) {
  return App::ApplicationIdentifier() + "." + name;
}

void MainWindowTest::selectInBrowser(const std::vector<Variant>& entries) {
  multiViewFileBrowser& browser = w().imageBrowser();
  browser.RemoveAllItems();
  for (const Variant& entry : entries)
    browser.AddItem(entry);
  for (int32_t i = 0; i < browser.Count(); ++i)
    browser.isItemSelected(i, true);
}

FolderItemRef MainWindowTest::makePhoto(const std::string& relative, int width, int height) const {
  FolderItemRef f = temp(relative);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  // QImage::save creates no folders, so the one in the relative path must exist. A failure is
  // reported but the file reference is still returned.
  EXPECT_TRUE(image.save(QString::fromStdString(f->NativePath()), "JPG")) << relative;
  return f;
}

std::string MainWindowTest::bytesOf(const FolderItemRef& file) {
  std::ifstream in(file->NativePath(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
