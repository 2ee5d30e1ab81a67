#include "effects/fixing/EffectModuleRedEyeREduction.h"

#include <algorithm>

#include "effects/fixing/FixingPictures.h"
#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/KitPictures.h"
#include "plugins/imageops/host/ImageOperations.h"

EffectModuleRedEyeREduction::EffectModuleRedEyeREduction() {
  // Read back when present, never written: a load brings them to 0.05 and 255.
  settings.Add("Radius", &Radius, 0.05, 0.05f).NotWritten();
  settings.Add("Threshold", &Threshold, 255, 255).NotWritten();
  settings.Slider(&EffectModuleSharedConstants::kRadius, SettingsTable::Scaled(&Radius, 100));
  // The one slider answers whatever row it is asked for.
  settings.EveryIndexIsTheRow();
}

void EffectModuleRedEyeREduction::settingsSave(DictionaryRef& d) {
  TabledModule::settingsSave(d);
  d->Value("Count", static_cast<int32_t>(Spotz.size()));
  for (size_t i = 0; i < Spotz.size(); ++i)
    d->Value(Str(static_cast<long long>(i)), Spotz[i].StringValue());
}

void EffectModuleRedEyeREduction::settingsLoad(const DictionaryRef& d) {
  Spotz.clear();
  EyeMask = nullptr;
  TabledModule::settingsLoad(d);
  const int32_t count = d->Lookup("Count", -1).IntegerValue();
  // A numbered entry that is missing counts as no spot; there can be no more
  // entries than keys, whatever "Count" claims.
  for (int32_t i = 0; i < count && i < d->Count(); ++i) {
    const std::string key = Str(static_cast<long long>(i));
    if (d->HasKey(key))
      Spotz.emplace_back(d->Value(key).StringValue());
  }
}

void EffectModuleRedEyeREduction::settingsReset() {
  TabledModule::settingsReset();
  Spotz.clear();
  EyeMask = nullptr;
}

void EffectModuleRedEyeREduction::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (Spotz.empty())
    return;
  const Picture& p = Deref(picture);
  std::string spots;
  for (const RedEyeSpot& spot : Spotz)
    spots += spot.StringValue();
  const bool made = !EyeMask || EyeMask->Width() != p.Width() || EyeMask->Height() != p.Height();
  if (made)
    EyeMask = Picture::Adopt(ImageKit::NewKitPicture(p.Width(), p.Height())->image(), 24);
  if (made || spots != maskSpots) {
    ImageKit::FillPixels(*EyeMask, Color(255, 255, 255).ToPixel());
    Graphics& g = EyeMask->graphics();
    for (const RedEyeSpot& spot : Spotz)
      spot.Draw(g);
    g.end();
    maskSpots = std::move(spots);
  }
  if (PictureRef corrected = RedEyeReduction(picture, Threshold, EyeMask))
    FixingPictures::DrawOver(*picture, std::move(corrected));
}

void EffectModuleRedEyeREduction::PostProcess(PictureRef& picture, double) {
  if (!picture)
    return;
  Graphics& g = picture->graphics();
  g.ForeColor = Color(255, 255, 255);
  const int d = SafeInt(picture->Width() * static_cast<double>(Radius));
  g.DrawOval(SafeInt(picture->Width() * static_cast<double>(mouseX) - d / 2.0),
             SafeInt(picture->Height() * static_cast<double>(mouseY) - d / 2.0), d, d);
  g.end();
}

bool EffectModuleRedEyeREduction::MouseActionDown(float x, float y, bool&) {
  auto hit = std::find_if(Spotz.begin(), Spotz.end(),
                          [&](const RedEyeSpot& s) { return s.isWithin(x, y); });
  if (hit != Spotz.end()) {
    Spotz.erase(hit);
    return true;
  }
  RedEyeSpot spot;
  spot.X = x;
  spot.Y = y;
  spot.Radius = Radius;
  Spotz.push_back(spot);
  return true;
}

void EffectModuleRedEyeREduction::MouseMove(float x, float y, bool& handled) {
  mouseX = x;
  mouseY = y;
  handled = true;
}

bool EffectModuleRedEyeREduction::MouseWheel(int32_t, int32_t, int32_t, int32_t deltaY,
                                             bool& handled) {
  Radius = static_cast<float>(std::min(std::max(Radius + deltaY / 100.0, 0.0), 1.0));
  handled = true;
  return false;
}
