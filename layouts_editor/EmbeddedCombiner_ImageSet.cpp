// The image set and the image list: adding images from files, folders,
// pictures and drags, the list's rows and the segment bar under it.
#include "layouts_editor/EmbeddedCombiner.h"

void EmbeddedCombiner::ConnectImageList() {}

void EmbeddedCombiner::appendFolderitem(const FolderItemRef&) {}

void EmbeddedCombiner::HandleDrop(const DragItemRef&) {}

void EmbeddedCombiner::updatelistboxlist() {
  if (!items)
    items = Dictionary::Create();
}

void EmbeddedCombiner::RemoveHighlighted() {}
void EmbeddedCombiner::SelectAll() {}
void EmbeddedCombiner::UnselectAll() {}
void EmbeddedCombiner::appendCombinerItemRef(const CombinerItemRefRef&) {}

void EmbeddedCombiner::imageList_Open() {}
bool EmbeddedCombiner::imageList_CellBackgroundPaint(::Graphics&, int32_t, int32_t) {
  return false;
}
bool EmbeddedCombiner::imageList_CellTextPaint(::Graphics&, int32_t, int32_t, int32_t, int32_t) {
  return true;
}
void EmbeddedCombiner::imageList_Change() {}
void EmbeddedCombiner::imageList_DoubleClick() {}
bool EmbeddedCombiner::imageList_KeyDown(const std::string&) {
  return false;
}
bool EmbeddedCombiner::imageList_DragRow(const DragItemRef&, int32_t) {
  return false;
}
bool EmbeddedCombiner::imageList_DragReorderRows(int32_t, int32_t) {
  return false;
}
void EmbeddedCombiner::imageList_DropObject(const DragItemRef&, int32_t) {}
void EmbeddedCombiner::ImageListTools_Open() {}
void EmbeddedCombiner::ImageListTools_Action(const SegmentViewPieceRef&) {}
