// "Sharpen": the kit's 3 x 3 sharpening kernel ("Old Style"), or a contrast
// step weighted by an edge mask made from the photo by an inner Line Art and
// Auto Contrast ("Dynamic Sharpen").
#pragma once

#include <memory>

#include "effects/artistic_filters/EffectModuleLineArt.h"
#include "effects/fixing/EffectModuleAutoContrast.h"
#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"
#include "platform/imagekit/ContrastEffect.h"
#include "platform/imagekit/ConvolutionEffect.h"

class EffectModuleSharpen : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "5B350827-F6A9-3E34-0A70-990F7B550769";
  static PD_LOCALIZED(kEffectModuleSharpenDisplayName,
                      "EffectModuleSharpen.kEffectModuleSharpenDisplayName", "Sharpen");
  static PD_LOCALIZED(kCaptionOldStyle, "EffectModuleSharpen.kCaptionOldStyle", "Old Style");
  static PD_LOCALIZED(kCaptionDynamicSharpen, "EffectModuleSharpen.kCaptionDynamicSharpen",
                      "Dynamic Sharpen");
  static PD_LOCALIZED(kCaptionDynamicSharpenMAXStrength,
                      "EffectModuleSharpen.kCaptionDynamicSharpenMAXStrength",
                      "Dynamic Sharpen Max Strength");

  // The contrast amount of Dynamic Sharpen, the slider's 0..100 as it is.
  int32_t Strength = 0;
  // 0 Old Style; any other value Dynamic Sharpen.
  int32_t Mode = 0;
  // The inner auto-contrast stage of the mask, in no stack.
  std::shared_ptr<EffectModuleAutoContrast> AutoContrast;
  // The sharpening mask (24-bit), kept while the pictures given to the module
  // keep the size and the pixels it was made from.
  PictureRef lineArt;

  EffectModuleSharpen();
  // cb's contrast step on picture, weighted by mask.
  void ContrastInPlace(PictureRef& picture, int32_t amount, const PictureRef& mask);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleSharpenDisplayName(); }
  void init() override;
  void settingsReset() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

  std::unique_ptr<ContrastEffect> cb;

private:
  void buildMask(const PictureRef& picture, double scale);

  std::unique_ptr<ConvolutionEffect> mbr;
  std::shared_ptr<EffectModuleLineArt> myLineTool;
  // A digest of the pixels the mask was made from: every render hands the
  // module a fresh copy, so a change above it shows only in the pixels.
  uint64_t maskSourceDigest = 0;
};
