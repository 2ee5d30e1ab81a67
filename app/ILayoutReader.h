// What the routing of opened files asks of the layout engine: reading a
// layout file for its name. The layout code implements it; the application
// holds the one in use. GUI thread only.
#pragma once

#include <string>

#include "platform/framework/FolderItem.h"

class ILayoutReader {
public:
  virtual ~ILayoutReader() = default;
  // Reads the whole file as a layout (which may show the standard file error
  // dialog); false when it cannot be read or is damaged, with why in failure
  // (plain words that end a sentence; empty after that dialog).
  virtual bool Read(const FolderItemRef& file, std::string& name, std::string& failure) = 0;
};
