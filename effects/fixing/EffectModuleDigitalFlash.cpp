#include "effects/fixing/EffectModuleDigitalFlash.h"

#include "effects/fixing/FixingPictures.h"
#include "engine/CITools.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/coreimage/CIFilter.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/GrayscaleEffect.h"
#include "platform/imagekit/InvertEffect.h"
#include "platform/imagekit/KitPictures.h"

EffectModuleDigitalFlash::EffectModuleDigitalFlash() {
  settings.Add("Strength", &Strength, 1.0, 1.0f);
  settings.Add("03", &method, Variant(), 1).NotRead();
  settings.Popup("Method", {&kMethodNameVersion1, &kMethodNameVersion4},
                 SettingsTable::Choice(&method, {&kMethodNameVersion1, &kMethodNameVersion4}));
  settings.Slider(&EffectModuleSharedConstants::kStrength, SettingsTable::Scaled(&Strength, 50),
                  0.5f);
}

void EffectModuleDigitalFlash::init() {
  Name = kEffectModuleDigitalFlashName();
  ID = kModuleID;
  TabledModule::init();
}

void EffectModuleDigitalFlash::settingsLoad(const DictionaryRef& d) {
  TabledModule::settingsLoad(d);
  if (d->HasKey("03")) {
    method = d->Value("03").IntegerValue();
    return;
  }
  // Settings from before "03" name the method by text; anything else keeps it.
  const std::string older = d->Lookup("02", 0).StringValue();
  if (TextEquals(older, "Classic Version"))
    method = 0;
  else if (TextEquals(older, "Version 4.0"))
    method = 1;
}

std::array<int, 256> EffectModuleDigitalFlash::Table(float strength) {
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const double x = i / 2.55 * static_cast<double>(strength);
    const double y = x * (5 - x / (0.22 * x + 3)) * 2.55;
    table[i] = SharedZevevadOzevaru::ClampValue(SafeInt((((y / 255) - 0.5) * 1.1449 + 0.5) * 255));
  }
  return table;
}

void EffectModuleDigitalFlash::toneCurve(Picture& picture) const {
  const PictureRef copy = ImageKit::CopyPixels(picture);
  picture.rgbSurface().Transform(Table(Strength));
  // The copy's mask: its grey levels inverted, so that it covers where the photo is light.
  PictureRef mask = ImageKit::GrayscalePicture(*copy, 0);
  ImageKit::InvertInPlace(*mask);
  constexpr int kNormal = 0;
  FixingPictures::DrawOver(picture,
                           ImageKit::BlendPicture(picture, *copy, kNormal, 1.0, mask.get()));
}

void EffectModuleDigitalFlash::coreImage(double scale, ProcessorContainer& container) const {
  auto filter = [](const char* name) {
    CIFilterRef f = CIFilter::FilterWithName(name);
    if (!f)
      throw NilObjectException(std::string("No Core Image filter ") + name);
    return f;
  };
  // Each filter and its image go once the next step has what it needs, so
  // that at most three of the photo's size live beside it.
  CIImageRef image = CIImage::FromPicture(container.picture);
  CIImageRef mask;
  {
    CIFilterRef controls = filter("CIColorControls");
    controls->SetValue("inputImage", image);
    controls->SetValue("inputSaturation", 0.0);
    CIImageRef map = CITools::GausianBlur(controls->outputImage(), static_cast<float>(scale * 10));
    controls = nullptr;
    CIFilterRef overlay = filter("CIOverlayBlendMode");
    overlay->SetValue("inputImage", map);
    overlay->SetValue("inputBackgroundImage", map);
    map = nullptr;
    mask = overlay->outputImage();
  }
  CIImageRef lit;
  {
    CIFilterRef doubled = filter("CIAdditionCompositing");
    doubled->SetValue("inputImage", image);
    doubled->SetValue("inputBackgroundImage", image);
    CIFilterRef mix = filter("CIBlendWithMask");
    mix->SetValue("inputImage", image);
    mix->SetValue("inputBackgroundImage", doubled->outputImage());
    doubled = nullptr;
    mix->SetValue("inputMaskImage", mask);
    mask = nullptr;
    lit = mix->outputImage();
  }
  CIImageRef result = CITools::CIBlend(lit, image, static_cast<float>(Strength / 2.0));
  lit = nullptr;
  container.picture = Deref(result, "The lighting has no image")
                          .RenderPicture(0, 0, container.useSoftwareProcessing);
}

void EffectModuleDigitalFlash::ApplyEffect(PictureRef picture, double scale,
                                           ProcessorContainer& container) {
  if (method == 0)
    toneCurve(Deref(picture));
  else if (method == 1)
    coreImage(scale, container);
}
