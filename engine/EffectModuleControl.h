// One control row of an effect module: what the effect panel draws. The value
// itself lives in the module (effectModule::ControlValue).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/MenuItem.h"
#include "platform/framework/Object.h"

class EffectModuleControl;
using EffectModuleControlRef = std::shared_ptr<EffectModuleControl>;

class EffectModuleControl : public Object {
public:
  // Row types.
  enum : int32_t {
    kText = 0,
    kSlider = 1,
    kCheckBox = 2,
    kPushButton = 3,
    kColorWell = 4,
    kPopupMenu = 5,
    kRange = 6
  };
  // The value a pop-up row hands its module when nothing was chosen.
  static constexpr int32_t kNoChoice = -1;

  static EffectModuleControlRef Create(const std::string& caption, int32_t type) {
    auto row = std::make_shared<EffectModuleControl>();
    row->Caption = caption;
    row->Type = type;
    return row;
  }

  std::string Caption;
  int32_t Type = kText;
  // Type 5: the choices are the menu's child entries, in order.
  MenuItemRef Menu;
  // Type 1: above 0, where (0 to 1 of the width) the panel draws a fixed marker.
  float DrawLine = 0;

  // Pops the menu up at the screen point; a choice moves the check mark to the
  // chosen entry and answers its index. A dismissed menu, or a row without
  // one, answers kNoChoice.
  virtual int32_t ShowMenu(int32_t x, int32_t y);
};
