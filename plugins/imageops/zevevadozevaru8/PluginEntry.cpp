// ZevevadOzevaru part 8: barrel and keystone distortion.
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru8/BarrelDistortion.h"

extern "C" __attribute__((visibility("default"))) void PluginEntry(void) {
  Guarded([] {
    if (!FrameworkVersionSupported())
      return;
    LoadCommonEntryPoints();
    Services().registerClass(&BarrelDistortionClass);
  });
}
