// A Core Image vector of up to four components (a rectangle is x, y, w, h).
#pragma once

#include <memory>

#include "platform/framework/Object.h"

class CIVector;
using CIVectorRef = std::shared_ptr<CIVector>;

class CIVector : public Object {
public:
  CIVector(float x = 0, float y = 0, float z = 0, float w = 0) : X(x), Y(y), Z(z), W(w) {}
  static CIVectorRef Create(float x, float y, float z, float w) {
    return std::make_shared<CIVector>(x, y, z, w);
  }
  float X, Y, Z, W;
};
