#include "effects/finishing/waterdamage.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/imagekit/BrightnessEffect.h"
#include "platform/imagekit/ContrastEffect.h"
#include "platform/imagekit/HueSaturation.h"
#include "plugins/imageops/host/ImageOperations.h"
#include "plugins/imageops/host/TextureRenderer.h"

waterdamage::waterdamage() {
  settings.Add("Strength", &Strength, 25, 25);
  settings.Slider(EffectModuleSharedConstants::kStrength, SettingsTable::Direct(&Strength));
  settings.EveryIndexIsTheRow();
}

void waterdamage::init() {
  Name = kName;
  ID = kModuleID;
  TabledModule::init();
}

PictureRef waterdamage::makeTexture(int width, int height) {
  auto small = Picture::Create(width / kSmallestSide, height / kSmallestSide);
  small->image().fill(makePixel(0, 0, 0));
  TextureRenderer clouds;
  clouds.UseTextureColor(true);
  clouds.TextureColor(Color(255, 255, 255));
  PictureRef rendered = clouds.RenderClouds(small, nullptr);
  if (!rendered)
    return nullptr;
  PictureRef texture =
      SharedZevevadOzevaru::Scale(rendered, width, height, SharedZevevadOzevaru::kScaleExact);
  if (!texture)
    return nullptr;
  ContrastEffect().ApplyInPlace(texture, 50, nullptr);
  return texture;
}

void waterdamage::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  const int w = p.Width(), h = p.Height();
  if (w < kSmallestSide || h < kSmallestSide)
    return;
  if (!mask || mask->Width() != w || mask->Height() != h) {
    mask = makeTexture(w, h);
    if (!mask)
      return;
  }
  HueSaturation(0, -Strength, 0).ApplyInPlace(picture, mask);
  if (PictureRef smeared = OilPaintFilter(picture, 3, 10, mask))
    p.graphics().DrawPicture(*smeared, 0, 0);
  BrightnessEffect().ApplyInPlace(picture, Strength, mask);
}
