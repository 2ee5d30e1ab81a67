// Application preferences: one property-list file per domain,
// "$XDG_CONFIG_HOME/<domain>.plist". kCFPreferencesCurrentApplication and the
// main bundle's identifier name the same domain. Values keep their types;
// a write is seen by every later read at once and reaches the file (written
// atomically) on the next synchronisation.
#pragma once

#include <functional>
#include <string>

#include "platform/corefoundation/CFRuntime.h"

// A new count for the caller, or null when the key has no value.
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID);
// Stores a copy of a property-list value; null removes the key. Other values
// (and domains whose name is no plain file name) are refused.
void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID);
// Writes the domain's changes; true when nothing was pending or the file was written.
Boolean CFPreferencesAppSynchronize(CFStringRef applicationID);

// Forgets every domain held in memory (pending changes included), so that the
// next read loads the files again (tests of a fresh store).
void CFPreferencesDiscardForTesting();
// Tests see the domain and key of each read as it is asked for; an empty
// function ends that.
void CFPreferencesSetReadObserverForTesting(
    std::function<void(const std::string& domain, const std::string& key)> observer);
