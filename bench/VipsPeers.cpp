#include "VipsPeers.h"

#include <cstring>
#include <vips/vips.h>

namespace VipsPeers {
namespace {

const VipsBlendMode kModes[] = {
    VIPS_BLEND_MODE_OVER,         VIPS_BLEND_MODE_MULTIPLY,    VIPS_BLEND_MODE_SCREEN,
    VIPS_BLEND_MODE_OVERLAY,      VIPS_BLEND_MODE_DARKEN,      VIPS_BLEND_MODE_LIGHTEN,
    VIPS_BLEND_MODE_COLOUR_DODGE, VIPS_BLEND_MODE_COLOUR_BURN, VIPS_BLEND_MODE_SOFT_LIGHT,
    VIPS_BLEND_MODE_HARD_LIGHT,   VIPS_BLEND_MODE_DIFFERENCE,  VIPS_BLEND_MODE_EXCLUSION};

VipsImage* wrap(const uint8_t* data, int w, int h, size_t stride) {
  // Rows are packed in a Format_RGB32 picture, so the stride is w * 4.
  (void)stride;
  VipsImage* image =
      vips_image_new_from_memory(data, static_cast<size_t>(w) * h * 4, w, h, 4, VIPS_FORMAT_UCHAR);
  vips_image_set_int(image, "interpretation", VIPS_INTERPRETATION_sRGB);
  image->Type = VIPS_INTERPRETATION_sRGB;
  return image;
}

void writeOut(VipsImage* image, uint8_t* out, size_t size) {
  VipsImage* cast = nullptr;
  if (vips_cast_uchar(image, &cast, nullptr) == 0) {
    size_t n = 0;
    void* mem = vips_image_write_to_memory(cast, &n);
    if (mem)
      std::memcpy(out, mem, n < size ? n : size);
    g_free(mem);
    g_object_unref(cast);
  }
}

} // namespace

bool Start() {
  return VIPS_INIT("pd_bench") == 0;
}

bool HasBlendMode(int mode) {
  return mode >= 0 && mode < 12;
}

void Composite(const uint8_t* bg, const uint8_t* fg, int w, int h, size_t stride, int mode,
               uint8_t* out) {
  VipsImage* b = wrap(bg, w, h, stride);
  VipsImage* f = wrap(fg, w, h, stride);
  VipsImage* result = nullptr;
  if (vips_composite2(b, f, &result, kModes[mode], nullptr) == 0) {
    writeOut(result, out, static_cast<size_t>(w) * h * 4);
    g_object_unref(result);
  }
  g_object_unref(b);
  g_object_unref(f);
}

void GaussBlur(const uint8_t* in, int w, int h, size_t stride, double sigma, uint8_t* out) {
  VipsImage* image = wrap(in, w, h, stride);
  VipsImage* result = nullptr;
  if (vips_gaussblur(image, &result, sigma, nullptr) == 0) {
    writeOut(result, out, static_cast<size_t>(w) * h * 4);
    g_object_unref(result);
  }
  g_object_unref(image);
}

void Resize(const uint8_t* in, int w, int h, size_t stride, double factor, uint8_t* out,
            size_t outSize) {
  VipsImage* image = wrap(in, w, h, stride);
  VipsImage* result = nullptr;
  if (vips_resize(image, &result, factor, nullptr) == 0) {
    writeOut(result, out, outSize);
    g_object_unref(result);
  }
  g_object_unref(image);
}

} // namespace VipsPeers
