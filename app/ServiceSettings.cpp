/*
 * Reads a property list of strings on first use and answers lookups from the map kept in memory.
 * Value and SetForTesting hold the same mutex for their whole run; read and loaded take no lock
 * and count on that.
 */
#include "app/ServiceSettings.h"

#include <mutex>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFPropertyList.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"

namespace ServiceSettings {
namespace {

// The file is small; anything larger is not ours.
constexpr size_t kMaxBytes = 64 * 1024;

std::mutex lock;
// nullopt means not read yet; an empty map means read with nothing found, so a missing file is not
// looked for again at each lookup.
std::optional<std::map<std::string, std::string>>& loaded() {
  static std::optional<std::map<std::string, std::string>> settings;
  return settings;
}

std::map<std::string, std::string> read() {
  std::map<std::string, std::string> out;
  FolderItemRef file = SpecialFolder::Resources()->Child("ServiceSettings.plist");
  if (!file || !file->Exists())
    return out;
  std::string error;
  CFPropertyListRef plist = CFPropertyListCreateFromFile(file->NativePath(), 0, &error, kMaxBytes);
  if (!plist) {
    // The reader's message names the line, never a value.
    System::DebugLog("ServiceSettings.plist cannot be read: " + error);
    return out;
  }
  // The root may be another type, such as an array, and must be checked before the cast. Texts are
  // copied into out before the list is released.
  if (CFGetTypeID(plist) == CFDictionaryGetTypeID()) {
    auto d = static_cast<CFDictionaryRef>(plist);
    const CFIndex n = CFDictionaryGetCount(d);
    std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
    CFDictionaryGetKeysAndValues(d, keys.data(), values.data());
    for (size_t i = 0; i < keys.size(); ++i)
      if (CFGetTypeID(keys[i]) == CFStringGetTypeID() &&
          CFGetTypeID(values[i]) == CFStringGetTypeID())
        out[CFStringGetUTF8String(static_cast<CFStringRef>(keys[i]))] =
            CFStringGetUTF8String(static_cast<CFStringRef>(values[i]));
  }
  CFRelease(plist);
  return out;
}

} // namespace

std::string Value(const std::string& key) {
  std::lock_guard<std::mutex> g(lock);
  if (!loaded())
    loaded() = read();
  auto it = loaded()->find(key);
  if (it == loaded()->end())
    return "";
  std::string value = it->second;
  // Applies to any setting: "/a/b//" becomes "/a/b", and a lone "/" becomes empty.
  while (!value.empty() && value.back() == '/')
    value.pop_back();
  return value;
}

void SetForTesting(std::optional<std::map<std::string, std::string>> settings) {
  std::lock_guard<std::mutex> g(lock);
  loaded() = std::move(settings);
}

} // namespace ServiceSettings
