// The framework's date: a local wall-clock time counted as TotalSeconds since
// 1904-01-01 00:00:00 local time. Conversions to instants go through
// QDateTime, so the offset in force on that date (summer or winter) applies.
#pragma once

#include <QDateTime>
#include <string>

class Date {
public:
  Date(); // now
  Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static Date FromTotalSeconds(double totalSeconds);
  static Date FromQDateTime(const QDateTime& dt); // the instant shown in local time
  // Seconds since 1970-01-01 00:00:00 UTC.
  static Date FromUnixTime(double seconds);

  double TotalSeconds() const { return total_; }
  void TotalSeconds(double v) { total_ = v; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfWeek() const; // 1 Sunday .. 7 Saturday
  int DayOfYear() const;
  int WeekOfYear() const;
  // Setting a field keeps the others; out-of-range values carry over as the
  // framework does (month 13 is January of the next year).
  void Year(int v) { setFields(v, Month(), Day(), Hour(), Minute(), Second()); }
  void Month(int v) { setFields(Year(), v, Day(), Hour(), Minute(), Second()); }
  void Day(int v) { setFields(Year(), Month(), v, Hour(), Minute(), Second()); }
  void Hour(int v) { setFields(Year(), Month(), Day(), v, Minute(), Second()); }
  void Minute(int v) { setFields(Year(), Month(), Day(), Hour(), v, Second()); }
  void Second(int v) { setFields(Year(), Month(), Day(), Hour(), Minute(), v); }

  // Hours east of GMT in force at this date.
  double GMTOffset() const;

  std::string SQLDate() const;     // "2010-05-03"
  std::string SQLDateTime() const; // "2010-05-03 14:05:09"
  std::string ShortDate() const;
  std::string LongDate() const;
  std::string AbbreviatedDate() const;
  std::string ShortTime() const;
  std::string LongTime() const;

  QDateTime ToQDateTime() const; // local time
  double ToUnixTime() const;

  friend bool operator==(const Date& a, const Date& b) { return a.total_ == b.total_; }
  friend auto operator<=>(const Date& a, const Date& b) { return a.total_ <=> b.total_; }

private:
  explicit Date(double total) : total_(total) {}
  QDateTime wall() const; // the wall-clock fields as a UTC QDateTime
  void setFields(int y, int mo, int d, int h, int mi, int s);
  double total_ = 0;
};
