// ZevevadOzevaru part 22: wave.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru22/Wave.h"

PD_PLUGIN_EXPORT void PluginEntry(void) {
  RegisterKitPart({{Entry<&Wave>(), Declarations::kWave}});
}
