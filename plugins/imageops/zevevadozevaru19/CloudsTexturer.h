// Clouds: the noise itself, moved into 0..1.
#pragma once

#include "plugins/imageops/zevevadozevaru19/BaseTexturer.h"

class CloudsTexturer : public Texturer<CloudsTexturer> {
public:
  CloudsTexturer(float originalLevel, float textureLevel)
      : Texturer(originalLevel, textureLevel, PerlinNoise(0.03125, 1, 0.5, 8)) {}
  double Value(int x, int y) const { return Clamp01(NoiseAt(x, y) * 0.5 + 0.5); }
};
