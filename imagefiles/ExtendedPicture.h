// One image of an image file, decoded at full size.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

class ExtendedPicture;
using ExtendedPictureRef = std::shared_ptr<ExtendedPicture>;

class ExtendedPicture : public Object {
public:
  explicit ExtendedPicture(PictureRef picture) : picture_(std::move(picture)) {}

  int32_t Width() const { return picture_ ? picture_->Width() : 0; }
  int32_t Height() const { return picture_ ? picture_->Height() : 0; }
  // The pixels; transparency is carried as the picture's mask.
  const PictureRef& Picture() const { return picture_; }

private:
  PictureRef picture_;
};
