#include "plugins/imageops/host/BarrelDistortion.h"

#include "platform/framework/Exceptions.h"
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/host/PluginCall.h"
#include "plugins/imageops/host/PluginHost.h"

BarrelDistortion::BarrelDistortion() {
  const PluginEntries& e = PluginHost::Entries();
  instance_ = PluginInstance::Create(*e.distortion, Declarations::kBarrelDistortion);
  if (!instance_)
    throw FunctionNotFoundException(Declarations::kBarrelDistortion);
  PluginCall::Run(e.BarrelDistortionInit, instance_);
  PluginCall::Run(e.BarrelDistortionConstructor, instance_);
}

void BarrelDistortion::Reset() {
  PluginCall::Run(PluginHost::Entries().BarrelDistortionReset, instance_);
}

PictureRef BarrelDistortion::ApplyEffect(const PictureRef& src,
                                         const IProgressHandlerRef& progress) {
  return PluginCall::ForPicture(PluginHost::Entries().ApplyEffect, instance_, src, progress);
}

double BarrelDistortion::Distortion() const {
  return PluginCall::Run(PluginHost::Entries().DistortionGet, instance_);
}
void BarrelDistortion::Distortion(double v) {
  PluginCall::Run(PluginHost::Entries().DistortionSet, instance_, v);
}
bool BarrelDistortion::Interpolate() const {
  return PluginCall::Run(PluginHost::Entries().InterpolateGet, instance_) != 0;
}
void BarrelDistortion::Interpolate(bool v) {
  PluginCall::Run(PluginHost::Entries().InterpolateSet, instance_,
                  PDBoolean{v ? PDBoolean{1} : PDBoolean{0}});
}
Color BarrelDistortion::BackColor() const {
  return Color::FromInteger(PluginCall::Run(PluginHost::Entries().BackColorGet, instance_));
}
void BarrelDistortion::BackColor(const Color& v) {
  PluginCall::Run(PluginHost::Entries().BackColorSet, instance_, PDColor{v.ToInteger()});
}
double BarrelDistortion::VerticalKeystone() const {
  return PluginCall::Run(PluginHost::Entries().VerticalKeystoneGet, instance_);
}
void BarrelDistortion::VerticalKeystone(double v) {
  PluginCall::Run(PluginHost::Entries().VerticalKeystoneSet, instance_, v);
}
double BarrelDistortion::HorizontalKeystone() const {
  return PluginCall::Run(PluginHost::Entries().HorizontalKeystoneGet, instance_);
}
void BarrelDistortion::HorizontalKeystone(double v) {
  PluginCall::Run(PluginHost::Entries().HorizontalKeystoneSet, instance_, v);
}
