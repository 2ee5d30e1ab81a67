#include "document/UndoHandler.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// An owner that behaves as the main window does: it records the present value
// of each aspect it puts back and stores the reversed step when the replay ends.
struct Owner {
  UndoHandler undo;
  std::map<std::string, int> state;
  std::vector<std::string> events;
  std::string stopAt; // Action answers false for this name
  bool recording = true;

  Owner() {
    undo.Action = [this](const std::string& name, const Variant& value, bool redo) {
      events.push_back(std::string("Action ") + name + "=" + value.StringValue() +
                       (redo ? " redo" : ""));
      if (name == stopAt)
        return false;
      undo.Add(name, state[name]);
      state[name] = value.IntegerValue();
      return true;
    };
    undo.BeginUndo = [this](bool redo) {
      events.push_back(redo ? "BeginUndo redo" : "BeginUndo");
      recording = false;
    };
    undo.CompleteUndo = [this](bool redo) {
      events.push_back(redo ? "CompleteUndo redo" : "CompleteUndo");
      undo.Store(!redo);
      recording = true;
    };
    undo.StateChanged = [this] { events.push_back("StateChanged"); };
  }

  // A change as the window records it: the value before, then the new one.
  void change(std::initializer_list<std::pair<const char*, int>> changes) {
    for (const auto& [name, value] : changes) {
      undo.Add(name, state[name]);
      state[name] = value;
    }
    undo.Store(false);
  }
};

} // namespace

TEST(UndoHandler, NewHandlerHasNothingToUndoOrRedo) {
  UndoHandler h;
  EXPECT_FALSE(h.UndoAvailable());
  EXPECT_FALSE(h.RedoAvailable());
}

TEST(UndoHandler, EventOrderOfAnUndoAndARedo) {
  Owner o;
  o.change({{"a", 1}, {"b", 2}});
  ASSERT_TRUE(o.undo.UndoAvailable());
  o.events.clear();

  o.undo.Undo();
  const std::vector<std::string> undoOrder = {"BeginUndo",    "Action a=0",   "Action b=0",
                                              "CompleteUndo", "StateChanged", "StateChanged"};
  EXPECT_EQ(o.events, undoOrder);
  EXPECT_EQ(o.state["a"], 0);
  EXPECT_EQ(o.state["b"], 0);
  EXPECT_FALSE(o.undo.UndoAvailable());
  EXPECT_TRUE(o.undo.RedoAvailable());
  EXPECT_TRUE(o.recording);

  o.events.clear();
  o.undo.Redo();
  const std::vector<std::string> redoOrder = {"BeginUndo redo",  "Action a=1 redo",
                                              "Action b=2 redo", "CompleteUndo redo",
                                              "StateChanged",    "StateChanged"};
  EXPECT_EQ(o.events, redoOrder);
  EXPECT_EQ(o.state["a"], 1);
  EXPECT_EQ(o.state["b"], 2);
  EXPECT_TRUE(o.undo.UndoAvailable());
  EXPECT_FALSE(o.undo.RedoAvailable());
}

TEST(UndoHandler, RedoKeepsTheRemainingRedoSteps) {
  Owner o;
  o.change({{"a", 1}});
  o.change({{"a", 2}});
  o.undo.Undo();
  o.undo.Undo();
  EXPECT_EQ(o.state["a"], 0);
  o.events.clear();
  o.undo.Redo();
  EXPECT_EQ(o.state["a"], 1);
  // The stack did not run empty, so Redo itself said nothing more than the Store.
  EXPECT_EQ(std::count(o.events.begin(), o.events.end(), "StateChanged"), 1);
  EXPECT_TRUE(o.undo.RedoAvailable());
  o.undo.Redo();
  EXPECT_EQ(o.state["a"], 2);
  EXPECT_FALSE(o.undo.RedoAvailable());
}

TEST(UndoHandler, AFreshChangeEmptiesTheRedoStack) {
  Owner o;
  o.change({{"a", 1}});
  o.undo.Undo();
  ASSERT_TRUE(o.undo.RedoAvailable());
  o.change({{"b", 5}});
  EXPECT_FALSE(o.undo.RedoAvailable());
}

TEST(UndoHandler, ActionAnsweringFalseEndsTheStepButCompletes) {
  Owner o;
  o.change({{"a", 1}, {"b", 2}});
  o.stopAt = "a";
  o.events.clear();
  o.undo.Undo();
  const std::vector<std::string> order = {"BeginUndo", "Action a=0", "CompleteUndo", "StateChanged",
                                          "StateChanged"};
  EXPECT_EQ(o.events, order);
  EXPECT_EQ(o.state["b"], 2); // never replayed
  EXPECT_FALSE(o.undo.UndoAvailable());
  EXPECT_FALSE(o.undo.RedoAvailable()); // nothing was recorded before the stop
}

TEST(UndoHandler, AnOwnerWithoutActionSkipsTheStep) {
  UndoHandler h;
  int completed = 0;
  h.CompleteUndo = [&](bool) { ++completed; };
  h.Add("a", 1);
  h.Store(false);
  h.Undo();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.UndoAvailable());
}

TEST(UndoHandler, ResetEmptiesBothStacksWithOneStateChanged) {
  Owner o;
  o.change({{"a", 1}});
  o.change({{"a", 2}});
  o.undo.Undo();
  o.events.clear();
  o.undo.Reset();
  EXPECT_EQ(o.events, std::vector<std::string>{"StateChanged"});
  EXPECT_FALSE(o.undo.UndoAvailable());
  EXPECT_FALSE(o.undo.RedoAvailable());
}

TEST(UndoHandler, UndoAndRedoOnEmptyStacksDoNothing) {
  Owner o;
  o.undo.Undo();
  o.undo.Redo();
  EXPECT_TRUE(o.events.empty());
}

TEST(UndoHandler, StoreWithoutAnOpenStepKeepsNoEmptyStep) {
  Owner o;
  o.undo.Store(false);
  EXPECT_FALSE(o.undo.UndoAvailable());
  EXPECT_EQ(o.events, std::vector<std::string>{"StateChanged"});
}

TEST(UndoHandler, HistoryKeepsTheNewestSteps) {
  Owner o;
  const int steps = static_cast<int>(UndoHandler::kMaxSteps) + 5;
  for (int i = 1; i <= steps; ++i)
    o.change({{"a", i}});
  int undone = 0;
  while (o.undo.UndoAvailable()) {
    o.undo.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(UndoHandler::kMaxSteps));
  // The oldest steps went first: the value before the oldest kept step stays.
  EXPECT_EQ(o.state["a"], 5);
}
