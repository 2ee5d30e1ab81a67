// Direct editing on the page: selecting, placing, dragging, shifting and
// removing images in their slots, opening text objects, and the drags over
// the page. Positions are the preview canvas's pixels.
#include "layouts_editor/EmbeddedCombiner.h"

#include <algorithm>
#include <cstdlib>

#include "foundation_bridge/CarbonInterchange.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/OpenFileDialog.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"

namespace {

// How far the pointer moves from the press before a slot is dragged off.
constexpr int kDragDistance = 10;

} // namespace

// Turns a canvas pixel into a fraction of the drawn page and asks the layout what lies there. With
// previewX 100 and previewW 400, x 300 gives (300 - 100) / 400 = 0.5, the middle of the page. A
// preview of zero size yields no object, which also keeps the division from a zero divisor.
layoutObjectRef EmbeddedCombiner::pageObjectAt(int x, int y, bool clamp) const {
  if (!SelectedLayout || previewW == 0 || previewH == 0)
    return nullptr;
  double fx = static_cast<double>(x - previewX) / previewW;
  double fy = static_cast<double>(y - previewY) / previewH;
  if (clamp) {
    fx = std::clamp(fx, 0.0, 100.0);
    fy = std::clamp(fy, 0.0, 100.0);
  }
  return SelectedLayout->objectAt(static_cast<float>(fx), static_cast<float>(fy));
}

// Must follow a RebuildDynamicLayout, which may put new objects in place of the old ones. The
// selection is compared by pointer, so an equal-looking replacement does not count, and a slot the
// layout no longer holds is not used for later key lookups.
void EmbeddedCombiner::forgetReplacedObjects() {
  if (!SelectedLayout || !selectedImageObject)
    return;
  const auto& objects = SelectedLayout->item;
  if (std::find(objects.begin(), objects.end(), selectedImageObject) == objects.end()) {
    selectedImageObject->Selected = false;
    selectedImageObject = nullptr;
  }
}

void EmbeddedCombiner::clearImageSelection() {
  if (selectedImageObject) {
    selectedImageObject->Selected = false;
    selectedImageObject = nullptr;
  }
}

// Returns true only for a slot that already holds an image, the one case that records the press
// point from which displayArea_MouseDrag measures. Text opens in the panel, an empty slot asks for
// a file, and anything else clears both selections.
bool EmbeddedCombiner::displayArea_MouseDown(int x, int y) {
  displayArea.setFocus(Qt::MouseFocusReason);
  dragStarted_ = false;
  if (!SelectedLayout)
    return false;
  layoutObjectRef obj = pageObjectAt(x, y, true);
  if (auto text = std::dynamic_pointer_cast<TextLayoutObject>(obj)) {
    // Both go before the panel is filled, so its handlers write into no
    // previously edited text.
    clearImageSelection();
    SelectedTextObject = nullptr;
    textField.setText(QString::fromStdString(text->Text));
    // A face missing from the list leaves the chooser's current entry as it was.
    for (int i = 0; i < textTypeFace.count(); ++i)
      if (TextEquals(textTypeFace.itemText(i).toStdString(), text->TextFont)) {
        textTypeFace.setCurrentIndex(i);
        break;
      }
    textEditor.Enabled(true);
    textEditor.setEnabled(true);
    // From here on, edits in the panel are written to this object.
    SelectedTextObject = text;
    textField.setFocus(Qt::OtherFocusReason);
    textField.selectAll();
    TextColor.colorValue(text->FillColor);
    displayArea.Invalidate(true);
    return false;
  }
  if (auto slot = std::dynamic_pointer_cast<imageLayoutObject>(obj)) {
    if (selectedImageObject && selectedImageObject != slot)
      selectedImageObject->Selected = false;
    selectedImageObject = slot;
    slot->Selected = true;
    // The slot's position in the layout is also its key in items.
    const int32_t key = SelectedLayout->imagePosition(slot.get());
    if (items && items->HasKey(Variant(key))) {
      lastMousePos = Pair::Create(Variant(x), Variant(y));
      displayArea.Invalidate(true);
      return true;
    }
    FolderItemRef file = GetOpenFolderItem(ImagesWritableMac::All() + ImagesReadableMac::All(), {},
                                           window(), SpecialFolder::Pictures());
    // A cancelled dialog leaves the slot empty but selected.
    if (file)
      fillSlot(key, file);
    PageChanged();
    return false;
  }
  clearImageSelection();
  // Cleared before the field is emptied; otherwise textField_TextChange would write the empty
  // string into the text object.
  SelectedTextObject = nullptr;
  textField.setText("");
  textTypeFace.setCurrentIndex(-1);
  textEditor.Enabled(false);
  textEditor.setEnabled(false);
  displayArea.Invalidate(true);
  return false;
}

