// The typed accessors every image-property view shares: a key found by the
// name of its system constant (raising when the system lacks it, or
// tolerant, reading as absent), and values read and written as integers,
// singles, Booleans, texts and metadata dates. Reads of an absent key, or of
// a value of another kind, give 0, false, "" or nil; writes replace a value
// and never remove a key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation_bridge/CFDictionary.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Date.h"

namespace ImagePropertyAccess {

// The key text of a named constant; raises as CoreFoundation::k does.
CFStringPtr Key(const std::string& constant);
// The value under the named key, borrowed; null when absent. With raising, a
// constant the system lacks raises; otherwise it reads as absent.
CFTypeRef Get(const CFDictionary& d, const std::string& constant, bool raising);

int32_t Integer(CFTypeRef value);
float Single(CFTypeRef value);
bool Boolean(CFTypeRef value);
// A list of texts gives its first one.
std::string Text(CFTypeRef value);
// The bytes of a data value as a text without encoding.
std::string DataText(CFTypeRef value);
// Nil when absent; an array gives a new Collection of its plain values.
CollectionRef List(CFTypeRef value);
// The metadata date text parsed; nil when absent.
std::optional<Date> DateValue(CFTypeRef value);

void SetInteger(CFDictionary& d, const std::string& constant, int32_t value);
void SetSingle(CFDictionary& d, const std::string& constant, float value);
void SetBoolean(CFDictionary& d, const std::string& constant, bool value);
// A string of the text; a text that is no UTF-8 is taken as MacRoman.
void SetText(CFDictionary& d, const std::string& constant, const std::string& value);
void SetText(CFDictionary& d, const CFStringPtr& key, const std::string& value);
// A data value of the text's bytes; an empty text stores empty data.
void SetDataText(CFDictionary& d, const std::string& constant, const std::string& value);
// An array of the items; nil stores an empty array. An item without a
// system form raises NilObjectException and the key keeps its value.
void SetList(CFDictionary& d, const std::string& constant, const CollectionRef& value);
// The metadata date text of the date; nil raises NilObjectException.
void SetDate(CFDictionary& d, const std::string& constant, const std::optional<Date>& value);

} // namespace ImagePropertyAccess
