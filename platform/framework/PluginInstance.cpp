#include "platform/framework/PluginInstance.h"

#include <algorithm>

#include "platform/framework/PluginServices.h"

namespace {
// The instance whose constructors or destructors run on this thread: it holds
// no handle reference then, so ClassData must know it without the registry.
thread_local PluginInstance* tInLifecycle = nullptr;

PDObject handleOf(PluginInstance* p) {
  return reinterpret_cast<PDObject>(static_cast<Object*>(p));
}
} // namespace

PluginInstanceRef PluginInstance::Create(const PluginLibrary& library,
                                         const std::string& className) {
  std::vector<const PDClassDefinition*> chain;
  for (const PDClassDefinition* c = library.Class(className); c;) {
    if (std::find(chain.begin(), chain.end(), c) != chain.end())
      return nullptr; // a cycle
    chain.push_back(c);
    if (!c->superName)
      break;
    c = library.FindClass(c->superName);
    if (!c)
      return nullptr;
  }
  if (chain.empty())
    return nullptr;
  PluginInstanceRef instance(new PluginInstance());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    instance->parts_.push_back(
        {*it, std::vector<uint8_t>(static_cast<size_t>((*it)->dataSize), 0)});
  PluginInstance* outer = tInLifecycle;
  tInLifecycle = instance.get();
  for (size_t i = 0; i + 1 < instance->parts_.size(); ++i)
    if (auto ctor = instance->parts_[i].definition->constructor)
      ctor(handleOf(instance.get()));
  tInLifecycle = outer;
  return instance;
}

PluginInstance::~PluginInstance() {
  PluginInstance* outer = tInLifecycle;
  tInLifecycle = this;
  for (auto it = parts_.rbegin(); it != parts_.rend(); ++it)
    if (auto dtor = it->definition->destructor)
      dtor(handleOf(this));
  tInLifecycle = outer;
}

void* PluginInstance::Data(const PDClassDefinition* definition) {
  for (Part& p : parts_)
    if (p.definition == definition)
      return p.data.data();
  return nullptr;
}

void* PluginInstance::ClassData(PDObject instance, const PDClassDefinition* definition) {
  if (!instance)
    return nullptr;
  if (tInLifecycle && handleOf(tInLifecycle) == instance)
    return tInLifecycle->Data(definition);
  auto held = std::dynamic_pointer_cast<PluginInstance>(PluginServices::Resolve(instance));
  return held ? held->Data(definition) : nullptr;
}
