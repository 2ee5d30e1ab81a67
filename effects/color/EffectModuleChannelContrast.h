// "Channel Contrast": stretches or flattens each of red, green and blue
// around mid-grey by its own factor, one slider each.
#pragma once

#include <array>

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"

class EffectModuleChannelContrast : public effectModule {
public:
  static constexpr const char* kModuleID = "4A5533F7-1FC6-4312-9E40-A008D1BDEE88";
  static PD_LOCALIZED(
      kEffectChannelContrastName, "EffectModuleChannelContrast.kEffectChannelContrastName",
      "Channel Contrast") static PD_LOCALIZED(kRed, "EffectModuleChannelContrast.kRed",
                                              "Red:") static PD_LOCALIZED(kGreen,
                                                                          "EffectModuleChannelContr"
                                                                          "ast.kGreen",
                                                                          "Green"
                                                                          ":") static PD_LOCALIZED(kBlue,
                                                                                                   "EffectModuleChannelContrast.kBlue",
                                                                                                   "Blue:")

      // 0 flattens the channel to grey, 1 keeps it, 2 doubles its distance from mid-grey.
      float redContrast = 0;
  float greenContrast = 0;
  float blueContrast = 0;

  static std::array<int, 256> Table(float factor);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectChannelContrastName(); }
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;
  Variant controlValueGet(int32_t index) override;
  void controlValueSet(int32_t index, const Variant& value) override;

private:
  float* factor(int32_t index);
};
