// The style data bytes: a header text, a 16-bit version and chunks of a
// 4-letter tag, a 32-bit size and a payload. "EFFC" holds the sub-chunks
// "FORE" and "BACK" (a binary dictionary of module ID to settings, in stack
// order), "PROC" the opacity and blend mode. Reading parses everything first,
// so that damaged data can be refused before any of it is applied.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/effectModule.h"
#include "platform/framework/Dictionary.h"

namespace StyleDataFormat {

constexpr const char* kHeader = "Kelvanto Plumora Duvida Processor Style Data";

// One thing the data asks for, in the order it comes.
struct Step {
  enum Kind { Stack, Blend } kind = Stack;
  // Stack: which stack (0 "FORE", 1 otherwise) and its entries in file order.
  int32_t stack = 0;
  std::vector<std::pair<std::string, DictionaryRef>> entries;
  // Blend: already brought into range.
  float alpha = 1;
  int32_t mode = 0;
};

struct Parsed {
  // False when the header text differs: nothing is to be applied.
  bool headerMatches = false;
  std::vector<Step> steps;
};

// False with a message for damaged data (a binary dictionary that cannot be
// read, settings that are no dictionary); out is then to be ignored.
bool Parse(const std::string& data, Parsed& out, std::string& error);

std::string Write(const std::vector<effectModuleRef>& foreground,
                  const std::vector<effectModuleRef>& background, float alpha, int32_t mode);

// A mode outside 0..15 reads as 0; an opacity outside 0..1, or NaN, as 1.
int32_t NormalMode(int32_t mode);
float NormalOpacity(float alpha);

} // namespace StyleDataFormat
