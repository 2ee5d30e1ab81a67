#include "effects/artistic_filters/EffectModuleForegroundScale.h"

#include <algorithm>

#include "effects/color/ColorCaptions.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/ScaleEffect.h"

EffectModuleForegroundScale::EffectModuleForegroundScale() {
  settings.Add("Scale", &Scale, 1.0, 1.0);
  settings.Add("xOffSet", &xOffSet, 0.5, 0.5);
  settings.Add("yOffset", &yOffset, 0.5, 0.5);
  // Any row is the one slider; 50 marks scale 1.
  settings.Slider(ColorCaptions::kScale,
                  {[this] { return Variant(Scale * 50.0); },
                   [this](const Variant& v) {
                     Scale = static_cast<float>(std::max(v.DoubleValue() / 50, 0.1));
                   }},
                  0.5f);
  settings.EveryIndexIsTheRow();
}

void EffectModuleForegroundScale::clearPlacement() {
  if (!myProcessor)
    return;
  myProcessor->foregroundScaleSize = nullptr;
  myProcessor->foregroundScaleTopleft = nullptr;
}

void EffectModuleForegroundScale::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  const int W = p.Width(), H = p.Height();
  const double s = Scale;
  if (s < 1) {
    // The processor shrinks the finished layer and places it; the picture stays.
    const int w = SafeInt(W * s), h = SafeInt(H * s);
    const int left = SafeInt(W * static_cast<double>(xOffSet) - w / 2.0);
    const int top = SafeInt(H * static_cast<double>(yOffset) - h / 2.0);
    if (!myProcessor)
      return;
    myProcessor->foregroundScaleTopleft = Point::Create(left, top);
    myProcessor->foregroundScaleSize = Point::Create(w, h);
    return;
  }
  clearPlacement();
  if (s == 1)
    return;
  const int w = SafeInt(W / s), h = SafeInt(H / s);
  // Mirrored, so that the content follows the pointer.
  const int left = SafeInt((W - W * static_cast<double>(xOffSet)) - w / 2.0);
  const int top = SafeInt((H - H * static_cast<double>(yOffset)) - h / 2.0);
  if (w < 1 || h < 1)
    return; // too small a picture to zoom into
  // The part is cut out first (outside the picture it is black), so that the
  // stretch can write straight into the picture it came from.
  PictureRef part = Picture::Adopt(p.image().copy(left, top, w, h));
  ImageKit::BilinearScaleInto(*part, p, 0, 0, W, H);
}

void EffectModuleForegroundScale::settingsReset() {
  TabledModule::settingsReset();
  clearPlacement();
}

bool EffectModuleForegroundScale::MouseActionDown(float x, float y, bool& live) {
  Updating = true;
  live = true;
  LastMousePos = Pair::Create(x, y);
  return true;
}

void EffectModuleForegroundScale::MouseActionDrag(float x, float y) {
  const float lastX = LastMousePos ? LastMousePos->Left.SingleValue() : x;
  const float lastY = LastMousePos ? LastMousePos->Right.SingleValue() : y;
  xOffSet = xOffSet + (x - lastX);
  yOffset = yOffset + (y - lastY);
  LastMousePos = Pair::Create(x, y);
}

void EffectModuleForegroundScale::MouseActionUp(float, float) {
  Updating = false;
}

void EffectModuleForegroundScale::EnabledChanged() {
  // A disabled layer is blended whole again.
  if (!Enabled())
    clearPlacement();
}

MouseCursorRef EffectModuleForegroundScale::CursorFor(int32_t state) {
  switch (state) {
  case 1:
  case 5:
    return MouseCursor::HandOpen();
  case 2:
    return MouseCursor::StandardPointer();
  case 3:
    return MouseCursor::HandClosed();
  default:
    return nullptr;
  }
}

MouseCursorRef EffectModuleForegroundScale::GetMouseCursor(int32_t state) {
  return CursorFor(state);
}
