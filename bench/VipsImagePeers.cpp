/*
 * Image files are opened, shrunk or encoded by libvips, and the functions that return pixels all
 * pass their image to one helper that renders it and drops the reference. When an image cannot be
 * opened, the result is nullptr and width and height stay untouched.
 */
#include "bench/VipsImagePeers.h"

#include <vips/vips.h>

namespace VipsImagePeers {
namespace {

// Takes over the caller's reference. libvips works lazily, so the pixels are computed in the write
// to memory, which can still fail after a successful open.
uint8_t* pixels(VipsImage* image, int& width, int& height) {
  if (!image)
    return nullptr;
  size_t size = 0;
  auto* out = static_cast<uint8_t*>(vips_image_write_to_memory(image, &size));
  width = vips_image_get_width(image);
  height = vips_image_get_height(image);
  g_object_unref(image);
  return out;
}

} // namespace

uint8_t* Decode(const std::string& path, int& width, int& height) {
  // Sequential access lets libvips stream the rows from top to bottom, enough for the single pass
  // made here.
  return pixels(vips_image_new_from_file(path.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr),
                width, height);
}

uint8_t* Thumbnail(const std::string& path, int size, int& width, int& height) {
  VipsImage* out = nullptr;
  if (vips_thumbnail(path.c_str(), &out, size, nullptr) != 0)
    return nullptr;
  return pixels(out, width, height);
}

size_t Encode(const uint8_t* rgb, int width, int height, int quality, std::string* bytes) {
  // The pixels are wrapped, not copied, so rgb must hold width * height * 3 bytes until the
  // encoding is over.
  VipsImage* in = vips_image_new_from_memory(rgb, static_cast<size_t>(width) * height * 3, width,
                                             height, 3, VIPS_FORMAT_UCHAR);
  if (!in)
    return 0;
  void* buffer = nullptr;
  size_t size = 0;
  vips_jpegsave_buffer(in, &buffer, &size, "Q", quality, nullptr);
  if (bytes)
    bytes->assign(static_cast<const char*>(buffer), size);
  g_free(buffer);
  g_object_unref(in);
  return size;
}

uint8_t* ReadFile(const std::string& path, int& width, int& height) {
  return pixels(vips_image_new_from_file(path.c_str(), nullptr), width, height);
}

} // namespace VipsImagePeers
