// One photo of the iPhoto library, as its master image list describes it.
// It gives its files on request and loads a small preview from the library's
// thumbnail on demand (or keeps the one the browser's thumbnail pass made),
// keeping it until told to drop it. GUI thread only,
// once the reader has handed it over.
#pragma once

#include <memory>
#include <string>

#include "browser/IBrowserPhotoLibrary.h"
#include "foundation_bridge/CFURL.h"
#include "imagefiles/ExtendedPicture.h"
#include "platform/framework/Date.h"
#include "platform/framework/FolderItem.h"

class iPhotoItem;
using iPhotoItemRef = std::shared_ptr<iPhotoItem>;

class iPhotoItem : public IBrowserPhoto {
public:
  std::string Key;
  std::string MediaType;
  std::string Caption;
  std::string GUID;
  // The photo's date in seconds, as the library gives it (DateTime reads it).
  double DateAsTimerInterval = 0;
  std::string ImagePath; // POSIX paths, as the library gives them
  std::string ThumbPath;
  ExtendedPictureRef iDynamic;
  int32_t iDynamicSize = 0; // the largest side iDynamic was made for; 0: read whole
  CFURLPtr previewURL;

  // Nil when the path names nothing that exists.
  FolderItemRef File() const override;
  virtual FolderItemRef ThumbNailFile() const;
  // DateAsTimerInterval counted on the calendar from 1904-01-01 00:00:00
  // without a time zone, then 97 years and 8 hours later (29 February of a
  // common year becomes 1 March): 0 is 2001-01-01 08:00:00.
  virtual Date DateTime() const;
  // The preview from ThumbPath, loaded once; nil (and a log line) when it cannot be had.
  ExtendedPictureRef DynamicPreview() override;
  void DisposeDynamicPreview() override { iDynamic = nullptr; }
  // ThumbPath with "&amp;" read as "&"; "" when there is none.
  std::string PreviewPath() const override;
  ExtendedPictureRef KeptPreview() const override { return iDynamic; }
  int32_t KeptPreviewSize() const override { return iDynamic ? iDynamicSize : 0; }
  void KeepPreview(const ExtendedPictureRef& preview, int32_t size) override {
    iDynamic = preview;
    iDynamicSize = size;
  }

  // As the browser lists the photo.
  std::string PhotoCaption() const override { return Caption; }
  std::string PhotoMediaType() const override { return MediaType; }
  std::string PhotoImagePath() const override { return ImagePath; }
  std::optional<Date> PhotoDate() const override { return DateTime(); }
};
