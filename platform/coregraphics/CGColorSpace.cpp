#include "platform/coregraphics/CGColorSpace.h"

#include <unordered_map>

#include "platform/imageio/IccProfile.h"

namespace {

struct NamedSpace {
  const char* name;
  CGColorSpaceModel model;
};

const NamedSpace kNamed[] = {
    {"kCGColorSpaceGenericGray", kCGColorSpaceModelMonochrome},
    {"kCGColorSpaceGenericRGB", kCGColorSpaceModelRGB},
    {"kCGColorSpaceGenericCMYK", kCGColorSpaceModelCMYK},
    {"kCGColorSpaceGenericRGBLinear", kCGColorSpaceModelRGB},
    {"kCGColorSpaceAdobeRGB1998", kCGColorSpaceModelRGB},
    {"kCGColorSpaceSRGB", kCGColorSpaceModelRGB},
    {"kCGColorSpaceGenericGrayGamma2_2", kCGColorSpaceModelMonochrome},
};

// The named spaces, made together the first time one is asked for; static
// initialisation makes that safe from any thread.
const std::unordered_map<std::string, CGColorSpaceRef>& NamedSpaces() {
  static const auto* spaces = [] {
    auto* m = new std::unordered_map<std::string, CGColorSpaceRef>;
    for (const NamedSpace& n : kNamed) {
      auto* s = CFRuntimeCreate<CGColorSpaceObject>(n.model, n.name, std::string());
      s->makeImmortal();
      (*m)[n.name] = s;
    }
    return m;
  }();
  return *spaces;
}

} // namespace

CGColorSpaceObject::CGColorSpaceObject(CGColorSpaceModel model, std::string name, std::string icc)
    : CFRuntimeObject(kCFRuntimeCGColorSpaceTypeID), model_(model), name_(std::move(name)),
      icc_(std::move(icc)) {}

int CGColorSpaceObject::components() const {
  switch (model_) {
  case kCGColorSpaceModelMonochrome:
    return 1;
  case kCGColorSpaceModelRGB:
  case kCGColorSpaceModelLab:
    return 3;
  case kCGColorSpaceModelCMYK:
    return 4;
  default:
    return 0;
  }
}

bool CGColorSpaceObject::equals(const CFRuntimeObject& other) const {
  const auto& o = static_cast<const CGColorSpaceObject&>(other);
  return model_ == o.model_ && name_ == o.name_ && icc_ == o.icc_;
}

std::string CGColorSpaceObject::description() const {
  return "<CGColorSpace " + (name_.empty() ? std::to_string(model_) : name_) + ">";
}

CFTypeID CGColorSpaceGetTypeID() {
  return kCFRuntimeCGColorSpaceTypeID;
}

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() {
  return CFRuntimeCreate<CGColorSpaceObject>(kCGColorSpaceModelRGB, std::string(), std::string());
}

CGColorSpaceRef CGColorSpaceCreateDeviceGray() {
  return CFRuntimeCreate<CGColorSpaceObject>(kCGColorSpaceModelMonochrome, std::string(),
                                             std::string());
}

CGColorSpaceRef CGColorSpaceCreateDeviceCMYK() {
  return CFRuntimeCreate<CGColorSpaceObject>(kCGColorSpaceModelCMYK, std::string(), std::string());
}

CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name) {
  if (!name)
    return nullptr;
  const auto& spaces = NamedSpaces();
  const auto it = spaces.find(CFStringGetUTF8String(name));
  return it == spaces.end() ? nullptr : it->second;
}

CGColorSpaceRef CGColorSpaceCreateWithICCProfile(CFDataRef data) {
  if (!data)
    return nullptr;
  const std::string icc(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                        std::size_t(CFDataGetLength(data)));
  const std::string_view space = icc.size() >= 20 ? std::string_view(icc).substr(16, 4) : "";
  CGColorSpaceModel model = kCGColorSpaceModelUnknown;
  if (IccProfile::Components(icc) == 0)
    return nullptr;
  if (space == "GRAY")
    model = kCGColorSpaceModelMonochrome;
  else if (space == "CMYK")
    model = kCGColorSpaceModelCMYK;
  else if (space == "Lab ")
    model = kCGColorSpaceModelLab;
  else
    model = kCGColorSpaceModelRGB;
  return CFRuntimeCreate<CGColorSpaceObject>(model, std::string(), icc);
}

CGColorSpaceRef CGColorSpaceCreateWithICCData(CFTypeRef data) {
  return CGColorSpaceCreateWithICCProfile(CFRuntimeCast<CFDataObject>(data, kCFRuntimeDataTypeID));
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space) {
  if (space)
    CFRetain(space);
  return space;
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
  if (space)
    CFRelease(space);
}

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) {
  return space ? size_t(space->components()) : 0;
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space) {
  return space ? space->model() : kCGColorSpaceModelUnknown;
}

CFStringRef CGColorSpaceCopyName(CGColorSpaceRef space) {
  if (!space || space->name().empty())
    return nullptr;
  return CFStringCreateWithUTF8String(space->name());
}

CFDataRef CGColorSpaceCopyICCProfile(CGColorSpaceRef space) {
  if (!space || space->icc().empty())
    return nullptr;
  return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(space->icc().data()),
                      CFIndex(space->icc().size()));
}
