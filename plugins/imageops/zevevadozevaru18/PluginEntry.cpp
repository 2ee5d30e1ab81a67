// ZevevadOzevaru part 18: red-eye reduction and oil paint.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru18/OilPaintFilter.h"
#include "plugins/imageops/zevevadozevaru18/RedEyeReduction.h"

PD_PLUGIN_EXPORT void PluginEntry(void) {
  RegisterKitPart({{Entry<&RedEyeReduction>(), Declarations::kRedEyeReduction},
                   {Entry<&OilPaintFilter>(), Declarations::kOilPaintFilter}});
}
