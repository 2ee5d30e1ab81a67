// What the metadata tests share: the tagged fixture's properties, a
// constant hidden as on a system that lacks it, and readable rows by key.
#pragma once

#include <string>

#include "metadata/CGImageProperties.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/framework/Exceptions.h"

namespace MetadataFixture {

// The properties of image 0 of tests/fixtures/metadata/tagged.jpg, read-only
// as the image reader gives them.
CGImagePropertiesPtr Tagged();
std::string FixturePath(const std::string& name);

// A dictionary of the named views' class holding one value under a key text.
template <typename View> std::shared_ptr<View> With(const std::string& key, CFTypeRef value) {
  auto view = std::make_shared<View>();
  view->SetValue(std::make_shared<CFString>(key), value);
  return view;
}

class HiddenConstant {
public:
  explicit HiddenConstant(std::string name)
      : name_(std::move(name)), address_(CFNamedConstantAddress(name_.c_str())) {
    CFNamedConstantUnregister(name_.c_str());
  }
  ~HiddenConstant() { CFNamedConstantRegister(name_.c_str(), address_); }
  HiddenConstant(const HiddenConstant&) = delete;
  HiddenConstant& operator=(const HiddenConstant&) = delete;

private:
  std::string name_;
  const void* address_;
};

} // namespace MetadataFixture
