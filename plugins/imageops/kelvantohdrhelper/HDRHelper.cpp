#include "plugins/imageops/kelvantohdrhelper/HDRHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/framework/ParallelRows.h"
#include "plugins/imageops/common/PluginCommon.h"

namespace {

constexpr size_t kFloatsPerChunk = 1 << 16;

float readFloat(const uint8_t* p) {
  uint32_t bits;
  std::memcpy(&bits, p, 4);
  return FloatSwap(bits);
}

void writeFloat(uint8_t* p, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  bits = __builtin_bswap32(bits);
  std::memcpy(p, &bits, 4);
}

// The low 8 bits of trunc(v), without converting a value out of range.
uint8_t lowByte(float v) {
  double t = std::trunc(static_cast<double>(v));
  if (!std::isfinite(t))
    return 0;
  double low = std::fmod(t, 256.0);
  return static_cast<uint8_t>(low < 0 ? low + 256 : low);
}

void inChunks(size_t count, const std::function<void(size_t, size_t)>& body) {
  int chunks = static_cast<int>((count + kFloatsPerChunk - 1) / kFloatsPerChunk);
  ParallelRows(
      chunks,
      [&](int b, int e) {
        body(static_cast<size_t>(b) * kFloatsPerChunk,
             std::min(count, static_cast<size_t>(e) * kFloatsPerChunk));
      },
      1);
}

} // namespace

float FloatSwap(uint32_t bits) {
  bits = __builtin_bswap32(bits);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

intptr_t PictureToCGImage(PDObject inPicture) {
  static const auto copy =
      reinterpret_cast<PDCopySystemImageProc>(Services().lookupCall(PD_CALL_COPY_SYSTEM_IMAGE));
  return copy && inPicture ? copy(inPicture) : 0;
}

PDObject HDRDataToRBPicture(int32_t width, int32_t height, PDObject data) {
  size_t size = 0;
  const uint8_t* in = Services().memoryBlockData(data, &size);
  if (!in || width < 1 || height < 1 || width > INT32_MAX / 4)
    return nullptr;
  const size_t n = size / 4;
  if (n / 4 / static_cast<size_t>(width) < static_cast<size_t>(height))
    return nullptr; // short data
  OwnedObject block(Services().newMemoryBlock(n + 1));
  size_t blockSize = 0;
  uint8_t* out = Services().memoryBlockData(block.get(), &blockSize);
  if (!out || blockSize != n + 1)
    return nullptr;
  // Byte 0 stays as made: float i goes to byte i + 1, which puts pixel k's red,
  // green and blue at bytes 4k + 1 .. 4k + 3.
  inChunks(n, [&](size_t b, size_t e) {
    for (size_t i = b; i < e; ++i)
      out[i + 1] = lowByte(readFloat(in + 4 * i) * 255.0f);
  });
  return Services().newPictureFromBuffer(width, height, PD_PIXEL_LAYOUT_32, width * 4, out, n + 1);
}

void HDRAutoContrast(PDObject data, PDObject rvalue) {
  size_t size = 0, resultSize = 0;
  uint8_t* floats = Services().memoryBlockData(data, &size);
  uint8_t* result = Services().memoryBlockData(rvalue, &resultSize);
  const size_t n = size / 4;
  // Whole pixels only, and room for the three results.
  if (!floats || !result || resultSize < 12 || n % 4 != 0)
    return;
  float greatest = 0, least = 7000;
  for (size_t p = 0; p < n; p += 4) {
    float mean = (readFloat(floats + 4 * p) + readFloat(floats + 4 * p + 4) +
                  readFloat(floats + 4 * p + 8)) /
                 3;
    if (mean > greatest)
      greatest = mean;
    if (mean < least)
      least = mean;
  }
  const float factor = 1 / (greatest - least);
  std::memcpy(result, &greatest, 4);
  std::memcpy(result + 4, &least, 4);
  std::memcpy(result + 8, &factor, 4);
  inChunks(n, [&](size_t b, size_t e) {
    for (size_t i = b; i < e; ++i) {
      float v = (readFloat(floats + 4 * i) - least) * factor;
      v = v < 1 ? v : 1; // not a number counts as 1
      v = v > 0 ? v : 0;
      writeFloat(floats + 4 * i, v);
    }
  });
}
