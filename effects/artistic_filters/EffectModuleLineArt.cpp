#include "effects/artistic_filters/EffectModuleLineArt.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

namespace {
constexpr int kColorDodge = 6;
} // namespace

EffectModuleLineArt::EffectModuleLineArt() {
  settings.Add("01", &thickness, 7, 7);
  settings.Slider("Thickness", SettingsTable::Direct(&thickness));
  settings.EveryIndexIsTheRow();
}

void EffectModuleLineArt::init() {
  Name = kEffectModuleLineArt();
  ID = kID;
  TabledModule::init();
}

void EffectModuleLineArt::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  Graphics& g = Deref(picture).graphics();
  PictureRef negative = SharedZevevadOzevaru::Invert(picture);
  PictureRef blurred = SharedZevevadOzevaru::GaussianBlur(negative, SafeInt(scale * thickness));
  if (!blurred)
    return;
  PictureRef result = SharedZevevadOzevaru::Blend(picture, blurred, kColorDodge, 1.0f);
  if (result)
    g.DrawPicture(*result, 0, 0);
}
