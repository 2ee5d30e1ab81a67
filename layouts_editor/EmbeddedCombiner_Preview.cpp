// The page preview: the selected layout drawn as one page of the page
// setup's paper on a gradient backdrop, kept in an off-screen buffer.
#include "layouts_editor/EmbeddedCombiner.h"

void EmbeddedCombiner::UpdatePreviewArea(bool) {}

void EmbeddedCombiner::displayArea_Open() {}

void EmbeddedCombiner::displayArea_Paint(::Graphics&) {}
