#include "effects/fixing/EffectModuleShadowsHighlight.h"

#include <algorithm>

#include "effects/fixing/FixingPictures.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/EnsurePictureCompatible.h"
#include "platform/imagekit/KitPictures.h"

namespace {
constexpr int kNormal = 0, kMultiply = 1, kScreen = 2;
}

EffectModuleShadowsHighlight::EffectModuleShadowsHighlight() {
  settings.Add("Blur", &Blur, 0, 0);
  settings.Add("Highlights", &Highlights, 0, 0);
  settings.Add("Shadows", &Shadows, 0, 0);
  settings.Add("4", &Method, 0, 1);
  settings.CheckBox("New Method",
                    {[this] { return Variant(Method == 1); },
                     [this](const Variant& v) { Method = v.BooleanValue() ? 1 : 0; }});
  settings.Slider(&kShadow, SettingsTable::Direct(&Shadows));
  settings.Slider(&kHighlight, SettingsTable::Direct(&Highlights));
  settings.Slider(&EffectModuleSharedConstants::kBlur, SettingsTable::Direct(&Blur));
}

void EffectModuleShadowsHighlight::init() {
  Name = kEffectModuleNameShadowsHighlights();
  ID = kModuleID;
  TabledModule::init();
}

void EffectModuleShadowsHighlight::ApplyEffect(PictureRef, double scale,
                                               ProcessorContainer& container) {
  if (!nb)
    nb = std::make_shared<BrightnessEffect>();
  Blur = std::max(Blur, 0);
  const PictureRef photo = container.picture;
  Deref(photo);
  // Drawn into a 1-bit picture the photo keeps only black and white.
  PictureRef mask = SharedZevevadOzevaru::GaussianBlur(
      EnsurePictureCompatible(Picture::Adopt(photo->image(), 1)), SafeInt(scale * Blur));
  PictureRef inverted = SharedZevevadOzevaru::Invert(mask);
  if (Method != 0) {
    BlendEffect e;
    e.BlendMode = kScreen;
    PictureRef a = e.Apply(photo, photo, Shadows / 100.0, mask, nullptr, nullptr);
    e.BlendMode = kMultiply;
    container.picture = e.Apply(a, photo, Highlights / 100.0, inverted, nullptr, nullptr);
    return;
  }
  PictureRef light = ImageKit::CopyPixels(*photo);
  nb->ApplyInPlace(light, Shadows, nullptr);
  PictureRef dark = ImageKit::CopyPixels(*photo);
  nb->ApplyInPlace(dark, -Highlights, nullptr);
  // A black mask pixel draws the copy opaque.
  BlendEffect e;
  e.BlendMode = kNormal;
  PictureRef lit = e.Apply(photo, light, 1.0, mask, nullptr, nullptr);
  FixingPictures::DrawOver(*photo, e.Apply(lit, dark, 1.0, inverted, nullptr, nullptr));
}
