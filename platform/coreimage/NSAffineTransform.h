// An affine transform value for filter inputs; new ones are the identity.
#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/Object.h"

class NSAffineTransform;
using NSAffineTransformRef = std::shared_ptr<NSAffineTransform>;

class NSAffineTransform : public Object {
public:
  static NSAffineTransformRef Create() { return std::make_shared<NSAffineTransform>(); }
  bool IsIdentity() const {
    return Matrix.a == 1 && Matrix.b == 0 && Matrix.c == 0 && Matrix.d == 1 && Matrix.tx == 0 &&
           Matrix.ty == 0;
  }
  CGAffineTransform Matrix;
};
