// One event (roll) of the iPhoto library: a group of photos in library order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "sidebar/iPhotoItem.h"

class iPhotoRoll;
using iPhotoRollRef = std::shared_ptr<iPhotoRoll>;

class iPhotoRoll : public Object {
public:
  static PD_LOCALIZED(kTypeAsString, "iPhotoRoll.kTypeAsString", "iPhoto Event");

  std::string Name;
  std::string ID;
  std::vector<iPhotoItemRef> item;
  PictureRef Icon;

  virtual int32_t Count() const { return static_cast<int32_t>(item.size()); }
  virtual iPhotoItemRef FirstItem() const { return item.empty() ? nullptr : item.front(); }
};
