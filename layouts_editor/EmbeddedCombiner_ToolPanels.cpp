// The text, card, banner and print-size panels and the chooser's scroll bar.
#include "layouts_editor/EmbeddedCombiner.h"

void EmbeddedCombiner::ConnectToolPanels() {}

void EmbeddedCombiner::textEditor_Open() {}
void EmbeddedCombiner::textField_TextChange() {}
void EmbeddedCombiner::TextColor_Changed() {}
void EmbeddedCombiner::textTypeFace_TextChanged() {}
void EmbeddedCombiner::textTypeFace_Change() {}
void EmbeddedCombiner::GreetingsCardTools_Open() {}
void EmbeddedCombiner::GreetingsCardType_Action(int32_t) {}
void EmbeddedCombiner::BannerPagesWide_TextChange() {}
void EmbeddedCombiner::BannerPagesHigh_TextChange() {}
void EmbeddedCombiner::SpecificSizeTools_Open() {}
void EmbeddedCombiner::sizeSelector_Change() {}
void EmbeddedCombiner::specificSizeWidth_TextChange() {}
void EmbeddedCombiner::SpecificSizeHeight_TextChange() {}
void EmbeddedCombiner::specificSizePrintOne_Action() {}
void EmbeddedCombiner::ScrollBar1_ValueChanged() {}
void EmbeddedCombiner::UpdateSpecificSize() {}
