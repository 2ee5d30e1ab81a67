// Kelvanto HDR Helper: pictures to system images, HDR float buffers to pictures.
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/common/PluginCommon.h"
#include "plugins/imageops/kelvantohdrhelper/HDRHelper.h"

// The maker's own library checks no framework version.
PD_PLUGIN_EXPORT void PluginEntry(void) {
  Guarded([] {
    RegisterMembers({{Entry<&HDRDataToRBPicture>(), Declarations::kHDRDataToRBPicture},
                     {Entry<&HDRAutoContrast>(), Declarations::kHDRAutoContrast},
                     {Entry<&PictureToCGImage>(), Declarations::kPictureToCGImage}});
  });
}
