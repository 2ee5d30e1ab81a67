// A Core Image colour: components 0..1, alpha 1 opaque.
#pragma once

#include <memory>

#include "platform/framework/Object.h"

class CIColor;
using CIColorRef = std::shared_ptr<CIColor>;

class CIColor : public Object {
public:
  CIColor(float red = 0, float green = 0, float blue = 0, float alpha = 1)
      : Red(red), Green(green), Blue(blue), Alpha(alpha) {}
  static CIColorRef Create(float red, float green, float blue, float alpha) {
    return std::make_shared<CIColor>(red, green, blue, alpha);
  }
  float Red, Green, Blue, Alpha;
};
