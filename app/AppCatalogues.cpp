/*
 * Fits the style, border and layout readers to the interfaces through which the application opens
 * files. Read loads one file and hands back its name, or the reader's LastFailure, and adds
 * nothing to a catalogue. A style's loaded object travels in Style::Object from Read to Add, while
 * the border Add is given just the file.
 */
#include "app/AppCatalogues.h"

#include "borders/BorderModuleItem.h"
#include "borders/BorderStorage.h"
#include "layouts/CombinerLayout.h"
#include "styles/RuzUvozoRididi.h"
#include "styles/RuzUvozoRididiStorage.h"

void AppStyleCatalogue::Load() {
  RuzUvozoRididiStorage::Load();
}

bool AppStyleCatalogue::Read(const FolderItemRef& file, Style& style, std::string& failure) {
  auto read = std::make_shared<RuzUvozoRididi>();
  if (!read->Load(file)) {
    failure = read->LastFailure;
    return false;
  }
  // Filled in after the load has succeeded, so a failed Read leaves the caller's style as it was.
  style.Name = read->Name;
  style.Category = read->Category;
  style.Object = read;
  return true;
}

FolderItemRef AppStyleCatalogue::usersCustomWondersFolder() {
  return RuzUvozoRididiStorage::usersCustomWondersFolder;
}

void AppStyleCatalogue::Add(const Style& style, const FolderItemRef& file) {
  // An empty object, or one of another type, gives null here and the style is not added.
  auto read = std::dynamic_pointer_cast<RuzUvozoRididi>(style.Object);
  if (!read)
    return;
  read->File = file;
  RuzUvozoRididiStorage::Add(read);
}

std::string AppStyleCatalogue::CategoryName(int32_t category) {
  const std::vector<std::string>& names = RuzUvozoRididiStorage::CategoryName;
  // The sign is tested before the cast, which would turn -1 into a huge index. With three names, 2
  // gives the last and 3 an empty string.
  return category >= 0 && static_cast<size_t>(category) < names.size()
             ? names[static_cast<size_t>(category)]
             : std::string();
}

void AppStyleCatalogue::currentCategory(int32_t category) {
  RuzUvozoRididiStorage::currentCategory = category;
}

void AppBorderCatalogue::Load() {
  BorderStorage::Load();
}

bool AppBorderCatalogue::Read(const FolderItemRef& file, std::string& name, std::string& failure) {
  BorderModuleItem read;
  if (!read.LoadDrawable(file)) {
    failure = read.LastFailure;
    return false;
  }
  name = read.Name;
  return true;
}

FolderItemRef AppBorderCatalogue::UsersCustomBorderFolder() {
  return BorderStorage::UsersCustomBorderFolder;
}

void AppBorderCatalogue::Add(const FolderItemRef& file) {
  BorderStorage::Add(file);
}

bool AppLayoutReader::Read(const FolderItemRef& file, std::string& name, std::string& failure) {
  CombinerLayout layout;
  if (!layout.Load(file)) {
    failure = layout.LastFailure;
    return false;
  }
  // Load can succeed on such a file, so this needs its own test.
  if (layout.EndsInsideObject) {
    failure = "the layout file is cut short: its last line ends inside an object";
    return false;
  }
  name = layout.Name;
  return true;
}
