// What the effect-module tests share: flat pictures, running a module as
// the processor does, and the keys its settings save.
#pragma once

#include <string>
#include <vector>

#include "engine/effectModule.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Picture.h"

namespace moduletest {

// w x h of one colour.
inline PictureRef Flat(int w, int h, Pixel32 colour) {
  auto p = Picture::Create(w, h);
  p->image().fill(colour);
  return p;
}

// Runs the module as the processor does; answers the container's picture.
inline PictureRef RunModule(effectModule& m, const PictureRef& picture, double scale = 1.0) {
  ProcessorContainer c;
  c.picture = picture;
  c.scale = scale;
  m.Apply(c);
  return c.picture;
}

// The module's settings after a save, without the base class's "Enabled".
inline std::vector<std::string> SavedKeys(effectModule& m) {
  std::vector<std::string> keys;
  for (const Variant& k : m.Settings()->Keys())
    if (k.StringValue() != "Enabled")
      keys.push_back(k.StringValue());
  return keys;
}

} // namespace moduletest
