// "Bleach": a washed-out copy (screened twice with its own grey copy, then
// contrast-stretched) mixed over the picture by a strength in percent.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class BleachedEffect : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "70E12395-BB72-4C17-AA2B-EAFFD46B9A4E";
  static PD_LOCALIZED(kBleachedEffectName, "BleachedEffect.kBleachedEffectName", "Bleach");

  // 0..100.
  int32_t Strength = 0;

  BleachedEffect();

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
