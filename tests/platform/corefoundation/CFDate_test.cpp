#include "platform/corefoundation/CFDate.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFTimeZone.h"

namespace {

TEST(CFDate, IntervalsAndComparison) {
  CFDateRef a = CFDateCreate(nullptr, 100.0);
  CFDateRef b = CFDateCreate(nullptr, 160.0);
  EXPECT_EQ(CFDateGetTimeIntervalSinceDate(b, a), 60.0);
  EXPECT_EQ(CFDateGetTimeIntervalSinceDate(a, b), -60.0);
  EXPECT_EQ(CFDateCompare(a, b, nullptr), kCFCompareLessThan);
  EXPECT_FALSE(CFEqual(a, b));
  CFRelease(a);
  CFRelease(b);
  EXPECT_NEAR(CFAbsoluteTimeGetCurrent(), static_cast<double>(std::time(nullptr)) - 978307200.0, 2.0);
}

TEST(CFDate, ISO8601TextsBothWays) {
  struct Case {
    const char* text;
    double at;
  } cases[] = {{"2001-01-01T00:00:00Z", 0},
               {"2000-12-31T23:59:59Z", -1},
               {"2010-07-15T10:30:00Z", 300882600},
               {"1904-01-01T00:00:00Z", -3061152000.0},
               {"2001-01-01T00:00:00.5Z", 0.5}};
  for (const Case& c : cases) {
    auto at = CFAbsoluteTimeFromISO8601(c.text);
    ASSERT_TRUE(at) << c.text;
    EXPECT_DOUBLE_EQ(*at, c.at) << c.text;
    EXPECT_EQ(CFAbsoluteTimeToISO8601(c.at), c.text);
  }
  for (const char* bad : {"2001-01-01T00:00:00", "2001-13-01T00:00:00Z", "2001-01-01 00:00:00Z",
                          "2001-01-01T00:00:00Zjunk", "x"})
    EXPECT_FALSE(CFAbsoluteTimeFromISO8601(bad)) << bad;
}

TEST(CFTimeZone, SystemZoneFollowsTheEnvironmentAndTheSeason) {
  const char* old = getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  CFTimeZoneRef tz = CFTimeZoneCopySystem();
  EXPECT_EQ(CFStringGetUTF8String(CFTimeZoneGetName(tz)), "Europe/Berlin");
  // 2010-01-15 and 2010-07-15 at noon GMT.
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(tz, 285249600.0), 3600);
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(tz, 300888000.0), 7200);
  CFTimeZoneRef other = CFTimeZoneCopySystem();
  EXPECT_NE(tz, other);
  EXPECT_TRUE(CFEqual(tz, other));
  CFRelease(other);
  CFRelease(tz);
  CFStringRef tokyo = CFStringCreateWithUTF8String("Asia/Tokyo");
  CFTimeZoneRef named = CFTimeZoneCreateWithName(nullptr, tokyo, false);
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(named, 0), 9 * 3600);
  CFRelease(named);
  CFRelease(tokyo);
  CFStringRef bogus = CFStringCreateWithUTF8String("Nowhere/Atlantis");
  EXPECT_EQ(CFTimeZoneCreateWithName(nullptr, bogus, false), nullptr);
  CFRelease(bogus);
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

} // namespace
