// "White Balance": one gain per channel from a colour temperature, 5000 being
// neutral; warmer above, cooler below.
#pragma once

#include <array>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleWhiteBalance : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "0E8D83EB-6CCF-CC4D-43C9-84CAE1BD54DA";
  static PD_LOCALIZED(kEffectModuleWhiteBalance,
                      "EffectModuleWhiteBalance.kEffectModuleWhiteBalance", "White Balance");
  static PD_LOCALIZED(kTemperature, "EffectModuleWhiteBalance.kTemperature", "Temperature:");

  int32_t Temperature = 5000;

  EffectModuleWhiteBalance();
  // Red, green and blue tables. A temperature of 0 has no gains (it would divide
  // by zero) and gives the identity.
  static std::array<std::array<int, 256>, 3> Tables(int32_t temperature);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleWhiteBalance(); }
  // The one slider answers whatever row it is given.
  void controlValueSet(int32_t, const Variant& value) override { settings.ControlValue(0, value); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
