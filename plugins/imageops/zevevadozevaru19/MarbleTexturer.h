// Marble: veins of a sine running diagonally, bent by the noise.
#pragma once

#include <algorithm>
#include <cmath>

#include "plugins/imageops/zevevadozevaru19/BaseTexturer.h"

class MarbleTexturer : public Texturer<MarbleTexturer> {
public:
  MarbleTexturer(float originalLevel, float textureLevel)
      : Texturer(originalLevel, textureLevel, PerlinNoise(0.03125, 1, 0.65, 2)) {}
  void SetSize(int width, int height) override {
    Texturer::SetSize(width, height);
    this->width = width;
    this->height = height;
    xPeriod = static_cast<float>(width) / 96;
    yPeriod = static_cast<float>(height) / 48;
  }
  double Value(int x, int y) const {
    float p = static_cast<float>(x) * (xPeriod / static_cast<float>(width)) +
              static_cast<float>(y) * (yPeriod / static_cast<float>(height));
    return std::min(std::abs(std::sin((NoiseAt(x, y) + p) * M_PI)), 1.0);
  }

  int width = 1;
  int height = 1;
  float xPeriod = 0;
  float yPeriod = 0;
};
