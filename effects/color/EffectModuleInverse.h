// "Inverse": the negative of the picture, whole, of its lightness only
// (colours kept) or of its colours only (lightness kept).
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleInverse : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "6902E1AB-3C2D-F66E-1413-7CAEA8384889";
  static PD_LOCALIZED(kEffectModuleInverseDisplayName,
                      "EffectModuleInverse.kEffectModuleInverseDisplayName", "Inverse");

  // 0 all, 1 only the lightness, 2 only the colours; other values change nothing.
  int32_t InvertType = 0;

  EffectModuleInverse();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleInverseDisplayName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
