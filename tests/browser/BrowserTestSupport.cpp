/*
 * Points the process's environment into a temporary directory, then puts the test's own clock,
 * modifier keys and dialog sink in place of the real ones. File helpers write under its photos
 * folder and return items for what they wrote, ready to be queued or displayed. The browser is
 * built on first use, so a test of the getter alone creates no widget.
 */
#include "tests/browser/BrowserTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <exiv2/exiv2.hpp>

#include "app/Preferences.h"
#include "app/otherSharedComponents.h"
#include "document/InternalFileTypes.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/System.h"

void BrowserTest::SetUp() {
  dir_ = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dir_->isValid());
  const std::string root = dir_->path().toStdString();
  for (const char* sub : {"home", "config", "data", "photos"})
    QDir().mkpath(QString::fromStdString(root + "/" + sub));
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("PD_RESOURCES_DIR", PD_BROWSER_RESOURCES, 1);
  CFPreferencesDiscardForTesting();
  Preferences::ID = "org.plumora.browser-tests";
  otherSharedComponents::ResetFoldersForTesting();
  InternalFileTypes::_Initialize();
  // This hook and the dialog sink capture the fixture itself, so TearDown has to remove them
  // before it is destroyed.
  System::SetTicksSourceForTesting([this] { return ticks; });
  Keyboard::SetModifiersForTesting(Qt::NoModifier);
  SetMessageDialogSinkForTesting([this](MessageDialog& d) { dialogs.push_back(d.Message); });
}

void BrowserTest::TearDown() {
  // The browser goes first, while the test's clock and dialog sink are still in place for its
  // destructor.
  browser_.reset();
  System::SetTicksSourceForTesting(nullptr);
  Keyboard::SetModifiersForTesting(std::nullopt);
  SetMessageDialogSinkForTesting(nullptr);
}

multiViewFileBrowser& BrowserTest::browser() {
  if (!browser_) {
    browser_ = std::make_unique<multiViewFileBrowser>();
    // Set before anything is displayed; a test that needs the pass in the background turns it off
    // again.
    browser_->imageGetter().runOnCallerThread = true;
    browser_->resize(600, 400);
    browser_->show();
    browser_->AllowMultiSelect(true);
    browser_->Mode(0);
  }
  return *browser_;
}

std::string BrowserTest::path(const std::string& name) const {
  return dir_->path().toStdString() + "/photos/" + name;
}

FolderItemRef BrowserTest::folder(const std::string& name) {
  QDir().mkpath(QString::fromStdString(path(name)));
  return FolderItem::FromPath(path(name));
}

// The folder must exist already. An existing file is overwritten, and the bytes are no picture
// whatever the extension.
FolderItemRef BrowserTest::file(const std::string& name, size_t bytes) {
  QFile f(QString::fromStdString(path(name)));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(static_cast<int>(bytes), 'x'));
  return FolderItem::FromPath(path(name));
}

FolderItemRef BrowserTest::numberedPhotos(const std::string& name, int count) {
  FolderItemRef place = folder(name);
  for (int i = 0; i < count; ++i) {
    char leaf[32];
    // Two digits keep name order equal to number order up to 100 files; p100 would sort before
    // p11.
    std::snprintf(leaf, sizeof leaf, "/p%02d.jpg", i);
    file(name + leaf);
  }
  return place;
}

FolderItemRef BrowserTest::jpeg(const std::string& name, int w, int h, int orientation) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(200, 120, 40));
  return jpeg(name, image, orientation);
}

FolderItemRef BrowserTest::jpeg(const std::string& name, const QImage& image, int orientation) {
  EXPECT_TRUE(image.save(QString::fromStdString(path(name)), "JPEG", 80));
  // Only the tag is written, the pixels stay as they are: 4000 x 3000 with orientation 6 gives a
  // 192 x 256 thumbnail.
  if (orientation) {
    auto img = Exiv2::ImageFactory::open(path(name));
    img->readMetadata();
    img->exifData()["Exif.Image.Orientation"] = uint16_t(orientation);
    img->writeMetadata();
  }
  return FolderItem::FromPath(path(name));
}

void BrowserTest::showFiles(int n, const std::string& prefix) {
  FolderItemRef place = folder("many");
  for (int i = 0; i < n; ++i) {
    // Room for a prefix of 13 characters, two digits and the terminator.
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d", prefix.c_str(), i);
    file("many/" + std::string(name));
  }
  browser().DisplayItem(Variant(place));
}
