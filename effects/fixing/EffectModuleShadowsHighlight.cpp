#include "effects/fixing/EffectModuleShadowsHighlight.h"

#include <algorithm>
#include <cmath>

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Text.h"
#include "platform/imagekit/BrightnessEffect.h"
#include "platform/imagekit/GrayscaleEffect.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace {

// The mask's grey for a tone: a smooth step from black to white. A hard
// black-and-white copy (a step at mid-grey) turns the tone curve back on
// itself there: a tone just above it darkened, one just below it lifted.
const ImageKit::ChannelTables& maskTones() {
  static const ImageKit::ChannelTables tables = [] {
    ImageKit::ChannelTable t{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      t[size_t(i)] = static_cast<uint8_t>(std::lround((3 - 2 * c) * c * c * 255));
    }
    return ImageKit::SameTables(t);
  }();
  return tables;
}

} // namespace

EffectModuleShadowsHighlight::EffectModuleShadowsHighlight() {
  settings.Add("Blur", &Blur, 0, 0);
  settings.Add("Highlights", &Highlights, 0, 0);
  settings.Add("Shadows", &Shadows, 0, 0);
  settings.Add("4", &Method, 0, 1);
  settings.CheckBox("New Method",
                    {[this] { return Variant(Method == 1); },
                     [this](const Variant& v) { Method = v.BooleanValue() ? 1 : 0; }});
  settings.Slider(&kShadow, SettingsTable::Direct(&Shadows));
  settings.Slider(&kHighlight, SettingsTable::Direct(&Highlights));
  settings.Slider(&EffectModuleSharedConstants::kBlur, SettingsTable::Direct(&Blur));
}

void EffectModuleShadowsHighlight::init() {
  Name = kEffectModuleNameShadowsHighlights();
  ID = kModuleID;
  TabledModule::init();
}

void EffectModuleShadowsHighlight::ApplyEffect(PictureRef, double scale,
                                               ProcessorContainer& container) {
  Blur = std::max(Blur, 0);
  const PictureRef photo = container.picture;
  Deref(photo);
  // Light where the photo is light, dark where it is dark, the tones between
  // in between.
  PictureRef tones = ImageKit::GrayscalePicture(*photo, 0);
  ImageKit::ApplyTables(*tones, *tones, maskTones(), nullptr);
  const PictureRef mask = SharedZevevadOzevaru::GaussianBlur(tones, SafeInt(scale * Blur));
  // Each method's steps for every grey of the mask and every level at once,
  // rounded once: rounded after each step, a tone could come out a level
  // below a darker one.
  const auto tables = std::make_unique<ImageKit::TablesByGrey>();
  const double lift = std::clamp(Shadows / 100.0, 0.0, 1.0);
  const double deepen = std::clamp(Highlights / 100.0, 0.0, 1.0);
  for (int g = 0; g < 256; ++g) {
    const double m = g / 255.0; // the darkened share, where the photo is light
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      double v = 0;
      if (Method != 0) {
        // Screened with itself where dark (screen: c + c - c * c), then that
        // multiplied with the photo where light.
        const double a = c + lift * (1 - m) * (c - c * c);
        v = a + deepen * m * (a * c - a);
      } else {
        // The lightened copy where dark, the darkened one where light, mixed between.
        v = ImageKit::Brightened(c, Shadows) * (1 - m) + ImageKit::Brightened(c, -Highlights) * m;
      }
      (*tables)[size_t(g)][size_t(i)] =
          static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
    }
  }
  if (Method != 0) {
    PictureRef blended = ImageKit::CopyPixels(*photo);
    ImageKit::ApplyTablesByGrey(*blended, *blended, *tables, *mask);
    container.picture = blended;
    return;
  }
  ImageKit::ApplyTablesByGrey(*photo, *photo, *tables, *mask);
}
