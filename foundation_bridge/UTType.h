// A uniform type identifier ("public.jpeg") held as a string: its readable
// description, preferred extension and type code, and the type of a file.
#pragma once

#include "foundation_bridge/CFString.h"
#include "platform/framework/FolderItem.h"

class UTType;
using UTTypePtr = std::shared_ptr<UTType>;

class UTType : public CFString {
public:
  using CFString::CFString;

  // Never nil: a type without one gives a string of the empty text.
  virtual CFStringPtr Description() const;
  // tagClass: the reference of a tag-class constant; nil raises NilObjectException.
  virtual CFStringPtr PrefferedTagWithClass(const CFStringPtr& tagClass) const;
  virtual CFStringPtr Extension() const;
  virtual CFStringPtr MacType() const;

  // The type by the name's last extension, or without one by the Mac type
  // code; nil when the name has neither. A nil item raises NilObjectException.
  static UTTypePtr CreateWithFile(const FolderItemRef& item);
};
