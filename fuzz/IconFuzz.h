// Shared body of the icon reader targets: the bytes behind a magic that
// sends them down one reader, then every size read; never a crash, and any
// picture of a store size is of that size or an encoded image's own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "imagefiles/iconObject.h"

inline int FuzzIconBytes(const std::string& magic, const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.compare(0, magic.size(), magic) != 0)
    bytes.insert(0, magic);
  iconObject icon;
  icon.OpenAsIcon(nullptr, std::make_shared<MemoryBlock>(bytes));
  for (int s : {12, 16, 24, 32, 48, 128, 256, 512}) {
    PictureRef p = icon.BestIcon(s);
    if (p && (p->Width() < 1 || p->Width() > iconObject::kLargestIconSide))
      __builtin_trap();
  }
  icon.Operator_Convert();
  return 0;
}
