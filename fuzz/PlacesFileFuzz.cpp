// Any bytes as the places file: loading never reads past the bytes, every
// place it keeps names an existing folder, and writing the places back and
// loading them again gives the same places.
#include <QApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "document/InternalFileTypes.h"
#include "sidebar/Sidebar.h"

namespace {

std::unique_ptr<Sidebar> makeList() {
  auto list = std::make_unique<Sidebar>();
  for (int i = 0; i < 3; ++i)
    list->item.push_back(std::make_shared<SideBarCollection>());
  return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16)
    return 0;
  static int argc = 1;
  static char name[] = "fuzz_places_file";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    InternalFileTypes::_Initialize();
    return new QApplication(argc, argv);
  }();
  (void)app;
  static QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/SideBarItems.sbit";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FolderItemRef file = FolderItem::FromPath(path);
  std::unique_ptr<Sidebar> list = makeList();
  list->LoadList(file);
  const SideBarCollectionRef& places = list->item[Sidebar::kPlacesSection];
  for (const SideBarItemRef& place : places->item) {
    FolderItemRef folder = place->Tag.As<FolderItem>();
    if (!folder || !folder->Directory())
      __builtin_trap();
  }
  list->SaveList(file);
  std::unique_ptr<Sidebar> again = makeList();
  again->LoadList(file);
  const SideBarCollectionRef& reread = again->item[Sidebar::kPlacesSection];
  if (reread->Count() != places->Count())
    __builtin_trap();
  for (int32_t i = 0; i < places->Count(); ++i)
    if (reread->item[size_t(i)]->Caption != places->item[size_t(i)]->Caption)
      __builtin_trap();
  return 0;
}
