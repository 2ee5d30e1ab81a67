#include "effects/artistic_filters/SplitTonedEffectModule.h"

#include "platform/framework/Exceptions.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/DesaturateEffect.h"

namespace {

constexpr int kNormal = 0, kLuminosity = 15;

PictureRef flat(int w, int h, const Color& c) {
  PictureRef p = Picture::Create(w, h);
  p->image().fill(c.ToPixel());
  return p;
}

} // namespace

SplitTonedEffectModule::SplitTonedEffectModule() {
  // No load default: a stored stack without the keys takes the reset colours.
  settings.Add("01", &darkerColor, Variant(), Color(0x00, 0x00, 0x80));
  settings.Add("02", &lighterColor, Variant(), Color(0xFF, 0xED, 0xB9));
  settings.ColorWell("Darker:", SettingsTable::Direct(&darkerColor));
  settings.ColorWell("Lighter:", SettingsTable::Direct(&lighterColor));
}

void SplitTonedEffectModule::init() {
  Name = kName;
  ID = kID;
  TabledModule::init();
}

void SplitTonedEffectModule::ApplyEffect(PictureRef, double, ProcessorContainer& container) {
  const Picture& p = Deref(container.picture);
  const int w = p.Width(), h = p.Height();
  PictureRef grey = DesaturateEffect().Apply(container.picture);
  if (!grey)
    return;
  // The grey photo's brightness in each colour's hue and saturation.
  BlendEffect blender;
  blender.BlendMode = kLuminosity;
  PictureRef dark = blender.Apply(flat(w, h, darkerColor), grey, 1.0, nullptr, nullptr, nullptr);
  PictureRef light = blender.Apply(flat(w, h, lighterColor), grey, 1.0, nullptr, nullptr, nullptr);
  // Through the grey as a mask: black takes the dark tint, white the light one.
  blender.BlendMode = kNormal;
  PictureRef result = blender.Apply(light, dark, 1.0, grey, nullptr, nullptr);
  if (result)
    container.picture = result;
}
