// Single values of the application's own preference domain, read and
// written as raw references or as text. No log-in state or service token
// belongs here: those live in the desktop's secret store.
#pragma once

#include <string>

#include "foundation_bridge/CFString.h"

namespace CFPreferences {

// The domain of every call; nil until the first one.
CFStringPtr AppID();
// The value under the key with one count for the caller, or 0. A nil key
// raises NilObjectException.
CFTypeRef CopyAppValue(const CFStringPtr& key);
// Stores the value (the store keeps its own copy); 0 removes the key.
void SetValue(const CFStringPtr& key, CFTypeRef value);
// Writes the pending changes; true on success.
bool Synchronize();
// The same three in the domain named applicationID; a nil key or domain
// raises NilObjectException.
CFTypeRef CopyAppValue(const CFStringPtr& key, const CFStringPtr& applicationID);
void SetValue(const CFStringPtr& key, CFTypeRef value, const CFStringPtr& applicationID);
bool Synchronize(const CFStringPtr& applicationID);
// The stored text, or defaultValue when the key holds no text.
std::string StringValue(const std::string& key, const std::string& defaultValue);

// StringValue(key) = text stores the text under the key (not yet synchronised).
class StringValueAssignment {
public:
  explicit StringValueAssignment(std::string key) : key_(std::move(key)) {}
  void operator=(const std::string& text) const;

private:
  std::string key_;
};
StringValueAssignment StringValue(const std::string& key);

// Writes one line to the system log the first time in a run that a reader
// finds a value of another type than it reads under key (and so takes its
// default): "The preference "<key>" holds a value of another type; its
// default is used".
void LogValueOfOtherType(const std::string& key);

// Forgets the domain and the keys logged (the module's clean-up at quit, and tests).
void TearDown();

} // namespace CFPreferences
