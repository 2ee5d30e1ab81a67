// The photo mosaic panel: the subject well, the rows box, Generate and the
// generator's progress.
#include "layouts_editor/EmbeddedCombiner.h"

void EmbeddedCombiner::ConnectMosaicPanel() {}

void EmbeddedCombiner::mosaicEditor_Open() {}
void EmbeddedCombiner::SubjectWell_Open() {}
void EmbeddedCombiner::SubjectWell_DropObject(const DragItemRef&, int32_t) {}
void EmbeddedCombiner::SubjectWell_Paint(::Graphics&) {}
void EmbeddedCombiner::mosaicGenerateButton_Action() {}
void EmbeddedCombiner::artStudent_StatusChanged() {}
void EmbeddedCombiner::artStudent_completedColumn(int32_t, int32_t) {}
