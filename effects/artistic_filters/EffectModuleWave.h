// Wave: the photo rippled along a sine running down it and a cosine running
// across it, by the plug-in operation, with a back colour where a shifted
// position leaves the picture. Period and amplitude are in pixels of the
// rendered picture.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleWave : public TabledModule<> {
public:
  static constexpr const char* kID = "7FFFFFFF-9141-7F3B-2928-36DFC5F5CC73";
  static PD_LOCALIZED(kEffectModuleWaveName, "EffectModuleWave.kEffectModuleWaveName", "Wave");
  static PD_LOCALIZED(kWaves, "EffectModuleWave.kWaves", "Waves:");

  EffectModuleWave();

  // The amplitude in pixels; 0 switches the effect off.
  float Waves = 0;
  Color backColor;

protected:
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  std::string getID() override { return kID; }
  std::string getName() override { return kEffectModuleWaveName(); }
};
