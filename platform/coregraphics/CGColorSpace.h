// Colour spaces: the device and named spaces and those of ICC profiles, with
// their model, number of components and name.
#pragma once

#include <string>

#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFRuntime.h"
#include "platform/corefoundation/CFString.h"

typedef int32_t CGColorSpaceModel;
enum : CGColorSpaceModel {
  kCGColorSpaceModelUnknown = -1,
  kCGColorSpaceModelMonochrome = 0,
  kCGColorSpaceModelRGB = 1,
  kCGColorSpaceModelCMYK = 2,
  kCGColorSpaceModelLab = 3,
};

class CGColorSpaceObject final : public CFRuntimeObject {
public:
  CGColorSpaceObject(CGColorSpaceModel model, std::string name, std::string icc);
  CGColorSpaceModel model() const { return model_; }
  // The system name ("kCGColorSpaceSRGB", ...); empty for device and ICC spaces.
  const std::string& name() const { return name_; }
  const std::string& icc() const { return icc_; }
  int components() const;
  bool equals(const CFRuntimeObject& other) const override;
  std::string description() const override;

private:
  CGColorSpaceModel model_;
  std::string name_;
  std::string icc_;
};

typedef const CGColorSpaceObject* CGColorSpaceRef;

CFTypeID CGColorSpaceGetTypeID();
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceCreateDeviceGray();
CGColorSpaceRef CGColorSpaceCreateDeviceCMYK();
// The named spaces of the system; null for a name it does not know. Each
// named space is made once and shared (a new count per call).
CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name);
// A space of an ICC profile's bytes; null when they are no profile of a
// grey, RGB, Lab or CMYK space.
CGColorSpaceRef CGColorSpaceCreateWithICCProfile(CFDataRef data);
CGColorSpaceRef CGColorSpaceCreateWithICCData(CFTypeRef data);
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);
// Colour components, alpha not counted; 0 for null.
size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);
CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);
// A new string of the space's system name; null for a space without one.
CFStringRef CGColorSpaceCopyName(CGColorSpaceRef space);
// The profile bytes; null for a space without a profile.
CFDataRef CGColorSpaceCopyICCProfile(CGColorSpaceRef space);
