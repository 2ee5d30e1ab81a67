#include "effects/color/EffectModuleTechnicolor.h"

#include "platform/imagekit/TwoStripColor.h"

void EffectModuleTechnicolor::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (picture)
    ImageKit::TwoStripColorInPlace(*picture);
}
