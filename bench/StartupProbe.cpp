// A process that links the core libraries as the program does: it reaches
// main, makes its QApplication and ends. Run by the start-up benchmark as a
// whole process. With the argument "libraries" it prints how many shared
// libraries it has mapped by then; with "peak" its peak resident size in KiB
// (its own: what the system reports for a spawned child also counts the
// parent it was spawned from); with "render" it also renders a picture
// through the whole catalogue and opens the file named next, so that every
// library is linked in.
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "effects/RegisterBuiltEffects.h"
#include "engine/plumoraProcessorLite.h"
#include "imagefiles/ImageIO.h"

namespace {

int mappedLibraries() {
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> files;
  std::string line;
  while (std::getline(maps, line)) {
    const size_t slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
      files.insert(line.substr(slash));
  }
  return static_cast<int>(files.size());
}

long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::stol(line.substr(6));
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string ask = argc > 1 ? argv[1] : "";
  if (ask == "libraries")
    std::printf("%d\n", mappedLibraries());
  if (ask == "peak")
    std::printf("%ld\n", peakKilobytes());
  if (ask == "render") {
    RegisterBuiltEffects();
    plumoraProcessorLite processor;
    processor.Startup();
    PictureRef out = processor.Process(Picture::Create(64, 48), false);
    std::printf("%d\n", out ? out->Width() : 0);
    if (argc > 2) {
      ImageFileRef opened = ImageIO::OpenAsImageFile(FolderItem::FromPath(argv[2]), 2);
      std::printf("%d\n", opened && opened->ThumbNail ? 1 : 0);
    }
  }
  return 0;
}
