#pragma once

#include <memory>

#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

// The framework's Pair: two values, Left and Right, fixed when made.
class Pair;
using PairRef = std::shared_ptr<Pair>;

class Pair : public Object {
public:
  Pair(Variant left, Variant right) : Left(std::move(left)), Right(std::move(right)) {}
  static PairRef Create(Variant left, Variant right) {
    return std::make_shared<Pair>(std::move(left), std::move(right));
  }
  const Variant Left;
  const Variant Right;
};
