// Wrapper of a system dictionary with string keys: counting, keys by
// position, raw reading and writing, copies, conversion to and from the
// framework's Dictionary, and readable texts of entries through the
// MakeReadable event that subclasses (the image-metadata views) handle.
#pragma once

#include "foundation_bridge/CFString.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Pair.h"

class CFDictionary;
using CFDictionaryPtr = std::shared_ptr<CFDictionary>;

class CFDictionary : public CFType {
public:
  using CFType::CFType;
  // A new, empty, mutable dictionary; Mutable becomes true.
  CFDictionary();

  virtual int32_t Count() const;
  // A nil key raises NilObjectException.
  virtual bool HasKey(const CFStringPtr& key) const;
  // A new wrapper of the key at 0 to Count - 1 (the dictionary's order);
  // OutOfBoundsException outside.
  virtual CFStringPtr Key(int32_t position) const;
  // Left: the key as the event left it; Right: the readable value.
  virtual PairRef ReadableValue(int32_t position);
  // The readable value as text; "" for an absent key (no event is raised).
  virtual std::string ReadableValue(const CFStringPtr& key);
  // New dictionaries owned by the caller; the mutable one shares the values.
  virtual CFMutableDictionaryRef CreateMutableCopy() const;
  virtual CFDictionaryRef CreateCopy() const;
  virtual DictionaryRef DictionaryValue() const;
  // Borrowed; nil when absent. A nil key raises NilObjectException.
  virtual CFTypeRef GetValue(const CFStringPtr& key) const;
  // The value under the key that the named system constant holds; nil when
  // there is no such constant or no such key.
  virtual CFTypeRef GetkValue(const std::string& constantName) const;
  virtual void Remove(const CFStringPtr& key);
  // The dictionary retains key and value; the caller keeps its own.
  virtual void SetValue(const CFStringPtr& key, CFTypeRef value);
  // A new mutable dictionary owned by the caller, nested dictionaries and
  // arrays copied too; every other value is kept exactly as it is (data stays
  // data, 64-bit numbers stay 64-bit).
  virtual CFMutableDictionaryRef CreateMutableClone() const;

  static CollectionRef strToCol(const std::string& text, const std::string& separator);
  static std::string strFromCollection(const CollectionRef& items, const std::string& separator);
  static int32_t CFDictionaryGetTypeID();
  static CFDictionaryPtr Create(CFTypeRef reference, bool retain);
  // A nil dictionary, or a value without a system form, raises NilObjectException.
  static CFDictionaryPtr CreateWithDictionary(const DictionaryRef& values);

  // True when this wrapper made the dictionary itself (the no-argument constructor).
  bool Mutable = false;

protected:
  // Raised by both ReadableValue operations. value holds the entry's value
  // as a wrapper of its class (or nil); a handler may replace the key with a
  // label and the value with a text, a number or a Collection.
  virtual void MakeReadable(CFStringPtr& key, Variant& value);

private:
  Variant readable(CFStringPtr& key);
};
