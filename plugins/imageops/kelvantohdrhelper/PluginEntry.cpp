// Kelvanto HDR Helper: HDR float buffers to pictures.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/kelvantohdrhelper/HDRHelper.h"

namespace {
PDObject hdrDataToPictureEntry(int32_t width, int32_t height, PDObject data) {
  return Guarded([&] { return HDRDataToRBPicture(width, height, data); });
}
void hdrAutoContrastEntry(PDObject data, PDObject rvalue) {
  Guarded([&] { HDRAutoContrast(data, rvalue); });
}
} // namespace

extern "C" __attribute__((visibility("default"))) void PluginEntry(void) {
  Guarded([] {
    Services().registerMethod(reinterpret_cast<void*>(&hdrDataToPictureEntry),
                              Declarations::kHDRDataToRBPicture);
    Services().registerMethod(reinterpret_cast<void*>(&hdrAutoContrastEntry),
                              Declarations::kHDRAutoContrast);
  });
}
