// ZevevadOzevaru part 7: diffuse.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru7/Diffuse.h"

namespace {
PDObject diffuseEntry(PDObject src, int32_t radius, PDBoolean blur, PDObject mask,
                      PDObject progress) {
  return Guarded([&] { return Diffuse(src, radius, blur, mask, progress); });
}
} // namespace

extern "C" __attribute__((visibility("default"))) void PluginEntry(void) {
  Guarded([] {
    if (!FrameworkVersionSupported())
      return;
    LoadCommonEntryPoints();
    Services().registerMethod(reinterpret_cast<void*>(&diffuseEntry), Declarations::kDiffuse);
  });
}
