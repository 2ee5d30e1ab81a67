// The program's error reporter. So far only its checkpoint: the work step in
// progress, which an error or crash report names.
#pragma once

#include <string>

class StreamlinedErrorReporter {
public:
  // Sets the current checkpoint; the empty text clears it.
  static void CheckPoint(const std::string& text);
  static std::string CheckPoint();
};
