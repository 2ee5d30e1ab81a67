// A list of file types made from the system's type identifiers, so that the
// image reader and writer can say what they support in the program's terms.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation_bridge/CFArray.h"
#include "platform/framework/FileType.h"

class FileTypeSet;
using FileTypeSetRef = std::shared_ptr<FileTypeSet>;

class FileTypeSet : public Object {
public:
  std::vector<FileTypeRef> item;

  // The names in order, each behind ";" (registering each type); "" when empty.
  virtual std::string All();
  // One type per identifier, in order: the system's description, preferred
  // extension and type code, creator "????". Nothing is skipped or merged.
  static FileTypeSetRef CreateFromUTIList(const CFArrayPtr& identifiers);
};
