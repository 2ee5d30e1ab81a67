// The editor's frame: the preview header, showing and hiding the styles bar
// and the effect column, the processor's render and selection events, drops
// on the preview, the effect panel's scroll bar, rewind and bringing the
// editor's controls up to the processor.
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/ProgressDialog.h"
#include "app/menus/Menus.h"
#include "borders/BorderSelector.h"
#include "borders/EffectModuleBorder.h"
#include "document/FolderitemExtensions.h"
#include "effects/color/EffectModuleOverlay.h"
#include "engine/EffectModuleControl.h"
#include "export/SaveAsCopy.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/SystemColors.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/AnimationCore.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

// The bar and the preview above it are animated with this one duration, so they move together
// without a gap opening between them.
constexpr double kSlideSeconds = 0.25;
// These two keys are read when the preview header opens and written by ShowHideStyles and
// ShowHideEffects. Changing a key loses the choice stored under the old one, and the default
// passed at the read applies again: true for the styles bar, false for the effects.
constexpr const char* kStylesVisible = "MainWindow.myStylesBar.visible";
constexpr const char* kEffectsVisible = "MainWindow.AdvancedPanel.Visible";

// The window as the styles bar's editor.
class WindowStylesHost : public IStylesBarHost {
public:
  // Keeps a reference to the window, not a copy. The window holds this object in stylesBarHost_,
  // so the reference stays good as long as the host is kept there.
  explicit WindowStylesHost(MainWindow& w) : w_(w) {}
  UndoHandler& UndoGizmo() override { return w_.UndoGizmo(); }
  plumoraProcessorLite& myProcessor() override { return w_.myProcessor(); }
  void updateProcessorRelatedInterfaceElements(bool render) override {
    w_.updateProcessorRelatedInterfaceElements(render);
  }
  void SetDirty(bool dirty) override { w_.SetDirty(dirty); }
  void BlockPreviewRefresh() override { w_.MyDisplay().blockRefresh = true; }
  std::string usersEmailApp() override { return App::Instance().usersEmailApp; }

private:
  MainWindow& w_;
};

} // namespace

// Connects the processor, the undo handler, the preview and the effect panel to this window's
// handlers. It is meant to run once per window: an assigned callback is replaced by a second call,
// but a second connect adds to the first, and each signal would then arrive twice.
void MainWindow::openEditorView() {
  // StylesBar is handed the host by reference, so the host has to be made first.
  stylesBarHost_ = std::make_unique<WindowStylesHost>(*this);
  stylesBar_ =
      std::make_unique<StylesBar>(*stylesBarHost_, myStylesBar(), styleSlider(), dummySlider());
  plumoraProcessorLite& processor = myProcessor();
  // The pointer belongs to the class, not to one module: this window's processor replaces
  // whichever one was set before.
  EffectModuleOverlay::MainWindowProcessor = &processor;
  processor.UpdateStarted = [this](plumoraProcessorLite& p) { myProcessor_UpdateStarted(p); };
  processor.UpdateFinished = [this](plumoraProcessorLite& p) { myProcessor_UpdateFinished(p); };
  processor.SelectedEffectChanged = [this](plumoraProcessorLite& p) {
    myProcessor_SelectedEffectChanged(p);
  };
  UndoHandler& undo = UndoGizmo();
  undo.Action = [this](const std::string& key, const Variant& value, bool redo) {
    return UndoGizmo_Action(key, value, redo);
  };
  undo.BeginUndo = [this](bool redo) { UndoGizmo_BeginUndo(redo); };
  undo.CompleteUndo = [this](bool redo) { UndoGizmo_CompleteUndo(redo); };
  connect(&MyDisplay(), &Canvas::DropObject, this, &MainWindow::MyDisplay_DropObject);
  connect(&MyDisplay(), &EditorDisplay::Resized, this, &MainWindow::MyDisplay_Resized);
  connect(&EffectScrollbar(), &QScrollBar::valueChanged, this,
          &MainWindow::EffectScrollbar_ValueChanged);
  EffectStackEditor& panel = AdvancedPanel();
  panel.myDisplay = &MyDisplay();
  connect(&panel, &EffectStackEditor::itemEnabledChanged, this,
          &MainWindow::AdvancedPanel_itemEnabledChanged);
  connect(&panel, &EffectStackEditor::ItemMoved, this, &MainWindow::AdvancedPanel_ItemMoved);
  connect(&panel, &EffectStackEditor::ItemValueChanged, this,
          &MainWindow::AdvancedPanel_ItemValueChanged);
  connect(&panel, &EffectStackEditor::Changed, this, &MainWindow::AdvancedPanel_Changed);
  connect(&panel, &EffectStackEditor::ColorWellClicked, this,
          &MainWindow::AdvancedPanel_ColorWellClicked);
  // The panel keeps no selected well of its own here: it asks the window, which answers from the
  // colour panel's currentControl.
  panel.SelectedColorWell = [this](int32_t k) { return AdvancedPanel_SelectedColorWell(k); };
  AdvancedSectionheader().Action = [this](const SegmentViewPieceRef& piece) {
    AdvancedSectionheader_Action(piece);
  };
  BlendAlpha().MouseDown = [this](int x, int y) { return BlendAlpha_MouseDown(x, y); };
  BlendAlpha().ValueChanged = [this] { BlendAlpha_ValueChanged(); };
  myColorPanel().ColorChanged = [this](const RGBAColorRef& c) { myColorPanel_ColorChanged(c); };
}

