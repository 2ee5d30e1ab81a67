// One thumbnail of the styles strip: its picture, its caption and the host's
// object behind it.
#pragma once

#include <string>

#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"

struct TemplateSelectorItem {
  // Drawn at its own size: at most 100 x 100 once added through templateSelector::Add.
  PictureRef Preview;
  std::string Name;
  // The text drawn under the picture: the name, cut as names are shown.
  std::string Caption;
  // Free text for the host; the strip neither sets nor draws it.
  std::string Information;
  // The host's object (a style, a layout).
  Variant Tag;
  // A grey shadow behind the picture.
  bool DropShadow = true;
};
