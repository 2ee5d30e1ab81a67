// What the routing of opened files asks of the layout engine: reading a
// layout file for its name. The layout code implements it; the application
// holds the one in use. GUI thread only.
#pragma once

#include <string>

#include "platform/framework/FolderItem.h"

class ILayoutReader {
public:
  virtual ~ILayoutReader() = default;
  // Reads the file as a layout; false when it cannot be read.
  virtual bool Read(const FolderItemRef& file, std::string& name) = 0;
};
