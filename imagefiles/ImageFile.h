// One image file in memory: its file, its type identifier, every image as
// an ExtendedPicture, the file-level properties and a thumbnail; written
// back whole by Save1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imagefiles/ExtendedPicture.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/framework/FolderItem.h"

class ImageFile;
using ImageFileRef = std::shared_ptr<ImageFile>;

class ImageFile : public Object {
public:
  // FileType starts as "com.apple.pict".
  ImageFile();
  ~ImageFile() override;
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;

  // The index of the last image: -1 when there is none.
  virtual int32_t Count() const { return static_cast<int32_t>(Image.size()) - 1; }
  // Appends the picture as a system image without properties; nil and
  // pictures that cannot be converted are not appended.
  virtual void AddPicture(const PictureRef& picture);
  virtual ExtendedPictureRef FirstImage() const;
  // FileType from the first writable type that Folderitem matches; nil
  // Folderitem raises NilObjectException.
  virtual void SetFormatFromFile();
  // The writable type's name of FileType, or FileType itself.
  virtual std::string DisplayFileType() const;
  // Writes every image into Folderitem (given the type's extension) as
  // FileType; LastError is empty on success.
  virtual void Save1();

  std::vector<ExtendedPictureRef> Image;
  // A uniform type identifier ("public.jpeg").
  std::string FileType;
  FolderItemRef Folderitem;
  std::string LastError;
  // File-level properties, owned; null when none.
  CFDictionaryRef PropertiesRef = nullptr;
  ExtendedPictureRef ThumbNail;

  // The message of a save that would have replaced a different file.
  static std::string kFileExists();

protected:
  // The item named with the type's extension: a known image extension at
  // the end of the name is replaced, any other name gets the extension
  // appended. A nil item or one without a parent raises NilObjectException.
  FolderItemRef attachFileExtension(const FolderItemRef& file, const std::string& type) const;
  // A new 32-bit picture holding the negative of the given one.
  static PictureRef inverse(const PictureRef& picture);
};
