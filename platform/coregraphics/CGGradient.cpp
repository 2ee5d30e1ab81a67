#include "platform/coregraphics/CGGradient.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

double location(const CGFloat* locations, size_t i, size_t count) {
  if (locations)
    return std::isfinite(locations[i]) ? std::clamp<double>(locations[i], 0.0, 1.0) : 0.0;
  return count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
}

QGradientStops sorted(QGradientStops stops) {
  std::stable_sort(stops.begin(), stops.end(), [](const QGradientStop& a, const QGradientStop& b) {
    return a.first < b.first;
  });
  return stops;
}

} // namespace

CGGradientObject::CGGradientObject(CGColorSpaceRef space, QGradientStops stops)
    : CFRuntimeObject(kCFRuntimeCGGradientTypeID), space_(CGColorSpaceRetain(space)),
      stops_(sorted(std::move(stops))) {}

CGGradientObject::~CGGradientObject() {
  CGColorSpaceRelease(space_);
}

std::string CGGradientObject::description() const {
  std::ostringstream out;
  out << "<CGGradient " << stops_.size() << " stops>";
  return out.str();
}

CFTypeID CGGradientGetTypeID() {
  return kCFRuntimeCGGradientTypeID;
}

CGGradientRef CGGradientCreateWithColorComponents(CGColorSpaceRef space, const CGFloat* components,
                                                  const CGFloat* locations, size_t count) {
  if (!space || !components || count == 0)
    return nullptr;
  const size_t n = CGColorSpaceGetNumberOfComponents(space);
  if (n == 0)
    return nullptr;
  QGradientStops stops;
  for (size_t i = 0; i < count; ++i)
    stops.append(
        {location(locations, i, count),
         CGColorComponentsToQColor(CGColorSpaceGetModel(space), components + i * (n + 1), n)});
  return CFRuntimeCreate<CGGradientObject>(space, std::move(stops));
}

CGGradientRef CGGradientCreateWithColors(CGColorSpaceRef space, CFArrayRef colors,
                                         const CGFloat* locations) {
  const CFIndex count = colors ? CFArrayGetCount(colors) : 0;
  if (count <= 0)
    return nullptr;
  CGColorSpaceRef own = space ? nullptr : CGColorSpaceCreateDeviceRGB();
  QGradientStops stops;
  for (CFIndex i = 0; i < count; ++i) {
    CGColorRef c =
        CFRuntimeCast<CGColorObject>(CFArrayGetValueAtIndex(colors, i), CGColorGetTypeID());
    if (!c) {
      CGColorSpaceRelease(own);
      return nullptr;
    }
    stops.append(
        {location(locations, static_cast<size_t>(i), static_cast<size_t>(count)), c->qcolor()});
  }
  CGGradientRef g = CFRuntimeCreate<CGGradientObject>(space ? space : own, std::move(stops));
  CGColorSpaceRelease(own);
  return g;
}

CGGradientRef CGGradientRetain(CGGradientRef gradient) {
  if (gradient)
    CFRetain(gradient);
  return gradient;
}

void CGGradientRelease(CGGradientRef gradient) {
  if (gradient)
    CFRelease(gradient);
}
