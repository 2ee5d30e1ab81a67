// The editor's layer choice, blend mode and opacity, the effect panel's
// events and the colour panel: each records the state before the change as
// one undo step and marks the document changed.
#include <string>

#include "engine/PictureExtensions.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/Pair.h"

namespace {

// "<prefix><current stack digit><module ID>".
std::string effectKey(const char* prefix, const plumoraProcessorLite& processor,
                      const effectModule& module) {
  // The stack number is part of the key, so a module ID alone doesn't have to tell the two stacks
  // apart. A move on stack 1 gives "EffectMoved:1" followed by the ID.
  return prefix + std::to_string(processor.CurrentStack) + module.ID;
}

} // namespace

void MainWindow::AdvancedSectionheader_Open() {
  // A piece's index is its stack number, as AdvancedSectionheader_Action passes it to ChangeStack:
  // foreground 0, background 1.
  AdvancedSectionheader().AddSegment(kForeground(), nullptr, Variant());
  AdvancedSectionheader().AddSegment(kBackground(), nullptr, Variant());
  AdvancedSectionheader().Segment[0]->Selected = true;
  AdvancedSectionheader().EraseBackground = true;
}

void MainWindow::BlendMode_Open() {
  // The row index is used directly as the processor's blend mode, so the rows must keep the order
  // of the modes.
  PictureExtensions::PopulatePopupMenuWithAvailableBlendModes(&BlendMode());
  // The rows' own first choice is no change of the user's.
  connect(&BlendMode(), &QComboBox::currentIndexChanged, this, &MainWindow::BlendMode_Change);
}

void MainWindow::AdvancedSectionheader_Action(const SegmentViewPieceRef&) {
  ifkSegmentView& layers = AdvancedSectionheader();
  const SegmentViewPieceRef chosen = layers.SelectedSegment();
  // Count() is the last index, hence the <=; the second test holds the loop to the two stacks
  // there are.
  for (int32_t i = 0; i <= layers.Count() && i < 2; ++i)
    if (chosen == layers.Segment[static_cast<size_t>(i)])
      myProcessor().ChangeStack(i);
  const bool top = myProcessor().CurrentStack == 0;
  BlendMode().setEnabled(top);
  BlendAlpha().Enabled(top);
}

void MainWindow::BlendMode_Change() {
  // Set while updateProcessorRelatedInterfaceElements fills the controls; such a change comes from
  // the processor and must not be recorded.
  if (updating)
    return;
  plumoraProcessorLite& processor = myProcessor();
  // Mode and opacity are recorded as one pair, under the key BlendAlpha_MouseDown uses too, and
  // before the new mode is set below.
  UndoGizmo().Add(
      "BlendingStatus",
      Variant(Pair::Create(processor.BlendMode(), static_cast<double>(processor.BlendAlpha))));
  UndoGizmo().Store(false);
  SetDirty(true);
  processor.BlendMode(BlendMode().ListIndex());
  processor.UpdatePreview(false);
}

// The undo step is stored at the press, not at each change. Dragging from 100 to 40 raises many
// value changes but leaves one step, holding the opacity from before the drag.
bool MainWindow::BlendAlpha_MouseDown(int, int) {
  plumoraProcessorLite& processor = myProcessor();
  UndoGizmo().Add(
      "BlendingStatus",
      Variant(Pair::Create(processor.BlendMode(), static_cast<double>(processor.BlendAlpha))));
  UndoGizmo().Store(false);
  return false;
}

void MainWindow::BlendAlpha_ValueChanged() {
  if (updating)
    return;
  myProcessor().BlendAlpha = plumoraProcessorLite::SliderValueToOpacity(BlendAlpha().value());
  myProcessor().UpdatePreview(false);
  SetDirty(true);
}

// Stores the undo step only; marking the document changed is left to AdvancedPanel_Changed. The
// state is read when the signal arrives, so the panel has to send it before it switches the
// module.
void MainWindow::AdvancedPanel_itemEnabledChanged(effectModule* module) {
  if (!module)
    return;
  UndoGizmo().Add(effectKey("EffectEnabledChanged:", myProcessor(), *module),
                  Variant(module->Enabled()));
  UndoGizmo().Store(false);
}

void MainWindow::AdvancedPanel_ItemMoved(effectModule* module, int32_t from, int32_t to) {
  if (!module)
    return;
  // The two positions are enough to describe a move: from 3 to 0 is kept as the pair 3, 0, without
  // the whole stack.
  UndoGizmo().Add(effectKey("EffectMoved:", myProcessor(), *module),
                  Variant(Pair::Create(from, to)));
  UndoGizmo().Store(false);
}

void MainWindow::AdvancedPanel_ItemValueChanged(effectModule* module) {
  if (!module)
    return;
  UndoGizmo().Add(effectKey("EffectChanged:", myProcessor(), *module), Variant(module->Settings()));
  UndoGizmo().Store(false);
}

void MainWindow::AdvancedPanel_Changed() {
  SetDirty(true);
  // Once edited by hand, the stacks are no longer those of the chosen style, so its selection
  // goes. The test spares the bar a redraw when nothing was selected.
  if (myStylesBar().SelectedItem != -1) {
    myStylesBar().SelectedItem = -1;
    myStylesBar().Update();
  }
}

void MainWindow::AdvancedPanel_ColorWellClicked(int32_t control) {
  // Set before the panel shows, because myColorPanel_ColorChanged drops colours while no control
  // is set.
  myColorPanel().currentControl = control;
  if (const effectModuleRef module = myProcessor().SelectedEffect())
    myColorPanel().ShowPanel(module->ControlValue(control).ColorValue());
}

bool MainWindow::AdvancedPanel_SelectedColorWell(int32_t control) {
  return control == myColorPanel().currentControl;
}

void MainWindow::myColorPanel_ColorChanged(const RGBAColorRef& colour) {
  const effectModuleRef module = myProcessor().SelectedEffect();
  // The control index belongs to the selected module; myProcessor_SelectedEffectChanged resets it
  // at each change of selection. A negative index means that no well is being edited.
  if (myColorPanel().currentControl < 0 || !module || !colour)
    return;
  // The settings are taken before the new colour goes in, and each colour the panel reports
  // becomes a step of its own.
  UndoGizmo().Add(effectKey("EffectChanged:", myProcessor(), *module), Variant(module->Settings()));
  UndoGizmo().Store(false);
  // The module's colour rows take a plain colour.
  module->ControlValue(myColorPanel().currentControl, Variant(colour->ColorValue()));
  SetDirty(true);
  AdvancedPanel().Repaint();
  myProcessor().UpdatePreview(false);
}
