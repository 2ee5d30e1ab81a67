// "Channel Contrast": stretches or flattens each of red, green and blue
// around mid-grey by its own factor, one slider each.
#pragma once

#include <array>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleChannelContrast : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "4A5533F7-1FC6-4312-9E40-A008D1BDEE88";
  static PD_LOCALIZED(kEffectChannelContrastName,
                      "EffectModuleChannelContrast.kEffectChannelContrastName", "Channel Contrast");
  static PD_LOCALIZED(kRed, "EffectModuleChannelContrast.kRed", "Red:");
  static PD_LOCALIZED(kGreen, "EffectModuleChannelContrast.kGreen", "Green:");
  static PD_LOCALIZED(kBlue, "EffectModuleChannelContrast.kBlue", "Blue:");

  // 0 flattens the channel to grey, 1 keeps it, 2 doubles its distance from mid-grey.
  float redContrast = 0;
  float greenContrast = 0;
  float blueContrast = 0;

  EffectModuleChannelContrast();

  static std::array<int, 256> Table(float factor);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectChannelContrastName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
