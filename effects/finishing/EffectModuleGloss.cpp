#include "effects/finishing/EffectModuleGloss.h"

#include "effects/finishing/FinishingCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"

EffectModuleGloss::EffectModuleGloss() {
  settings.Add("Power", &Power, 25, 25);
  settings.Add("Type", &Type, 0, 0);
  settings.Popup(FinishingCaptions::kKind, {kTraditional, kiphone},
                 SettingsTable::Choice(&Type, {kTraditional, kiphone}));
  settings.Slider(EffectModuleSharedConstants::kStrength, SettingsTable::Scaled(&Power, 2.5));
}

void EffectModuleGloss::init() {
  TabledModule::init();
  Control(0)->Menu->CheckOnly(0);
}

std::shared_ptr<FigureShape> EffectModuleGloss::Figure(int32_t type, double width, double height) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  auto f = FigureShape::Create();
  switch (type) {
  case 0:
    f->AddLine(0, 0, 1.1f * w, 0);
    f->AddCubic(1.1f * w, 0, 0, 0.9f * h, 0.75f * w, 0.75f * h, 0.25f * w, 0.25f * h);
    f->AddLine(0, h, 0, 0);
    return f;
  case 1:
    f->AddLine(0, 0, w, 0);
    f->AddLine(w, 0, w, 0.33f * h);
    f->AddCubic(w, 0.33f * h, 0, 0.33f * h, w, 0.5f * h, 0, 0.5f * h);
    f->AddLine(0, 0.33f * h, 0, 0);
    return f;
  default:
    return nullptr;
  }
}

void EffectModuleGloss::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  std::shared_ptr<FigureShape> sheen = Figure(Type, p.Width(), p.Height());
  if (!sheen)
    return;
  sheen->FillColor = Color(255, 255, 255);
  sheen->Fill = Power;
  p.graphics().DrawObject(*sheen, 0, 0);
}
