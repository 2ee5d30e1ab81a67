// Root of the wrappers that own one reference to a Core Foundation value.
// A wrapper holds exactly one count of its Handle and gives it back when it
// goes. Shared pointers to wrappers are named ...Ptr, because ...Ref names
// the raw reference (CFStringRef is the system string, CFStringPtr the
// wrapper).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

class CFType;
using CFTypePtr = std::shared_ptr<CFType>;

class CFType : public Object {
public:
  CFType() = default;
  // retain false takes over the caller's count; true adds one of its own.
  CFType(CFTypeRef reference, bool retain);
  ~CFType() override;
  CFType(const CFType&) = delete;
  CFType& operator=(const CFType&) = delete;

  // Neither getting nor setting changes a count: whoever replaces a live
  // reference releases the old one first.
  CFTypeRef Handle() const { return mHandle; }
  void Handle(CFTypeRef reference) { mHandle = reference; }

  // 0 or "" while Handle is zero.
  virtual uint32_t Hash() const;
  virtual int32_t TypeID() const;
  virtual int32_t RetainCount() const;
  virtual std::string stringDescription() const;
  virtual std::string typeDescription() const;

  // A new wrapper of the class that fits the reference's type, in a Variant;
  // nil for a zero reference.
  static Variant CreateCorrectCFType(CFTypeRef reference, bool retain);
  // A new wrapper of a new value made from a framework value; nil when the
  // value has no system form.
  static CFTypePtr CreateWithVariant(const Variant& value);
  // The reference's value as a framework value; nil for a zero reference or
  // a type without a framework form.
  static Variant CreateVariant(CFTypeRef reference, bool retain);

  // Wrapper classes of the graphics layer that the factories above choose by
  // type: the graphics layer registers them when it starts. Until then such
  // values wrap as plain CFType and have no framework form.
  struct WrapperClass {
    std::function<int32_t()> typeID;
    std::function<CFTypePtr(CFTypeRef, bool)> make;
    std::function<Variant(CFTypeRef, bool)> value; // may be empty
  };
  enum class GraphicsClass { CGColor, CTFont };
  static void RegisterGraphicsClass(GraphicsClass which, WrapperClass wrapper);

private:
  CFTypeRef mHandle = nullptr;
};
