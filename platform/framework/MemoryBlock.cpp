#include "platform/framework/MemoryBlock.h"

#include <cstring>

#include "platform/framework/Exceptions.h"

void MemoryBlock::check(size_t offset, size_t n) const {
  if (offset > bytes_.size() || n > bytes_.size() - offset) throw OutOfBoundsException();
}

uint8_t MemoryBlock::UInt8Value(size_t offset) const {
  check(offset, 1);
  return static_cast<uint8_t>(bytes_[offset]);
}

void MemoryBlock::UInt8Value(size_t offset, uint8_t v) {
  check(offset, 1);
  bytes_[offset] = static_cast<char>(v);
}

uint64_t MemoryBlock::get(size_t offset, size_t n) const {
  check(offset, n);
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    uint64_t b = static_cast<uint8_t>(bytes_[offset + i]);
    v |= LittleEndian ? b << (8 * i) : b << (8 * (n - 1 - i));
  }
  return v;
}

void MemoryBlock::put(size_t offset, size_t n, uint64_t v) {
  check(offset, n);
  for (size_t i = 0; i < n; ++i) {
    size_t shift = LittleEndian ? 8 * i : 8 * (n - 1 - i);
    bytes_[offset + i] = static_cast<char>((v >> shift) & 0xFF);
  }
}

float MemoryBlock::SingleValue(size_t offset) const {
  uint32_t bits = UInt32Value(offset);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void MemoryBlock::SingleValue(size_t offset, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  UInt32Value(offset, bits);
}

double MemoryBlock::DoubleValue(size_t offset) const {
  uint64_t bits = UInt64Value(offset);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

void MemoryBlock::DoubleValue(size_t offset, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  UInt64Value(offset, bits);
}

std::string MemoryBlock::StringValue(size_t offset, size_t length) const {
  check(offset, length);
  return bytes_.substr(offset, length);
}

void MemoryBlock::StringValue(size_t offset, size_t length, std::string_view v) {
  check(offset, length);
  size_t n = std::min(length, v.size());
  std::memcpy(bytes_.data() + offset, v.data(), n);
}

std::string MemoryBlock::CString(size_t offset) const {
  check(offset, 0);
  size_t end = bytes_.find('\0', offset);
  return bytes_.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
}

std::string MemoryBlock::PString(size_t offset) const {
  size_t n = UInt8Value(offset);
  return StringValue(offset + 1, n);
}

MemoryBlockRef MemoryBlock::MidB(size_t offset, size_t length) const {
  check(offset, 0);
  auto m = std::make_shared<MemoryBlock>(bytes_.substr(offset, length));
  m->LittleEndian = LittleEndian;
  return m;
}
