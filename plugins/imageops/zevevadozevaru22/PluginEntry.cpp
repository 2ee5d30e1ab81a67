// ZevevadOzevaru part 22: wave.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru22/Wave.h"

namespace {
PDObject waveEntry(PDObject src, double waves, PDColor backColor, PDObject mask,
                   PDObject progress) {
  return Guarded([&] { return Wave(src, waves, backColor, mask, progress); });
}
} // namespace

extern "C" __attribute__((visibility("default"))) void PluginEntry(void) {
  Guarded([] {
    if (!FrameworkVersionSupported())
      return;
    LoadCommonEntryPoints();
    Services().registerMethod(reinterpret_cast<void*>(&waveEntry), Declarations::kWave);
  });
}
