// The program's reader of image files: one system image source, its images
// with their properties, thumbnails, the file's format and the readable types.
#pragma once

#include <memory>
#include <string>

#include "foundation_bridge/CFData.h"
#include "foundation_bridge/CFString.h"
#include "foundation_bridge/CFType.h"
#include "graphics/CGImage.h"
#include "platform/framework/FolderItem.h"
#include "platform/imageio/CGImageSource.h"

class CGImageProperties;
using CGImagePropertiesPtr = std::shared_ptr<CGImageProperties>;
class FileTypeSet;
using FileTypeSetRef = std::shared_ptr<FileTypeSet>;
class CGImageSource;
using CGImageSourcePtr = std::shared_ptr<CGImageSource>;

class CGImageSource : public CFType {
public:
  using CFType::CFType;

  // Upright, no longer than maxPixelSize on its longer side, from the file's
  // own thumbnail unless there is none or always is set; no properties.
  virtual CGImagePtr Thumbnail(int32_t index, int32_t maxPixelSize, bool always);
  virtual int32_t Count();
  // The image with its properties; nil for an index without one.
  virtual CGImagePtr Image(int32_t index);
  // The format's type identifier ("public.jpeg"); a wrapper of nothing when unknown.
  virtual CFStringPtr Format();
  // The file-level properties; never nil.
  virtual CGImagePropertiesPtr Properties();
  // Nil outside 0 to Count - 1.
  virtual CGImagePropertiesPtr ImageProperties(int32_t index);

  CGImageSourceRef source() const { return static_cast<CGImageSourceRef>(Handle()); }

  // Nil for a nil, missing, folder, unreadable or unresolvable alias item.
  static CGImageSourcePtr CreateWithFile(const FolderItemRef& item);
  // The same, save that a file whose opening waits for a helper to list its
  // images (an icon's pictures are listed where they are decoded) gives nil
  // with later set to its path: a window has it opened on a thread
  // (PictureRequests' withReader) and takes the reader with CreateWithReader.
  static CGImageSourcePtr CreateWithFileOrLater(const FolderItemRef& item, std::string& later);
  // Nil for a nil reader.
  static CGImageSourcePtr CreateWithReader(std::shared_ptr<ImageReader> reader);
  // The URL is borrowed; nil when it names nothing readable.
  static CGImageSourcePtr CreateWithURL(CFURLRef url);
  // A nil data raises NilObjectException.
  static CGImageSourcePtr CreateWithCFData(const CFDataPtr& data);
  // The first image of encoded bytes held in memory, when the reader reads
  // them as the type identifier type (any type when type is empty); nil otherwise.
  // Given a box (maxWidth and maxHeight above 0), an image larger than the
  // box is made to fit it before any of its pixels is made: a JPEG no more
  // than eight times the box is decoded at 1/2, 1/4 or 1/8 and scaled down;
  // a larger one, or a larger image of another type, is refused as damaged.
  static CGImagePtr ImageFromBytes(const std::string& bytes, const std::string& type = {},
                                   int32_t maxWidth = 0, int32_t maxHeight = 0);
  // The same set on every call, made once, safely from any thread.
  static FileTypeSetRef SupportedTypes();

  int32_t LastError = 0;
};
