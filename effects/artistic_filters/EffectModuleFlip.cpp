#include "effects/artistic_filters/EffectModuleFlip.h"

#include "platform/framework/MenuItem.h"

EffectModuleFlip::EffectModuleFlip() {
  settings.Add("Direction", &Direction, 0, 0);
  const std::vector<SettingsTable::Caption> items = {kHorizontally, kVertically, kBoth};
  settings.Popup(kDirection, items, SettingsTable::Choice(&Direction, items));
  settings.EveryIndexIsTheRow();
}

void EffectModuleFlip::init() {
  TabledModule::init();
  item[0]->Menu->Item(0)->Checked = true;
}

void EffectModuleFlip::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (!FlipperTheDolphin)
    FlipperTheDolphin = std::make_unique<FlipEffect>();
  switch (Direction) {
  case 0:
    FlipperTheDolphin->ApplyInPlaceHorizontal(picture);
    break;
  case 1:
    FlipperTheDolphin->ApplyInPlaceVertical(picture);
    break;
  case 2:
    FlipperTheDolphin->ApplyInPlaceBoth(picture);
    break;
  default:
    break;
  }
}
