#include "engine/EffectModuleDivider.h"

EffectModuleDividerRef EffectModuleDivider::Make(const std::string& caption, const PictureRef& icon,
                                                 const std::string& id) {
  auto divider = std::make_shared<EffectModuleDivider>();
  divider->Constructor(caption, icon, id);
  return divider;
}

void EffectModuleDivider::Constructor(const std::string& caption, const PictureRef& icon,
                                      const std::string& id) {
  effectModule::Constructor();
  Caption = caption;
  Icon = icon;
  Name = caption;
  ID = id;
}