// The order of the four pieces matters. The show and hide methods reach the styles button as
// Segment[0] and the effects button as Segment[3], while PreviewTitle_Action goes by the tags.
void MainWindow::PreviewTitle_Open() {
  ifkSegmentView& title = PreviewTitle();
  title.AddSegment(RuzUvozoRididiStorage::kOneClickNameMultiple(), nullptr, Variant("styles"));
  title.Segment[0]->Width = 120;
  title.AddSegment("<Open an Image>", nullptr, Variant("DragIcon"));
  // This piece is a label, and PreviewTitle_Action has no branch for its tag.
  title.Segment[1]->Unclickable = true;
  title.AddSegment(
      "", InterfaceKitSupport::buttonIcon(InterfaceKitSupport::ifkButtonIconID::FullScreen),
      Variant("FullScreen"));
  title.Segment[2]->Width = 40;
  title.AddSegment(Menus::kViewAdvancedOptions(), nullptr, Variant("advanced"));
  title.Segment[3]->Width = 140;
  // Only the buttons take on the stored choice here; the bar and the column are not moved by these
  // two lines.
  title.Segment[0]->Selected = Preferences::Value(kStylesVisible, true).BooleanValue();
  title.Segment[3]->Selected = Preferences::Value(kEffectsVisible, false).BooleanValue();
  title.Action = [this](const SegmentViewPieceRef& piece) { PreviewTitle_Action(piece); };
  title.MouseDown = [](int, int, const SegmentViewPieceRef&) { return false; };
}

// For the two toggles, piece->Selected already holds the state wanted after the click, so it is
// passed straight on as show.
void MainWindow::PreviewTitle_Action(const SegmentViewPieceRef& piece) {
  const std::string tag = piece->Tag.StringValue();
  if (tag == "styles") {
    ShowHideStyles(piece->Selected);
  } else if (tag == "FullScreen") {
    FullScreenMethod();
    // Full screen is a command, not a state, so its button is released again instead of staying
    // pressed like the two toggles.
    piece->Selected = false;
    PreviewTitle().update();
  } else if (tag == "advanced") {
    ShowHideEffects(piece->Selected);
  }
}

void MainWindow::ShowHideStyles(bool show) {
  // isVisibleTo asks whether the slider would show if the seat did, so the test also works while
  // the seat itself is hidden. When nothing changes, neither the preference nor the layout is
  // touched.
  if (styleSlider().isVisibleTo(&EditorSeat()) == show)
    return;
  Preferences::Value(kStylesVisible) = show;
  styleSlider().setVisible(show);
  dummySlider().setVisible(show);
  // The bar's top is the seat height less the band and 21. With a seat of 621 and a band of 100,
  // the bar starts at 500 when shown and at 600 when hidden.
  const int band = show ? StylesBar::kBand : 0;
  const int L = EditorSeat().height();
  // Count() of a segment view is its last index, not the number of pieces: 0 means one piece, and
  // 3 means that Segment[3] exists.
  if (PreviewTitle().Count() >= 0)
    PreviewTitle().Segment[0]->Selected = show;
  // Hidden, the bar ends at height 0.
  AnimationCore::Animate(&myStylesBar(), kSlideSeconds, AnimationCore::kKeep, L - band - 21,
                         AnimationCore::kKeep, std::max(0, band - StylesBar::kScrollStripHeight));
  // The preview's height is the bar's new top less the header's height. With the bar at 500 and a
  // header of 30 it becomes 470, and 570 once the bar is hidden.
  AnimationCore::Animate(&MyDisplay(), kSlideSeconds, AnimationCore::kKeep, AnimationCore::kKeep,
                         AnimationCore::kKeep, L - band - 21 - PreviewTitle().height());
}

