#include "effects/color/EffectModuleHueSaturation.h"

#include "platform/framework/Text.h"

EffectModuleHueSaturation::EffectModuleHueSaturation() {
  // Loaded from Doubles, so a dictionary without the keys is the neutral state.
  settings.Add("Hue", &Hue, 1.0, 1);
  settings.Add("Saturation", &Saturation, 1.0, 1);
  settings.Add("Lightness", &Lightness, 1.0, 1);
  // The slider's 0..100 is -180..180 degrees and -200..200 percent.
  settings.Slider(&kHue,
                  {[this] { return Variant((Hue + 180) / 3.6); },
                   [this](const Variant& v) { Hue = SafeInt(v.DoubleValue() * 3.6 - 180); }},
                  0.5f);
  settings.Slider(&kSaturation,
                  {[this] { return Variant((Saturation + 200) / 4.0); },
                   [this](const Variant& v) { Saturation = v.IntegerValue() * 4 - 200; }},
                  0.5f);
}

void EffectModuleHueSaturation::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (Hue == 1 && Saturation == 1 && Lightness == 1)
    return;
  if (!hueyMangler)
    hueyMangler = std::make_unique<HueSaturation>();
  hueyMangler->Hue(0, Hue);
  hueyMangler->Saturation(0, Saturation);
  hueyMangler->Lightness(0, Lightness);
  hueyMangler->Calculate();
  hueyMangler->ApplyInPlace(picture, nullptr);
}
