// The framework's list of installed fonts: FontCount and Font(index).
#pragma once

#include <optional>
#include <string>
#include <vector>

// The number of installed font families.
int FontCount();
// The name of family index (0-based) in the order the system lists them;
// "" outside 0..FontCount-1.
std::string Font(int index);
// Answers these families instead of the installed ones (tests); nullopt restores them.
void SetFontListForTesting(std::optional<std::vector<std::string>> families);
