// Direct editing on the page: selecting, placing, dragging, shifting and
// removing images in their slots, opening text objects, and the drags over the page.
#include "layouts_editor/EmbeddedCombiner.h"

bool EmbeddedCombiner::displayArea_MouseDown(int, int) {
  return false;
}

void EmbeddedCombiner::displayArea_MouseDrag(int, int) {}

bool EmbeddedCombiner::displayArea_KeyDown(const std::string&) {
  return false;
}

bool EmbeddedCombiner::displayArea_DragEnter(const DragItemRef&, int32_t) {
  return false;
}

bool EmbeddedCombiner::displayArea_DragOver(int, int, const DragItemRef&, int32_t) {
  return false;
}

void EmbeddedCombiner::displayArea_DragExit(const DragItemRef&, int32_t) {}

void EmbeddedCombiner::displayArea_DropObject(const DragItemRef& drag, int32_t) {
  HandleDrop(drag);
}

void EmbeddedCombiner::Swap(int32_t a, int32_t b) {
  if (!items)
    return;
  const Variant ka(a), kb(b);
  const bool hadA = items->HasKey(ka), hadB = items->HasKey(kb);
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
