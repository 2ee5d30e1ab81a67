#include "document/UndoHandler.h"

#include "platform/framework/Pair.h"
#include "platform/framework/System.h"

void UndoHandler::Add(const std::string& name, const Variant& value) {
  if (!CurrentUndo)
    CurrentUndo = Collection::Create();
  CurrentUndo->Add(Pair::Create(name, value));
}

void UndoHandler::push(std::vector<CollectionRef>& stack, CollectionRef step) {
  stack.push_back(std::move(step));
  if (stack.size() > kMaxSteps)
    stack.erase(stack.begin(),
                stack.begin() + static_cast<std::ptrdiff_t>(stack.size() - kMaxSteps));
}

void UndoHandler::Store(bool redo) {
  // Without an open step there is nothing to keep: an empty step would only
  // make the next Undo do nothing.
  if (CurrentUndo) {
    if (redo) {
      push(RedoStack, CurrentUndo);
    } else {
      push(UndoStack, CurrentUndo);
      if (!undoing)
        RedoStack.clear();
    }
  }
  CurrentUndo = nullptr;
  fireStateChanged();
}

bool UndoHandler::UndoAvailable() const {
  return !UndoStack.empty();
}

bool UndoHandler::RedoAvailable() const {
  return !RedoStack.empty();
}

void UndoHandler::Undo() {
  replay(false);
}

void UndoHandler::Redo() {
  replay(true);
}

void UndoHandler::replay(bool redo) {
  std::vector<CollectionRef>& stack = redo ? RedoStack : UndoStack;
  if (stack.empty())
    return;
  undoing = true;
  CollectionRef step = stack.back();
  stack.pop_back();
  if (BeginUndo)
    BeginUndo(redo);
  const int count = step->Count();
  for (int i = 1; i <= count; ++i) {
    auto entry = step->Item(i).As<Pair>();
    const bool goOn = entry && Action && Action(entry->Left.StringValue(), entry->Right, redo);
    if (!goOn)
      break;
    System::YieldToNextThread();
  }
  if (CompleteUndo)
    CompleteUndo(redo);
  undoing = false;
  // The owner's Store inside CompleteUndo may have refilled the stack.
  if ((redo ? RedoStack : UndoStack).empty())
    fireStateChanged();
}

void UndoHandler::Reset() {
  UndoStack.clear();
  RedoStack.clear();
  fireStateChanged();
}
