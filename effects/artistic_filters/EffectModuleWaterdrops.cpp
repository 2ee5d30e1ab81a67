#include "effects/artistic_filters/EffectModuleWaterdrops.h"

#include <algorithm>

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "plugins/imageops/host/ImageOperations.h"

EffectModuleWaterdrops::EffectModuleWaterdrops() {
  settings.Add("DropCount", &DropCount, 50, 50);
  settings.Add("DropSize", &DropSize, 50, 50);
  settings.Slider(EffectModuleSharedConstants::kQuantity,
                  {[this] { return Variant(DropCount / 10.0); },
                   [this](const Variant& v) { DropCount = v.IntegerValue() * 10; }});
  settings.Slider(
      EffectModuleSharedConstants::kMaxSize,
      {[this] { return Variant(DropSize); },
       [this](const Variant& v) { DropSize = SafeInt(std::max(v.DoubleValue(), 5.0)); }});
}

void EffectModuleWaterdrops::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  Graphics& g = Deref(picture).graphics();
  if (DropCount <= 0)
    return; // no drops asked for
  // Kept where the operation accepts them, so that a full-size render, whose
  // scale takes the size past the largest drop, still shows its preview's drops.
  const int size = std::clamp(SafeInt(DropSize * scale), kSmallestDrop, kLargestDrop);
  PictureRef drops = WaterDrops(picture, size, std::min(DropCount, kMostDrops));
  if (drops)
    g.DrawPicture(*drops, 0, 0);
}
