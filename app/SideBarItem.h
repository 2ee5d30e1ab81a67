// One entry of the source list: a caption, a 16-pixel icon and whatever the
// entry stands for. Entries are shared by reference: one object can sit in
// two sections and be the tag of the row that shows it.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"

class SideBarItem;
using SideBarItemRef = std::shared_ptr<SideBarItem>;

class SideBarItem : public Object {
public:
  std::string Caption;
  PictureRef icon;
  // A folder for a place, a VolumeItem for a volume, the computer's section
  // for the computer entry, an album for an iPhoto album.
  Variant Tag;
};