void EmbeddedCombiner::displayArea_MouseDrag(int x, int y) {
  if (dragStarted_ || !lastMousePos || !SelectedLayout || !selectedImageObject)
    return;
  // The distance counts for each axis by itself: after a press at (100, 100), (110, 110) starts
  // nothing, while (111, 100) starts the drag.
  if (std::abs(x - lastMousePos->Left.IntegerValue()) <= kDragDistance &&
      std::abs(y - lastMousePos->Right.IntegerValue()) <= kDragDistance)
    return;
  // Allows one drag per press; the next press resets it.
  dragStarted_ = true;
  const int32_t key = SelectedLayout->imagePosition(selectedImageObject.get());
  auto drag = std::make_shared<DragItem>();
  if (items && items->HasKey(Variant(key)))
    if (auto ref = items->Value(Variant(key)).As<CombinerItemRef>(); ref && ref->Preview)
      CarbonInterchange::DragImage(drag, ref->Preview);
  // The slot's key travels as text under the raw type that displayArea_Open registers with the
  // canvas.
  drag->RawData["ILOC"] = Str(key);
  drag->Drag(window());
}

// Edits the image in the selected slot: code 8 takes it out, the codes in the switch change its
// offset. Any other key stores the offset unchanged and still refreshes the page.
bool EmbeddedCombiner::displayArea_KeyDown(const std::string& key) {
  if (!selectedImageObject || !SelectedLayout || !items)
    return false;
  const int32_t slot = SelectedLayout->imagePosition(selectedImageObject.get());
  if (!items->HasKey(Variant(slot)))
    return false;
  auto ref = items->Value(Variant(slot)).As<CombinerItemRef>();
  if (!ref)
    return false;
  int32_t sx = ref->Offset ? ref->Offset->Left.IntegerValue() : 0;
  int32_t sy = ref->Offset ? ref->Offset->Right.IntegerValue() : 0;
  // The cast keeps bytes above 127 positive, so -1 stands only for input that is not exactly one
  // byte.
  const int code = key.size() == 1 ? static_cast<unsigned char>(key[0]) : -1;
  if (code == 8) {
    items->Remove(Variant(slot));
    // The rebuild has to see the set without the removed image, and the selection can be checked
    // only against the rebuilt objects.
    SelectedLayout->RebuildDynamicLayout(*items);
    forgetReplacedObjects();
    updatelistboxlist();
  } else {
    switch (code) {
    case 30:
      --sy;
      break;
    case 31:
      ++sy;
      break;
    case 28:
      --sx;
      break;
    case 29:
      ++sx;
      break;
    case 1:
      sx = sy = 0;
      break;
    default:
      break;
    }
    ref->Offset = Pair::Create(Variant(sx), Variant(sy));
    items->Value(Variant(slot), Variant(ref));
  }
  PageChanged();
  return false;
}

bool EmbeddedCombiner::displayArea_DragEnter(const DragItemRef&, int32_t) {
  return false;
}

bool EmbeddedCombiner::displayArea_DragOver(int x, int y, const DragItemRef&, int32_t) {
  if (!SelectedLayout)
    return false;
  layoutObjectRef obj = pageObjectAt(x, y, false);
  // The old slot loses its highlight before a new one gets it, so at most one is lit.
  if (DropZone && DropZone != obj) {
    DropZone->DragItemHovering = false;
    displayArea.Invalidate(true);
  }
  if (auto slot = std::dynamic_pointer_cast<imageLayoutObject>(obj)) {
    DropZone = slot;
    slot->DragItemHovering = true;
    displayArea.Invalidate(true);
  } else if (!obj) {
    DropZone = nullptr;
  }
  return false;
}

void EmbeddedCombiner::displayArea_DragExit(const DragItemRef&, int32_t) {
  if (DropZone)
    DropZone->DragItemHovering = false;
  displayArea.Invalidate(true);
}

void EmbeddedCombiner::displayArea_DropObject(const DragItemRef& drag, int32_t) {
  HandleDrop(drag);
}

// Exchanges two slots, either of which may be empty. If 2 is filled and 5 is empty, 5 receives the
// image and key 2 is removed, not left with an empty value. Two empty slots, or the same key
// twice, change nothing.
void EmbeddedCombiner::Swap(int32_t a, int32_t b) {
  if (!items)
    return;
  const Variant ka(a), kb(b);
  const bool hadA = items->HasKey(ka), hadB = items->HasKey(kb);
  // Read before the first write, which overwrites b's entry.
  const Variant atB = hadB ? items->Value(kb) : Variant();
  if (hadA) {
    items->Value(kb, items->Value(ka));
    if (!hadB)
      items->Remove(ka);
  }
  if (hadB) {
    items->Value(ka, atB);
    if (!hadA)
      items->Remove(kb);
  }
}
