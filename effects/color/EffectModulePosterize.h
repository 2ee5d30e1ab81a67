// "Posterize": every channel value is rounded down to a multiple of one step,
// so the picture shows flat bands of colour. One strength slider.
#pragma once

#include <array>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModulePosterize : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-5A23-EC46-53CB-10904CD03FA0";
  static PD_LOCALIZED(kEffectModulePosterizeName,
                      "EffectModulePosterize.kEffectModulePosterizeName", "Posterize");

  // The strength: larger values give a smaller step and more tones.
  int32_t Levels = 16;

  EffectModulePosterize();

  // trunc(255 / (levels / 8.5)); a step below 1 (from 2168 up) counts as 1,
  // which keeps every tone.
  static int32_t Step(int32_t levels);
  // The table every channel goes through.
  static std::array<int, 256> Table(int32_t levels);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModulePosterizeName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsLoad(const DictionaryRef& settings) override;
};
