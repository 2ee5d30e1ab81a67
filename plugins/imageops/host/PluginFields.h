// Properties of plug-in class instances: through the getter and setter the
// class registered, with the instance held for the call, or, for a direct
// field, read and written in the instance data without calling the library.
#pragma once

#include <cstdint>

#include "platform/framework/PluginInstance.h"
#include "plugins/imageops/host/PluginCall.h"

namespace PluginFields {

template <typename T> T Get(T (*getter)(PDObject), const PluginInstanceRef& self) {
  PluginCall call;
  T v = getter(call.Hold(self));
  return call.Value(v);
}

template <typename T>
void Set(void (*setter)(PDObject, T), const PluginInstanceRef& self, T value) {
  PluginCall call;
  setter(call.Hold(self), value);
  call.Finish();
}

template <typename T> T& Field(PluginInstance& instance, const PluginLibrary::Field& field) {
  auto* data = static_cast<uint8_t*>(instance.Data(field.owner));
  return *reinterpret_cast<T*>(data + field.property->fieldOffset);
}

} // namespace PluginFields
