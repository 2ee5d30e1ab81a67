#include "platform/coregraphics/CGColor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

double unit(CGFloat v) {
  return std::isfinite(v) ? std::clamp<double>(v, 0.0, 1.0) : 0.0;
}

} // namespace

QColor CGColorComponentsToQColor(CGColorSpaceModel model, const CGFloat* c, size_t n) {
  const double alpha = unit(c[n]);
  switch (model) {
  case kCGColorSpaceModelMonochrome:
    return QColor::fromRgbF(static_cast<float>(unit(c[0])), static_cast<float>(unit(c[0])),
                            static_cast<float>(unit(c[0])), static_cast<float>(alpha));
  case kCGColorSpaceModelCMYK:
    if (n >= 4)
      return QColor::fromCmykF(static_cast<float>(unit(c[0])), static_cast<float>(unit(c[1])),
                               static_cast<float>(unit(c[2])), static_cast<float>(unit(c[3])),
                               static_cast<float>(alpha));
    break;
  default:
    if (n >= 3)
      return QColor::fromRgbF(static_cast<float>(unit(c[0])), static_cast<float>(unit(c[1])),
                              static_cast<float>(unit(c[2])), static_cast<float>(alpha));
    if (n >= 1)
      return QColor::fromRgbF(static_cast<float>(unit(c[0])), static_cast<float>(unit(c[0])),
                              static_cast<float>(unit(c[0])), static_cast<float>(alpha));
    break;
  }
  return QColor::fromRgbF(0, 0, 0, static_cast<float>(alpha));
}

CGColorObject::CGColorObject(CGColorSpaceRef space, std::vector<CGFloat> components)
    : CFRuntimeObject(kCFRuntimeCGColorTypeID), space_(CGColorSpaceRetain(space)),
      components_(std::move(components)),
      qcolor_(CGColorComponentsToQColor(CGColorSpaceGetModel(space), components_.data(),
                                        components_.size() - 1)) {}

CGColorObject::~CGColorObject() {
  CGColorSpaceRelease(space_);
}

bool CGColorObject::equals(const CFRuntimeObject& other) const {
  const auto& o = static_cast<const CGColorObject&>(other);
  return CFEqual(space_, o.space_) && components_ == o.components_;
}

CFHashCode CGColorObject::hash() const {
  CFHashCode h = static_cast<CFHashCode>(components_.size());
  for (CGFloat v : components_) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = h * 31 + bits;
  }
  return h;
}

std::string CGColorObject::description() const {
  std::ostringstream out;
  out << "<CGColor [";
  for (size_t i = 0; i < components_.size(); ++i)
    out << (i ? " " : "") << components_[i];
  out << "]>";
  return out.str();
}

CFTypeID CGColorGetTypeID() {
  return kCFRuntimeCGColorTypeID;
}

CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components) {
  if (!space || !components)
    return nullptr;
  const size_t n = CGColorSpaceGetNumberOfComponents(space);
  if (n == 0)
    return nullptr;
  return CFRuntimeCreate<CGColorObject>(space,
                                        std::vector<CGFloat>(components, components + n + 1));
}

CGColorRef CGColorCreateCopy(CGColorRef color) {
  if (!color)
    return nullptr;
  return CFRuntimeCreate<CGColorObject>(color->space(), color->components());
}

CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, CGFloat alpha) {
  if (!color)
    return nullptr;
  std::vector<CGFloat> c = color->components();
  c.back() = alpha;
  return CFRuntimeCreate<CGColorObject>(color->space(), std::move(c));
}

CGColorRef CGColorRetain(CGColorRef color) {
  if (color)
    CFRetain(color);
  return color;
}

void CGColorRelease(CGColorRef color) {
  if (color)
    CFRelease(color);
}

bool CGColorEqualToColor(CGColorRef a, CGColorRef b) {
  return CFEqual(a, b);
}

size_t CGColorGetNumberOfComponents(CGColorRef color) {
  return color ? color->components().size() : 0;
}

const CGFloat* CGColorGetComponents(CGColorRef color) {
  return color ? color->components().data() : nullptr;
}

CGFloat CGColorGetAlpha(CGColorRef color) {
  return color ? color->components().back() : 0;
}

CGColorSpaceRef CGColorGetColorSpace(CGColorRef color) {
  return color ? color->space() : nullptr;
}
