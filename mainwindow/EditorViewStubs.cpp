/*
 * Draws a plain preview and a plain list of the stack's modules, and carries out the main window's
 * editor commands on the title segments, the styles bar, the crop tool and the document's
 * orientation. Both canvases read everything from myProcessor at each paint and keep no copy, so a
 * plain update() is enough to refresh them. The panel commands store their state in Preferences,
 * and PreviewTitle_Open reads it back. The title's segments are addressed by position, so the
 * order in which they are added binds the methods that show and hide panels.
 */
#include "mainwindow/EditorViewStubs.h"

#include <algorithm>

#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

namespace {
constexpr int kRowHeight = 22;
} // namespace

StubEditorDisplay::StubEditorDisplay(QWidget* parent) : Canvas(parent) {}

// The quick flag makes no difference here: each request is counted, and Qt may merge several into
// one paint.
void StubEditorDisplay::Update(bool) {
  ++updates;
  update();
}

void StubEditorDisplay::Event_Paint(::Graphics& g) {
  const int w = width(), h = height();
  g.ForeColor = Color(0x40, 0x40, 0x40);
  g.FillRect(0, 0, w, h);
  PictureRef shown = myProcessor && myProcessor->Document ? myProcessor->Preview() : nullptr;
  if (!shown || shown->Width() < 1 || shown->Height() < 1)
    return;
  // The limit of 1 keeps a small picture at its own size. An 800 x 400 picture on a 420 x 320
  // canvas gets min(1, 0.5, 0.75) = 0.5 and is drawn 400 x 200 at (10, 60).
  const double scale =
      std::min({1.0, double(w - 20) / shown->Width(), double(h - 20) / shown->Height()});
  // On a canvas of 20 pixels or less the scale is 0 or negative; a side of at least 1 keeps the
  // rectangle valid.
  const int dw = std::max(1, SafeInt(shown->Width() * scale));
  const int dh = std::max(1, SafeInt(shown->Height() * scale));
  drawX = (w - dw) / 2;
  drawY = (h - dh) / 2;
  drawW = dw;
  drawH = dh;
  g.DrawPicture(*shown, drawX, drawY, dw, dh);
}

StubEffectStackEditor::StubEffectStackEditor(QWidget* parent) : Canvas(parent) {}

void StubEffectStackEditor::Event_Paint(::Graphics& g) {
  g.ForeColor = Color(0xEC, 0xEC, 0xEC);
  g.FillRect(0, 0, width(), height());
  if (!myProcessor)
    return;
  g.TextSize = 11;
  int y = 0;
  // Count() is used as the last index, hence the <=. The step moves y on even for a missing item,
  // which leaves its row blank, and the loop ends at the first row below the panel.
  for (int32_t i = 0; i <= myProcessor->Count() && y < height(); ++i, y += kRowHeight) {
    effectModuleRef m = myProcessor->item(i);
    if (!m)
      continue;
    g.ForeColor = i == selectedEffect ? Color(0xC8, 0xD8, 0xF0) : Color(0xF8, 0xF8, 0xF8);
    g.FillRect(0, y, width(), kRowHeight - 1);
    g.ForeColor = Color(0x20, 0x20, 0x20);
    g.DrawString(m->Name, 8, y + 15);
  }
}

// ---- The editor side of the main window: the least the frame relies on.

#include "app/App.h"
#include "app/Preferences.h"
#include "app/menus/Menus.h"
#include "app/menus/ToolButtons.h"
#include "engine/PictureExtensions.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/SystemColors.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/AnimationCore.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {
constexpr double kSlideSeconds = 0.25;
constexpr int kStylesHeight = 135;
} // namespace

void MainWindow::MyDisplay_Open() {}

void MainWindow::savePanel_Open() {
  savePanel().TopLeftColor = savePanel().BottomRightColor = ifkColors::FrameActive();
  savePanel().FillColor = FillColor();
}

void MainWindow::AdvancedSectionheader_Open() {
  AdvancedSectionheader().AddSegment(kForeground(), nullptr, Variant());
  AdvancedSectionheader().AddSegment(kBackground(), nullptr, Variant());
  AdvancedSectionheader().Segment[0]->Selected = true;
  AdvancedSectionheader().EraseBackground = true;
}

void MainWindow::BlendMode_Open() {
  PictureExtensions::PopulatePopupMenuWithAvailableBlendModes(&BlendMode());
}

