/*
 * Supplies the two fixtures on which the inspector tests stand. One builds on the application
 * shell and makes test pictures, in memory or as files that may then be given metadata. The other
 * puts a helper decoder around the same steps, so its set-up and tear-down nest: what is installed
 * last goes only after the windows are released. Two waiting functions let a test follow the
 * helper processes by pid.
 */
#include "tests/inspectors/InspectorsTestSupport.h"

#include <QColorSpace>
#include <QImage>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exiv2/exiv2.hpp>

#include "app/SharedWindow.h"
#include "app/otherSharedComponents.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Window.h"
#include "thumbnails/HelperDecoder.h"

void InspectorTest::SetUp() {
  AppTest::SetUp();
  Window::SetPlacementAllowedForTesting(1);
}

void InspectorTest::TearDown() {
  // The windows are released before the base class takes its shell down.
  ReleaseSharedWindows();
  Window::SetPlacementAllowedForTesting(-1);
  AppTest::TearDown();
}

PictureRef InspectorTest::TwoTone(int w, int h) {
  auto p = Picture::Create(w, h, 32);
  p->graphics().ForeColor = Color(200, 60, 40);
  p->graphics().FillRect(0, 0, w, h);
  p->graphics().ForeColor = Color(40, 90, 200);
  // For an odd width the halves meet inside a pixel: with w = 5 this one starts at 2.5 and is 2.5
  // wide.
  p->graphics().FillRect(w / 2.0, 0, w - w / 2.0, h);
  p->graphics().end();
  return p;
}

FolderItemRef InspectorTest::ImageFile(const std::string& name, int w, int h) {
  FolderItemRef file = temp(name);
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(180, 120, 60));
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; a
  // failed save is reported and the file is still returned.
  EXPECT_TRUE(image.save(QString::fromStdString(file->NativePath())));
  return file;
}

FolderItemRef InspectorTest::TaggedJpeg(const std::string& name, int w, int h,
                                        const std::map<std::string, std::string>& tags,
                                        const std::string& profile) {
  FolderItemRef file = ImageFile(name, w, h);
  auto image = Exiv2::ImageFactory::open(file->NativePath());
  image->readMetadata();
  for (const auto& [key, value] : tags) {
    // Tests for a prefix only. A key that does not begin with "Xmp." goes to the Exif data.
    if (key.rfind("Xmp.", 0) == 0)
      image->xmpData()[key] = value;
    else
      image->exifData()[key] = value;
  }
  if (!profile.empty()) {
    // The colours stay those of sRGB; only the description is replaced.
    QColorSpace space(QColorSpace::SRgb);
    space.setDescription(QString::fromStdString(profile));
    const QByteArray icc = space.iccProfile();
    Exiv2::DataBuf buffer(reinterpret_cast<const Exiv2::byte*>(icc.constData()),
                          static_cast<long>(icc.size()));
    image->setIccProfile(buffer);
  }
  // Until this call the changes exist only in the Exiv2 object, not in the file.
  image->writeMetadata();
  return file;
}

FolderItemRef InspectorTest::ResourceFile(const std::string& folder) {
  // Items are counted from 1 here; a missing or empty folder gives null.
  FolderItemRef dir = otherSharedComponents::ResourcesFolder()->Child(folder);
  return dir && dir->Count() > 0 ? dir->Item(1) : nullptr;
}

void InspectorReadingTest::SetUp() {
  InspectorTest::SetUp();
  ::setenv("PD_THUMBNAILER_TEST_FAULTS", "1", 1);
  // The program's own resources are read in place, as the program reads them.
  const FolderItemRef resources = otherSharedComponents::ResourcesFolder();
  // Installed after the variable is set, as a child process inherits the environment of its start.
  decoder = HelperDecoder::Install({resources ? resources->NativePath() : std::string()});
}

void InspectorReadingTest::TearDown() {
  // Windows go first, while the decoder is still installed.
  InspectorTest::TearDown();
  HelperDecoder::Uninstall();
  decoder.reset();
  ::unsetenv("PD_THUMBNAILER_TEST_FAULTS");
}

std::vector<pid_t> InspectorReadingTest::helpersOnceOneLives() {
  // An empty result means 30 seconds passed without a helper.
  if (!QTest::qWaitFor([&] { return !decoder->HelperPids().empty(); }, 30000))
    return {};
  return decoder->HelperPids();
}

bool InspectorReadingTest::oneEnds(const std::vector<pid_t>& pids) {
  return QTest::qWaitFor(
      [&] {
        // Signal 0 sends nothing and only asks whether the pid exists. An empty list waits the
        // full 30 seconds and gives false.
        for (pid_t pid : pids)
          if (::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        return false;
      },
      30000);
}
