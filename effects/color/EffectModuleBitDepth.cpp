#include "effects/color/EffectModuleBitDepth.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/imagekit/ColorDepthReduction.h"

int32_t EffectModuleBitDepth::BitsPerPixel(int32_t depth) {
  static const int32_t kBits[] = {1, 2, 4, 8, 16, 24, 32};
  return depth >= 0 && depth < 7 ? kBits[depth] : 0;
}

void EffectModuleBitDepth::init() {
  auto menuRow = EffectModuleControl::Create(kBitDepth(), EffectModuleControl::kPopupMenu);
  menuRow->Menu = MenuItem::Create("");
  for (const std::string& text : {k1BitText(), k2BitText(), k4Bittext(), k8BitText()})
    menuRow->Menu->Append(MenuItem::Create(text));
  menuRow->Menu->CheckOnly(Depth);
  AddControl(menuRow);
  auto slider = EffectModuleControl::Create(kThreshold(), EffectModuleControl::kSlider);
  slider->DrawLine = 0.5f;
  AddControl(slider);
}

void EffectModuleBitDepth::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture);
  if (Threshold != 1.0f)
    SharedZevevadOzevaru::Exposure(picture, Threshold);
  ImageKit::ReduceColorDepthInPlace(*picture, BitsPerPixel(Depth));
}

void EffectModuleBitDepth::settingsSave(DictionaryRef& settings) {
  settings->Value("Depth", Depth);
  settings->Value("Threshold", Threshold);
}

void EffectModuleBitDepth::settingsLoad(const DictionaryRef& settings) {
  Depth = settings->Lookup("Depth", 0).IntegerValue();
  // A depth the table does not hold takes the reset value.
  if (BitsPerPixel(Depth) == 0)
    Depth = 0;
  Threshold = settings->Lookup("Threshold", 1.0).SingleValue();
}

void EffectModuleBitDepth::settingsReset() {
  Depth = 0;
  Threshold = 0.5f;
  if (MenuItemRef menu = Control(0)->Menu)
    menu->CheckOnly(0);
}

Variant EffectModuleBitDepth::controlValueGet(int32_t index) {
  if (index == 0) {
    MenuItemRef entry = Control(0)->Menu->Item(Depth);
    return entry ? entry->Text : std::string();
  }
  if (index == 1)
    return (static_cast<double>(Threshold) + 20) * 2.5;
  return Variant();
}

void EffectModuleBitDepth::controlValueSet(int32_t index, const Variant& value) {
  if (index == 0) {
    const int32_t chosen = value.IntegerValue();
    if (chosen != EffectModuleControl::kNoChoice)
      Depth = chosen;
  }
  if (index == 1)
    Threshold = static_cast<float>(value.DoubleValue() / 2.5 - 20);
}
