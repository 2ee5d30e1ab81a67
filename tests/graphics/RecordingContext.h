// A recorder behind a drawing context: every drawing call with its numbers.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/coregraphics/CGContext.h"

struct RecordedCall {
  std::string call;
  std::vector<double> args;
};

class RecordingContext {
public:
  void attach(CGContextRef c) {
    c->recorder = [this](const char* call, const std::vector<double>& args) {
      calls.push_back({call, args});
    };
  }
  std::vector<RecordedCall> named(const std::string& call) const {
    std::vector<RecordedCall> out;
    for (const auto& c : calls)
      if (c.call == call)
        out.push_back(c);
    return out;
  }
  size_t count(const std::string& call) const { return named(call).size(); }
  // The numbers of the only call of that name (empty when there is not exactly one).
  std::vector<double> only(const std::string& call) const {
    auto all = named(call);
    return all.size() == 1 ? all[0].args : std::vector<double>{};
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      out.push_back(c.call);
    return out;
  }
  void clear() { calls.clear(); }

  std::vector<RecordedCall> calls;
};

using Numbers = std::vector<double>;

// Whether two lists of numbers agree within tolerance, entry by entry.
inline bool near(const Numbers& got, const Numbers& want, double tolerance = 1e-4) {
  if (got.size() != want.size())
    return false;
  for (size_t i = 0; i < got.size(); ++i)
    if (!(std::abs(got[i] - want[i]) <= tolerance))
      return false;
  return true;
}
