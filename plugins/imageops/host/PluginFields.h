// Direct-field properties of plug-in class instances: read and written in
// the instance data by the framework, without calling the library.
#pragma once

#include <cstdint>

#include "platform/framework/PluginInstance.h"

namespace PluginFields {

template <typename T> T& Field(PluginInstance& instance, const PluginLibrary::Field& field) {
  auto* data = static_cast<uint8_t*>(instance.Data(field.owner));
  return *reinterpret_cast<T*>(data + field.property->fieldOffset);
}

} // namespace PluginFields
