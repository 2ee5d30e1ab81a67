#include "effects/color/EffectModuleBitDepth.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/imagekit/ColorDepthReduction.h"

namespace {
const std::vector<SettingsTable::Caption> kDepthItems = {
    &EffectModuleBitDepth::k1BitText, &EffectModuleBitDepth::k2BitText,
    &EffectModuleBitDepth::k4Bittext, &EffectModuleBitDepth::k8BitText};
} // namespace

EffectModuleBitDepth::EffectModuleBitDepth() {
  settings.Add("Depth", &Depth, 0, 0);
  settings.Add("Threshold", &Threshold, 1.0, 0.5f);
  settings.Popup(&kBitDepth, kDepthItems, SettingsTable::Choice(&Depth, kDepthItems));
  settings.Slider(&kThreshold, SettingsTable::Scaled(&Threshold, 2.5, 20), 0.5f);
}

int32_t EffectModuleBitDepth::BitsPerPixel(int32_t depth) {
  static const int32_t kBits[] = {1, 2, 4, 8, 16, 24, 32};
  return depth >= 0 && depth < 7 ? kBits[depth] : 0;
}

void EffectModuleBitDepth::init() {
  TabledModule::init();
  Control(0)->Menu->CheckOnly(Depth);
}

void EffectModuleBitDepth::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture);
  if (Threshold != 1.0f)
    SharedZevevadOzevaru::Exposure(picture, Threshold);
  ImageKit::ReduceColorDepthInPlace(*picture, BitsPerPixel(Depth));
}

void EffectModuleBitDepth::settingsLoad(const DictionaryRef& d) {
  TabledModule::settingsLoad(d);
  // A depth the table does not hold takes the reset value.
  if (BitsPerPixel(Depth) == 0)
    Depth = 0;
}

void EffectModuleBitDepth::settingsReset() {
  TabledModule::settingsReset();
  if (MenuItemRef menu = Control(0)->Menu)
    menu->CheckOnly(0);
}