void MainWindow::PreviewTitle_Open() {
  // Positions matter: ShowHideStyles sets segment 0, and ShowHideEffects and _Viewadvanced_Action
  // use segment 3. A segment put in between would shift them. The action itself goes by tag.
  ifkSegmentView& title = PreviewTitle();
  title.AddSegment(RuzUvozoRididiStorage::kOneClickNameMultiple(), nullptr, Variant("styles"));
  title.Segment[0]->Width = 120;
  title.Segment[0]->Selected =
      Preferences::Value("MainWindow.myStylesBar.visible", true).BooleanValue();
  title.AddSegment("<Open an Image>", nullptr, Variant("DragIcon"));
  title.Segment[1]->Unclickable = true;
  title.AddSegment(
      "", InterfaceKitSupport::buttonIcon(InterfaceKitSupport::ifkButtonIconID::FullScreen),
      Variant("FullScreen"));
  title.Segment[2]->Width = 40;
  title.AddSegment(Menus::kViewAdvancedOptions(), nullptr, Variant("advanced"));
  title.Segment[3]->Width = 140;
  title.Segment[3]->Selected =
      Preferences::Value("MainWindow.AdvancedPanel.Visible", false).BooleanValue();
  title.Action = [this](const SegmentViewPieceRef& piece) {
    const std::string tag = piece->Tag.StringValue();
    if (tag == "styles")
      ShowHideStyles(piece->Selected);
    else if (tag == "advanced")
      ShowHideEffects(piece->Selected);
    else if (tag == "FullScreen") {
      FullScreenMethod();
      // Released again at once, so the segment works as a button and not as a switch.
      piece->Selected = false;
    }
  };
}

void MainWindow::ShowHideStyles(bool show) {
  // isVisibleTo answers for the slider's own state even while the window is still hidden. Without
  // a change neither the preference nor the layout is touched.
  if (styleSlider().isVisibleTo(&EditorSeat()) == show)
    return;
  Preferences::Value("MainWindow.myStylesBar.visible") = show;
  styleSlider().setVisible(show);
  dummySlider().setVisible(show);
  // Count() is the last index here too: 0 or more means that segment 0 exists.
  if (PreviewTitle().Count() >= 0)
    PreviewTitle().Segment[0]->Selected = show;
  // The bar and the preview share the seat's height, less 21 pixels at the bottom. With a seat of
  // 700 and a title of 25, showing puts the bar at 544 with height 123 and the preview at height
  // 519; hiding gives 679, 0 and 654.
  const int h = show ? kStylesHeight : 0;
  const int seatH = EditorSeat().height();
  const int titleH = PreviewTitle().height();
  AnimationCore::Animate(&myStylesBar(), kSlideSeconds, AnimationCore::kKeep, seatH - h - 21,
                         AnimationCore::kKeep, std::max(0, h - 12));
  AnimationCore::Animate(&MyDisplay(), kSlideSeconds, AnimationCore::kKeep, AnimationCore::kKeep,
                         AnimationCore::kKeep, seatH - h - titleH - 21);
}

void MainWindow::ShowHideEffects(bool show) {
  Preferences::Value("MainWindow.AdvancedPanel.Visible") = show;
  if (PreviewTitle().Count() >= 3)
    PreviewTitle().Segment[3]->Selected = show;
  Canvas& seat = EditorSeat();
  // Hidden, the panel gives up its place: the seat grows by the width of savePanel.
  const int w = show ? ContentWidth() + 2 : ContentWidth() + savePanel().width() + 2;
  AnimationCore::Animate(&seat, AnimationCore::CreateRect(seat.y(), seat.x(), seat.height(), w),
                         kSlideSeconds);
}

void MainWindow::PerformRewind() {
  ToolButtons::ChangeButtonEnabled(&rbToolBar(), App::ApplicationIdentifier() + ".Rewind", false);
}

void MainWindow::updateProcessorRelatedInterfaceElements(bool render) {
  updating = true;
  AdvancedPanel().Repaint();
  if (render)
    myProcessor().UpdatePreview(false);
  updating = false;
}

void MainWindow::updateStylesList() {
  myStylesBar().update();
}

