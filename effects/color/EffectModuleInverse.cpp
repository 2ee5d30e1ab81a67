#include "effects/color/EffectModuleInverse.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/InvertEffect.h"

namespace {
constexpr int kLuminosity = 15;
const std::vector<SettingsTable::Caption> kTypes = {"All", "Only Light", "Only Colors"};
} // namespace

EffectModuleInverse::EffectModuleInverse() {
  settings.Add("InvertType", &InvertType, 0, 0);
  // The older form of these settings, read after "InvertType": True meant
  // only the lightness. Never written, and a reset leaves it alone.
  settings
      .Add("OnlyLight",
           {nullptr,
            [this](const Variant& v) {
              if (v.BooleanValue())
                InvertType = 1;
            }},
           false, Variant())
      .NotWritten()
      .NotReset();
  settings.Popup("Invert:", kTypes, SettingsTable::Choice(&InvertType, kTypes));
  settings.EveryIndexIsTheRow();
}

void EffectModuleInverse::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  if (InvertType == 0) {
    ImageKit::InvertInPlace(p);
    return;
  }
  if (InvertType != 1 && InvertType != 2)
    return;
  PictureRef inverted = ImageKit::InvertPicture(p);
  // Luminosity takes the top layer's lightness and the bottom layer's hue and saturation.
  PictureRef result = InvertType == 1 ? ImageKit::BlendPicture(p, *inverted, kLuminosity, 1.0)
                                      : ImageKit::BlendPicture(*inverted, p, kLuminosity, 1.0);
  p.graphics().DrawPicture(*result, 0, 0);
}
