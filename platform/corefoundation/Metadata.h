// Spotlight items of files. What the desktop records about a file lives in
// its freedesktop extended attributes: the where-from list is
// "user.xdg.origin.url" (then "user.xdg.referrer.url"), the comment
// "user.xdg.comment". Attributes a file lacks read as null.
#pragma once

#include <string>

#include "platform/corefoundation/CFURL.h"

class MDItemObject final : public CFRuntimeObject {
public:
  explicit MDItemObject(std::string path) : CFRuntimeObject(kCFRuntimeMDItemTypeID), path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  std::string description() const override { return "<MDItem " + path_ + ">"; }

private:
  std::string path_;
};

CFTypeID MDItemGetTypeID();
// Null when no item exists at the path.
MDItemRef MDItemCreate(CFAllocatorRef allocator, CFStringRef path);
MDItemRef MDItemCreateWithURL(CFAllocatorRef allocator, CFURLRef url);
// A new value owned by the caller, or null. Known attributes: kMDItemWhereFroms
// (array of strings), kMDItemFinderComment, kMDItemDisplayName, kMDItemFSName,
// kMDItemPath, kMDItemKind, kMDItemContentType (strings), kMDItemFSSize
// (number), kMDItemContentModificationDate (date).
CFTypeRef MDItemCopyAttribute(MDItemRef item, CFStringRef name);
// The names of the attributes the item has.
CFArrayRef MDItemCopyAttributeNames(MDItemRef item);
