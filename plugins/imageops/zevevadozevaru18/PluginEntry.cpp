// ZevevadOzevaru part 18: red-eye reduction and oil paint.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru18/OilPaintFilter.h"
#include "plugins/imageops/zevevadozevaru18/RedEyeReduction.h"

namespace {

PDObject redEyeEntry(PDObject p, int32_t threshold, PDObject mask, PDObject progress) {
  return Guarded([&] { return RedEyeReduction(p, threshold, mask, progress); });
}

PDObject oilPaintEntry(PDObject p, int32_t brushSize, int32_t smoothness, PDObject mask,
                       PDObject progress) {
  return Guarded([&] { return OilPaintFilter(p, brushSize, smoothness, mask, progress); });
}

} // namespace

extern "C" __attribute__((visibility("default"))) void PluginEntry(void) {
  Guarded([] {
    if (!FrameworkVersionSupported())
      return;
    LoadCommonEntryPoints();
    Services().registerMethod(reinterpret_cast<void*>(&redEyeEntry),
                              Declarations::kRedEyeReduction);
    Services().registerMethod(reinterpret_cast<void*>(&oilPaintEntry),
                              Declarations::kOilPaintFilter);
  });
}
