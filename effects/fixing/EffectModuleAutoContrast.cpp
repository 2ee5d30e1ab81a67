#include "effects/fixing/EffectModuleAutoContrast.h"

#include "effects/fixing/LevelStretch.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/RGBSurface.h"

void EffectModuleAutoContrast::calculateAutoLevels(const Picture& picture) {
  LevelStretch::FindLimits(LevelStretch::BrightnessCounts(picture), minLevel, maxLevel);
}

void EffectModuleAutoContrast::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  calculateAutoLevels(Deref(picture));
  picture->rgbSurface().Transform(LevelStretch::Table(minLevel, maxLevel));
}
