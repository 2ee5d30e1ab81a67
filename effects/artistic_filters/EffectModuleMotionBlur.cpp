#include "effects/artistic_filters/EffectModuleMotionBlur.h"

#include "effects/color/ColorCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/MotionBlur.h"

EffectModuleMotionBlur::EffectModuleMotionBlur() {
  settings.Add("blurKind", &blurKind, 0, 0);
  settings.Add("GaussianRadius", &GaussianRadius, 0, 5.0);
  settings.Add("motionAngle", &motionAngle, 0, 0.0);
  settings.Add("motionDistance", &motionDistance, 0, 0);
  const std::vector<SettingsTable::Caption> kinds = {kBlurNameLinear, kBlurNameRadial,
                                                     kBlurNameZoom};
  settings.Popup(ColorCaptions::kType, kinds, SettingsTable::Choice(&blurKind, kinds));
  settings.Slider(EffectModuleSharedConstants::kRadius, SettingsTable::Direct(&GaussianRadius));
  settings.Slider(EffectModuleSharedConstants::kAngle, SettingsTable::Direct(&motionAngle));
  // The slider's tenth, whole part taken; it reads back in steps of 10.
  settings.Slider(kDistance,
                  {[this] { return Variant(motionDistance * 10); },
                   [this](const Variant& v) { motionDistance = SafeInt(v.DoubleValue() / 10); }});
}

void EffectModuleMotionBlur::init() {
  TabledModule::init();
  item[0]->Menu->Item(0)->Checked = true;
}

void EffectModuleMotionBlur::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Graphics& g = Deref(picture).graphics();
  PictureRef blurred =
      MotionBlur().Apply(picture, SafeInt(GaussianRadius), motionAngle, motionDistance, blurKind);
  if (blurred)
    g.DrawPicture(*blurred, 0, 0);
}
