#include "plugins/imageops/host/BarrelDistortion.h"

#include "platform/framework/Exceptions.h"
#include "plugins/imageops/common/Declarations.h"
#include "plugins/imageops/host/PluginCall.h"
#include "plugins/imageops/host/PluginFields.h"
#include "plugins/imageops/host/PluginHost.h"

using PluginFields::Get;
using PluginFields::Set;

BarrelDistortion::BarrelDistortion() {
  const PluginEntries& e = PluginHost::Entries();
  instance_ = PluginInstance::Create(*e.distortion, Declarations::kBarrelDistortion);
  if (!instance_)
    throw FunctionNotFoundException(Declarations::kBarrelDistortion);
  PluginCall call;
  PDObject self = call.Hold(instance_);
  e.BarrelDistortionInit(self);
  e.BarrelDistortionConstructor(self);
  call.Finish();
}

void BarrelDistortion::Reset() {
  PluginCall call;
  PluginHost::Entries().BarrelDistortionReset(call.Hold(instance_));
  call.Finish();
}

PictureRef BarrelDistortion::ApplyEffect(const PictureRef& src,
                                         const IProgressHandlerRef& progress) {
  PluginCall call;
  PDObject r =
      PluginHost::Entries().ApplyEffect(call.Hold(instance_), call.Hold(src), call.Hold(progress));
  return call.Result<Picture>(r);
}

double BarrelDistortion::Distortion() const {
  return Get(PluginHost::Entries().DistortionGet, instance_);
}
void BarrelDistortion::Distortion(double v) {
  Set(PluginHost::Entries().DistortionSet, instance_, v);
}
bool BarrelDistortion::Interpolate() const {
  return Get(PluginHost::Entries().InterpolateGet, instance_) != 0;
}
void BarrelDistortion::Interpolate(bool v) {
  Set(PluginHost::Entries().InterpolateSet, instance_, PDBoolean{v ? PDBoolean{1} : PDBoolean{0}});
}
Color BarrelDistortion::BackColor() const {
  return Color::FromInteger(Get(PluginHost::Entries().BackColorGet, instance_));
}
void BarrelDistortion::BackColor(const Color& v) {
  Set(PluginHost::Entries().BackColorSet, instance_, PDColor{v.ToInteger()});
}
double BarrelDistortion::VerticalKeystone() const {
  return Get(PluginHost::Entries().VerticalKeystoneGet, instance_);
}
void BarrelDistortion::VerticalKeystone(double v) {
  Set(PluginHost::Entries().VerticalKeystoneSet, instance_, v);
}
double BarrelDistortion::HorizontalKeystone() const {
  return Get(PluginHost::Entries().HorizontalKeystoneGet, instance_);
}
void BarrelDistortion::HorizontalKeystone(double v) {
  Set(PluginHost::Entries().HorizontalKeystoneSet, instance_, v);
}
