// What the editor's benchmark programs share: the median of a series, a row
// written to the report (PD_BENCH_JSON) and whether a row is asked for
// (PD_BENCH_FILTER).
#pragma once

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace EditorRows {

inline double Median(std::vector<double> v) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline void JsonRow(const std::string& name, double value, const char* unit, double target) {
  const char* path = std::getenv("PD_BENCH_JSON");
  if (!path || !*path)
    return;
  std::ofstream out(path, std::ios::app);
  out << "{\"name\": \"" << name << "\", \"value\": " << value << ", \"unit\": \"" << unit
      << "\", \"target\": " << target << ", \"pass\": " << (value <= target ? "true" : "false")
      << "}\n";
}

inline bool Matches(const std::string& name) {
  const char* filter = std::getenv("PD_BENCH_FILTER");
  if (!filter || !*filter)
    return true;
  return QString::fromStdString(name).contains(
      QRegularExpression(filter, QRegularExpression::CaseInsensitiveOption));
}

} // namespace EditorRows
