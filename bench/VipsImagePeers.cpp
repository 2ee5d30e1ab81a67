#include "bench/VipsImagePeers.h"

#include <vips/vips.h>

namespace VipsImagePeers {

bool Start() {
  return VIPS_INIT("pd_bench") == 0;
}

size_t Decode(const std::string& path) {
  VipsImage* in = vips_image_new_from_file(path.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
  if (!in)
    return 0;
  size_t size = 0;
  void* bytes = vips_image_write_to_memory(in, &size);
  g_free(bytes);
  g_object_unref(in);
  return size;
}

int Thumbnail(const std::string& path, int size) {
  VipsImage* out = nullptr;
  if (vips_thumbnail(path.c_str(), &out, size, nullptr) != 0)
    return 0;
  size_t bytes = 0;
  void* pixels = vips_image_write_to_memory(out, &bytes);
  g_free(pixels);
  const int width = vips_image_get_width(out);
  g_object_unref(out);
  return width;
}

std::vector<uint8_t> DecodeRGB(const std::string& path, int& width, int& height) {
  VipsImage* in = vips_image_new_from_file(path.c_str(), nullptr);
  if (!in)
    return {};
  size_t size = 0;
  auto* bytes = static_cast<uint8_t*>(vips_image_write_to_memory(in, &size));
  width = vips_image_get_width(in);
  height = vips_image_get_height(in);
  std::vector<uint8_t> out(bytes, bytes + size);
  g_free(bytes);
  g_object_unref(in);
  return out;
}

size_t Encode(const std::vector<uint8_t>& rgb, int width, int height, int quality) {
  VipsImage* in =
      vips_image_new_from_memory(rgb.data(), rgb.size(), width, height, 3, VIPS_FORMAT_UCHAR);
  if (!in)
    return 0;
  void* buffer = nullptr;
  size_t size = 0;
  vips_jpegsave_buffer(in, &buffer, &size, "Q", quality, nullptr);
  g_free(buffer);
  g_object_unref(in);
  return size;
}

} // namespace VipsImagePeers
