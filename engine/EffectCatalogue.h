// The fixed catalogue of effect modules: the order of both stacks, every
// module's ID and Name, and a maker per ID. Until an effects folder registers
// the real maker of an ID (its Register... function, called at program start
// and by tests), the catalogue makes a placeholder with that ID and Name that
// passes the picture through.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/effectModule.h"

class plumoraProcessorLite;

namespace EffectCatalogue {

enum class Kind { Divider, Module };
// Which stacks hold an entry: the Scale Layer row has one class per stack.
enum class Stacks { Both, Foreground, Background };

struct Entry {
  Kind kind;
  const char* ID;
  // The English Name; for a divider its caption's default text.
  const char* Name;
  const char* ClassName;
  Stacks stacks = Stacks::Both;
  // A divider's caption key and icon file in Resources/Icons.
  const char* captionKey = nullptr;
  const char* icon = nullptr;
  // A Core Image filter the module needs; without it the entry is left out.
  const char* requiredFilter = nullptr;
};

// Every row in stack order, dividers included; the two Scale Layer classes
// are two consecutive rows.
const std::vector<Entry>& Entries();
// The row of id (compared without regard to case), or nil.
const Entry* Find(const std::string& id);

// Makes one new instance for a stack of processor, already constructed.
using ModuleMaker = std::function<effectModuleRef(plumoraProcessorLite& processor)>;

// Replaces the maker of a catalogue ID; false for an ID the catalogue lacks.
bool Register(const std::string& id, ModuleMaker maker);
// Registers a maker that makes a new, constructed T for every stack.
template <typename T> bool RegisterModule(const std::string& id) {
  return Register(id, [](plumoraProcessorLite&) { return effectModule::Make<T>(); });
}
// Back to placeholders only (tests).
void ClearRegistrations();
// Whether an effects folder has registered the maker of id.
bool IsRegistered(const std::string& id);

// A new module for a module row: the registered maker's, or a placeholder.
effectModuleRef MakeModule(const Entry& entry, plumoraProcessorLite& processor);

} // namespace EffectCatalogue
