#include "engine/EffectModuleControl.h"

int32_t EffectModuleControl::ShowMenu(int32_t x, int32_t y) {
  if (!Menu)
    return kNoChoice;
  const int n = Menu->Count();
  MenuItemRef chosen = Menu->PopUp(x, y);
  if (!chosen)
    return kNoChoice;
  int32_t index = kNoChoice;
  for (int i = 0; i < n; ++i) {
    MenuItemRef entry = Menu->Item(i);
    entry->Checked = entry == chosen;
    if (entry->Checked && index == kNoChoice)
      index = i;
  }
  return index;
}
