// The editor's undo and redo history. A step is a list of (name, value)
// entries, each the state of one aspect before a change; replaying a step
// hands the entries back to the owner through Action, and the owner records
// the values it replaces so that the reversed step lands on the other stack.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Collection.h"
#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

class UndoHandler;
using UndoHandlerRef = std::shared_ptr<UndoHandler>;

class UndoHandler : public Object {
public:
  // Steps kept on each stack; the oldest go first.
  static constexpr size_t kMaxSteps = 100;

  virtual ~UndoHandler() = default;

  // Appends an entry to the open step, opening one when none is open.
  virtual void Add(const std::string& name, const Variant& value);
  // Closes the open step onto the redo stack (redo) or the undo stack; a
  // fresh change outside a replay empties the redo stack. Raises StateChanged.
  virtual void Store(bool redo);
  virtual bool UndoAvailable() const;
  virtual bool RedoAvailable() const;
  // Replays the newest step of the undo (redo) stack; nothing on an empty stack.
  virtual void Undo();
  virtual void Redo();
  // Empties both stacks (the open step stays) and raises StateChanged.
  virtual void Reset();

  // Events raised to the owner. Action puts one value back; true goes on
  // with the step's next entry, false (or no handler) ends the replay.
  std::function<bool(const std::string& name, const Variant& value, bool redo)> Action;
  std::function<void(bool redo)> BeginUndo;
  std::function<void(bool redo)> CompleteUndo;
  std::function<void()> StateChanged;

private:
  void replay(bool redo);
  static void push(std::vector<CollectionRef>& stack, CollectionRef step);
  void fireStateChanged() {
    if (StateChanged)
      StateChanged();
  }

  std::vector<CollectionRef> UndoStack;
  std::vector<CollectionRef> RedoStack;
  CollectionRef CurrentUndo;
  bool undoing = false;
};
