// "Water Damage": cloud-like stains in which the photo is washed out,
// smeared as by oil paint and brightened; the rest stays as it was. The
// stain texture is kept while renders come at the same size.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Picture.h"

class waterdamage : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "CF73FA0D-6126-4FD7-94EF-99F5F0026E48";
  static constexpr const char* kName = "Water Damage";
  // Pictures narrower or lower than this get no stains: the texture is made
  // at a sixth of the size.
  static constexpr int kSmallestSide = 6;

  waterdamage();

  // The stain texture: grey, dark where the damage shows.
  PictureRef mask;
  int32_t Strength = 0;

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

private:
  // A new texture for a width x height picture; nil when one cannot be made.
  static PictureRef makeTexture(int width, int height);
};
