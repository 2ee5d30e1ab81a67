// Any bytes as an iPhoto library's AlbumData.xml, read the way the sidebar
// reads it: the read ends, failed or built, and a built library starts with
// its album of events and names every album.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "sidebar/ThreadediPhotoReader.h"
#include "sidebar/iPhotoAlbum.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16)
    return 0;
  static int argc = 1;
  static char name[] = "fuzz_iphoto_library";
  static char* argv[] = {name, nullptr};
  static QTemporaryDir dir;
  static QApplication* app = [] {
    // The user's own library and preferences are never read.
    const std::string home = dir.path().toStdString();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)app;
  const std::string path = dir.path().toStdString() + "/AlbumData.xml";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ThreadediPhotoReader reader;
  reader.iPhotoLibrary = FolderItem::FromPath(path);
  reader.LoadLibrary();
  QElapsedTimer waited;
  waited.start();
  while (reader.PassRunning()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (waited.elapsed() > 20000)
      __builtin_trap(); // a read that never ends
  }
  if (reader.Status != 2 && reader.Status != -1)
    __builtin_trap();
  if (reader.Status == 2) {
    if (!reader.Library || reader.Library->Count() < 1)
      __builtin_trap();
    for (int32_t i = 1; i <= reader.Library->Count(); ++i) {
      iPhotoAlbumRef album = reader.Library->Item(i).As<iPhotoAlbum>();
      if (!album || album->Name.empty())
        __builtin_trap();
    }
  }
  return 0;
}
