/*
 * Connects the text engine to the effect panel and the preview canvas. The panel's rows read and
 * write the font, colour and caption of the engine's current box, and mouse and key events are
 * passed on to the engine. Undo points are taken before the engine changes anything, so that they
 * hold the earlier state. init creates the engine that the row, event and paint methods use, so it
 * has to run before them.
 */
#include "text/EffectModuleText.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/IEffectPanel.h"
#include "engine/IPreviewCanvas.h"
#include "engine/plumoraProcessorLite.h"
#include "graphics/RGBAColor.h"
#include "uikit/controls/ifkFontComboBoxMenu.h"

namespace {

// The font chooser opens this far below the row's point, this wide.
constexpr int32_t kFontMenuDrop = 14;
constexpr int32_t kFontMenuWidth = 140;

// The cursor over a hit code of the current box, while moving or pressing.
MouseCursorRef cursorFor(int32_t code, bool pressed) {
  // The codes come from isWithin. 2 and 4 are the top left and bottom right corners, 3 and 5 the
  // top right and bottom left, so each pair shares a diagonal arrow. 6 moves the whole box, and 0,
  // a miss, gets the standard pointer.
  switch (code) {
  case 1:
    return MouseCursor::IBeam();
  case 2:
  case 4:
    return MouseCursor::ArrowNorthwestSoutheast();
  case 3:
  case 5:
    return MouseCursor::ArrowNortheastSouthwest();
  case 6:
    return pressed ? MouseCursor::HandClosed() : MouseCursor::HandOpen();
  default:
    return MouseCursor::StandardPointer();
  }
}

} // namespace

void EffectModuleText::Constructor(plumoraProcessorLite* processor) {
  effectModule::Constructor();
  myProcessor = processor;
}

void EffectModuleText::init() {
  myTextEngine = std::make_unique<ScaleableTextEngine>();
  // The module owns the engine, so the captured this lives as long as the callback. Parent is read
  // at each call, and without one the request is dropped.
  myTextEngine->RepaintPanel = [this] {
    if (Parent)
      Parent->Repaint();
  };
  // Rows are addressed by index, so the order of these calls must match kFontRow to kAddTextRow.
  AddControl(EffectModuleControl::Create(kTypeFace(), EffectModuleControl::kPopupMenu));
  AddControl(EffectModuleControl::Create(EffectModuleSharedConstants::kColor(),
                                         EffectModuleControl::kColorWell));
  EffectModuleControlRef caption =
      EffectModuleControl::Create(kCaption(), EffectModuleControl::kPopupMenu);
  caption->Menu = MenuItem::Create("");
  // A box stores its caption as an index into this menu: None is 0 and Oval Thought is 3, for
  // which Draw asks DrawCaption for shape 2. Reordering the entries would change the shape of
  // boxes already saved.
  for (const std::string& text :
       {EffectModuleSharedConstants::kNone(), kSpeech(), kOvalSpeech(), kOvalThought(), kThought(),
        EffectModuleSharedConstants::kShapeNameSquares(),
        EffectModuleSharedConstants::kShapeNameCircles(),
        EffectModuleSharedConstants::kShapeNameRoundedSquares()}) {
    MenuItemRef entry = MenuItem::Create(text);
    entry->Tag = Variant(std::string());
    caption->Menu->Append(entry);
  }
  AddControl(caption);
  AddControl(EffectModuleControl::Create("", EffectModuleControl::kPushButton));
}

IPreviewCanvas* EffectModuleText::canvas() const {
  return myProcessor ? myProcessor->myDisplay : nullptr;
}

Variant EffectModuleText::controlValueGet(int32_t index) {
  // The button's label does not depend on a box, so it is answered before the test for one.
  if (index == kAddTextRow)
    return Variant(kAddText());
  const ScaleableTextObjectRef& box = myTextEngine->CurrentTextItem;
  if (!box)
    return Variant();
  switch (index) {
  case kFontRow:
    return Variant(box->Font());
  case kColorRow:
    return Variant(box->TextColor);
  case kCaptionRow:
    if (MenuItemRef entry = Control(kCaptionRow)->Menu->Item(box->Caption))
      return Variant(entry->Text);
    return Variant();
  default:
    return Variant();
  }
}

void EffectModuleText::controlValueSet(int32_t index, const Variant& value) {
  const ScaleableTextObjectRef& box = myTextEngine->CurrentTextItem;
  if (!box)
    return;
  switch (index) {
  case kFontRow:
    box->Font(value.StringValue());
    break;
  case kColorRow:
    // The colour may arrive as an RGBAColor object or as a plain colour value.
    if (RGBAColorRef rgba = value.As<RGBAColor>())
      box->TextColor = rgba->ColorValue();
    else
      box->TextColor = value.ColorValue();
    break;
  case kCaptionRow:
    // A dismissed menu hands over no choice.
    if (const int32_t shape = value.IntegerValue(); shape >= 0)
      box->Caption = shape;
    break;
  default:
    break;
  }
}

bool EffectModuleText::ShowMenu(int32_t index, int32_t x, int32_t y) {
  // Held by value, so the chosen font goes to the box the menu was opened for even if
  // CurrentTextItem changes while Popup runs.
  const ScaleableTextObjectRef box = myTextEngine->CurrentTextItem;
  if (!box)
    return false;
  if (index == kFontRow) {
    box->Font(
        ifkFontComboBoxMenu::Instance()->Popup(x, y + kFontMenuDrop, kFontMenuWidth, box->Font()));
    return true;
  }
  if (index == kCaptionRow)
    Control(kCaptionRow)->Menu->CheckOnly(box->Caption);
  return false;
}

