#include "foundation_bridge/CFPreferences.h"

#include <mutex>
#include <set>

#include "foundation_bridge/CFBundle.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

namespace CFPreferences {

namespace {

std::mutex lock;
CFStringPtr& appID() {
  static CFStringPtr id;
  return id;
}

std::set<std::string>& keysLogged() {
  static std::set<std::string> keys;
  return keys;
}

CFStringRef domain(bool fromBundle) {
  std::lock_guard<std::mutex> g(lock);
  if (!appID()) {
    if (fromBundle) {
      appID() = CFBundle::MainBundle()->Identifier();
      if (!appID()) throw NilObjectException();
    } else {
      appID() = CoreFoundation::k("kCFPreferencesCurrentApplication");
    }
  }
  return static_cast<CFStringRef>(appID()->Handle());
}

} // namespace

CFStringPtr AppID() {
  std::lock_guard<std::mutex> g(lock);
  return appID();
}

CFTypeRef CopyAppValue(const CFStringPtr& key) {
  CFStringRef d = domain(false);
  auto copy = PD_BIND("Carbon", CFPreferencesCopyAppValue);
  if (!key) throw NilObjectException();
  return copy(static_cast<CFStringRef>(key->Handle()), d);
}

void SetValue(const CFStringPtr& key, CFTypeRef value) {
  CFStringRef d = domain(false);
  auto set = PD_BIND("Carbon", CFPreferencesSetAppValue);
  if (!key) throw NilObjectException();
  set(static_cast<CFStringRef>(key->Handle()), value, d);
}

bool Synchronize() {
  CFStringRef d = domain(false);
  return d && PD_BIND("Carbon", CFPreferencesAppSynchronize)(d);
}

CFTypeRef CopyAppValue(const CFStringPtr& key, const CFStringPtr& applicationID) {
  auto copy = PD_BIND("Carbon", CFPreferencesCopyAppValue);
  if (!key || !applicationID)
    throw NilObjectException();
  return copy(static_cast<CFStringRef>(key->Handle()),
              static_cast<CFStringRef>(applicationID->Handle()));
}

void SetValue(const CFStringPtr& key, CFTypeRef value, const CFStringPtr& applicationID) {
  auto set = PD_BIND("Carbon", CFPreferencesSetAppValue);
  if (!key || !applicationID)
    throw NilObjectException();
  set(static_cast<CFStringRef>(key->Handle()), value,
      static_cast<CFStringRef>(applicationID->Handle()));
}

bool Synchronize(const CFStringPtr& applicationID) {
  auto sync = PD_BIND("Carbon", CFPreferencesAppSynchronize);
  if (!applicationID)
    throw NilObjectException();
  return sync(static_cast<CFStringRef>(applicationID->Handle()));
}

std::string StringValue(const std::string& key, const std::string& defaultValue) {
  CFStringRef d = domain(true);
  CFString k(key);
  CFTypeRef value = PD_BIND("Carbon", CFPreferencesCopyAppValue)(static_cast<CFStringRef>(k.Handle()), d);
  if (!value) return defaultValue;
  CFString text(value, false);
  if (text.TypeID() != CFString::CFStringGetTypeID()) {
    LogValueOfOtherType(key);
    return defaultValue;
  }
  return text.StringValue();
}

void LogValueOfOtherType(const std::string& key) {
  {
    std::lock_guard<std::mutex> g(lock);
    if (!keysLogged().insert(key).second)
      return;
  }
  System::DebugLog("The preference \"" + key +
                   "\" holds a value of another type; its default is used");
}

StringValueAssignment StringValue(const std::string& key) { return StringValueAssignment(key); }

void StringValueAssignment::operator=(const std::string& text) const {
  auto value = std::make_shared<CFString>(text);
  SetValue(std::make_shared<CFString>(key_), value->Handle());
}

void TearDown() {
  std::lock_guard<std::mutex> g(lock);
  appID().reset();
  keysLogged().clear();
}

} // namespace CFPreferences
