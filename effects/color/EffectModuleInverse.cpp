#include "effects/color/EffectModuleInverse.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/InvertEffect.h"

namespace {
constexpr int kLuminosity = 15;
} // namespace

void EffectModuleInverse::init() {
  auto row = EffectModuleControl::Create("Invert:", EffectModuleControl::kPopupMenu);
  row->Menu = MenuItem::Create("");
  for (const char* text : {"All", "Only Light", "Only Colors"})
    row->Menu->Append(MenuItem::Create(text));
  AddControl(row);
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

void EffectModuleInverse::settingsSave(DictionaryRef& settings) {
  settings->Value("InvertType", InvertType);
}

void EffectModuleInverse::settingsLoad(const DictionaryRef& settings) {
  InvertType = settings->Lookup("InvertType", 0).IntegerValue();
  // The older form of these settings: True meant only the lightness.
  if (settings->Lookup("OnlyLight", false).BooleanValue())
    InvertType = 1;
}

Variant EffectModuleInverse::controlValueGet(int32_t) {
  MenuItemRef entry = Control(0)->Menu->Item(InvertType);
  return entry ? entry->Text : std::string();
}

void EffectModuleInverse::controlValueSet(int32_t, const Variant& value) {
  const int32_t chosen = value.IntegerValue();
  if (chosen != EffectModuleControl::kNoChoice)
    InvertType = chosen;
}
