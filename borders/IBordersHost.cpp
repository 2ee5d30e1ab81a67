/*
 * Keeps the installed host in one function-local slot and answers with a default host while that
 * slot is empty.
 */
#include "borders/IBordersHost.h"

namespace {

IBordersHostRef& installed() {
  static IBordersHostRef host;
  return host;
}

} // namespace

Variant IBordersHost::PreferenceValue(const std::string& key, const Variant& defaultValue) {
  auto found = preferences_.find(key);
  return found == preferences_.end() ? defaultValue : found->second;
}

void IBordersHost::SetPreferenceValue(const std::string& key, const Variant& value) {
  preferences_[key] = value;
}

IBordersHost& IBordersHost::Current() {
  // Lives until the program ends, so preferences stored in it are there again after Set(nil).
  static IBordersHost defaults;
  IBordersHostRef& host = installed();
  return host ? *host : defaults;
}

void IBordersHost::Set(IBordersHostRef host) {
  installed() = std::move(host);
}
