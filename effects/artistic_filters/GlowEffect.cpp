/*
 * Blurs the photo, blends the blurred copy with the original and paints the result back onto the
 * same picture, so the container is left alone. Only the blur radius follows the render scale; the
 * intensity is a plain share.
 */
#include "effects/artistic_filters/GlowEffect.h"

#include <algorithm>

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BlendEffect.h"

namespace {
constexpr int kScreen = 2;
// The smallest blur, also where the scale brings the radius below it.
constexpr double kMinimumRadius = 2.0;
} // namespace

GlowEffect::GlowEffect() {
  // A stored style without this key loads radius 1, while a reset gives 50.
  settings.Add("1", &Glow, 1, 50);
  settings.Add("2", SettingsTable::Scaled(&Intensity, 100), 100, 75.0);
  settings.Slider(kGlowEffectName, SettingsTable::Direct(&Glow));
  settings.Slider(kIntensity, SettingsTable::Scaled(&Intensity, 100));
}

void GlowEffect::init() {
  ID = kID;
  Name = kGlowEffectName();
  TabledModule::init();
}

void GlowEffect::ApplyEffect(PictureRef picture, double scale, ProcessorContainer&) {
  Picture& p = Deref(picture);
  BlendEffect blender;
  blender.BlendMode = kScreen;
  Graphics& g = p.graphics();
  // Glow 50 at scale 0.5 blurs by 25; Glow 1 at that scale would give 0.5 and is raised to 2.
  const int radius = SafeInt(std::max(Glow * scale, kMinimumRadius));
  PictureRef blurred = SharedZevevadOzevaru::GaussianBlur(picture, radius);
  PictureRef result = blender.Apply(picture, blurred, Intensity, nullptr, nullptr, nullptr);
  if (result)
    g.DrawPicture(*result, 0, 0);
}
