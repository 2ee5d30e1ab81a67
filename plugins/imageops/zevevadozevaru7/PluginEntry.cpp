// ZevevadOzevaru part 7: diffuse.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru7/Diffuse.h"

PD_PLUGIN_EXPORT void PluginEntry(void) {
  RegisterKitPart({{Entry<&Diffuse>(), Declarations::kDiffuse}});
}
