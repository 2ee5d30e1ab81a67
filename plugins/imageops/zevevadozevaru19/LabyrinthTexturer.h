// Labyrinth: one octave of coarse noise folded at zero into winding lines.
#pragma once

#include <algorithm>
#include <cmath>

#include "plugins/imageops/zevevadozevaru19/BaseTexturer.h"

class LabyrinthTexturer : public Texturer<LabyrinthTexturer> {
public:
  LabyrinthTexturer(float originalLevel, float textureLevel)
      : Texturer(originalLevel, textureLevel, PerlinNoise(0.0625, 1, 0.65, 1)) {}
  double Value(int x, int y) const { return std::min(std::abs(NoiseAt(x, y)), 1.0); }
};
