#include "platform/corefoundation/CFTimeZone.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFString.h"

namespace {

const CFTimeZoneObject* asZone(CFTimeZoneRef tz) {
  return CFRuntimeCast<CFTimeZoneObject>(tz, kCFRuntimeTimeZoneTypeID);
}

qint64 msecsAt(CFAbsoluteTime at) {
  double ms = (at + kCFAbsoluteTimeIntervalSince1970) * 1000.0;
  if (!std::isfinite(ms)) ms = 0;
  return static_cast<qint64>(std::clamp(ms, -9e15, 9e15));
}

} // namespace

CFTimeZoneObject::CFTimeZoneObject(CFStringRef name, bool system)
    : CFRuntimeObject(kCFRuntimeTimeZoneTypeID),
      name_(static_cast<CFStringRef>(CFRetain(name))), system_(system) {}

CFTimeZoneObject::~CFTimeZoneObject() {
  if (name_) CFRelease(name_);
}

bool CFTimeZoneObject::equals(const CFRuntimeObject& other) const {
  return CFEqual(name_, static_cast<const CFTimeZoneObject&>(other).name_);
}

CFHashCode CFTimeZoneObject::hash() const { return CFHash(name_); }

std::string CFTimeZoneObject::description() const { return CFStringGetUTF8String(name_); }

CFTypeID CFTimeZoneGetTypeID() { return kCFRuntimeTimeZoneTypeID; }

CFTimeZoneRef CFTimeZoneCopySystem() {
  QByteArray id = QTimeZone::systemTimeZoneId();
  if (id.isEmpty()) id = "GMT";
  CFStringRef name = CFStringCreateWithUTF8String(id.toStdString(), true);
  CFTimeZoneRef tz = CFRuntimeCreate<CFTimeZoneObject>(name, true);
  CFRelease(name);
  return tz;
}

CFTimeZoneRef CFTimeZoneCreateWithName(CFAllocatorRef, CFStringRef name, Boolean) {
  std::string id = CFStringGetUTF8String(name);
  if (id.empty() || !QTimeZone(QByteArray::fromStdString(id)).isValid()) return nullptr;
  return CFRuntimeCreate<CFTimeZoneObject>(name, false);
}

CFStringRef CFTimeZoneGetName(CFTimeZoneRef tz) {
  const CFTimeZoneObject* z = asZone(tz);
  return z ? z->name() : nullptr;
}

CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at) {
  const CFTimeZoneObject* z = asZone(tz);
  if (!z) return 0;
  QDateTime instant = QDateTime::fromMSecsSinceEpoch(msecsAt(at), Qt::UTC);
  // Local time is what the framework's dates use, so the system zone follows it.
  if (z->isSystem()) return instant.toLocalTime().offsetFromUtc();
  QTimeZone zone(QByteArray::fromStdString(CFStringGetUTF8String(z->name())));
  return zone.isValid() ? zone.offsetFromUtc(instant) : 0;
}
