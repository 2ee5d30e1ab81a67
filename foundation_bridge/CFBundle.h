// Wrapper of a system bundle: the program's own bundle and its information
// keys, the system frameworks whose data symbols are the named constants,
// and any bundle's information list by key.
#pragma once

#include "foundation_bridge/CFURL.h"

class CFBundle;
using CFBundlePtr = std::shared_ptr<CFBundle>;

class CFBundle : public CFType {
public:
  using CFType::CFType;

  virtual CFStringPtr Identifier() const;
  // Borrowed; nil when the key is missing. A nil key raises NilObjectException.
  virtual CFTypeRef GetValue(const CFStringPtr& key) const;
  // Always an object (holding no reference when the system gives no URL).
  virtual CFURLPtr URL() const;
  // The readers of the information keys: nil (or "") when the key is
  // missing or holds no text.
  virtual CFStringPtr helpBookName() const;
  virtual CFStringPtr Version() const;
  virtual CFStringPtr Name() const;
  // Each argument must be a live string, else NilObjectException.
  virtual CFStringPtr LocalizedString(const CFStringPtr& key, const CFStringPtr& value,
                                      const CFStringPtr& tableName) const;
  // The pointer-sized value stored at the named data symbol; nil when the
  // bundle exports no such symbol. A nil name raises NilObjectException.
  virtual const void* GetDataPointerForName(const CFStringPtr& name) const;
  virtual CFStringPtr copyright() const;
  virtual std::string shortVersionString() const;
  virtual std::string executableName() const;

  // A new wrapper on every call.
  static CFBundlePtr MainBundle();
  static int32_t CFBundleGetTypeID();
  // Nil when no loaded bundle has the identifier; a nil one raises NilObjectException.
  static CFBundlePtr GetBundleWithIdentifier(const CFStringPtr& identifier);
  static CFBundlePtr CarbonBundle();
  // The same "com.apple.Carbon" string on every call.
  static CFStringPtr CarbonIdentifier();
  // NilObjectException when no URL can be made for the item; nil when the folder is no bundle.
  static CFBundlePtr CreateWithFolderitem(const FolderItemRef& item);
  static CFStringPtr CocoaIdentifier();
  static CFBundlePtr CocoaBundle();
  static CFBundlePtr CreateWithURL(const CFURLPtr& url);

private:
  CFTypeRef infoText(const char* key) const;
};
