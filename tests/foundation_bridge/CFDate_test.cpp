#include "foundation_bridge/CFDate.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "ZoneScope.h"
#include "foundation_bridge/CFTimeZone.h"
#include "platform/corefoundation/CFDate.h"

namespace {

double absoluteOf(const CFDate& d) { return CFDateGetAbsoluteTime(static_cast<CFDateRef>(d.Handle())); }

TEST(CFDate, FixedPointsAtGMT) {
  ZoneScope gmt("UTC");
  CFDate d(Date::FromTotalSeconds(3061152000.0));
  EXPECT_DOUBLE_EQ(absoluteOf(d), 0.0);
  CFDate zero(CFDateCreate(nullptr, 0.0), false);
  EXPECT_DOUBLE_EQ(zero.DateValue().TotalSeconds(), 3061152000.0);
}

TEST(CFDate, AnHourEastOfGMT) {
  ZoneScope east("Etc/GMT-1");
  CFDate d(Date::FromTotalSeconds(3061152000.0 + 3600));
  EXPECT_DOUBLE_EQ(absoluteOf(d), 0.0);
}

TEST(CFDate, SummerAndWinterDatesUseTheirOwnOffsets) {
  ZoneScope berlin("Europe/Berlin");
  struct Case {
    Date local;
    double absolute;
  } cases[] = {{Date(2010, 7, 15, 12), 300880800.0},  // 10:00 GMT in summer time
               {Date(2010, 1, 15, 12), 285246000.0},  // 11:00 GMT in winter time
               {Date(2010, 3, 28, 1, 30), 291429000.0}}; // just before the change
  for (const Case& c : cases) {
    CFDate d(c.local);
    EXPECT_DOUBLE_EQ(absoluteOf(d), c.absolute) << c.local.SQLDateTime();
    EXPECT_EQ(d.DateValue(), c.local) << c.local.SQLDateTime();
    EXPECT_EQ(CFDate::ConvertToDate(d.Handle(), true)->TotalSeconds(), c.local.TotalSeconds());
  }
}

TEST(CFDate, IntervalsBetweenDates) {
  Date a(2012, 5, 1, 10, 0, 0), b(2012, 5, 1, 10, 1, 0);
  auto x = std::make_shared<CFDate>(a), y = std::make_shared<CFDate>(b);
  EXPECT_DOUBLE_EQ(y->GetTimeIntervalSinceDate(x), 60.0);
  EXPECT_DOUBLE_EQ(x->GetTimeIntervalSinceDate(y), -60.0);
  EXPECT_THROW(x->GetTimeIntervalSinceDate(nullptr), NilObjectException);
  EXPECT_FALSE(CFDate::ConvertToDate(nullptr, true));
  EXPECT_EQ(CFDate::Create(nullptr, false), nullptr);
  CFDate now;
  EXPECT_NEAR(now.DateValue().TotalSeconds(), Date().TotalSeconds(), 2.0);
}

TEST(CFTimeZone, SystemZoneNameAndOffset) {
  ZoneScope tokyo("Asia/Tokyo");
  CFTimeZonePtr a = CFTimeZone::SystemTimeZone(), b = CFTimeZone::SystemTimeZone();
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Name()->StringValue(), "Asia/Tokyo");
  EXPECT_EQ(a->SecondsFromGMT(), 9 * 3600.0);
}

} // namespace
