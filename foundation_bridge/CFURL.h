// Wrapper of a system URL: the road between the framework's file items and
// file URLs, with POSIX paths and Finder kinds.
#pragma once

#include "foundation_bridge/CFString.h"
#include "platform/framework/FolderItem.h"

class CFURL;
using CFURLPtr = std::shared_ptr<CFURL>;

class CFURL : public CFType {
public:
  using CFType::CFType;

  // The Finder kind of the item at the URL; nil when the system gives none.
  virtual CFStringPtr Kind() const;
  // Whether the resource can be reached; false where the system lacks the test.
  virtual bool Reachable() const;
  // The URL's text; never nil.
  virtual CFStringPtr GetString() const;
  // The file item of the file or folder the URL names; nil when none exists.
  virtual FolderItemRef FolderitemValue() const;
  // The file-system path, unescaped; "" when the URL has none.
  virtual std::string POSIXPath() const;

  static int32_t CFURLGetTypeID();
  static std::string ConvertToString(CFTypeRef reference, bool retain);
  // Nil for a nil item or text the system does not take as a URL.
  static CFURLPtr CreateWithFolderitem(const FolderItemRef& item);
  static CFURLPtr CreateWithPath(const std::string& path, int32_t pathStyle, bool isDirectory);
};
