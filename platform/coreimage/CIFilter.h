// Core Image filters by name. Each filter lives in its own source file and
// registers a maker under its name at load time:
//   static const bool registered = CIFilter::Register("CIVibrance", [] { ... });
// Inputs are set by key ("inputImage", "inputRadius", ...) as Variants holding
// numbers or CIImage / CIVector / CIColor / NSAffineTransform objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/coreimage/CIImage.h"
#include "platform/framework/Variant.h"

class CIFilter;
using CIFilterRef = std::shared_ptr<CIFilter>;

class CIFilter : public Object {
public:
  using Maker = std::function<CIFilterRef()>;

  // A new filter, or nil when no filter of that name is available.
  static CIFilterRef FilterWithName(const std::string& name);
  static bool Register(const std::string& name, Maker maker);
  // Names of the available filters, sorted.
  static std::vector<std::string> FilterNames();
  // Makes a filter unavailable (or available again) as on a system that lacks it.
  static void SetHiddenForTesting(const std::string& name, bool hidden);

  const std::string& Name() const { return name_; }
  // Inputs not set read as the filter's defaults, so there is nothing to reset.
  void SetDefaults() {}
  void SetValue(const std::string& key, const Variant& value) { inputs_[key] = value; }
  Variant Value(const std::string& key) const;
  // The filter applied to its inputs; nil when a needed input is missing.
  CIImageRef outputImage() const { return Output(); }

protected:
  virtual CIImageRef Output() const = 0;
  CIImageRef InputImage(const std::string& key = "inputImage") const;
  // The number under key, or fallback when it is not set or not a number.
  double InputNumber(const std::string& key, double fallback) const;

private:
  std::string name_;
  std::map<std::string, Variant> inputs_;
};
