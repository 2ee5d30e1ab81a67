// A list of file types (name, file-name extensions, Mac type and creator
// codes), as the framework's file dialogs and filters take them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation_bridge/CFArray.h"
#include "platform/framework/Object.h"

struct FileType {
  std::string Name;
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;
};

class FileTypeSet;
using FileTypeSetRef = std::shared_ptr<FileTypeSet>;

class FileTypeSet : public Object {
public:
  std::vector<FileType> Types;
  int32_t Count() const { return static_cast<int32_t>(Types.size()); }

  // One type per identifier, in the array's order: its description, its
  // preferred extension, its Mac type code and the creator "????". A nil
  // array raises NilObjectException.
  static FileTypeSetRef CreateFromUTIList(const CFArrayPtr& identifiers);
};
