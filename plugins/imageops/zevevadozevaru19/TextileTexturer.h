// Textile: the noise woven into sines along the rows and the columns.
#pragma once

#include <cmath>

#include "plugins/imageops/zevevadozevaru19/BaseTexturer.h"

class TextileTexturer : public Texturer<TextileTexturer> {
public:
  TextileTexturer(float originalLevel, float textureLevel)
      : Texturer(originalLevel, textureLevel, PerlinNoise(0.125, 1, 0.65, 3)) {}
  double Value(int x, int y) const {
    double n = NoiseAt(x, y);
    float across = static_cast<float>(std::sin(n + x));
    float down = static_cast<float>(std::sin(n + y));
    return Clamp01((across + down) * 0.25 + 0.5);
  }
};
