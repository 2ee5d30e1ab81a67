#include "plugins/imageops/host/ImageOperations.h"

#include "plugins/imageops/host/PluginCall.h"
#include "plugins/imageops/host/PluginHost.h"

PictureRef RedEyeReduction(const PictureRef& p, int32_t threshold, const PictureRef& mask,
                           const IProgressHandlerRef& progress) {
  const PluginEntries& e = PluginHost::Entries();
  PluginCall call;
  PDObject r = e.RedEyeReduction(call.Hold(p), threshold, call.Hold(mask), call.Hold(progress));
  return call.Result<Picture>(r);
}

PictureRef OilPaintFilter(const PictureRef& p, int32_t brushSize, int32_t smoothness,
                          const PictureRef& mask, const IProgressHandlerRef& progress) {
  const PluginEntries& e = PluginHost::Entries();
  PluginCall call;
  PDObject r =
      e.OilPaintFilter(call.Hold(p), brushSize, smoothness, call.Hold(mask), call.Hold(progress));
  return call.Result<Picture>(r);
}

PictureRef WaterDrops(const PictureRef& src, int32_t largestDropSize, int32_t density,
                      const PictureRef& mask, const IProgressHandlerRef& progress) {
  const PluginEntries& e = PluginHost::Entries();
  PluginCall call;
  PDObject r =
      e.WaterDrops(call.Hold(src), largestDropSize, density, call.Hold(mask), call.Hold(progress));
  return call.Result<Picture>(r);
}

PictureRef Diffuse(const PictureRef& src, int32_t radius, bool blur, const PictureRef& mask,
                   const IProgressHandlerRef& progress) {
  const PluginEntries& e = PluginHost::Entries();
  PluginCall call;
  PDObject r =
      e.Diffuse(call.Hold(src), radius, blur ? 1 : 0, call.Hold(mask), call.Hold(progress));
  return call.Result<Picture>(r);
}

PictureRef Wave(const PictureRef& src, double waves, const Color& backColor, const PictureRef& mask,
                const IProgressHandlerRef& progress) {
  const PluginEntries& e = PluginHost::Entries();
  PluginCall call;
  PDObject r =
      e.Wave(call.Hold(src), waves, backColor.ToInteger(), call.Hold(mask), call.Hold(progress));
  return call.Result<Picture>(r);
}
