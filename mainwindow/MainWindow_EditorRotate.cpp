// The editor's rotate, flip and orientation commands: each toggles one
// document value between its own and 0 as one undo step, then renders in full.
#include "mainwindow/MainWindow.h"

namespace {

// Sets the value to own, or to 0 when it already holds own; orientation
// tests against 0 instead.
bool toggle(MainWindow& w, int32_t PlumoraDocument::*field, int32_t own, const char* key,
            bool againstZero = false) {
  const PlumoraDocumentRef doc = w.Document();
  if (!doc)
    return true;
  PlumoraDocument& d = *doc;
  w.UndoGizmo().Add(key, Variant(d.*field));
  w.UndoGizmo().Store(false);
  if (againstZero)
    d.*field = d.*field == 0 ? own : 0;
  else
    d.*field = d.*field == own ? 0 : own;
  w.SetDirty(true);
  w.myProcessor().UpdatePreview(true);
  return true;
}

} // namespace

bool MainWindow::_RotateAndFlipRotate90_Action() {
  return toggle(*this, &PlumoraDocument::Rotation, 1, "DocumentRotation");
}

bool MainWindow::_RotateAndFlipRotate180_Action() {
  return toggle(*this, &PlumoraDocument::Rotation, 2, "DocumentRotation");
}

bool MainWindow::_RotateAndFlipRotate270_Action() {
  return toggle(*this, &PlumoraDocument::Rotation, 3, "DocumentRotation");
}

bool MainWindow::_RotateAndFlipFlipHorizontally_Action() {
  return toggle(*this, &PlumoraDocument::Flip, 1, "DocumentFlip");
}

bool MainWindow::_RotateAndFlipFlipVertially_Action() {
  return toggle(*this, &PlumoraDocument::Flip, 2, "DocumentFlip");
}

bool MainWindow::_EditChangeOrientationTo_Action() {
  return toggle(*this, &PlumoraDocument::Orientation, 1, "DocumentOrientation", true);
}
