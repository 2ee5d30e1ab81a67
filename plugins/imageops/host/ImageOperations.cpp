#include "plugins/imageops/host/ImageOperations.h"

#include "plugins/imageops/host/PluginCall.h"
#include "plugins/imageops/host/PluginHost.h"

intptr_t PictureToCGImage(const PictureRef& inPicture) {
  return PluginCall::Run(PluginHost::Entries().PictureToCGImage, inPicture);
}

PictureRef RedEyeReduction(const PictureRef& p, int32_t threshold, const PictureRef& mask,
                           const IProgressHandlerRef& progress) {
  return PluginCall::ForPicture(PluginHost::Entries().RedEyeReduction, p, threshold, mask,
                                progress);
}

PictureRef OilPaintFilter(const PictureRef& p, int32_t brushSize, int32_t smoothness,
                          const PictureRef& mask, const IProgressHandlerRef& progress) {
  return PluginCall::ForPicture(PluginHost::Entries().OilPaintFilter, p, brushSize, smoothness,
                                mask, progress);
}

PictureRef WaterDrops(const PictureRef& src, int32_t largestDropSize, int32_t density,
                      const PictureRef& mask, const IProgressHandlerRef& progress) {
  return PluginCall::ForPicture(PluginHost::Entries().WaterDrops, src, largestDropSize, density,
                                mask, progress);
}

PictureRef Diffuse(const PictureRef& src, int32_t radius, bool blur, const PictureRef& mask,
                   const IProgressHandlerRef& progress) {
  return PluginCall::ForPicture(PluginHost::Entries().Diffuse, src, radius,
                                PDBoolean{blur ? PDBoolean{1} : PDBoolean{0}}, mask, progress);
}

PictureRef Wave(const PictureRef& src, double waves, const Color& backColor, const PictureRef& mask,
                const IProgressHandlerRef& progress) {
  return PluginCall::ForPicture(PluginHost::Entries().Wave, src, waves, backColor.ToInteger(), mask,
                                progress);
}
