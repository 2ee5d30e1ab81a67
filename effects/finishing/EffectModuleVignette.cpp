#include "effects/finishing/EffectModuleVignette.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/FadingRings.h"
#include "platform/imagekit/MaskedDraw.h"

EffectModuleVignette::EffectModuleVignette() {
  settings.Add("VignetteColor", &VignetteColor, Color(0, 0, 0), Color(0, 0, 0));
  settings.Add("vignetteRadius", &vignetteRadius, 1.0f, 0.5f);
  settings.ColorWell(EffectModuleSharedConstants::kColor, SettingsTable::Direct(&VignetteColor));
  settings.Slider(EffectModuleSharedConstants::kRadius, SettingsTable::Scaled(&vignetteRadius, 100),
                  0.5f);
}

void EffectModuleVignette::settingsLoad(const DictionaryRef& d) {
  TabledModule::settingsLoad(d);
  vignetteCache = nullptr;
}

void EffectModuleVignette::settingsReset() {
  TabledModule::settingsReset();
  vignetteCache = nullptr;
}

void EffectModuleVignette::controlValueSet(int32_t index, const Variant& value) {
  TabledModule::controlValueSet(index, value);
  vignetteCache = nullptr;
}

EffectModuleVignette::Rings EffectModuleVignette::RingsFor(int width, int height, float radius) {
  const int longer = height < width ? width : height;
  return {SafeInt(width * 0.5), SafeInt(height * 0.5), SafeInt(longer * 0.5 * radius),
          SafeInt(longer * 0.75)};
}

void EffectModuleVignette::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  const int w = p.Width(), h = p.Height();
  if (!vignetteCache || vignetteCache->Width() != w || vignetteCache->Height() != h) {
    const Rings r = RingsFor(w, h, vignetteRadius);
    auto rings = std::make_shared<const ImageKit::GreyMask>(
        ImageKit::FadingRingsMask(w, h, r.cx, r.cy, r.inner, r.outer));
    clearDisc = ImageKit::WhiteSpans(*rings);
    vignetteCache = std::move(rings);
  }
  ImageKit::DrawColourThroughMask(p, VignetteColor.ToPixel(), *vignetteCache, clearDisc);
}
