// The Spotlight item of one file: its attributes, the first entry of its
// where-from list and its comment.
#pragma once

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFString.h"
#include "platform/framework/FolderItem.h"

class MDItem;
using MDItemPtr = std::shared_ptr<MDItem>;

class MDItem : public CFType {
public:
  using CFType::CFType;

  // A new count for the caller, or nil; a nil name raises NilObjectException.
  virtual CFTypeRef CopyAttribute(const CFStringPtr& name) const;
  // Always an object.
  virtual CFArrayPtr AttributeNames() const;
  // The first where-from entry (where the file was downloaded from); "" when none.
  virtual std::string From() const;
  // The file's comment; "" when it has none.
  std::string Comment() const;

  // Made from the file's URL where the system offers that, else from its
  // POSIX path; nil when the system makes no item. A nil item raises NilObjectException.
  static MDItemPtr CreateWithFile(const FolderItemRef& item);
  static int32_t MDItemGetTypeID();
};
