// The framework's MemoryBlock: a block of bytes read and written by offset.
// Little endian unless LittleEndian is cleared; every access is bounds-checked
// and raises OutOfBoundsException outside the block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/Object.h"

class MemoryBlock;
using MemoryBlockRef = std::shared_ptr<MemoryBlock>;

class MemoryBlock : public Object {
public:
  explicit MemoryBlock(size_t size = 0) : bytes_(size, '\0') {}
  explicit MemoryBlock(std::string bytes) : bytes_(std::move(bytes)) {}
  static MemoryBlockRef Create(size_t size) { return std::make_shared<MemoryBlock>(size); }

  size_t Size() const { return bytes_.size(); }
  // Resizing keeps the bytes that remain and zero-fills new ones.
  void Size(size_t n) { bytes_.resize(n, '\0'); }

  bool LittleEndian = true;

  uint8_t Byte(size_t offset) const { return UInt8Value(offset); }
  void Byte(size_t offset, uint8_t v) { UInt8Value(offset, v); }
  uint8_t UInt8Value(size_t offset) const;
  void UInt8Value(size_t offset, uint8_t v);
  int8_t Int8Value(size_t offset) const { return static_cast<int8_t>(UInt8Value(offset)); }
  void Int8Value(size_t offset, int8_t v) { UInt8Value(offset, static_cast<uint8_t>(v)); }
  uint16_t UInt16Value(size_t offset) const { return static_cast<uint16_t>(get(offset, 2)); }
  void UInt16Value(size_t offset, uint16_t v) { put(offset, 2, v); }
  int16_t Int16Value(size_t offset) const { return static_cast<int16_t>(get(offset, 2)); }
  void Int16Value(size_t offset, int16_t v) { put(offset, 2, static_cast<uint16_t>(v)); }
  uint32_t UInt32Value(size_t offset) const { return static_cast<uint32_t>(get(offset, 4)); }
  void UInt32Value(size_t offset, uint32_t v) { put(offset, 4, v); }
  int32_t Int32Value(size_t offset) const { return static_cast<int32_t>(get(offset, 4)); }
  void Int32Value(size_t offset, int32_t v) { put(offset, 4, static_cast<uint32_t>(v)); }
  uint64_t UInt64Value(size_t offset) const { return get(offset, 8); }
  void UInt64Value(size_t offset, uint64_t v) { put(offset, 8, v); }
  int64_t Int64Value(size_t offset) const { return static_cast<int64_t>(get(offset, 8)); }
  void Int64Value(size_t offset, int64_t v) { put(offset, 8, static_cast<uint64_t>(v)); }
  float SingleValue(size_t offset) const;
  void SingleValue(size_t offset, float v);
  double DoubleValue(size_t offset) const;
  void DoubleValue(size_t offset, double v);

  std::string StringValue(size_t offset, size_t length) const;
  void StringValue(size_t offset, size_t length, std::string_view v);
  // A NUL-terminated text from offset (to the end when no NUL follows).
  std::string CString(size_t offset) const;
  // A text of one length byte and that many bytes.
  std::string PString(size_t offset) const;

  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
  uint8_t* data() { return reinterpret_cast<uint8_t*>(bytes_.data()); }
  const std::string& bytes() const { return bytes_; }
  MemoryBlockRef MidB(size_t offset, size_t length) const;

private:
  void check(size_t offset, size_t n) const;
  uint64_t get(size_t offset, size_t n) const;
  void put(size_t offset, size_t n, uint64_t v);
  std::string bytes_;
};
