// The kit's raw bitmap value: pixels in a memory block, row by row, with the
// row length in bytes and the bits per pixel that describe them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/framework/MemoryBlock.h"
#include "platform/framework/Object.h"

class RawBitmap;
using RawBitmapRef = std::shared_ptr<RawBitmap>;

class RawBitmap : public Object {
public:
  RawBitmap(int32_t width, int32_t height, int32_t depth, int32_t rowBytes, MemoryBlockRef data)
      : width(width), height(height), depth(depth), rowBytes(rowBytes), data(std::move(data)) {}
  int32_t width;
  int32_t height;
  int32_t depth;
  int32_t rowBytes;
  MemoryBlockRef data;
};
