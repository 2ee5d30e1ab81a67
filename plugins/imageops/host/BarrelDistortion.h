// The plug-in class BarrelDistortion as the program uses it: lens distortion
// by a radial term, with keystone correction, sampled with or without
// interpolation, a back colour where nothing maps.
#pragma once

#include <memory>

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"
#include "platform/framework/PluginInstance.h"
#include "platform/imagekit/IProgressHandler.h"

class BarrelDistortion;
using BarrelDistortionRef = std::shared_ptr<BarrelDistortion>;

class BarrelDistortion : public Object {
public:
  BarrelDistortion();

  // Back to the defaults: no distortion, no keystone, interpolation, white.
  void Reset();
  // A new picture of src's size and depth, or nil.
  PictureRef ApplyEffect(const PictureRef& src, const IProgressHandlerRef& progress = nullptr);

  double Distortion() const;
  void Distortion(double value);
  bool Interpolate() const;
  void Interpolate(bool value);
  Color BackColor() const;
  void BackColor(const Color& value);
  double VerticalKeystone() const;
  void VerticalKeystone(double value);
  double HorizontalKeystone() const;
  void HorizontalKeystone(double value);

private:
  PluginInstanceRef instance_;
};
