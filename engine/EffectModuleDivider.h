// A group heading of the effect list: a module with a caption and an icon,
// no control rows and no image work.
#pragma once

#include "engine/effectModule.h"

class EffectModuleDivider;
using EffectModuleDividerRef = std::shared_ptr<EffectModuleDivider>;

class EffectModuleDivider : public effectModule {
public:
  static EffectModuleDividerRef Make(const std::string& caption, const PictureRef& icon,
                                     const std::string& id);
  // The base constructor, then the caption, the icon, Name = caption and ID = id.
  void Constructor(const std::string& caption, const PictureRef& icon, const std::string& id);

  PictureRef Icon;

protected:
  std::string Caption;

private:
  std::string tID;
};
