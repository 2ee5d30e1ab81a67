// ZevevadOzevaru part 9: water drops.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru9/WaterDrops.h"

PD_PLUGIN_EXPORT void PluginEntry(void) {
  RegisterKitPart({{Entry<&WaterDrops>(), Declarations::kWaterDrops}});
}
