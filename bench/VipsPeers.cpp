/*
 * Each operation wraps the caller's pixels as an image without copying them, runs libvips on it
 * and renders the result into a new buffer. Start has to succeed before the operations are used,
 * and a failed operation returns nullptr.
 */
#include "VipsPeers.h"

#include <vips/vips.h>

namespace VipsPeers {
namespace {

// The image only points at data, which must outlive it. Raw memory carries no colour
// interpretation, so it is set by hand.
VipsImage* wrap(const uint8_t* data, int w, int h) {
  VipsImage* image =
      vips_image_new_from_memory(data, static_cast<size_t>(w) * h * 4, w, h, 4, VIPS_FORMAT_UCHAR);
  image->Type = VIPS_INTERPRETATION_sRGB;
  return image;
}

// The pixels of image as bytes, in a buffer of its own; nullptr on failure.
uint8_t* bytes(VipsImage* image) {
  // Stays null unless a conversion was needed, so only a reference made here is dropped; the
  // caller keeps its own.
  VipsImage* cast = nullptr;
  if (vips_image_get_format(image) != VIPS_FORMAT_UCHAR) {
    if (vips_cast_uchar(image, &cast, nullptr) != 0)
      return nullptr;
    image = cast;
  }
  size_t n = 0;
  auto* out = static_cast<uint8_t*>(vips_image_write_to_memory(image, &n));
  if (cast)
    g_object_unref(cast);
  return out;
}

} // namespace

bool Start(int threads) {
  // The initialiser runs once, and later calls return its outcome whatever they pass: Start(4)
  // followed by Start(1) keeps 4 threads.
  static const bool started = [threads] {
    if (VIPS_INIT("pd_bench") != 0)
      return false;
    // With the cache on, a repeated call on the same input could be answered without being
    // computed, and would time nothing.
    vips_cache_set_max(0);
    if (threads > 0)
      vips_concurrency_set(threads);
    return true;
  }();
  return started;
}

uint8_t* GaussBlur(const uint8_t* in, int w, int h, double sigma, bool approximate) {
  VipsImage* image = wrap(in, w, h);
  VipsImage* result = nullptr;
  uint8_t* out = nullptr;
  if (vips_gaussblur(image, &result, sigma, "min_ampl", 0.01, "precision",
                     approximate ? VIPS_PRECISION_APPROXIMATE : VIPS_PRECISION_INTEGER,
                     nullptr) == 0) {
    // The blur is computed while its result is read out here, so the input pixels are needed up to
    // this point.
    out = bytes(result);
    g_object_unref(result);
  }
  g_object_unref(image);
  return out;
}

uint8_t* Resize(const uint8_t* in, int w, int h, double factor, int& outW, int& outH) {
  VipsImage* image = wrap(in, w, h);
  VipsImage* result = nullptr;
  uint8_t* out = nullptr;
  if (vips_resize(image, &result, factor, nullptr) == 0) {
    // The size is libvips's own, rounding included; it is not set when the resize fails.
    outW = vips_image_get_width(result);
    outH = vips_image_get_height(result);
    out = bytes(result);
    g_object_unref(result);
  }
  g_object_unref(image);
  return out;
}

void Free(uint8_t* pixels) {
  g_free(pixels);
}

} // namespace VipsPeers
