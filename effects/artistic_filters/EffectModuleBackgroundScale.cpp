#include "effects/artistic_filters/EffectModuleBackgroundScale.h"

#include "effects/artistic_filters/EffectModuleForegroundScale.h"
#include "effects/color/ColorCaptions.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

EffectModuleBackgroundScale::EffectModuleBackgroundScale() {
  settings.Add("Scale", &Scale, 1.0, 1.0);
  settings.Add("xOffSet", &xOffSet, 0.5, 0.5);
  settings.Add("yOffset", &yOffset, 0.5, 0.5);
  settings.Slider(ColorCaptions::kScale, SettingsTable::Scaled(&Scale, 50), 0.5f);
  settings.EveryIndexIsTheRow();
}

void EffectModuleBackgroundScale::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  const int W = p.Width(), H = p.Height();
  const double s = Scale;
  Graphics& g = p.graphics();
  if (s < 1) {
    const int w = SafeInt(W * s), h = SafeInt(H * s);
    const int left = SafeInt(W * static_cast<double>(xOffSet) - w / 2.0);
    const int top = SafeInt(H * static_cast<double>(yOffset) - h / 2.0);
    g.ForeColor = Color(255, 255, 255);
    if (w < 2 || h < 2) {
      g.FillRect(0, 0, W, H);
      return;
    }
    PictureRef reduced = Picture::Create(w, h);
    reduced->graphics().DrawPicture(p, 0, 0, w, h, 0, 0, W, H);
    g.FillRect(0, 0, W, H);
    g.DrawPicture(*reduced, left, top);
  } else if (s > 1) {
    const int w = SafeInt(W / s), h = SafeInt(H / s);
    const int left = SafeInt((W - W * static_cast<double>(xOffSet)) - w / 2.0);
    const int top = SafeInt((H - H * static_cast<double>(yOffset)) - h / 2.0);
    if (w < 2 || h < 2)
      return;
    // Cut out one to one, then stretched over the whole picture.
    PictureRef part = Picture::Create(w, h);
    part->graphics().DrawPicture(p, 0, 0, w, h, left, top, w, h);
    g.DrawPicture(*part, 0, 0, W, H);
  }
}

bool EffectModuleBackgroundScale::MouseActionDown(float x, float y, bool& live) {
  Updating = true;
  live = true;
  xOffSet = x;
  yOffset = y;
  return true;
}

void EffectModuleBackgroundScale::MouseActionDrag(float x, float y) {
  xOffSet = x;
  yOffset = y;
}

void EffectModuleBackgroundScale::MouseActionUp(float, float) {
  Updating = false;
}

MouseCursorRef EffectModuleBackgroundScale::GetMouseCursor(int32_t state) {
  return EffectModuleForegroundScale::CursorFor(state);
}
