// ZevevadOzevaru part 8: barrel and keystone distortion.
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru8/BarrelDistortion.h"

PD_PLUGIN_EXPORT void PluginEntry(void) {
  RegisterKitPart({}, {&BarrelDistortionClass});
}
