#include "platform/corefoundation/CFPreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFPropertyList.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"

namespace {

struct Domain {
  std::string path; // "" when the domain name cannot be a file name
  CFMutableDictionaryRef values = nullptr;
  bool dirty = false;
  bool unreadable = false; // a file was there that could not be read
  ~Domain() {
    if (values) CFRelease(values);
  }
};

struct Store {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<Domain>> domains;
};

Store& store() {
  static Store s;
  return s;
}

// The current application is the main bundle's identifier, else the program's name.
QString domainName(CFStringRef applicationID) {
  QString id = QString::fromStdString(CFStringGetUTF8String(applicationID));
  if (id != QLatin1String("kCFPreferencesCurrentApplication")) return id;
  CFStringRef main = CFBundleGetIdentifier(CFBundleGetMainBundle());
  id = QString::fromStdString(CFStringGetUTF8String(main));
  if (id.isEmpty()) id = QFileInfo(QString::fromLocal8Bit(program_invocation_name)).fileName();
  return id;
}

Domain* domainFor(Store& s, CFStringRef applicationID) {
  const std::string name = domainName(applicationID).toStdString();
  if (name.empty()) return nullptr;
  auto& slot = s.domains[name];
  if (slot) return slot.get();
  slot = std::make_unique<Domain>();
  Domain& d = *slot;
  d.values = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                       &kCFTypeDictionaryValueCallBacks);
  FolderItemRef folder = SpecialFolder::Preferences();
  FolderItemRef file = folder ? folder->Child(name + ".plist") : nullptr;
  if (!file) {
    System::DebugLog("Preference domain \"" + name + "\" cannot be a file name");
    return &d;
  }
  d.path = file->NativePath();
  if (!file->Exists()) return &d;
  std::string error;
  CFPropertyListRef plist = CFPropertyListCreateFromFile(d.path, 0, &error, 64u * 1024 * 1024);
  if (plist && CFGetTypeID(plist) == CFDictionaryGetTypeID()) {
    auto loaded = static_cast<CFDictionaryRef>(plist);
    std::vector<const void*> keys(static_cast<size_t>(CFDictionaryGetCount(loaded))), values(keys.size());
    CFDictionaryGetKeysAndValues(loaded, keys.data(), values.data());
    for (size_t i = 0; i < keys.size(); ++i) CFDictionarySetValue(d.values, keys[i], values[i]);
  } else {
    System::DebugLog(plist ? d.path + " holds no dictionary" : error);
    d.unreadable = true;
  }
  if (plist) CFRelease(plist);
  return &d;
}

std::function<void(const std::string&, const std::string&)>& readObserver() {
  static std::function<void(const std::string&, const std::string&)> observer;
  return observer;
}

} // namespace

CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID) {
  if (!key) return nullptr;
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  if (readObserver())
    readObserver()(domainName(applicationID).toStdString(), CFStringGetUTF8String(key));
  Domain* d = domainFor(s, applicationID);
  return d ? CFRetain(CFDictionaryGetValue(d->values, key)) : nullptr;
}

void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID) {
  if (!key) return;
  if (value && !CFPropertyListIsValid(value, kCFPropertyListXMLFormat_v1_0)) {
    System::DebugLog("Preference \"" + CFStringGetUTF8String(key) + "\" is no property-list value");
    return;
  }
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  Domain* d = domainFor(s, applicationID);
  if (!d || d->path.empty()) return;
  if (!value) {
    if (!CFDictionaryContainsKey(d->values, key)) return;
    CFDictionaryRemoveValue(d->values, key);
  } else {
    // A copy, so that later changes to a caller's mutable value do not reach the store.
    CFPropertyListRef copy = CFPropertyListCreateDeepCopy(nullptr, value, kCFPropertyListImmutable);
    CFDictionarySetValue(d->values, key, copy);
    CFRelease(copy);
  }
  d->dirty = true;
}

Boolean CFPreferencesAppSynchronize(CFStringRef applicationID) {
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  Domain* d = domainFor(s, applicationID);
  if (!d || d->path.empty()) return false;
  if (!d->dirty) return true;
  QFileInfo info(QString::fromStdString(d->path));
  if (!QDir().mkpath(info.absolutePath())) {
    System::DebugLog("Cannot make the preferences folder " + info.absolutePath().toStdString());
    return false;
  }
  if (d->unreadable) {
    // Keep what could not be read instead of writing over it.
    QString aside = info.absoluteFilePath() + ".unreadable";
    QFile::remove(aside);
    QFile::rename(info.absoluteFilePath(), aside);
    d->unreadable = false;
  }
  std::string error;
  if (!CFPropertyListWriteToFile(d->values, d->path, &error)) {
    System::DebugLog(error);
    return false;
  }
  d->dirty = false;
  return true;
}

void CFPreferencesDiscardForTesting() {
  Store& s = store();
  std::lock_guard<std::mutex> g(s.lock);
  s.domains.clear();
}

void CFPreferencesSetReadObserverForTesting(
    std::function<void(const std::string& domain, const std::string& key)> observer) {
  std::lock_guard<std::mutex> g(store().lock);
  readObserver() = std::move(observer);
}
