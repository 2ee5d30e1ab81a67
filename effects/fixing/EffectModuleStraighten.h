// "Straighten": the picture turned by whole degrees and enlarged about its
// centre so that the corners the turn uncovers move out of the frame; the
// picture keeps its size. While selected, a guide grid over the preview.
#pragma once

#include <memory>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"
#include "platform/imagekit/RotateEffect.h"

class EffectModuleStraighten : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "31C7BD01-3049-4413-66B4-DEAB8A4AE849";
  static PD_LOCALIZED(kEffectModulestraightenName,
                      "EffectModuleStraighten.kEffectModulestraightenName", "Straighten");

  // Degrees; positive turns clockwise on screen. The slider covers -50..50.
  int32_t Angle = 0;

  EffectModuleStraighten();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModulestraightenName(); }
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void PostProcess(PictureRef& picture, double scale) override;

private:
  std::unique_ptr<RotateEffect> rotKing;
};
