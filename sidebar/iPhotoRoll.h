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

class iPhotoRoll : public IBrowserPhotoGroup {
public:
  static PD_LOCALIZED(kTypeAsString, "iPhotoRoll.kTypeAsString", "iPhoto Event");

  std::string Name;
  std::string ID;
  std::vector<iPhotoItemRef> item;
  PictureRef Icon;

  int32_t Count() const override { return static_cast<int32_t>(item.size()); }
  virtual iPhotoItemRef FirstItem() const { return item.empty() ? nullptr : item.front(); }

  // As the browser lists and shows the event.
  bool IsRoll() const override { return true; }
  std::string GroupName() const override { return Name; }
  Variant Item(int32_t index) const override {
    return index >= 0 && index < Count() ? Variant(item[static_cast<size_t>(index)]) : Variant();
  }
  IBrowserPhotoRef FirstPhoto() const override { return FirstItem(); }
};
