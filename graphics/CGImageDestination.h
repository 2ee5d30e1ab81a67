// The program's writer of image files and encoded bytes: images added one
// by one, written with each image's own properties (plus the alpha flag and
// the quality) in a named type.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation_bridge/CFData.h"
#include "foundation_bridge/CFDictionary.h"
#include "graphics/CGImage.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/imageio/CGImageDestination.h"

class FileTypeSet;
using FileTypeSetRef = std::shared_ptr<FileTypeSet>;

class CGImageDestination {
public:
  CGImageDestination() = default;
  virtual ~CGImageDestination() = default;

  // A nil image is refused at once (NilObjectException) and not stored.
  virtual void Add(const CGImagePtr& image);
  // True when the file was written; Error says why not. The type alone
  // decides the encoding. A type that holds fewer images than were added is
  // a failure, and nothing is written.
  virtual bool Save(const FolderItemRef& file, const std::string& type, float quality);
  // The encoded bytes, or nil.
  virtual CFDataPtr GetCFData(const std::string& type, float quality);

  std::vector<CGImagePtr> Images;
  CFDictionaryPtr Properties;
  std::string Error;
  // The system's error (an errno value) that kept Save's file from being
  // written (a full disk, a folder that may not be written); 0 for none.
  int ErrorNumber = 0;

  // Made once, safely from any thread.
  static FileTypeSetRef SupportedTypes();
  // The bytes of image alone encoded as type at quality; nothing for a nil
  // image or when it cannot be encoded.
  static std::optional<std::string> EncodedBytes(const CGImagePtr& image, const std::string& type,
                                                 float quality);

  PD_LOCALIZED(kErrorNone, "CGImageDestination.kErrorNone", "None");
  PD_LOCALIZED(kErrorNoImages, "CGImageDestination.kErrorNoImages", "No valid images to save");
  PD_LOCALIZED(kErrorCFURLisNil, "CGImageDestination.kErrorCFURLisNil",
               "Unable to get the path to the file");
  PD_LOCALIZED(kErrorCGImageDestinationIsNil, "CGImageDestination.kErrorCGImageDestinationIsNil",
               "Location to save to is invalid");
  PD_LOCALIZED(kErrorFinalizeFailed, "CGImageDestination.kErrorFinalizeFailed",
               "Saving failed at finalization stage");
  PD_LOCALIZED(kErrorCFDataIsNil, "CGImageDestination.kErrorCFDataIsNil",
               "Unable to allocate the memory to save to");
  PD_LOCALIZED(kErrorTooManyImages, "CGImageDestination.kErrorTooManyImages",
               "This file type can hold only one image");

private:
  // Null (with Error set) when the system makes no destination for every image.
  CGImageDestinationRef
  destination(const std::function<CGImageDestinationRef(CFStringRef type, size_t count)>& make,
              const std::string& type);
  bool Complete(CGImageDestinationRef destination, int32_t lastIndex, double quality);
};
