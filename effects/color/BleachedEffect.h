// "Bleach": a washed-out copy (screened twice with its own grey copy, then
// contrast-stretched) mixed over the picture by a strength in percent.
#pragma once

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"

class BleachedEffect : public effectModule {
public:
  static constexpr const char* kModuleID = "70E12395-BB72-4C17-AA2B-EAFFD46B9A4E";
  static PD_LOCALIZED(kBleachedEffectName, "BleachedEffect.kBleachedEffectName", "Bleach")

      // 0..100.
      int32_t Strength = 0;

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override { Strength = 100; }
  Variant controlValueGet(int32_t) override { return Strength; }
  void controlValueSet(int32_t, const Variant& value) override { Strength = value.IntegerValue(); }
};
