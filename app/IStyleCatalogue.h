// What the routing of opened files asks of the 1-Click styles: the catalogue
// the styles code keeps (loaded once per run), reading a style file, and the
// user's own styles folder. The styles code implements it; the application
// holds the one in use. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"

class IStyleCatalogue {
public:
  virtual ~IStyleCatalogue() = default;

  // A style file as read: its name and category, and the style itself.
  struct Style {
    std::string Name;
    int32_t Category = 0;
    ObjectRef Object;
  };

  // Reads the built-in and the user's styles the first time; later calls return at once.
  virtual void Load() = 0;
  // Reads the whole file as a style (which may show the standard file error
  // dialog); false when it cannot be read or is damaged, with why in failure
  // (plain words that end a sentence; empty after that dialog).
  virtual bool Read(const FolderItemRef& file, Style& style, std::string& failure) = 0;
  // The user elements folder's "1-Click Styles", known once Load has run.
  virtual FolderItemRef usersCustomWondersFolder() = 0;
  // Appends the style, read from file (where it now lies), to the catalogue.
  virtual void Add(const Style& style, const FolderItemRef& file) = 0;
  // The name of a category number; "" for a number without one.
  virtual std::string CategoryName(int32_t category) = 0;
  // The category the styles bar shows.
  virtual void currentCategory(int32_t category) = 0;
};
