// The editor's crop command: the crop tool on, as one undo step of the crop
// as it was, with everything but the crop item locked; and off again.
#include "app/App.h"
#include "app/menus/ToolButtons.h"
#include "crop/CropEditor.h"
#include "crop/CropModule.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/Pair.h"

namespace {

PairRef copyOf(const PairRef& p) {
  return p ? Pair::Create(p->Left, p->Right) : Pair::Create(0.0, 0.0);
}

} // namespace

void MainWindow::enableCropControls(bool on) {
  // A disabled toolbar would block the crop item: its items are switched instead.
  AdvancedPanel().Enabled(on);
  AdvancedSectionheader().Enabled(on);
  myStylesBar().Enabled(on);
  PreviewTitle().Enabled(on);
  BlendAlpha().Enabled(on);
  BlendMode().setEnabled(on && myProcessor().CurrentStack == 0);
}

void MainWindow::CropMethod() {
  plumoraProcessorLite& processor = myProcessor();
  ToolButton* crop =
      ToolButtons::itemViaIdentifier(&rbToolBar(), App::ApplicationIdentifier() + ".crop");
  if (!cropping()) {
    // Nothing to crop: no undo step either.
    const PlumoraDocumentRef doc = Document();
    if (!doc || !CropModule::CanCrop(processor))
      return;
    UndoGizmo().Add("DocumentCropEnabled", Variant(doc->Crop));
    UndoGizmo().Add("DocumentCropPoint", Variant(copyOf(doc->CropOffSet)));
    UndoGizmo().Add("DocumentCropSize", Variant(copyOf(doc->CropSize)));
    UndoGizmo().Store(false);
    auto module = std::make_shared<CropModule>();
    module->lem = processor.SelectedEffect();
    // The pass's first render, of the whole photo, is before it is selected.
    cropStarting_ = true;
    const bool prepared = module->Prepare(processor);
    cropStarting_ = false;
    if (!prepared)
      return;
    // Its focus shows the palette; the preview then shows its frame.
    processor.SelectedEffect(module);
    MyDisplay().Update(true);
    DeactivateToolBar();
    if (crop) {
      crop->Style(ToolButton::Styles::ToggleButton);
      crop->Pushed(true);
      crop->Enabled(true);
    }
    enableCropControls(false);
    if (crop)
      crop->Enabled(true);
    return;
  }
  processor.SelectedEffect(std::static_pointer_cast<CropModule>(processor.SelectedEffect())->lem);
  CropEditor::CloseShared();
  processor.UpdatePreview(true);
  ActivateToolBar();
  if (crop) {
    crop->Style(ToolButton::Styles::PushButton);
    crop->Pushed(false);
  }
  enableCropControls(true);
  if (crop)
    crop->Enabled(true);
}

void MainWindow::cancelCropping() {
  if (auto crop = std::dynamic_pointer_cast<CropModule>(myProcessor().SelectedEffect()))
    crop->Cancel();
}

bool MainWindow::_EditCrop_Action() {
  CropMethod();
  return true;
}
