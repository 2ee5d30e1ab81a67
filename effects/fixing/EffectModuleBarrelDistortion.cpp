#include "effects/fixing/EffectModuleBarrelDistortion.h"

#include "effects/fixing/FixingPictures.h"

EffectModuleBarrelDistortion::EffectModuleBarrelDistortion() {
  settings.Add("Distortion", &Distortion, 0.0, 0.0);
  settings.Slider(&kDistortion, SettingsTable::Scaled(&Distortion, 50, 1), 0.5f);
  // The one slider answers whatever row it is asked for.
  settings.EveryIndexIsTheRow();
}

void EffectModuleBarrelDistortion::init() {
  nbdf = std::make_shared<BarrelDistortion>();
  TabledModule::init();
}

void EffectModuleBarrelDistortion::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture);
  nbdf->Distortion(Distortion);
  if (PictureRef bent = nbdf->ApplyEffect(picture))
    FixingPictures::DrawOver(*picture, std::move(bent));
}

void EffectModuleBarrelDistortion::PostProcess(PictureRef& picture, double) {
  if (picture)
    FixingPictures::DrawGuideGrid(*picture);
}
