// Any bytes as the stored page setup file, read as at start-up: the program
// always has a page setup, with a printable area of at least a dot a side on
// a page no smaller than it, and a setup other than the default is the one
// the bytes describe.
#include <QApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/App.h"
#include "app/otherSharedComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 17)
    return 0;
  static int argc = 1;
  static char name[] = "fuzz_page_setup_file";
  static char* argv[] = {name, nullptr};
  static QTemporaryDir dir;
  static std::string file;
  static QApplication* app = [] {
    const std::string home = dir.path().toStdString();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QApplication(argc, argv);
    FolderItemRef folder = otherSharedComponents::userElementsFolder();
    if (!folder)
      __builtin_trap();
    file = folder->Child("PageSetup.plist")->NativePath();
    return a;
  }();
  (void)app;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  App& a = App::Instance();
  a.PageSetup = nullptr;
  a.LoadPageSetup();
  const PrinterSetupRef& s = a.PageSetup;
  if (!s || s->Width() <= 0 || s->Height() <= 0 || s->PageWidth() < s->Width() ||
      s->PageHeight() < s->Height())
    __builtin_trap();
  const std::string read = s->SetupString();
  if (read != PrinterSetup().SetupString()) {
    PrinterSetup direct;
    direct.SetupString(std::string(reinterpret_cast<const char*>(data), size));
    if (direct.SetupString() != read)
      __builtin_trap();
  }
  return 0;
}
