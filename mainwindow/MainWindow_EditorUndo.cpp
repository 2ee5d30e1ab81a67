// The editor's undo protocol: each record of a replayed step is swapped with
// the live state, and the values it replaced become the step of the other way.
#include <array>
#include <string>

#include "app/App.h"
#include "app/menus/ToolButtons.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/Pair.h"

namespace {

// Replays undo and redo records against the editor's live state. UndoGizmo_BeginUndo raises the
// updating flag, UndoGizmo_Action applies one record at a time, and UndoGizmo_CompleteUndo stores
// what was collected, lowers the flag and refreshes the window. The key of a record selects its
// target: the processor, the styles bar, a document field, or an effect addressed by prefix, stack
// digit and ID. The two menu commands start a replay only in editor mode and only when a step is
// available.
constexpr const char* kEnabledPrefix = "EffectEnabledChanged:";
constexpr const char* kChangedPrefix = "EffectChanged:";
constexpr const char* kMovedPrefix = "EffectMoved:";

bool startsWith(const std::string& s, const std::string& prefix) {
  // A string shorter than the prefix simply compares unequal, so short keys need no length check.
  return s.compare(0, prefix.size(), prefix) == 0;
}

PairRef copyOf(const PairRef& p) {
  // A fresh pair keeps the record and the document from sharing one object. A null pair is
  // recorded as (0, 0), so replaying it gives a zero pair and not null.
  return p ? Pair::Create(p->Left, p->Right) : Pair::Create(0.0, 0.0);
}

} // namespace

