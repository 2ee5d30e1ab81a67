/*
 * Ripples the picture in place: the constructor ties both settings to their controls, and
 * ApplyEffect runs the picture through the plug-in operation and paints the result back over it.
 * Neither the container nor the render scale is used, so one Waves value gives the same pixel
 * amplitude at every scale.
 */
#include "effects/artistic_filters/EffectModuleWave.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Graphics.h"
#include "platform/imagekit/EnsurePictureCompatible.h"
#include "plugins/imageops/host/ImageOperations.h"

EffectModuleWave::EffectModuleWave() {
  settings.Add("backColor", &backColor, Color(), Color());
  settings.Add("Waves", &Waves, 0, 0.0f);
  settings.Slider(kWaves, SettingsTable::Scaled(&Waves, 2));
  settings.ColorWell(EffectModuleSharedConstants::kbackColor, SettingsTable::Direct(&backColor));
}

void EffectModuleWave::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (!picture || Waves == 0)
    return;
  Graphics& g = picture->graphics();
  // The operation takes 32-bit pixels only: any other stack picture goes as a 32-bit copy.
  PictureRef source = picture->Depth() == 32 ? picture : EnsurePictureCompatible(picture);
  PictureRef rippled = Wave(source, Waves, backColor);
  // With no result the picture stays as it came.
  if (rippled)
    g.DrawPicture(*rippled, 0, 0);
}
