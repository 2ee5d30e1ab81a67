#include "app/Preferences.h"

#include <sys/stat.h>
#include <typeinfo>

#include "foundation_bridge/CFPreferences.h"
#include "foundation_bridge/CarbonInterchange.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"

namespace Preferences {

std::string ID;
int32_t LastError = 0;
std::optional<Date> LastPrefsUpdate;
std::string lastWrittenValue;

namespace {

CFStringPtr domain() {
  return std::make_shared<CFString>(ID);
}

// What tells a rewritten file from an untouched one: the atomic write gives
// the file a new inode, and file times are coarser than two quick writes.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec modified {};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

std::optional<FileStamp> stampOf(const FolderItem& file) {
  struct stat st {};
  if (::stat(file.NativePath().c_str(), &st) != 0)
    return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_mtim};
}

std::string textOf(const Variant& value) {
  if (value.As<Dictionary>())
    return "Dictionary";
  if (value.Type() == Variant::TypeObject)
    return "";
  return value.StringValue();
}

// Whether a stored value converts to the kind of value the reader's default
// is: every plain value (number, text, Boolean, date) converts to every other,
// as the program's values do; a list or a dictionary only to one of its own
// kind, and to nothing else.
bool readsAs(const Variant& stored, const Variant& defaultValue) {
  const bool object = stored.Type() == Variant::TypeObject;
  if (!object && defaultValue.Type() != Variant::TypeObject)
    return true;
  const ObjectRef a = object ? stored.ObjectValue() : nullptr;
  const ObjectRef b =
      defaultValue.Type() == Variant::TypeObject ? defaultValue.ObjectValue() : nullptr;
  return a && b && typeid(*a) == typeid(*b);
}

} // namespace

Variant Value(const std::string& key, const Variant& defaultValue) {
  CFTypeRef stored = CFPreferences::CopyAppValue(std::make_shared<CFString>(key), domain());
  if (!stored)
    return defaultValue;
  Variant value = CarbonInterchange::RBObject(stored, true);
  if (value.IsNull())
    return defaultValue;
  if (!readsAs(value, defaultValue)) {
    CFPreferences::LogValueOfOtherType(key);
    return defaultValue;
  }
  return value;
}

void ValueAssignment::operator=(const Variant& value) const {
  lastWrittenValue = "Writing: " + key_ + " : " + textOf(value);
  CFTypeRef converted = CarbonInterchange::CFObject(value);
  CFPreferences::SetValue(std::make_shared<CFString>(key_), converted, domain());
  CarbonInterchange::Release(converted);
}

ValueAssignment Value(const std::string& key) {
  return ValueAssignment(key);
}

void Synchronize() {
  FolderItemRef folder = SpecialFolder::Preferences();
  if (!folder)
    throw NilObjectException();
  FolderItemRef file = folder->Child(ID + ".plist");
  std::optional<FileStamp> before;
  if (file) {
    LastPrefsUpdate = file->ModificationDate();
    before = stampOf(*file);
  }
  LastError = CFPreferences::Synchronize(domain()) ? 0 : -1000;
  if (LastPrefsUpdate && file && stampOf(*file) == before)
    System::DebugLog("CFPreferencesAppSynchronize failed: lastWrittenValue = " + lastWrittenValue);
}

} // namespace Preferences
