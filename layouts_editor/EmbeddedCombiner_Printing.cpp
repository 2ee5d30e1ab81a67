// Printing the page, setting up the paper, the scaling options and saving
// the page through the Export dialog.
#include "layouts_editor/EmbeddedCombiner.h"

void EmbeddedCombiner::PrintMethod() {}
void EmbeddedCombiner::PageSetupMethod() {}
void EmbeddedCombiner::OptionsMethod() {}
void EmbeddedCombiner::Savemethod() {}
