// Identifiers in the GUID text form: 8-4-4-4-12 hexadecimal digits.
#pragma once

#include <string>

// A new identifier of upper-case digits from the system's random source, so
// that no two processes make the same ones.
std::string NewGUID();
// Whether text is exactly that form (either letter case), so that it can be
// used as a file name without further checks.
bool IsGUID(const std::string& text);
