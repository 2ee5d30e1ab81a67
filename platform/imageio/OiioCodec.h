// The formats OpenImageIO decodes and encodes: what each image of a file is
// (size, channels, depth, the attributes the codec knows), its pixels in one
// of the buffer layouts, and files written from buffers with their texts,
// resolution and orientation. OpenImageIO lives in a codec plug-in
// (CodecPlugins.h) that the first call loads.
#pragma once

#include <string>
#include <vector>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/PixelBuffer.h"
#include "platform/imageio/PropertyValue.h"

namespace OiioCodec {

struct ImageInfo {
  int width = 0;
  int height = 0;
  int channels = 0;
  int bitsPerSample = 8;
  bool isFloat = false;
  bool hasAlpha = false;
  // A reduced-resolution copy of the image before it (a TIFF's pyramid page).
  bool reduced = false;
  PixelBuffer::Layout layout = PixelBuffer::Layout::None;
  // Top-level keys and "{TIFF}" texts that the file itself states.
  PropertyValue properties = PropertyValue::MakeDict();
  // The embedded ICC profile, or empty.
  std::string icc;
};

// The layout a decode gives of a picture of the channels, of samples of
// that many bits (floats, when isFloat), with or without alpha.
inline PixelBuffer::Layout LayoutFor(int channels, int bits, bool isFloat, bool alpha) {
  using Layout = PixelBuffer::Layout;
  if (isFloat)
    return alpha ? Layout::RGBAF32 : Layout::RGBXF32;
  if (channels == 1)
    return bits > 8 ? Layout::Gray16 : Layout::Gray8;
  if (bits > 8)
    return alpha ? Layout::RGBA16 : Layout::RGBX16;
  return alpha ? Layout::BGRA8 : Layout::BGRX8;
}

// The images of a file (a layered file counts as its one flattened image; at
// most maxImages). False when the plug-in cannot read the bytes.
bool Probe(EncodedSource& source, const std::string& plugin, int maxImages,
           std::vector<ImageInfo>& images, std::string* error = nullptr);
PixelBuffer Decode(EncodedSource& source, const std::string& plugin, int index,
                   std::string* error = nullptr);

struct OutputImage {
  const PixelBuffer* pixels = nullptr;
  const PropertyValue* properties = nullptr;
  // The ICC profile written with the pixels, or none.
  const std::string* icc = nullptr;
};
bool Write(const std::string& plugin, const std::vector<OutputImage>& images, std::string& out,
           std::string* error = nullptr);

// What the codec plug-in hands the functions above, through its one exported
// function kEntryName.
struct Entry {
  decltype(&Probe) probe;
  decltype(&Decode) decode;
  decltype(&Write) write;
};
constexpr const char* kEntryName = "PDOiioCodecEntry";
constexpr const char* kPluginFile = "plumora-oiio-codec.so";

} // namespace OiioCodec
