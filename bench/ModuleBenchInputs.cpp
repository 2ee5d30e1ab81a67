#include "bench/ModuleBenchInputs.h"

#include "bench/ColorMagickPeers.h"
#include "engine/plumoraProcessorLite.h"

namespace ModuleBenchInputs {
namespace {

// Gradients in the three channels with a little grain, so that no kernel
// meets a flat picture.
PictureRef Photo(int w, int h) {
  auto p = Picture::Create(w, h);
  uint32_t s = 7;
  for (int y = 0; y < h; ++y) {
    Pixel32* row = p->scanLine(y);
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      const int grain = static_cast<int>(s >> 28) - 8;
      row[x] = makePixel(clamp255(x * 255 / w + grain), clamp255(y * 255 / h + grain),
                         clamp255(((x + y) / 40) % 256 + grain));
    }
  }
  return p;
}

} // namespace

const PictureRef& Full() {
  static PictureRef p = [] {
    PictureRef made = Photo(6000, 4000);
    ColorMagickPeers::Load(made->image().constBits(), 6000, 4000);
    return made;
  }();
  return p;
}

const PictureRef& Preview() {
  static PictureRef p = Photo(1024, 683);
  return p;
}

effectModuleRef Module(const char* name, void (*registerModules)()) {
  static plumoraProcessorLite* proc = [registerModules] {
    registerModules();
    auto* p = new plumoraProcessorLite;
    p->Startup();
    return p;
  }();
  for (const effectModuleRef& m : proc->ForegroundStack())
    if (m->Name == name)
      return m;
  return nullptr;
}

} // namespace ModuleBenchInputs
