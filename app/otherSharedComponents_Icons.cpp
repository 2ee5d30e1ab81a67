/*
 * Gets images and alias targets from the Cocoa, icon and folder item helpers, handing on nil where
 * no image is found.
 */
#include "app/otherSharedComponents.h"

#include "document/FolderitemExtensions.h"
#include "imagefiles/iconObjectExtensions.h"
#include "platform/cocoa/NSImageMBS.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"

namespace otherSharedComponents {

PictureRef systemImageFromName(const std::string& name) {
  NSImageMBSRef image = NSImageMBS::imageNamed(Replace(name, "ImageName", ""));
  return image ? image->CopyPictureWithMask() : nullptr;
}

CGImagePtr iconForFile(const FolderItemRef& file, int32_t size) {
  if (!file)
    throw NilObjectException();
  // A file without an icon and an icon without a picture for this size both end as nil; only a nil
  // file raises.
  iconObjectRef icon = iconObjectExtensions::Icon(file);
  PictureRef picture = icon ? icon->BestIcon(size) : nullptr;
  return picture ? CGImage::CreateWithRBPicture(picture, 0) : nullptr;
}

FolderItemRef resolveAlias(const FolderItemRef& item) {
  return FolderitemExtensions::OriginalFile(item);
}

} // namespace otherSharedComponents