// Returns true for a recognised key even when its target is gone, and false for an unknown or
// malformed key. In each branch the live value is added before it is overwritten; the other order
// would record the new value and the opposite step would change nothing.
bool MainWindow::UndoGizmo_Action(const std::string& key, const Variant& value, bool) {
  UndoHandler& undo = UndoGizmo();
  plumoraProcessorLite& processor = myProcessor();
  const PlumoraDocumentRef doc = Document();
  if (key == "ProcessorStack") {
    undo.Add(key, Variant(processor.StyleData()));
    processor.StyleData(value.StringValue());
    return true;
  }
  if (key == "OneClickSelection") {
    undo.Add(key, Variant(myStylesBar().SelectedItem));
    myStylesBar().SelectedItem = value.IntegerValue();
    myStylesBar().Update();
    return true;
  }
  if (key == "BlendingStatus") {
    // Mode and alpha travel as one record, mode on the left and alpha on the right, so both always
    // revert together.
    undo.Add(key, Variant(Pair::Create(processor.BlendMode(),
                                       static_cast<double>(processor.BlendAlpha))));
    if (const PairRef p = value.As<Pair>()) {
      processor.BlendMode(p->Left.IntegerValue());
      processor.BlendAlpha = static_cast<float>(p->Right.DoubleValue());
    }
    return true;
  }
  static const std::array<const char*, 6> documentKeys = {
      "DocumentRotation",  "DocumentFlip",     "DocumentCropEnabled",
      "DocumentCropPoint", "DocumentCropSize", "DocumentOrientation"};
  for (const char* k : documentKeys) {
    if (key != k)
      continue;
    // Without a document the key still counts as handled, but nothing is recorded.
    if (!doc)
      return true;
    // The integer fields share one swap through a member pointer; the three crop keys leave it
    // null and take their own branches.
    int32_t PlumoraDocument::*number = key == "DocumentRotation" ? &PlumoraDocument::Rotation
                                       : key == "DocumentFlip"   ? &PlumoraDocument::Flip
                                       : key == "DocumentOrientation"
                                           ? &PlumoraDocument::Orientation
                                           : nullptr;
    if (number) {
      undo.Add(key, Variant((*doc).*number));
      (*doc).*number = value.IntegerValue();
    } else if (key == "DocumentCropEnabled") {
      undo.Add(key, Variant(doc->Crop));
      doc->Crop = value.BooleanValue();
    } else if (key == "DocumentCropPoint") {
      undo.Add(key, Variant(copyOf(doc->CropOffSet)));
      doc->CropOffSet = copyOf(value.As<Pair>());
    } else {
      // Only DocumentCropSize can get here, because the loop admits just the six listed keys. A
      // key added to that list needs a branch of its own above.
      undo.Add(key, Variant(copyOf(doc->CropSize)));
      doc->CropSize = copyOf(value.As<Pair>());
    }
    return true;
  }

  std::string prefix;
  for (const char* p : {kEnabledPrefix, kChangedPrefix, kMovedPrefix})
    if (startsWith(key, p))
      prefix = p;
  // At least one character must follow the prefix, since the next step reads the stack digit
  // there.
  if (prefix.empty() || key.size() <= prefix.size())
    return false;
  const char digit = key[prefix.size()];
  if (digit != '0' && digit != '1')
    return false;
  // "EffectMoved:1abc" gives stack 1 and ID "abc". A key ending at the digit gives an empty ID,
  // which is still a valid substr call.
  const std::string id = key.substr(prefix.size() + 1);
  processor.ChangeStack(digit - '0');
  if (prefix == kMovedPrefix) {
    const PairRef p = value.As<Pair>();
    if (!p)
      return false;
    const int32_t from = p->Left.IntegerValue();
    const int32_t to = p->Right.IntegerValue();
    // The reverse move swaps the two ends: a record (2, 5) moves 2 to 5 and stores (5, 2).
    undo.Add(key, Variant(Pair::Create(to, from)));
    // The target comes first in this call. A target of -1 is replaced by the item count, so with
    // four items it becomes 4.
    processor.ChangeItemOrder(to == -1 ? processor.Count() : to, from);
    // The selection stays on its module, wherever the move put it, and the
    // rows kept before it end there again.
    if (const effectModuleRef selected = processor.SelectedEffect()) {
      const int32_t at = processor.ItemPositionViaID(selected->ID);
      // Finding the ID is not enough: the item at that position must be the selected object itself
      // before the panel and the processor are pointed at it.
      if (at >= 0 && processor.item(at) == selected) {
        AdvancedPanel().selectedEffect = at;
        processor.SelectEffect(at);
      }
    }
    return true;
  }
  // An effect that no longer exists is skipped without a record.
  const effectModuleRef module = processor.ItemVIaID(id);
  if (!module)
    return true;
  if (prefix == kEnabledPrefix) {
    undo.Add(key, Variant(module->Enabled()));
    module->Enabled(value.BooleanValue());
  } else {
    // The current settings are recorded even if the value turns out not to be a dictionary; the
    // module then keeps them.
    undo.Add(key, Variant(module->Settings()));
    if (const DictionaryRef settings = value.As<Dictionary>())
      module->Settings(settings);
  }
  return true;
}

void MainWindow::UndoGizmo_BeginUndo(bool) {
  updating = true;
}

void MainWindow::UndoGizmo_CompleteUndo(bool isRedo) {
  // An undo passes true and a redo false. This has to follow the last Add of the replay, or the
  // stored step would be incomplete.
  UndoGizmo().Store(!isRedo);
  // Lowered before the refresh below, so that the interface update runs with the flag already
  // clear.
  updating = false;
  SetDirty(true);
  updateProcessorRelatedInterfaceElements(true);
  MyDisplay().Repaint();
}

void MainWindow::UndoGizmo_StateChanged() {
  ToolButtons::ChangeButtonEnabled(&rbToolBar(), App::ApplicationIdentifier() + ".undo",
                                   UndoGizmo().UndoAvailable());
}

// Returns true in the other modes as well, where it does nothing.
bool MainWindow::_EditUndo_Action() {
  if (DisplayPane == 1 && UndoGizmo().UndoAvailable())
    UndoGizmo().Undo();
  return true;
}

bool MainWindow::_EditRedo_Action() {
  if (DisplayPane == 1 && UndoGizmo().RedoAvailable())
    UndoGizmo().Redo();
  return true;
}
