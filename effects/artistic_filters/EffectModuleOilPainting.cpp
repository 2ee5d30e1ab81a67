#include "effects/artistic_filters/EffectModuleOilPainting.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "plugins/imageops/host/ImageOperations.h"

EffectModuleOilPainting::EffectModuleOilPainting() {
  settings.Add("BrushSize", &BrushSize, 1, 1);
  settings.Add("Smoothness", &Smoothness, 10, 10);
  // The brush moves in steps of 20 on the slider; smoothness spans 10..255.
  settings.Slider(kBrushSize,
                  {[this] { return Variant(BrushSize * 20); },
                   [this](const Variant& v) { BrushSize = SafeInt(v.DoubleValue() / 20); }});
  settings.Slider(kSmoothness, {[this] { return Variant((Smoothness - 10) / 2.45); },
                                [this](const Variant& v) {
                                  Smoothness = SafeInt(v.DoubleValue() * 2.45 + 10);
                                }});
}

void EffectModuleOilPainting::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  PictureRef copy = SharedZevevadOzevaru::Scale(picture, kWorkingSize, kWorkingSize,
                                                SharedZevevadOzevaru::kScaleFit);
  if (!copy || BrushSize <= 0 || Smoothness <= 0)
    return;
  PictureRef painted = OilPaintFilter(copy, BrushSize, Smoothness);
  if (painted)
    picture->graphics().DrawPicture(*painted, 0, 0, picture->Width(), picture->Height());
}
