#include "platform/framework/Date.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

TEST(Date, TotalSecondsCountFrom1904LocalTime) {
  EXPECT_DOUBLE_EQ(Date(1904, 1, 1).TotalSeconds(), 0.0);
  EXPECT_DOUBLE_EQ(Date(2001, 1, 1).TotalSeconds(), 3061152000.0);
  Date d = Date::FromTotalSeconds(3061152000.0 + 3600 + 61);
  EXPECT_EQ(d.Year(), 2001);
  EXPECT_EQ(d.Hour(), 1);
  EXPECT_EQ(d.Minute(), 1);
  EXPECT_EQ(d.Second(), 1);
  EXPECT_EQ(d.DayOfWeek(), 2); // a Monday
  EXPECT_EQ(d.SQLDateTime(), "2001-01-01 01:01:01");
}

TEST(Date, FieldsCarryOverAsTheFrameworkDoes) {
  Date d(2010, 13, 1);
  EXPECT_EQ(d.SQLDate(), "2011-01-01");
  Date e(2010, 3, 1);
  e.Day(0);
  EXPECT_EQ(e.SQLDate(), "2010-02-28");
  Date f(2010, 1, 31, 23, 59, 60);
  EXPECT_EQ(f.SQLDateTime(), "2010-02-01 00:00:00");
}

TEST(Date, OffsetsFollowSummerAndWinter) {
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  Date winter(2010, 1, 15, 12);
  Date summer(2010, 7, 15, 12);
  EXPECT_DOUBLE_EQ(winter.GMTOffset(), 1.0);
  EXPECT_DOUBLE_EQ(summer.GMTOffset(), 2.0);
  // Noon local in summer is 10:00 UTC.
  EXPECT_DOUBLE_EQ(std::fmod(summer.ToUnixTime(), 86400.0), 10 * 3600.0);
  Date back = Date::FromUnixTime(summer.ToUnixTime());
  EXPECT_EQ(back, summer);
}

} // namespace
