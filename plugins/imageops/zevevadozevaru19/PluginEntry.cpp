// ZevevadOzevaru part 19: procedural textures.
#include "plugins/imageops/common/MPImageFilter.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/zevevadozevaru19/TextureRenderer.h"

PD_PLUGIN_EXPORT void PluginEntry(void) {
  RegisterKitPart({}, {&MPImageFilterClass, &TextureRendererClass});
}
