#include "platform/framework/Date.h"

#include <QLocale>
#include <QTimeZone>
#include <cmath>

namespace {

const QDateTime& epoch1904() {
  static const QDateTime e(QDate(1904, 1, 1), QTime(0, 0, 0), Qt::UTC);
  return e;
}

double wallSeconds(const QDateTime& local) {
  QDateTime w(local.date(), local.time(), Qt::UTC);
  return static_cast<double>(epoch1904().msecsTo(w)) / 1000.0;
}

} // namespace

Date::Date() : total_(std::floor(wallSeconds(QDateTime::currentDateTime()))) {}

Date::Date(int year, int month, int day, int hour, int minute, int second) {
  setFields(year, month, day, hour, minute, second);
}

Date Date::FromTotalSeconds(double t) { return Date(t); }

Date Date::FromQDateTime(const QDateTime& dt) { return Date(wallSeconds(dt.toLocalTime())); }

Date Date::FromUnixTime(double seconds) {
  auto ms = static_cast<qint64>(std::llround(seconds * 1000.0));
  return FromQDateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

QDateTime Date::wall() const {
  double t = std::isfinite(total_) ? total_ : 0.0;
  return epoch1904().addMSecs(static_cast<qint64>(std::llround(t * 1000.0)));
}

void Date::setFields(int y, int mo, int d, int h, int mi, int s) {
  // Carry months into years, then let days, hours, minutes and seconds run on.
  int m0 = mo - 1;
  y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
  m0 = ((m0 % 12) + 12) % 12;
  QDateTime base(QDate(y, m0 + 1, 1), QTime(0, 0, 0), Qt::UTC);
  double t = static_cast<double>(epoch1904().msecsTo(base)) / 1000.0;
  t += (static_cast<double>(d) - 1) * 86400.0 + h * 3600.0 + mi * 60.0 + s;
  total_ = t;
}

int Date::Year() const { return wall().date().year(); }
int Date::Month() const { return wall().date().month(); }
int Date::Day() const { return wall().date().day(); }
int Date::Hour() const { return wall().time().hour(); }
int Date::Minute() const { return wall().time().minute(); }
int Date::Second() const { return wall().time().second(); }
int Date::DayOfWeek() const { return wall().date().dayOfWeek() % 7 + 1; }
int Date::DayOfYear() const { return wall().date().dayOfYear(); }
int Date::WeekOfYear() const { return wall().date().weekNumber(); }

QDateTime Date::ToQDateTime() const {
  QDateTime w = wall();
  return QDateTime(w.date(), w.time(), Qt::LocalTime);
}

double Date::ToUnixTime() const { return static_cast<double>(ToQDateTime().toMSecsSinceEpoch()) / 1000.0; }

double Date::GMTOffset() const { return ToQDateTime().offsetFromUtc() / 3600.0; }

std::string Date::SQLDate() const { return wall().date().toString("yyyy-MM-dd").toStdString(); }

std::string Date::SQLDateTime() const {
  return wall().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

std::string Date::ShortDate() const {
  return QLocale().toString(wall().date(), QLocale::ShortFormat).toStdString();
}

std::string Date::LongDate() const {
  return QLocale().toString(wall().date(), QLocale::LongFormat).toStdString();
}

std::string Date::AbbreviatedDate() const {
  return QLocale().toString(wall().date(), "MMM d, yyyy").toStdString();
}

std::string Date::ShortTime() const {
  return QLocale().toString(wall().time(), QLocale::ShortFormat).toStdString();
}

std::string Date::LongTime() const {
  return QLocale().toString(wall().time(), QLocale::LongFormat).toStdString();
}