// One call starts the crop tool and the next ends it. The effect selected before is held in
// cropReturnEffect_ meanwhile and selected again at the end.
void MainWindow::CropMethod() {
  plumoraProcessorLite& p = myProcessor();
  ToolButton* crop =
      ToolButtons::itemViaIdentifier(&rbToolBar(), App::ApplicationIdentifier() + ".crop");
  if (!cropping()) {
    cropReturnEffect_ = p.SelectedEffect();
    p.SelectedEffect(std::make_shared<StubCropModule>());
    DeactivateToolBar();
    // Must follow DeactivateToolBar: the crop button is the way out of the tool and has to stay
    // enabled. It is a toggle only while the tool is on, so that it can stay pushed.
    if (crop) {
      crop->Style(ToolButton::Styles::ToggleButton);
      crop->Pushed(true);
      crop->Enabled(true);
    }
    StubCropPalette::Instance().setVisible(true);
    return;
  }
  p.SelectedEffect(cropReturnEffect_);
  cropReturnEffect_.reset();
  ActivateToolBar();
  if (crop) {
    crop->Pushed(false);
    crop->Style(ToolButton::Styles::PushButton);
    crop->Enabled(true);
  }
  // Asking Exists first avoids creating a palette only to hide it.
  if (StubCropPalette::Exists())
    StubCropPalette::Instance().Hide();
}

void MainWindow::UndoGizmo_StateChanged() {
  ToolButtons::ChangeButtonEnabled(&rbToolBar(), App::ApplicationIdentifier() + ".undo",
                                   UndoGizmo().UndoAvailable());
}

bool MainWindow::_ViewBeforeAfter_Action() {
  MyDisplay().ShowBefore = !MyDisplay().ShowBefore;
  MyDisplay().update();
  return false;
}

bool MainWindow::_Viewstyles_Action() {
  ShowHideStyles(!styleSlider().isVisibleTo(&EditorSeat()));
  return true;
}

bool MainWindow::_Viewadvanced_Action() {
  // The segment's Selected is the record of whether the panel is shown; without that segment the
  // panel counts as hidden and is shown.
  ShowHideEffects(!(PreviewTitle().Count() >= 3 && PreviewTitle().Segment[3]->Selected));
  return true;
}

bool MainWindow::_FileSaveStyleAs_Action() {
  return true;
}

bool MainWindow::_FileRevertToOriginal_Action() {
  PerformRewind();
  return true;
}

bool MainWindow::_FileApplyLastStyle_Action() {
  // The document becomes dirty only when the processor takes the style; an empty or refused one
  // changes nothing.
  if (!LastStyle.empty() && myProcessor().StyleData(LastStyle)) {
    updateProcessorRelatedInterfaceElements(true);
    SetDirty(true);
  }
  return true;
}

namespace {

// Sets a document field to value, or back to 0 when it already holds it.
bool turn(MainWindow& w, int32_t PlumoraDocument::*field, int32_t value) {
  if (PlumoraDocumentRef doc = w.Document()) {
    PlumoraDocument& d = *doc;
    // The value is a state, not a step. Rotation 0 asked for 1 becomes 1, then asked for 2 becomes
    // 2, and asked for 2 again returns to 0; so choosing the same rotation twice undoes it and
    // does not add up.
    d.*field = d.*field == value ? 0 : value;
    w.SetDirty(true);
    w.myProcessor().UpdatePreview(true);
  }
  return true;
}

} // namespace

bool MainWindow::_RotateAndFlipRotate90_Action() {
  return turn(*this, &PlumoraDocument::Rotation, 1);
}
bool MainWindow::_RotateAndFlipRotate180_Action() {
  return turn(*this, &PlumoraDocument::Rotation, 2);
}
bool MainWindow::_RotateAndFlipRotate270_Action() {
  return turn(*this, &PlumoraDocument::Rotation, 3);
}
bool MainWindow::_RotateAndFlipFlipHorizontally_Action() {
  return turn(*this, &PlumoraDocument::Flip, 1);
}
bool MainWindow::_RotateAndFlipFlipVertially_Action() {
  return turn(*this, &PlumoraDocument::Flip, 2);
}
bool MainWindow::_EditChangeOrientationTo_Action() {
  return turn(*this, &PlumoraDocument::Orientation, 1);
}

bool MainWindow::_EditCrop_Action() {
  CropMethod();
  return true;
}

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

bool MainWindow::_EditCut_Action() {
  return false;
}
bool MainWindow::_EditCopy_Action() {
  return true;
}
bool MainWindow::_EditPaste_Action() {
  return true;
}
bool MainWindow::_EditPasteStyle_Action() {
  return true;
}
bool MainWindow::_EditClearStyle_Action() {
  return true;
}
bool MainWindow::_EditRemove_Action() {
  return true;
}
bool MainWindow::_EditSelectAll_Action() {
  return true;
}
bool MainWindow::_EditSelectNone_Action() {
  return true;
}
