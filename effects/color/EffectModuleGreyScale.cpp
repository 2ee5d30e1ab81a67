#include "effects/color/EffectModuleGreyScale.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/DesaturateEffect.h"
#include "platform/imagekit/GrayscaleEffect.h"

namespace {
const std::vector<SettingsTable::Caption> kMethods = {
    &EffectModuleGreyScale::kMethodName1, &EffectModuleGreyScale::kMethodName2,
    &EffectModuleGreyScale::kMethodName3, &EffectModuleGreyScale::kMethodName4,
    &EffectModuleGreyScale::kMethodName5, &EffectModuleGreyScale::kMethodName6};
} // namespace

EffectModuleGreyScale::EffectModuleGreyScale() {
  // Loading without a method gives "ITU-R", a reset "NTSC and PAL".
  settings.Add("Type", &Type, 1, 0);
  settings.Add("isFocal", &isFocal, false, false);
  settings.Add("focalRadius", &focalRadius, 0.4, 0.4f);
  settings.Add("focalXOffset", &focalXOffset, 0.5, 0.5f);
  settings.Add("focalYOffset", &focalYOffset, 0.5, 0.5f);
  settings.Popup(&kMethod, kMethods, SettingsTable::Choice(&Type, kMethods));
  // Every change of the focal area discards the cached mask.
  settings.CheckBox(&EffectModuleSharedConstants::kuseFocalPoint,
                    {[this] { return Variant(isFocal); },
                     [this](const Variant& v) {
                       isFocal = v.BooleanValue();
                       filterMask = nullptr;
                     }});
  settings.Slider(&EffectModuleSharedConstants::kDiameter,
                  {[this] { return Variant(static_cast<double>(focalRadius) * 100); },
                   [this](const Variant& v) {
                     focalRadius = static_cast<float>(v.DoubleValue() / 100);
                     isFocal = true;
                     filterMask = nullptr;
                   }});
}

void EffectModuleGreyScale::init() {
  ID = kModuleID;
  Name = kEffectModuleGreyScaleName();
  TabledModule::init();
  Control(0)->Menu->CheckOnly(Type);
}

void EffectModuleGreyScale::disc(int width, int height, int& d, int& x, int& y) const {
  d = SafeInt(width * static_cast<double>(focalRadius));
  x = SafeInt(width * static_cast<double>(focalXOffset) - d / 2.0);
  y = SafeInt(height * static_cast<double>(focalYOffset) - d / 2.0);
}

PictureRef EffectModuleGreyScale::BuildMask(int width, int height) const {
  PictureRef mask = Picture::Create(width, height, 24);
  int d, x, y;
  disc(width, height, d, x, y);
  Graphics& g = mask->graphics();
  g.AntiAlias = false;
  g.ForeColor = RGB(0, 0, 0);
  g.FillRect(0, 0, width, height);
  g.ForeColor = RGB(255, 255, 255);
  g.FillOval(x, y, d, d);
  // Rings fading from just under white next to the disc to black d further out.
  const double step = 255.0 / d;
  for (int i = 1; i <= d; ++i) {
    const int level = SafeInt(255 - step * i);
    g.ForeColor = RGB(level, level, level);
    g.DrawOval(x - i, y - i, d + 2 * i, d + 2 * i);
  }
  g.end();
  return mask;
}

void EffectModuleGreyScale::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  const Picture* mask = nullptr;
  if (isFocal) {
    if (!filterMask || filterMask->Width() != p.Width() || filterMask->Height() != p.Height())
      filterMask = BuildMask(p.Width(), p.Height());
    mask = filterMask.get();
  }
  if (Type >= 0 && Type <= 3)
    ImageKit::GrayscaleInPlace(p, Type, mask);
  // Desaturate is the kit's lightness grey; Luminance the kit's conversion by its own number.
  else if (Type == 4)
    ImageKit::DesaturateInPlace(p, mask);
  else if (Type == 5)
    ImageKit::GrayscaleInPlace(p, 5, mask);
}

void EffectModuleGreyScale::settingsLoad(const DictionaryRef& d) {
  TabledModule::settingsLoad(d);
  filterMask = nullptr;
}

bool EffectModuleGreyScale::MouseActionDown(float x, float y, bool&) {
  filterMask = nullptr;
  focalXOffset = x;
  focalYOffset = y;
  return true;
}

void EffectModuleGreyScale::MouseActionDrag(float x, float y) {
  focalXOffset = x;
  focalYOffset = y;
}

void EffectModuleGreyScale::PostProcess(PictureRef& picture, double) {
  if (!isFocal || !picture)
    return;
  int d, x, y;
  disc(picture->Width(), picture->Height(), d, x, y);
  Graphics& g = picture->graphics();
  g.ForeColor = RGB(255, 255, 255);
  g.PenWidth = g.PenHeight = 1;
  g.DrawOval(x, y, d, d);
  g.end();
}
