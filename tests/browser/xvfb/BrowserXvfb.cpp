// The browser in a real window under Xvfb: the icon, list and column views
// over a folder of photos, with pictures of each for review.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "browser/multiViewFileBrowser.h"
#include "document/InternalFileTypes.h"
#include "platform/corefoundation/CFPreferences.h"
#include "tests/support/WindowSystem.h"

namespace {

// Photographs of the desktop backgrounds when installed, else made pictures.
void fillFolder(const QString& dir) {
  // Counts the backgrounds taken, at most 14. The loop below starts from it and fills up to 8
  // pictures: after 3 copies it makes numbers 3 to 7, after 8 or more none.
  int n = 0;
  QDirIterator it("/usr/share/backgrounds/mate", {"*.jpg"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext() && n < 14) {
    const QString from = it.next();
    QFile::copy(from, dir + "/" + QFileInfo(from).fileName());
    ++n;
  }
  for (int i = n; i < 8; ++i) {
    // The height grows with i, from 400 to 680, so the made pictures differ in shape as well as
    // colour.
    QImage image(640, 400 + 40 * i, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, y, qRgb((x * 255) / 640, (y * 200) / image.height(), 40 * i));
    image.save(dir + QString("/Made picture %1.jpg").arg(i), "JPEG", 85);
  }
  // A folder and a text file give the views rows that are not pictures.
  QDir(dir).mkdir("Old holidays");
  QFile notes(dir + "/Notes.txt");
  notes.open(QIODevice::WriteOnly);
  notes.write("notes");
}

void save(QWidget& w, const char* name) {
  // Without PD_SCREENSHOT_DIR the pictures go to the system's temporary folder. A failed ASSERT
  // leaves only this helper, and the test goes on with the next view.
  const QByteArray out = qgetenv("PD_SCREENSHOT_DIR");
  const QString dir = out.isEmpty() ? QDir::tempPath() : QString::fromUtf8(out);
  ASSERT_TRUE(w.grab().save(dir + "/" + name));
}

TEST(BrowserXvfb, IconListAndColumnViews) {
  QTemporaryDir home;
  // The settings folder is changed first and cached preferences are dropped after it, so the
  // browser starts without the user's own settings.
  setenv("XDG_CONFIG_HOME", home.path().toUtf8().constData(), 1);
  setenv("PD_RESOURCES_DIR", PD_BROWSER_RESOURCES, 1);
  CFPreferencesDiscardForTesting();
  Preferences::ID = "org.plumora.browser-xvfb";
  InternalFileTypes::_Initialize();
  QDir().mkpath(home.path() + "/Photos");
  fillFolder(home.path() + "/Photos");

  QMainWindow window;
  window.resize(960, 620);
  // Both objects live on the stack. The browser is declared after its window and so destroyed
  // first, which takes it out of the window before the window deletes its children.
  multiViewFileBrowser browser(&window);
  window.setCentralWidget(&browser);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  browser.AllowMultiSelect(true);
  browser.Mode(0);
  browser.IconSize(128);
  // Created before DisplayItem, which starts the thumbnails this waits for.
  QSignalSpy finished(&browser, &multiViewFileBrowser::FinishedUpdatingThumbnails);
  browser.DisplayItem(Variant(FolderItem::FromPath(home.path().toStdString() + "/Photos")));
  ASSERT_TRUE(finished.wait(60000));
  browser.isItemSelected(1, true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return browser.GetViewInfo().rfind("1 of ", 0) == 0; }))
      << browser.GetViewInfo();
  save(window, "browser-icons.png");

  browser.Mode(1);
  // The icon size belongs to the mode, so it is set after each switch: 128 for icons, 1 for the
  // list and 64 for columns.
  browser.IconSize(1);
  WindowSystem::Sync();
  save(window, "browser-list.png");

  browser.Mode(2);
  browser.IconSize(64);
  browser.ListIndex(2);
  // Waits for the preview's lines only, so the picture may still be on its way in this shot.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.previewDisplayData().empty(); }));
  save(window, "browser-columns.png");
}

} // namespace
