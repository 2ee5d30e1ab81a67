// The layout chooser: filling it with the layout files and the built-in
// layouts, and choosing one.
#include "layouts_editor/EmbeddedCombiner.h"

void EmbeddedCombiner::ConnectControls() {}

void EmbeddedCombiner::Reload() {}

bool EmbeddedCombiner::layoutSelector_ItemSelected(int32_t) {
  return false;
}

void EmbeddedCombiner::layoutSelector_UpdateAboutToHappen() {
  BlockPreviewUpdates = true;
}
