#include "effects/artistic_filters/EffectModuleDiffuse.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "plugins/imageops/host/ImageOperations.h"

EffectModuleDiffuse::EffectModuleDiffuse() {
  settings.Add("Blur", &Blur, true, true);
  settings.Add("Radius", &Radius, 10, 10);
  settings.Slider(EffectModuleSharedConstants::kRadius, SettingsTable::Direct(&Radius));
  settings.CheckBox(kBlur, SettingsTable::Direct(&Blur));
}

void EffectModuleDiffuse::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  Graphics& g = Deref(picture).graphics();
  // Nil for a distance that scales below one pixel: the picture stays.
  PictureRef scattered = Diffuse(picture, SafeInt(Radius * scale), Blur);
  if (scattered)
    g.DrawPicture(*scattered, 0, 0);
}
