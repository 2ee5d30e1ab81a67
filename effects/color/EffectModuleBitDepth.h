// "Bit Depth Simulation": a tone curve of chosen strength, then the colours a
// display of 1, 2, 4 or 8 bits per pixel can show.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleBitDepth : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "33062761-D902-8058-6FCB-FBC98920EB69";
  static PD_LOCALIZED(kEffectModuleBitDepthName, "EffectModuleBitDepth.kEffectModuleBitDepthName",
                      "Bit Depth Simulation");
  static PD_LOCALIZED(kBitDepth, "EffectModuleBitDepth.kBitDepth", "Bit Depth:");
  static PD_LOCALIZED(k1BitText, "EffectModuleBitDepth.k1BitText", "1-Bit - 2 Colors");
  static PD_LOCALIZED(k2BitText, "EffectModuleBitDepth.k2BitText", "2-Bit - 4 Colors");
  static PD_LOCALIZED(k4Bittext, "EffectModuleBitDepth.k4Bittext", "4-Bit - 16 Colors");
  static PD_LOCALIZED(k8BitText, "EffectModuleBitDepth.k8BitText", "8-Bit - 256 Colors");
  static PD_LOCALIZED(kThreshold, "EffectModuleBitDepth.kThreshold", "Threshold:");

  // Index into the depths 1, 2, 4, 8 (the pop-up's items), then 16, 24, 32.
  int32_t Depth = 0;
  // Strength of the tone curve, -20..20 from the slider; exactly 1 skips it.
  float Threshold = 0;

  EffectModuleBitDepth();

  // Bits per pixel of a Depth index; 0 for an index outside the table.
  static int32_t BitsPerPixel(int32_t depth);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleBitDepthName(); }
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;
};
