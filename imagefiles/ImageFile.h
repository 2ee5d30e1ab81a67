// The images of one opened image file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "imagefiles/ExtendedPicture.h"
#include "platform/framework/Object.h"

class ImageFile;
using ImageFileRef = std::shared_ptr<ImageFile>;

class ImageFile : public Object {
public:
  std::vector<ExtendedPictureRef> Images;

  // The index of the last image: the number of images - 1 (-1 when there is none).
  int32_t Count() const { return static_cast<int32_t>(Images.size()) - 1; }
  // Nil when the file holds no image.
  ExtendedPictureRef FirstImage() const { return Images.empty() ? nullptr : Images.front(); }
};
