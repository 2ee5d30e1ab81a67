// What the browser reads of the photo library's records (photos, events and
// albums), which the sidebar's library reader implements; the browser lists,
// draws and describes them through these. The records keep their own fields
// under the library's names, so the texts the browser reads are named apart.
// GUI thread only.
#pragma once
#include "imagefiles/ExtendedPicture.h"
#include "platform/framework/Date.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"
#include <memory>
#include <optional>
#include <string>

// One photo of the library.
class IBrowserPhoto : public Object {
public:
  virtual std::string PhotoCaption() const = 0;
  virtual std::string PhotoMediaType() const = 0;
  // Empty when the library gives none.
  virtual std::string PhotoImagePath() const = 0;
  // Nil when the image file is missing.
  virtual FolderItemRef File() const = 0;
  // Nothing when the photo has no date.
  virtual std::optional<Date> PhotoDate() const = 0;
  // Read on first use and kept until DisposeDynamicPreview; nil when unreadable.
  virtual ExtendedPictureRef DynamicPreview() = 0;
  virtual void DisposeDynamicPreview() = 0;
  // The file DynamicPreview reads ("" when there is none), which the
  // browser's thumbnail pass reads instead, off the GUI thread.
  virtual std::string PreviewPath() const = 0;
  // The preview kept now, without reading anything; nil when none is kept.
  virtual ExtendedPictureRef KeptPreview() const = 0;
  // The largest side the kept preview was made for; 0 when it was read whole.
  virtual int32_t KeptPreviewSize() const = 0;
  // Keeps a preview the pass made for that largest side, as DynamicPreview
  // keeps what it reads.
  virtual void KeepPreview(const ExtendedPictureRef& preview, int32_t size) = 0;
};
using IBrowserPhotoRef = std::shared_ptr<IBrowserPhoto>;

// An event (roll) or an album: a named, ordered list of photos.
class IBrowserPhotoGroup : public Object {
public:
  // A roll is listed as a row of its own; an album is only a place.
  virtual bool IsRoll() const = 0;
  virtual std::string GroupName() const = 0;
  virtual int32_t Count() const = 0;
  // 0-based entries: photos (an album may hold other entries too).
  virtual Variant Item(int32_t index) const = 0;
  virtual IBrowserPhotoRef FirstPhoto() const = 0;
};
using IBrowserPhotoGroupRef = std::shared_ptr<IBrowserPhotoGroup>;

namespace BrowserPhotoLibrary {
// "iPhoto Event", the kind shown for a roll.
std::string kTypeAsString();
} // namespace BrowserPhotoLibrary
