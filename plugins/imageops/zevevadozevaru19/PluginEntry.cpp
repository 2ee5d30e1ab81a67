// ZevevadOzevaru part 19: procedural textures.
#include "plugins/imageops/common/MPImageFilter.h"
#include "plugins/imageops/zevevadozevaru19/TextureRenderer.h"

extern "C" __attribute__((visibility("default"))) void PluginEntry(void) {
  Guarded([] {
    if (!FrameworkVersionSupported())
      return;
    LoadCommonEntryPoints();
    Services().registerClass(&MPImageFilterClass);
    Services().registerClass(&TextureRendererClass);
  });
}
