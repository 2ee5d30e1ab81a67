// Property trees to and from Core Foundation values: numbers keep their
// type, texts become strings, bytes data, and dictionaries keep their order.
#pragma once

#include <string>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/imageio/PropertyValue.h"

namespace PropertyValueCF {

// A new value owned by the caller (immutable containers); null for a null value.
CFTypeRef CreateCF(const PropertyValue& value);
// A new immutable dictionary; an empty one for a value that is no dictionary.
CFDictionaryRef CreateDictionary(const PropertyValue& dict);
// A new immutable array of strings.
CFArrayRef CreateStringArray(const std::vector<std::string>& texts);
// The tree of a CF value; values of other types, and nesting past 32 levels, are left out.
PropertyValue FromCF(CFTypeRef value);

} // namespace PropertyValueCF
