#include "effects/fixing/EffectModuleLevels.h"

#include <algorithm>

#include "effects/fixing/LevelStretch.h"
#include "engine/SharedZevevadOzevaru.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Pair.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

using SharedZevevadOzevaru::ClampValue;

namespace {

// A range row over two levels: each handle is the level / 2.55.
SettingsTable::Mapping handles(int32_t* left, int32_t* right) {
  return {[left, right] { return Variant(Pair::Create(*left / 2.55, *right / 2.55)); },
          [left, right](const Variant& v) {
            auto pair = v.As<Pair>();
            if (!pair)
              return;
            *left = SafeInt(pair->Left.DoubleValue() * 2.55);
            *right = SafeInt(pair->Right.DoubleValue() * 2.55);
          }};
}

} // namespace

EffectModuleLevels::EffectModuleLevels() {
  settings.Add("Highlights", &Highlights, 255, 255);
  settings.Add("Shadows", &Shadows, 0, 0);
  settings.Add("OutBlack", &OutBlack, 0, 0);
  settings.Add("OutWhite", &OutWhite, 255, 255);
  settings.Range(&kIn, handles(&Shadows, &Highlights));
  settings.Range(&kOut, handles(&OutBlack, &OutWhite));
}

std::array<int, 256> EffectModuleLevels::Table(int32_t highlights, int32_t shadows,
                                               int32_t outBlack, int32_t outWhite) {
  // The rise above outBlack ends at outWhite; an inverted output pair keeps the plain cap.
  const double cap = outWhite >= outBlack ? static_cast<double>(outWhite) - outBlack : outWhite;
  std::array<int, 256> table{};
  const double span = static_cast<double>(highlights) - shadows;
  const double ratio = span != 0 ? (static_cast<double>(outWhite) - outBlack) / span : 0;
  for (int i = 0; i < 256; ++i) {
    double t = span != 0 ? ratio * (i - static_cast<double>(shadows)) : (i > shadows ? cap : 0);
    t = std::max(std::min(t, cap), 0.0);
    table[i] = ClampValue(SafeInt(outBlack + t));
  }
  return table;
}

void EffectModuleLevels::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture).rgbSurface().Transform(Table(Highlights, Shadows, OutBlack, OutWhite));
}

void EffectModuleLevels::PostProcess(PictureRef& picture, double) {
  if (!picture)
    return;
  int a = SafeInt(picture->Width() / 4.0), b = SafeInt(picture->Height() / 5.0);
  const int boxWidth = std::max(a, b), boxHeight = std::min(a, b);
  DrawHistogram(picture, picture->Width() - boxWidth, picture->Height() - boxHeight, boxWidth,
                boxHeight);
}

void EffectModuleLevels::DrawHistogram(PictureRef& picture, int32_t x, int32_t y, int32_t width,
                                       int32_t height) {
  using CoreGraphics::CGRectMake;
  const auto counts = LevelStretch::BrightnessCounts(Deref(picture));
  // Levels 0 and 255 are counted but never set the peak.
  const int32_t peak = *std::max_element(counts.begin() + 1, counts.end() - 1);
  AdvancedGraphicsRef g = AdvancedGraphicsModule::AdvancedGraphics(picture->graphics());
  g->SetFillColor(Color(255, 255, 255), 0.7f);
  g->DrawRect(CGRectMake(x, y, width, height), 0);
  // Without a level between 1 and 254 there is nothing to scale the bars to.
  if (peak > 0) {
    const double xStep = width / 256.0, yScale = static_cast<double>(height) / peak;
    const float barWidth = static_cast<float>(std::max(1.0, xStep));
    g->SetFillColor(Color(0, 0, 0), 0.5f);
    for (int i = 1; i <= 254; ++i) {
      const int h = SafeInt(counts[i] * yScale);
      g->DrawRect(CGRectMake(static_cast<float>(x + i * xStep), static_cast<float>(y + height - h),
                             barWidth, static_cast<float>(h)),
                  0);
    }
  }
  g->DrawRect(CGRectMake(x, y, width, height), 2);
  g->Close();
}