// The column is not hidden itself; the seat is made wider than the window by savePanel's width.
// With a content width of 1000 and a panel of 250, the seat is 1002 wide when the effects show and
// 1252 when they don't. A call that changes nothing just animates to the width already set.
void MainWindow::ShowHideEffects(bool show) {
  Preferences::Value(kEffectsVisible) = show;
  const int width = show ? ContentWidth() + 2 : ContentWidth() + savePanel().width() + 2;
  if (PreviewTitle().Count() >= 3)
    PreviewTitle().Segment[3]->Selected = show;
  Canvas& seat = EditorSeat();
  AnimationCore::Animate(&seat, kSlideSeconds, AnimationCore::kKeep, AnimationCore::kKeep, width,
                         AnimationCore::kKeep);
}

bool MainWindow::_Viewstyles_Action() {
  // The header button holds the current state. If the header has no pieces yet, the bar counts as
  // hidden and the command shows it.
  ShowHideStyles(!(PreviewTitle().Count() >= 0 && PreviewTitle().Segment[0]->Selected));
  return true;
}

bool MainWindow::_Viewadvanced_Action() {
  ShowHideEffects(!(PreviewTitle().Count() >= 3 && PreviewTitle().Segment[3]->Selected));
  return true;
}

bool MainWindow::_ViewBeforeAfter_Action() {
  MyDisplay().ShowBefore = !MyDisplay().ShowBefore;
  MyDisplay().Repaint();
  return true;
}

// Live renders show no progress. ShownProgress remembers that this window opened the dialog, so
// that myProcessor_UpdateFinished knows whether it may close it.
void MainWindow::myProcessor_UpdateStarted(plumoraProcessorLite& sender) {
  if (sender.nonLiveMode && !App::Instance().progressWindowOpen) {
    ShownProgress = true;
    ProgressDialog::Instance().Show(kUpdatingPreview(), &MyDisplay());
  }
}

void MainWindow::myProcessor_UpdateFinished(plumoraProcessorLite& sender) {
  // A dialog that another command had open before the render is left alone, since ShownProgress is
  // false then.
  if (ShownProgress)
    ProgressDialog::Instance().close();
  ShownProgress = false;
  previewRenderedFor_ = MyDisplay().size();
  // A style, an effect, a crop or a turn: an open Export of the photo
  // follows; a pass of cropping under way is no state of the photo yet.
  if (!cropping() && !cropStarting_)
    SaveAsCopy::SourceChanged(sender);
  // A turn, a crop, an undo or a rewind changes the picture's size: the
  // status line follows each render.
  if (DisplayPane == 1)
    editorInfoText();
}

void MainWindow::myProcessor_SelectedEffectChanged(plumoraProcessorLite& sender) {
  MyColorPanelHelper& panel = myColorPanel();
  // -1 stands for no colour well. It is set first so that a colour chosen later can't land in the
  // new module under the old module's control index; myColorPanel_ColorChanged ignores changes
  // while it is negative.
  panel.currentControl = -1;
  const effectModuleRef module = sender.SelectedEffect();
  if (panel.PanelVisible()) {
    bool bound = false;
    if (module)
      for (int32_t k = 0; k < module->ControlCount(); ++k)
        if (module->item[static_cast<size_t>(k)]->Type == EffectModuleControl::kColorWell) {
          // An open colour panel moves to the new module's first colour well. If controls 2 and 5
          // are wells, 2 is taken and the loop stops.
          panel.currentControl = k;
          panel.ShowPanel(module->ControlValue(k).ColorValue());
          bound = true;
          break;
        }
    // With no module selected, or one without a colour well, the panel has nothing to edit and
    // closes.
    if (!bound)
      panel.HidePanel();
  }
  // A cast of a null module gives null too, so losing the selection closes the border selector
  // just as choosing another kind of effect does.
  if (BorderSelectorOpen && !dynamic_cast<EffectModuleBorder*>(module.get()))
    if (BorderSelector* selector = BorderSelector::Existing())
      selector->Close();
}

void MainWindow::MyDisplay_Open() {
  // Files of every type, and pictures, which open as a new document.
  MyDisplay().AcceptFileDrop("????");
  MyDisplay().AcceptPictureDrop();
}

void MainWindow::MyDisplay_Resized() {
  // A slide of the styles bar or the effect column leaves the preview drawn
  // scaled from the size it was rendered for: it renders anew once the size settles.
  if (!gone_ && DisplayPane == 1)
    ResizedUpdateTimer().Mode(Timer::ModeSingle);
}

