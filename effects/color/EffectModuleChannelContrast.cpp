#include "effects/color/EffectModuleChannelContrast.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

std::array<int, 256> EffectModuleChannelContrast::Table(float factor) {
  const double k = factor;
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i)
    table[i] = SharedZevevadOzevaru::ClampValue(SafeInt(((i / 255.0 - 0.5) * k + 0.5) * 255));
  return table;
}

void EffectModuleChannelContrast::init() {
  for (const std::string& caption : {kRed(), kGreen(), kBlue()}) {
    auto row = EffectModuleControl::Create(caption, EffectModuleControl::kSlider);
    row->DrawLine = 0.5f;
    AddControl(row);
  }
}

void EffectModuleChannelContrast::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture).rgbSurface().Transform(Table(redContrast), Table(greenContrast),
                                        Table(blueContrast));
}

void EffectModuleChannelContrast::settingsSave(DictionaryRef& settings) {
  settings->Value("redContrast", redContrast);
  settings->Value("greenContrast", greenContrast);
  settings->Value("blueContrast", blueContrast);
}

void EffectModuleChannelContrast::settingsLoad(const DictionaryRef& settings) {
  redContrast = settings->Lookup("redContrast", 1.0).SingleValue();
  greenContrast = settings->Lookup("greenContrast", 1.0).SingleValue();
  blueContrast = settings->Lookup("blueContrast", 1.0).SingleValue();
}

void EffectModuleChannelContrast::settingsReset() {
  redContrast = greenContrast = blueContrast = 1;
}

float* EffectModuleChannelContrast::factor(int32_t index) {
  switch (index) {
  case 0:
    return &redContrast;
  case 1:
    return &greenContrast;
  case 2:
    return &blueContrast;
  default:
    return nullptr;
  }
}

Variant EffectModuleChannelContrast::controlValueGet(int32_t index) {
  const float* f = factor(index);
  return f ? Variant(static_cast<double>(*f) * 50) : Variant();
}

void EffectModuleChannelContrast::controlValueSet(int32_t index, const Variant& value) {
  if (float* f = factor(index))
    *f = static_cast<float>(value.DoubleValue() / 50);
}
