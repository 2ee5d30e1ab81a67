#include "platform/corefoundation/CFDate.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/framework/CivilCalendar.h"

namespace {

const CFDateObject* asDate(CFDateRef d) {
  return CFRuntimeCast<CFDateObject>(d, kCFRuntimeDateTypeID);
}

bool digits(std::string_view s, size_t pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

} // namespace

bool CFDateObject::equals(const CFRuntimeObject& other) const {
  return at_ == static_cast<const CFDateObject&>(other).at_;
}

CFHashCode CFDateObject::hash() const {
  return static_cast<CFHashCode>(static_cast<int64_t>(std::isfinite(at_) ? at_ : 0));
}

std::string CFDateObject::description() const { return CFAbsoluteTimeToISO8601(at_); }

CFTypeID CFDateGetTypeID() { return kCFRuntimeDateTypeID; }

CFAbsoluteTime CFAbsoluteTimeGetCurrent() {
  return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0 -
         kCFAbsoluteTimeIntervalSince1970;
}

CFDateRef CFDateCreate(CFAllocatorRef, CFAbsoluteTime at) {
  return CFRuntimeCreate<CFDateObject>(at);
}

CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date) {
  const CFDateObject* d = asDate(date);
  return d ? d->absoluteTime() : 0.0;
}

CFTimeInterval CFDateGetTimeIntervalSinceDate(CFDateRef date, CFDateRef otherDate) {
  const CFDateObject* a = asDate(date);
  const CFDateObject* b = asDate(otherDate);
  return a && b ? a->absoluteTime() - b->absoluteTime() : 0.0;
}

CFComparisonResult CFDateCompare(CFDateRef date, CFDateRef otherDate, void*) {
  double d = CFDateGetTimeIntervalSinceDate(date, otherDate);
  return d < 0 ? kCFCompareLessThan : d > 0 ? kCFCompareGreaterThan : kCFCompareEqualTo;
}

std::string CFAbsoluteTimeToISO8601(CFAbsoluteTime at) {
  // Years 1 to 9999, the four digits the text has room for.
  static const double first = daysFromCivil(1, 1, 1) * 86400.0 - kCFAbsoluteTimeIntervalSince1970;
  static const double last = daysFromCivil(10000, 1, 1) * 86400.0 - kCFAbsoluteTimeIntervalSince1970 - 1;
  if (!std::isfinite(at)) at = 0;
  at = std::clamp(at, first, last);
  double whole = std::floor(at);
  double frac = at - whole;
  auto secs = static_cast<int64_t>(whole) + static_cast<int64_t>(kCFAbsoluteTimeIntervalSince1970);
  int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
  int64_t rem = secs - days * 86400;
  int64_t y;
  unsigned m, d;
  civilFromDays(days, y, m, d);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(y), m, d,
                static_cast<int>(rem / 3600), static_cast<int>(rem / 60 % 60),
                static_cast<int>(rem % 60));
  std::string out = buf;
  if (frac > 0) {
    // The shortest fraction that reads back to the same time.
    char f[400];
    auto res = std::to_chars(f, f + sizeof f, frac, std::chars_format::fixed);
    std::string fs(f, res.ec == std::errc() ? res.ptr : f);
    if (fs.size() > 1 && fs[0] == '0' && fs[1] == '.') out += fs.substr(1);
  }
  return out + "Z";
}

std::optional<CFAbsoluteTime> CFAbsoluteTimeFromISO8601(std::string_view s) {
  int y, mo, d, h, mi, se;
  if (s.size() < 20 || !digits(s, 0, 4, y) || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
      !digits(s, 8, 2, d) || s[10] != 'T' || !digits(s, 11, 2, h) || s[13] != ':' ||
      !digits(s, 14, 2, mi) || s[16] != ':' || !digits(s, 17, 2, se))
    return std::nullopt;
  size_t pos = 19;
  double frac = 0;
  if (s[pos] == '.') {
    size_t start = pos;
    ++pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
    if (pos == start + 1 || pos - start > 400) return std::nullopt;
    std::string f = "0" + std::string(s.substr(start, pos - start));
    std::from_chars(f.data(), f.data() + f.size(), frac);
  }
  if (pos + 1 != s.size() || s[pos] != 'Z') return std::nullopt;
  static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || h > 23 || mi > 59 || se > 60)
    return std::nullopt;
  int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  double secs = static_cast<double>(days) * 86400.0 + h * 3600.0 + mi * 60.0 + se + frac;
  return secs - kCFAbsoluteTimeIntervalSince1970;
}
