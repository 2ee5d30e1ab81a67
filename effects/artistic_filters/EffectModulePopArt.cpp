#include "effects/artistic_filters/EffectModulePopArt.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/ParallelRows.h"

namespace {

constexpr int kColorDodge = 6, kDarken = 4;
// The sketch's blur, in pixels of the half-size panel at any render scale.
constexpr int kSketchBlur = 7;
constexpr double kSketchExposure = -40;

// Dark, middle and light, per panel: top left, top right, bottom left, bottom right.
constexpr Pixel32 kPalette[3][4] = {
    {0xFF37302D, 0xFF12520A, 0xFF113859, 0xFF712D15},
    {0xFF29D9D3, 0xFFFF1E1E, 0xFFFF8A00, 0xFF23D700},
    {0xFFCFC10C, 0xFFEEF20E, 0xFF9BFF62, 0xFFFF52F6},
};

// The tone class of a pixel by its HSV value (largest channel / 255).
int toneOf(Pixel32 p) {
  const double v = std::max({red(p), green(p), blue(p)}) / 255.0;
  return v <= 0.33 ? 0 : (v <= 0.66 ? 1 : 2);
}

} // namespace

EffectModulePopArt::EffectModulePopArt() {
  settings.Add("Threshold", &Threshold, 0.5, 0.5f);
  // Slider 0 stands for -20, 50 for 0, 100 for 20.
  settings.Slider(EffectModuleSharedConstants::kThreshold,
                  SettingsTable::Scaled(&Threshold, 2.5, 20));
  settings.EveryIndexIsTheRow();
}

void EffectModulePopArt::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  const int W = p.Width(), H = p.Height(), w = W / 2, h = H / 2;
  if (w < 1 || h < 1)
    return; // no panel fits: the picture passes unchanged

  // The pencil sketch of the half-size photo: flat areas white, edges dark.
  PictureRef half = Picture::Create(w, h);
  half->graphics().DrawPicture(p, 0, 0, w, h);
  PictureRef blurred =
      SharedZevevadOzevaru::GaussianBlur(SharedZevevadOzevaru::Invert(half), kSketchBlur);
  if (!blurred)
    return;
  half->graphics().DrawPicture(*SharedZevevadOzevaru::Blend(half, blurred, kColorDodge, 1.0f), 0,
                               0);
  SharedZevevadOzevaru::Exposure(half, kSketchExposure);

  PictureRef sketches = Picture::Create(W, H);
  Graphics& t = sketches->graphics();
  t.DrawPicture(*half, 0, 0);
  t.DrawPicture(*half, w, 0);
  t.DrawPicture(*half, w, h);
  t.DrawPicture(*half, 0, h);

  SharedZevevadOzevaru::Exposure(picture, Threshold);

  // Every second pixel classed once, painted into the four panels.
  PictureRef cells = Picture::Create(W, H);
  Picture& q = *cells;
  q.image(); // out of any drawing before the rows split
  ParallelRows(h, [&](int begin, int end) {
    for (int j = begin; j < end; ++j) {
      const Pixel32* in = p.constScanLine(2 * j);
      Pixel32* top = q.scanLine(j);
      Pixel32* bottom = q.scanLine(j + h);
      for (int i = 0; i < w; ++i) {
        const Pixel32* colours = kPalette[toneOf(in[2 * i])];
        top[i] = colours[0];
        top[i + w] = colours[1];
        bottom[i] = colours[2];
        bottom[i + w] = colours[3];
      }
    }
  });

  PictureRef poster = SharedZevevadOzevaru::Blend(cells, sketches, kDarken, 1.0f);
  p.graphics().DrawPicture(*poster, 0, 0);
}
