// What the routing of opened files asks of the borders: the catalogue the
// borders code keeps (loaded once per run), reading a border file, and the
// user's own borders folder. The borders code implements it; the application
// holds the one in use. GUI thread only.
#pragma once

#include <string>

#include "platform/framework/FolderItem.h"

class IBorderCatalogue {
public:
  virtual ~IBorderCatalogue() = default;

  // Reads the built-in and the user's borders the first time; later calls return at once.
  virtual void Load() = 0;
  // Reads the whole file as a border, its frame picture too; false when it
  // cannot be read or is damaged, with why in failure (plain words that end
  // a sentence).
  virtual bool Read(const FolderItemRef& file, std::string& name, std::string& failure) = 0;
  // The user elements folder's "Borders", known once Load has run.
  virtual FolderItemRef UsersCustomBorderFolder() = 0;
  // Reads the border file and appends it to the catalogue when it reads.
  virtual void Add(const FolderItemRef& file) = 0;
};
