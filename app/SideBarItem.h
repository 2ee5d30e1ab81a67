// One entry of the source list: a caption, a 16-pixel icon and whatever the
// entry stands for. A collection holds further entries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"

class SideBarItem;
using SideBarItemRef = std::shared_ptr<SideBarItem>;

class SideBarItem : public Object {
public:
  std::string Caption;
  PictureRef icon;
  Variant Tag;
};
