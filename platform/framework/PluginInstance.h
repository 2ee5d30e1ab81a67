// An instance of a class a plug-in library registered: the instance data of
// the class and of each superclass, allocated and zero-filled by the
// framework and freed with the object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/PluginLibrary.h"

class PluginInstance;
using PluginInstanceRef = std::shared_ptr<PluginInstance>;

class PluginInstance : public Object {
public:
  // A new instance of className; the default constructors of its superclasses
  // have run, root first, its own has not (the caller runs it through the
  // class's "__init" entry). Nil when the class or a superclass is unknown.
  static PluginInstanceRef Create(const PluginLibrary& library, const std::string& className);
  // Runs the destructors, the class's own first.
  ~PluginInstance() override;
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  const PDClassDefinition* Definition() const { return parts_.back().definition; }
  // The instance data of definition's class, nullptr when this is not one.
  void* Data(const PDClassDefinition* definition);

  // The services table's classData.
  static void* ClassData(PDObject instance, const PDClassDefinition* definition);

private:
  struct Part {
    const PDClassDefinition* definition;
    std::vector<uint8_t> data;
  };
  PluginInstance() = default;
  std::vector<Part> parts_; // root class first
};
