#include "effects/fixing/EffectModuleSharpen.h"

#include "effects/color/ColorCaptions.h"
#include "effects/fixing/FixingPictures.h"
#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/imagekit/KitPictures.h"

EffectModuleSharpen::EffectModuleSharpen() {
  settings.Add("Strength", &Strength, 50, 50);
  settings.Add("Mode", &Mode, 0, 0);
  settings.Popup(&ColorCaptions::kType, {&kCaptionOldStyle, &kCaptionDynamicSharpen},
                 SettingsTable::Choice(&Mode, {&kCaptionOldStyle, &kCaptionDynamicSharpen}));
  settings.Slider(&EffectModuleSharedConstants::kStrength, SettingsTable::Direct(&Strength));
}

void EffectModuleSharpen::init() {
  myLineTool = effectModule::Make<EffectModuleLineArt>();
  myLineTool->Enabled(true);
  AutoContrast = effectModule::Make<EffectModuleAutoContrast>();
  AutoContrast->Enabled(true);
  TabledModule::init();
}

void EffectModuleSharpen::settingsReset() {
  TabledModule::settingsReset();
  lineArt = nullptr;
}

void EffectModuleSharpen::ContrastInPlace(PictureRef& picture, int32_t amount,
                                          const PictureRef& mask) {
  if (!cb)
    cb = std::make_unique<ContrastEffect>();
  cb->ApplyInPlace(picture, amount, mask);
}

void EffectModuleSharpen::buildMask(const PictureRef& picture, double scale) {
  lineArt = Picture::Adopt(ImageKit::CopyPixels(*picture)->image(), 24);
  ProcessorContainer inner;
  inner.picture = lineArt;
  inner.scale = scale;
  myLineTool->Apply(inner);
  AutoContrast->Apply(inner);
  ContrastInPlace(lineArt, 10, nullptr);
}

void EffectModuleSharpen::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  Picture& target = Deref(picture);
  if (Mode == 0) {
    if (!mbr)
      mbr = std::make_unique<ConvolutionEffect>();
    if (PictureRef sharpened = mbr->Sharpen(picture, nullptr))
      FixingPictures::DrawOver(target, std::move(sharpened));
    return;
  }
  const uint64_t sum = ImageKit::PixelDigest(target);
  if (!lineArt || lineArt->Width() != target.Width() || lineArt->Height() != target.Height() ||
      sum != maskSourceDigest) {
    buildMask(picture, scale);
    maskSourceDigest = sum;
  }
  ContrastInPlace(picture, Strength, lineArt);
}
