// ZevevadOzevaru part 9: water drops.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/zevevadozevaru9/WaterDrops.h"

namespace {
PDObject waterDropsEntry(PDObject src, int32_t largestDropSize, int32_t density, PDObject mask,
                         PDObject progress) {
  return Guarded([&] { return WaterDrops(src, largestDropSize, density, mask, progress); });
}
} // namespace

extern "C" __attribute__((visibility("default"))) void PluginEntry(void) {
  Guarded([] {
    if (!FrameworkVersionSupported())
      return;
    LoadCommonEntryPoints();
    Services().registerMethod(reinterpret_cast<void*>(&waterDropsEntry), Declarations::kWaterDrops);
  });
}
