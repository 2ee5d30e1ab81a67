#include "effects/artistic_filters/EffectModuleGaussianBlur.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/FeatheredDisc.h"

EffectModuleGaussianBlur::EffectModuleGaussianBlur() {
  settings.Add("GaussianRadius", &GaussianRadius, 0, 5);
  settings.Add("isFocal", &isFocal, false, false);
  settings.Add("focalRadius", &focalRadius, 0.4f, 0.4f);
  settings.Add("focalXOffset", &focalXOffset, 0.5f, 0.5f);
  settings.Add("focalYOffset", &focalYOffset, 0.5f, 0.5f);
  settings.Add("bokeh", &bokeh, 1.0f, 1.0f);

  settings.Slider(EffectModuleSharedConstants::kRadius, SettingsTable::Direct(&GaussianRadius));
  settings.CheckBox(EffectModuleSharedConstants::kuseFocalPoint,
                    {[this] { return Variant(isFocal); },
                     [this](const Variant& v) {
                       isFocal = v.BooleanValue();
                       filterMask = nullptr;
                     }});
  // Moving the diameter switches the focal point on.
  settings.Slider(EffectModuleSharedConstants::kDiameter,
                  {[this] { return Variant(focalRadius * 100.0); },
                   [this](const Variant& v) {
                     focalRadius = static_cast<float>(v.DoubleValue() / 100);
                     isFocal = true;
                     filterMask = nullptr;
                   }});
}

void EffectModuleGaussianBlur::init() {
  ID = kID;
  Name = kEffectModuleGaussianBlurDisplayName();
  TabledModule::init();
}

EffectModuleGaussianBlur::Disc EffectModuleGaussianBlur::discFor(int width, int height) const {
  // Both axes measure by the width, so the disc is round on any picture.
  const int d = SafeInt(width * static_cast<double>(focalRadius));
  return {d, SafeInt(width * static_cast<double>(focalXOffset) - d / 2.0),
          SafeInt(height * static_cast<double>(focalYOffset) - d / 2.0)};
}

void EffectModuleGaussianBlur::ApplyEffect(PictureRef picture, double scale,
                                           ProcessorContainer& container) {
  Picture& p = Deref(picture);
  if (isFocal &&
      (!filterMask || filterMask->Width() != p.Width() || filterMask->Height() != p.Height())) {
    const Disc disc = discFor(p.Width(), p.Height());
    filterMask = ImageKit::FeatheredDisc(p.Width(), p.Height(), disc.left, disc.top, disc.diameter);
  }
  PictureRef blurred =
      SharedZevevadOzevaru::GaussianBlur(container.picture, SafeInt(GaussianRadius * scale));
  if (!blurred)
    return; // nothing to show: the picture passes on unchanged
  if (!isFocal) {
    container.picture = blurred;
    return;
  }
  // The mask's white lets the sharp picture show through the disc.
  blurred->SetMask(filterMask);
  p.graphics().DrawPicture(*blurred, 0, 0);
}

void EffectModuleGaussianBlur::settingsLoad(const DictionaryRef& d) {
  TabledModule::settingsLoad(d);
  filterMask = nullptr;
}

void EffectModuleGaussianBlur::settingsReset() {
  TabledModule::settingsReset();
  filterMask = nullptr;
}

void EffectModuleGaussianBlur::PostProcess(PictureRef& picture, double) {
  if (!isFocal || !picture)
    return;
  const Disc disc = discFor(picture->Width(), picture->Height());
  Graphics& g = picture->graphics();
  g.ForeColor = Color(255, 255, 255);
  g.DrawOval(disc.left, disc.top, disc.diameter, disc.diameter);
}

bool EffectModuleGaussianBlur::MouseActionDown(float x, float y, bool&) {
  filterMask = nullptr;
  focalXOffset = x;
  focalYOffset = y;
  return true;
}

void EffectModuleGaussianBlur::MouseActionDrag(float x, float y) {
  focalXOffset = x;
  focalYOffset = y;
}
