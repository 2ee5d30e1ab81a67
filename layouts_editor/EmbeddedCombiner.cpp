// The container's life cycle (Configure, Reset, ResetAll), its count text and
// what the Export dialog reads of it.
#include "layouts_editor/EmbeddedCombiner.h"

#include <QResizeEvent>

#include "layouts/LayoutPictures.h"
#include "layouts/builtin/SpecificSizeLayout.h"
#include "platform/framework/Text.h"

EmbeddedCombiner::EmbeddedCombiner(QWidget* parent) : ContainerControl(parent) {
  resize(kWidth, kHeight);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  // The controls are built before their events are connected, and opened last, so that the Open
  // handlers are in place by then.
  CreateControls();
  ConnectControls();
  ConnectImageList();
  ConnectToolPanels();
  ConnectMosaicPanel();
  ConnectAdding();
  // The controls open with the container, hidden ones too.
  for (RectControl* control : findChildren<RectControl*>())
    control->EnsureOpen();
}

// Cancels what is still asked for, so that no request outlives the container; 0 in asked means no
// request.
EmbeddedCombiner::~EmbeddedCombiner() {
  for (const Incoming& in : incoming_)
    if (in.asked)
      LayoutPictures::Shared().CancelReference(in.asked);
  if (slotAsked_)
    LayoutPictures::Shared().CancelReference(slotAsked_);
}

// Handlers that return a bool are assigned as callables, because the control takes an answer from
// them; the connected signals have handlers that return nothing.
void EmbeddedCombiner::ConnectControls() {
  layoutSelector.ItemSelected = [this](int32_t index) {
    return layoutSelector_ItemSelected(index);
  };
  layoutSelector.UpdateAboutToHappen = [this] { layoutSelector_UpdateAboutToHappen(); };
  connect(&displayArea, &Canvas::Paint, this, &EmbeddedCombiner::displayArea_Paint);
  connect(&displayArea, &Canvas::Open, this, &EmbeddedCombiner::displayArea_Open);
  connect(&displayArea, &Canvas::MouseDrag, this, &EmbeddedCombiner::displayArea_MouseDrag);
  connect(&displayArea, &Canvas::DragExit, this, &EmbeddedCombiner::displayArea_DragExit);
  connect(&displayArea, &Canvas::DropObject, this, &EmbeddedCombiner::displayArea_DropObject);
  displayArea.MouseDown = [this](int x, int y) { return displayArea_MouseDown(x, y); };
  displayArea.KeyDown = [this](const std::string& key) { return displayArea_KeyDown(key); };
  displayArea.DragEnter = [this](const DragItemRef& drag, int32_t action) {
    return displayArea_DragEnter(drag, action);
  };
  displayArea.DragOver = [this](int x, int y, const DragItemRef& drag, int32_t action) {
    return displayArea_DragOver(x, y, drag, action);
  };
}

void EmbeddedCombiner::resizeEvent(QResizeEvent* e) {
  locks_.Apply(width(), height());
  // Comes second because it reads the size of textEditor, which the locks above may just have
  // changed.
  textLocks_.Apply(textEditor.width(), textEditor.height());
  ContainerControl::resizeEvent(e);
}

void EmbeddedCombiner::Configure() {
  // Runs once until ResetAll clears the flag. Reset leaves it set, so the layouts, options and
  // presets outlast a Reset.
  if (Configured)
    return;
  items = Dictionary::Create();
  myOptions = CombinerRenderingOptions::Create();
  myOptions->ScaleMode = 2;
  scannedFolders = Dictionary::Create();
  layoutSelector.myScrollBar = &ScrollBar1;
  Reload();
  if (layoutSelector.Count() > 0) {
    layoutSelector.SelectedItem = 0;
    layoutSelector.selectedCategory = 0;
    SelectedLayout = layoutSelector.item.front().Tag.As<CombinerLayout>();
  }
  // The print-size presets exist once Reload has built the size layout.
  sizeSelector.DeleteAllRows();
  // The row carries the preset object itself besides its text, so that the menu and the size
  // layout can share one Pair.
  for (const PairRef& size : SpecificSizeLayout::size())
    sizeSelector.AddRow(size->Left.StringValue() + " x " + size->Right.StringValue(),
                        Variant(size));
  sizeSelector.AddRow("-");
  sizeSelector.AddRow("Custom");
  updatelistboxlist();
  Configured = true;
}

// Empties the image set but keeps the layout and the options. The images on their way are
// cancelled first, so that none joins after the set is gone.
void EmbeddedCombiner::Reset() {
  CancelAdding();
  items = nullptr;
  lastimageCount = 0;
  // Reset stops a running generation and waits before the lists go.
  artStudent.Reset();
  imageList.DeleteAllRows();
  updatelistboxlist();
}

// Takes the container back to its unconfigured state: the next Configure builds the set, the
// options and the chooser's layouts anew.
void EmbeddedCombiner::ResetAll() {
  CancelAdding();
  ChangeEditor(kTextEditor);
  Configured = false;
  SelectedTextObject = nullptr;
  SelectedLayout = nullptr;
  selectedImageObject = nullptr;
  scannedFolders = nullptr;
  Buffer = nullptr;
  layoutSelector.RemoveAllItems();
  DropZone = nullptr;
  lastimageCount = 0;
  // Hidden until both the rows and the set are gone, so that the list is not painted in between.
  imageList.setVisible(false);
  imageList.DeleteAllRows();
  items = nullptr;
  imageList.setVisible(true);
  artStudent.Reset();
}

// Counts the rows of the list, not the set; 1 gives the singular, 0 the plural.
std::string EmbeddedCombiner::InfoText() {
  const int n = imageList.ListCount();
  return Str(n) + " " + (n == 1 ? kImage() : kIMages());
}

// ---- The Export dialog's view

CombinerLayoutRef EmbeddedCombiner::LayoutSource::SelectedLayout() {
  return owner_.SelectedLayout;
}

// Returns a reference, so a set that Reset has dropped is replaced by an empty one, which the
// editor then keeps.
const Dictionary& EmbeddedCombiner::LayoutSource::items() {
  if (!owner_.items)
    owner_.items = Dictionary::Create();
  return *owner_.items;
}

// The editor's own options object, shared, not copied as the layout and the items are below.
CombinerRenderingOptionsRef EmbeddedCombiner::LayoutSource::myOptions() {
  return owner_.myOptions;
}

void EmbeddedCombiner::LayoutSource::InvalidateDisplayArea() {
  owner_.displayArea.Invalidate(true);
}

// Nil while no layout is selected; otherwise a clone that stays when the editor chooses another
// layout.
CombinerLayoutRef EmbeddedCombiner::LayoutSource::CopySelectedLayout() {
  return owner_.SelectedLayout ? owner_.SelectedLayout->Clone() : nullptr;
}

// Gives nil where items() would make an empty set.
DictionaryRef EmbeddedCombiner::LayoutSource::CopyItems() {
  // Each reference copied: drawing keeps its fitted pictures in it.
  return owner_.items ? PageRender::CopyOfItems(*owner_.items) : nullptr;
}

void EmbeddedCombiner::LayoutSource::LeaveOut(const std::vector<CombinerItemRefRef>& images) {
  owner_.leaveOut(images);
}
