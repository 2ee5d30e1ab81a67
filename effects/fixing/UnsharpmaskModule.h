// "Unsharp Mask": the Core Image unsharp-mask filter with a radius and an
// intensity slider.
#pragma once

#include "engine/CIEffectModule.h"
#include "engine/TabledModule.h"

class UnsharpmaskModule : public TabledModule<CIEffectModule> {
public:
  static constexpr const char* kModuleID = "F5BE1EDF-85FA-4063-93CC-F249BC1A2E78";

  // In pixels of a 640-pixel render.
  int32_t radius = 0;
  // Percent: 50 is the filter's intensity 0.5.
  int32_t intensity = 0;

  UnsharpmaskModule();

protected:
  void init() override;
  CIImageRef ApplyCIEffect(CIImageRef image, double scale, ProcessorContainer& container) override;
};
