// The framework's FileType: a registered kind of file with its display name,
// its extensions (";"-separated, without points) and its four-character
// type and creator codes (either may be empty).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"

class FileType;
using FileTypeRef = std::shared_ptr<FileType>;

class FileType : public Object {
public:
  std::string Name;
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;

  // The extensions, each trimmed, empty fields left out.
  std::vector<std::string> ExtensionList() const;
  // The filter text of file dialogs: "Name (*.ext1 *.ext2)".
  std::string ToString() const;
};
