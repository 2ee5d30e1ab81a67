/*
 * Turns a photo's stored paths and date into files, a calendar date and a preview picture. The
 * preview is cached in iDynamic, which KeepPreview can fill as well, so DynamicPreview loads only
 * while that is nil. A failed load is not remembered: each further call tries again and logs
 * again.
 */
#include "sidebar/iPhotoItem.h"

#include <algorithm>
#include <cmath>

#include "graphics/CGImage.h"
#include "graphics/CGImageSource.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

FolderItemRef fileOf(const std::string& path) {
  CFURLPtr url = CFURL::CreateWithPath(path, kCFURLPOSIXPathStyle, false);
  return url ? url->FolderitemValue() : nullptr;
}

} // namespace

FolderItemRef iPhotoItem::File() const {
  return ImagePath.empty() ? nullptr : fileOf(ImagePath);
}

FolderItemRef iPhotoItem::ThumbNailFile() const {
  return ThumbPath.empty() ? nullptr : fileOf(ThumbPath);
}

Date iPhotoItem::DateTime() const {
  // Beyond some ten thousand years either way a calendar date means nothing.
  constexpr double kFarthest = 3e11;
  // NaN would pass through the clamp unchanged, so it is replaced by 0, and so is an infinity.
  const double seconds = std::isfinite(DateAsTimerInterval)
                             ? std::clamp(DateAsTimerInterval, -kFarthest, kFarthest)
                             : 0;
  // A date's fields are wall-clock fields: no time zone comes into the count.
  Date d = Date::FromTotalSeconds(seconds);
  // For 86400 the count gives 1904-01-02 00:00:00, and the two shifts make it 2001-01-02 08:00:00.
  d.Year(d.Year() + 97);
  d.Hour(d.Hour() + 8);
  return d;
}

std::string iPhotoItem::PreviewPath() const {
  return ReplaceAll(ThumbPath, "&amp;", "&");
}

ExtendedPictureRef iPhotoItem::DynamicPreview() {
  if (iDynamic || ThumbPath.empty())
    return iDynamic;
  const std::string path = PreviewPath();
  iDynamicSize = 0;
  previewURL = CFURL::CreateWithPath(path, kCFURLPOSIXPathStyle, false);
  if (previewURL) {
    if (CGImageSourcePtr source =
            CGImageSource::CreateWithURL(static_cast<CFURLRef>(previewURL->Handle())))
      if (CGImagePtr image = source->Image(0)) {
        CFRetain(image->Handle());
        iDynamic = std::make_shared<ExtendedPicture>(image->image(), nullptr);
      }
  }
  if (!iDynamic)
    System::DebugLog("Dynamic Preview unavailable for \"" + ThumbPath + "\"  " +
                     (previewURL ? "" : "URL invalid"));
  return iDynamic;
}
