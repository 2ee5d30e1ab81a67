#include "platform/framework/Guid.h"

#include <cctype>

#include "platform/framework/RandomSource.h"

std::string NewGUID() {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (int group : {8, 4, 4, 4, 12}) {
    if (!out.empty())
      out += '-';
    for (int i = 0; i < group; ++i)
      out += kDigits[SharedRandom().InRange(0, 15)];
  }
  return out;
}

bool IsGUID(const std::string& text) {
  if (text.size() != 36)
    return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
      return false;
  }
  return true;
}
