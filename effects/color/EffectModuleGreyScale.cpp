#include "effects/color/EffectModuleGreyScale.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/DesaturateEffect.h"
#include "platform/imagekit/GrayscaleEffect.h"

void EffectModuleGreyScale::init() {
  ID = kModuleID;
  Name = kEffectModuleGreyScaleName();
  auto method = EffectModuleControl::Create(kMethod(), EffectModuleControl::kPopupMenu);
  method->Menu = MenuItem::Create("");
  for (const std::string& text : {kMethodName1(), kMethodName2(), kMethodName3(), kMethodName4(),
                                  kMethodName5(), kMethodName6()})
    method->Menu->Append(MenuItem::Create(text));
  method->Menu->CheckOnly(Type);
  AddControl(method);
  AddControl(EffectModuleControl::Create(EffectModuleSharedConstants::kuseFocalPoint(),
                                         EffectModuleControl::kCheckBox));
  AddControl(EffectModuleControl::Create(EffectModuleSharedConstants::kDiameter(),
                                         EffectModuleControl::kSlider));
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

void EffectModuleGreyScale::settingsSave(DictionaryRef& settings) {
  settings->Value("Type", Type);
  settings->Value("isFocal", isFocal);
  settings->Value("focalRadius", focalRadius);
  settings->Value("focalXOffset", focalXOffset);
  settings->Value("focalYOffset", focalYOffset);
}

void EffectModuleGreyScale::settingsLoad(const DictionaryRef& settings) {
  Type = settings->Lookup("Type", 1).IntegerValue();
  isFocal = settings->Lookup("isFocal", false).BooleanValue();
  focalRadius = settings->Lookup("focalRadius", 0.4).SingleValue();
  focalXOffset = settings->Lookup("focalXOffset", 0.5).SingleValue();
  focalYOffset = settings->Lookup("focalYOffset", 0.5).SingleValue();
  filterMask = nullptr;
}

void EffectModuleGreyScale::settingsReset() {
  Type = 0;
  isFocal = false;
  focalRadius = 0.4f;
  focalXOffset = focalYOffset = 0.5f;
}

Variant EffectModuleGreyScale::controlValueGet(int32_t index) {
  switch (index) {
  case 0: {
    MenuItemRef entry = Control(0)->Menu->Item(Type);
    return entry ? entry->Text : std::string();
  }
  case 1:
    return isFocal;
  case 2:
    return static_cast<double>(focalRadius) * 100;
  default:
    return Variant();
  }
}

void EffectModuleGreyScale::controlValueSet(int32_t index, const Variant& value) {
  switch (index) {
  case 0:
    if (value.IntegerValue() != EffectModuleControl::kNoChoice)
      Type = value.IntegerValue();
    break;
  case 1:
    isFocal = value.BooleanValue();
    filterMask = nullptr;
    break;
  case 2:
    focalRadius = static_cast<float>(value.DoubleValue() / 100);
    isFocal = true;
    filterMask = nullptr;
    break;
  default:
    break;
  }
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
