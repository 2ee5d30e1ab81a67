#include "effects/artistic_generators/EffectModuleString.h"

#include <algorithm>
#include <cmath>

#include "effects/artistic_generators/GuardedDrawing.h"
#include "effects/artistic_generators/Turns.h"
#include "engine/EffectModuleSharedConstants.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/ScaleEffect.h"

EffectModuleString::EffectModuleString() {
  settings.Add("backColor", &backColor, Color(0, 0, 0), Color(0x40, 0x40, 0x40));
  settings.Add("DropShadow", &DropShadow, false, false).NotReset();
  settings.Add("Shape", &Shape, 0, 0);
  const std::vector<SettingsTable::Caption> shapes = {&kStringsVerticalLines, &kStringCircular};
  settings.Popup(&EffectModuleSharedConstants::kShape, shapes,
                 SettingsTable::Choice(&Shape, shapes));
  settings.ColorWell(&EffectModuleSharedConstants::kbackColor, SettingsTable::Direct(&backColor));
  settings.CheckBox(&EffectModuleSharedConstants::kDropShadow, SettingsTable::Direct(&DropShadow));
}

void EffectModuleString::init() {
  TabledModule::init();
  Control(0)->Menu->CheckOnly(0);
}

std::vector<EffectModuleString::Bead> EffectModuleString::Beads(int32_t shape) {
  constexpr int32_t last = kSamples - 1;
  std::vector<Bead> beads;
  if (shape == 0) {
    for (int32_t y = 0; y <= last; ++y)
      for (int32_t x = 0; x <= last; x += 3)
        beads.push_back({x, y});
  } else if (shape == 1) {
    // Each ring turned 3.6 degrees further than the one inside it.
    for (int32_t n = 0; n <= kSamples / 2; ++n)
      for (int32_t a = 0; a < 360; a += 4) {
        const double t = (n * 3.6 + a) * kRadiansPerDegree;
        // Kept on the copy should a bead of the outer ring land on 100.
        beads.push_back({std::min(SafeInt(n * std::cos(t) + 50), last),
                         std::min(SafeInt(n * std::sin(t) + 50), last)});
      }
  }
  return beads;
}

EffectModuleString::BeadBox EffectModuleString::Box(const Bead& bead, int32_t width,
                                                    int32_t height) {
  const double xr = width / static_cast<double>(kSamples - 1);
  const double yr = height / static_cast<double>(kSamples - 1);
  return {static_cast<float>(bead.x * xr), static_cast<float>(bead.y * yr),
          static_cast<float>(xr - 1), static_cast<float>(yr - 1)};
}

void EffectModuleString::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (!picture)
    return;
  const int32_t w = picture->Width(), h = picture->Height();
  PictureRef reduced = ImageKit::BilinearScale(*picture, kSamples, kSamples);
  if (!reduced)
    return;
  const std::vector<Bead> beads = Beads(Shape);
  GuardedDrawing::DrawOnCopy(*picture, "EffectModuleString", [&](Picture& work) {
    RGBSurface colours = reduced->rgbSurface();
    AdvancedGraphicsRef ag = AdvancedGraphicsModule::AdvancedGraphics(work.graphics());
    if (DropShadow)
      ag->SetShadow(0, -3, 1);
    ag->SetFillColor(backColor, 1.0f);
    ag->DrawRect(CoreGraphics::CGRectMake(0, 0, w, h), 0);
    // On a picture narrower or lower than the reduced copy the beads have no
    // size: only the background shows.
    const BeadBox first = Box({0, 0}, w, h);
    if (first.width > 0 && first.height > 0)
      for (const Bead& b : beads) {
        ag->SetFillColor(colours.Pixel(b.x, b.y), 1.0f);
        const BeadBox r = Box(b, w, h);
        ag->DrawOval(CoreGraphics::CGRectMake(r.x, r.y, r.width, r.height), 0);
      }
    ag->Close();
  });
}
