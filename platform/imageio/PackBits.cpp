#include "platform/imageio/PackBits.h"

#include <algorithm>

void PackBits::Encode(const uint8_t* row, std::size_t n, std::string& out) {
  std::size_t i = 0;
  while (i < n) {
    std::size_t run = 1;
    while (i + run < n && run < 128 && row[i + run] == row[i])
      ++run;
    if (run >= 2) {
      out.push_back(char(int8_t(1 - int(run))));
      out.push_back(char(row[i]));
      i += run;
      continue;
    }
    // A literal stretch ends where a run of two or more begins.
    std::size_t lit = 1;
    while (i + lit < n && lit < 128 && !(i + lit + 1 < n && row[i + lit] == row[i + lit + 1]))
      ++lit;
    out.push_back(char(lit - 1));
    out.append(reinterpret_cast<const char*>(row + i), lit);
    i += lit;
  }
}

std::size_t PackBits::Decode(const uint8_t* data, std::size_t size, std::size_t& at, uint8_t* out,
                             std::size_t want) {
  std::size_t n = 0;
  while (n < want && at < size) {
    const int8_t flag = static_cast<int8_t>(data[at++]);
    if (flag >= 0) {
      const std::size_t count = std::min(std::size_t(flag) + 1, size - at);
      const std::size_t used = std::min(count, want - n);
      std::copy_n(data + at, used, out + n);
      n += used;
      at += count;
    } else if (flag != -128) {
      if (at >= size)
        break;
      const uint8_t v = data[at++];
      const std::size_t count = std::min<std::size_t>(std::size_t(1 - flag), want - n);
      std::fill_n(out + n, count, v);
      n += count;
    }
  }
  return n;
}
