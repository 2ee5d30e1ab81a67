// Root of the framework's reference-counted objects, so that a Variant can
// hold any of them and hand it back typed.
#pragma once

#include <memory>

class Object {
public:
  virtual ~Object() = default;
};

using ObjectRef = std::shared_ptr<Object>;