void MainWindow::MyDisplay_DropObject(const DragItemRef& item, int) {
  if (!item)
    return;
  // A file wins over a picture when the drop carries both, and of several files the first is used.
  const FolderItemRef file = item->FolderItemAvailable() ? item->Files.front() : nullptr;
  const PictureRef picture = !file && item->PictureAvailable() ? item->Image : nullptr;
  if (!file && !picture)
    return;
  // The other program hears that the drop was taken before the save question
  // can come (it holds its drag until then); the turn comes once a command
  // under way (a save the drop came into) has returned.
  QTimer::singleShot(0, this, [this, file, picture] {
    // The turn may come after the window is gone, so it holds a QPointer, which turns null when
    // the window is deleted, and its own copies of file and picture. The outer timer needs no such
    // guard: this is its context object, and Qt drops the call when that is destroyed.
    App::Instance().TakeTurn([window = QPointer<MainWindow>(this), file, picture] {
      if (!window || window->gone_)
        return;
      // A folder shows in the browser, as one handed over does.
      if (file && file->Directory() && !FolderitemExtensions::Package(*file))
        window->ShowFolder(file);
      else if (file)
        window->OpenImage(file, nullptr, "");
      else
        window->OpenImage(nullptr, picture, kNewFromDrag());
    });
  });
}

void MainWindow::EffectScrollbar_ValueChanged() {
  // Set before the panel repaints, as scrolling the effects changes nothing in the picture.
  MyDisplay().blockRefresh = true;
  AdvancedPanel().yOffset = EffectScrollbar().value();
  AdvancedPanel().Repaint();
}

void MainWindow::savePanel_Open() {
  savePanel().TopLeftColor = savePanel().BottomRightColor = ifkColors::FrameActive();
  savePanel().FillColor = FillColor();
}

// Returns the photo to its untouched state as a single undo step. The Add calls gather the old
// values and Store closes the step, so each value has to be added before it is reset below.
void MainWindow::PerformRewind() {
  UndoHandler& undo = UndoGizmo();
  plumoraProcessorLite& processor = myProcessor();
  const PlumoraDocumentRef doc = Document();
  undo.Add("ProcessorStack", Variant(processor.StyleData()));
  // Without a document the stacks are still recorded and reset.
  if (doc) {
    undo.Add("DocumentRotation", Variant(doc->Rotation));
    undo.Add("DocumentFlip", Variant(doc->Flip));
    undo.Add("DocumentCropEnabled", Variant(doc->Crop));
    undo.Add("DocumentOrientation", Variant(doc->Orientation));
  }
  undo.Store(false);
  if (doc) {
    // Only the crop flag is cleared. The crop's offset and size stay in the document, which is why
    // the step above needs no entry for them.
    doc->Crop = false;
    doc->Rotation = doc->Flip = doc->Orientation = 0;
  }
  myStylesBar().SelectedItem = -1;
  // The reset comes before the update below, which reads the processor's stack and blending and
  // renders from them.
  processor.Reset();
  updateProcessorRelatedInterfaceElements(true);
  SetDirty(true);
  enableRewind(false);
}

bool MainWindow::_FileRevertToOriginal_Action() {
  PerformRewind();
  return true;
}

// Copies the processor's state into the controls, never the other way. Callers change the
// processor first and then call this, with render true when the picture has to follow.
void MainWindow::updateProcessorRelatedInterfaceElements(bool render) {
  plumoraProcessorLite& processor = myProcessor();
  // While this is set, BlendMode_Change and BlendAlpha_ValueChanged return at once. Without it,
  // setting the controls below would count as the user's change, store an undo step and render
  // again. Every path through the method has to reach the line that clears it.
  updating = true;
  AdvancedPanel().Repaint();
  ifkSegmentView& layers = AdvancedSectionheader();
  for (const SegmentViewPieceRef& s : layers.Segment)
    s->Selected = false;
  // Count() is the last index, hence the <=. A stack number outside the pieces leaves none of them
  // selected.
  if (processor.CurrentStack >= 0 && processor.CurrentStack <= layers.Count())
    layers.Segment[static_cast<size_t>(processor.CurrentStack)]->Selected = true;
  layers.update();
  if (render)
    processor.UpdatePreview(true);
  BlendMode().ListIndex(processor.BlendMode());
  // The slider has its own scale; BlendAlpha_ValueChanged converts back with SliderValueToOpacity.
  BlendAlpha().value(plumoraProcessorLite::OpacityToSliderValue(processor.BlendAlpha));
  // Blend mode and opacity can be set only for stack 0, the foreground.
  // AdvancedSectionheader_Action and enableCropControls apply the same rule to the blend mode, so
  // a change here belongs there too.
  const bool top = processor.CurrentStack == 0;
  BlendMode().setEnabled(top);
  BlendAlpha().Enabled(top);
  updating = false;
}
