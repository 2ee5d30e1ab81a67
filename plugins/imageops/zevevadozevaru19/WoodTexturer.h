// Wood: rings around the picture's centre, disturbed by faint noise.
#pragma once

#include <algorithm>
#include <cmath>

#include "plugins/imageops/zevevadozevaru19/BaseTexturer.h"

class WoodTexturer : public Texturer<WoodTexturer> {
public:
  WoodTexturer(float originalLevel, float textureLevel, float rings)
      : Texturer(originalLevel, textureLevel, PerlinNoise(0.03125, 0.05, 0.5, 8)), rings(rings) {}
  void SetSize(int width, int height) override {
    Texturer::SetSize(width, height);
    this->width = width;
    this->height = height;
    centreX = width / 2;
    centreY = height / 2;
  }
  double Value(int x, int y) const {
    float dx = static_cast<float>(x - centreX) / static_cast<float>(width);
    float dy = static_cast<float>(y - centreY) / static_cast<float>(height);
    float r = std::sqrt(dx * dx + dy * dy);
    return std::min(std::abs(std::sin(2 * M_PI * rings * (NoiseAt(x, y) + r))), 1.0);
  }

  float rings;
  int width = 1;
  int height = 1;
  int centreX = 0;
  int centreY = 0;
};
