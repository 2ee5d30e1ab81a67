// Full screen: one picture rendered for the screen holding the window, shown
// by the quick-look window. Live resize: in the editor the preview renders
// once after the sizes stop coming.
#include "mainwindow/MainWindow.h"

#include "app/ProgressDialog.h"
#include "engine/SharedZevevadOzevaru.h"
#include "inspectors/QuickLookWindow.h"
#include "platform/framework/Screen.h"

namespace {

// Closes the progress panel however the render ends.
struct PanelShown {
  ~PanelShown() { ProgressDialog::Instance().Close(); }
};

} // namespace

bool MainWindow::_ViewFullScreen_Action() {
  FullScreenMethod();
  return true;
}

void MainWindow::FullScreenMethod() {
  PlumoraDocumentRef doc = Document();
  PictureRef original = doc ? doc->ImageOriginal() : nullptr;
  if (!original)
    return;
  ProgressDialog::Instance().Show(kProgressGeneric(), &MyDisplay());
  const PanelShown panel;
  const Screen screen = ScreenAt(isOnScreen());
  PictureRef shown;
  if (screen.Width < original->Width() || screen.Height < original->Height()) {
    PictureRef fitted =
        SharedZevevadOzevaru::Scale(doc->Image(), screen.Width, screen.Height, 1, nullptr);
    shown = fitted ? myProcessor().Process(fitted, false) : nullptr;
  } else if (doc->PreviewAfter && original->Width() < doc->PreviewAfter->Width()) {
    shown = doc->PreviewAfter;
  } else {
    shown = myProcessor().Process(doc->Image(), false);
  }
  QuickLookWindow& look = QuickLookWindow::Instance();
  look.RemoveAllItems();
  look.DisplayFile(Variant(shown), true, doc->Name);
  look.Show();
}

void MainWindow::Event_Resizing() {}

void MainWindow::Event_Resized() {
  // Each new size restarts the wait; only the last one renders.
  if (!gone_ && DisplayPane == 1)
    ResizedUpdateTimer().Mode(Timer::ModeSingle);
}

void MainWindow::ResizedUpdateTimer_Action() {
  ResizedUpdateTimer().Mode(Timer::ModeOff);
  // A canvas back at the size of the last render already shows the right picture.
  if (DisplayPane == 1 && MyDisplay().size() != previewRenderedFor_)
    myProcessor().UpdatePreview(true);
}
