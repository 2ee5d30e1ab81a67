#include "effects/fixing/HDRRecovery.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/ContrastStretchEffect.h"
#include "platform/imagekit/DesaturateEffect.h"
#include "platform/imagekit/InvertEffect.h"

namespace {
constexpr int kNormal = 0, kMultiply = 1, kScreen = 2, kLuminosity = 15;
}

HDRRecovery::HDRRecovery() {
  settings.Add("01", &Strength, 100, 100);
  settings.Add("02", &Blur, 30, 30);
  settings.Slider(&EffectModuleSharedConstants::kStrength, SettingsTable::Direct(&Strength));
  settings.Slider("Detail", SettingsTable::Direct(&Blur));
}

void HDRRecovery::init() {
  Name = kDynamicRangeRecovery();
  ID = kModuleID;
  TabledModule::init();
}

void HDRRecovery::ApplyEffect(PictureRef, double scale, ProcessorContainer& container) {
  const PictureRef s = container.picture;
  Deref(s);
  BlendEffect e;
  auto blend = [&e](const PictureRef& source, const PictureRef& fill, const PictureRef& mask,
                    double opacity = 1.0) {
    return e.Apply(source, fill, opacity, mask, nullptr, nullptr);
  };
  InvertEffect invert;
  DesaturateEffect desaturate;
  const int radius = SafeInt(scale * Blur);
  // The negative goes once its grey is made, the grey once its blur is.
  auto greyNegative = [&](const PictureRef& p) {
    const PictureRef grey = desaturate.Apply(invert.Apply(p, nullptr));
    return SharedZevevadOzevaru::GaussianBlur(grey, radius);
  };
  // Each picture goes once the steps after it no longer need it, so that at
  // most four live beside the photo.
  PictureRef p;
  {
    const PictureRef shadows = greyNegative(s);
    e.BlendMode = kScreen;
    const PictureRef lightened = blend(blend(s, s, nullptr), s, nullptr);
    e.BlendMode = kNormal;
    // Light where the photo is dark: there the lightened copy stays, elsewhere the photo returns.
    p = blend(lightened, s, shadows);
  }
  {
    e.BlendMode = kMultiply;
    const PictureRef darkened = blend(blend(s, s, nullptr), s, nullptr);
    const PictureRef highlights = greyNegative(darkened);
    e.BlendMode = kNormal;
    // Dark only where even the darkened copy is light: there it is laid in.
    p = blend(p, darkened, highlights);
  }
  {
    const PictureRef stretched = ContrastStretchEffect().Apply(p);
    e.BlendMode = kLuminosity;
    p = blend(p, stretched, nullptr);
  }
  e.BlendMode = kNormal;
  container.picture = blend(s, p, nullptr, Strength / 100.0);
}