bool EffectModuleText::ButtonPushed(int32_t index) {
  if (index == kAddTextRow)
    AddNewText();
  return false;
}

void EffectModuleText::AddNewText() {
  addNewText(true);
}

// Does nothing while the current box is empty, so repeated pushes do not pile up blank boxes. That
// test comes before the undo point, so a refused call leaves none behind.
void EffectModuleText::addNewText(bool undoPoint) {
  const ScaleableTextObjectRef& current = myTextEngine->CurrentTextItem;
  if (current && current->TextLength == 0)
    return;
  if (undoPoint)
    AboutToChange();
  auto box = std::make_shared<ScaleableTextObject>();
  box->Left = kNewLeft;
  box->Top = kNewTop;
  box->Width = kNewWidth;
  box->Height = kNewHeight;
  box->Font(kNewFont);
  // The end of the list is the top of the painting order, so the new box lies over the others.
  myTextEngine->item.push_back(box);
  myTextEngine->CurrentTextItem = box;
  if (IPreviewCanvas* display = canvas()) {
    display->Update(true);
    display->SetFocus();
  }
}

// Takes an undo point for a Backspace that removes an empty box or deletes a selection, but not
// for one that deletes a single character. It has to happen before the engine gets the key,
// because the engine may drop the box. Only the removal of a box sets update.
bool EffectModuleText::KeyDown(const std::string& key, bool& update) {
  const ScaleableTextObjectRef& box = myTextEngine->CurrentTextItem;
  if (key == "\b" && box) {
    if (box->TextLength == 0) {
      AboutToChange();
      update = true;
    } else if (box->Sellength() > 0) {
      AboutToChange();
    }
  }
  return myTextEngine->KeyDown(key);
}

int32_t EffectModuleText::hitOnCurrent(float x, float y) const {
  const ScaleableTextObjectRef& box = myTextEngine->CurrentTextItem;
  // The hit test works in pixels of the last painted picture, so it has no answer until Paint has
  // stored a size.
  if (!box || !myTextEngine->SourceSize)
    return 0;
  return box->isWithin(myTextEngine->SourceSize, x, y);
}

bool EffectModuleText::MouseActionDown(float x, float y, bool&) {
  if (myTextEngine->CurrentTextItem) {
    // Asked before the engine's MouseDown, which may make another box current. A hit on the text,
    // a corner or the frame (1 to 6) can start an edit and takes an undo point; a press that
    // misses the current box takes none, even when it picks another.
    const int32_t code = hitOnCurrent(x, y);
    if (IPreviewCanvas* display = canvas())
      display->SetMouseCursor(cursorFor(code, true));
    if (code >= 1 && code <= 6)
      AboutToChange();
  }
  return myTextEngine->MouseDown(x, y);
}

void EffectModuleText::MouseActionDrag(float x, float y) {
  myTextEngine->MouseDrag(x, y);
}

void EffectModuleText::MouseActionUp(float x, float y) {
  myTextEngine->MouseUp(x, y);
}

void EffectModuleText::MouseMove(float x, float y, bool&) {
  if (!myTextEngine->CurrentTextItem)
    return;
  if (IPreviewCanvas* display = canvas())
    display->SetMouseCursor(cursorFor(hitOnCurrent(x, y), false));
}

void EffectModuleText::MouseEnter() {
  myTextEngine->MouseEnter();
}

void EffectModuleText::MouseExit() {
  myTextEngine->MouseExit();
}

// Draws the boxes into the picture itself in their render form, without frame, handles or caret.
void EffectModuleText::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (picture)
    myTextEngine->Paint(picture->graphics(), false);
}

// Paints the boxes in their editing forms, which add the caret, the selection and the frame of the
// current box, only while the module is enabled.
void EffectModuleText::PostProcess(PictureRef& picture, double) {
  if (Enabled() && picture)
    myTextEngine->Paint(picture->graphics(), true);
}

void EffectModuleText::GotFocus() {
  if (IPreviewCanvas* display = canvas())
    display->SetFocus();
}

// Enabling the module always leaves a box to edit: the topmost one, or a new one if there are
// none. The loading flag is cleared even when the method returns early, so a load exempts just the
// next change of Enabled from an undo point.
void EffectModuleText::EnabledChanged() {
  // The Enabled assignment of a settings load takes no undo point.
  const bool loading = std::exchange(mLoadingSettings, false);
  if (!Enabled() || myTextEngine->CurrentTextItem)
    return;
  if (myTextEngine->item.empty())
    addNewText(!loading);
  else
    myTextEngine->CurrentTextItem = myTextEngine->item.back();
}

void EffectModuleText::settingsSave(DictionaryRef& settings) {
  settings->Value("myTextEngine", myTextEngine->Settings());
}

// Loading boxes leaves none current, so the Enabled assignment that follows picks one through
// EnabledChanged.
void EffectModuleText::settingsLoad(const DictionaryRef& settings) {
  mLoadingSettings = true;
  // A value that is not a dictionary (a damaged style) leaves the boxes alone.
  if (DictionaryRef boxes = settings->Lookup("myTextEngine", Variant()).As<Dictionary>())
    myTextEngine->Settings(boxes);
}

void EffectModuleText::settingsReset() {
  myTextEngine->Reset();
}
