#include "effects/fixing/EffectModuleAutoLevels.h"

#include "effects/fixing/LevelStretch.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/RGBSurface.h"

void EffectModuleAutoLevels::calculateAutoLevels(const Picture& picture) {
  const auto counts = LevelStretch::ChannelCounts(picture);
  LevelStretch::FindLimits(counts[0], redChannelMin, redChannelMax);
  LevelStretch::FindLimits(counts[1], greenChannelMin, greenChannelMax);
  LevelStretch::FindLimits(counts[2], blueChannelMin, blueChannelMax);
}

void EffectModuleAutoLevels::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  calculateAutoLevels(Deref(picture));
  picture->rgbSurface().Transform(LevelStretch::Table(redChannelMin, redChannelMax),
                                  LevelStretch::Table(greenChannelMin, greenChannelMax),
                                  LevelStretch::Table(blueChannelMin, blueChannelMax));
}
