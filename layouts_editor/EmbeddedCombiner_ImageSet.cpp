// The image set and the image list: adding images from files, folders,
// pictures and drags, the list's rows and the segment bar under it.
#include "layouts_editor/EmbeddedCombiner.h"

#include "app/App.h"
#include "app/Preferences.h"
#include "app/ProgressDialog.h"
#include "layouts_editor/LayoutImageSet.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"
#include "uikit/windows/InterfaceKitSupport.h"
#include "uikit/windows/NSAnimationEffect.h"

namespace {

// The drawn thumbnail's longer fitted side.
constexpr double kThumbnailSide = 80;
constexpr int kButtonWidth = 25;
// After this many items of one drop the progress panel shows, whatever they
// are.
constexpr int kItemsBeforeProgress = 4;

// These are positions in ImageListTools.Segment and must match the order in which
// ImageListTools_Open adds the segments. Other methods compare the size first, because the
// segments do not exist until the bar has opened.
enum Segments : size_t { kAddSegment = 0, kRemoveSegment = 1, kCountSegment = 2 };

// One item of a drop: a drag item may carry several files, each of which counts
// as one.
struct DropItem {
  // At most one of the three is set. All are empty for a drag item that carries nothing usable
  // here.
  FolderItemRef file;
  PictureRef picture;
  // Points into the drag item's RawData, so the drag has to outlive the list made from it.
  const std::string* location = nullptr;
};

// Follows the chain of drag items and flattens it. Files win over a picture, and a picture over a
// list location. An item with three files followed by one with a picture gives four entries.
std::vector<DropItem> itemsOf(const DragItemRef& drag) {
  std::vector<DropItem> out;
  for (DragItemRef item = drag; item; item = item->Next) {
    if (!item->Files.empty()) {
      for (const FolderItemRef& file : item->Files)
        out.push_back({file, nullptr, nullptr});
    } else if (item->Image) {
      out.push_back({nullptr, item->Image, nullptr});
    } else if (auto it = item->RawData.find("ILOC"); it != item->RawData.end()) {
      out.push_back({nullptr, nullptr, &it->second});
    } else {
      // Kept as an empty entry so that it still counts towards the progress panel.
      out.push_back({});
    }
  }
  return out;
}

} // namespace

// Has to run before the controls open: their Open handlers set up file drops and create the
// segments, and both are attached here.
void EmbeddedCombiner::ConnectImageList() {
  imageList.Open = [this] { imageList_Open(); };
  imageList.CellBackgroundPaint = [this](::Graphics& g, int32_t row, int32_t column) {
    return imageList_CellBackgroundPaint(g, row, column);
  };
  imageList.CellTextPaint = [this](::Graphics& g, int32_t row, int32_t column, int x, int y) {
    return imageList_CellTextPaint(g, row, column, x, y);
  };
  imageList.Change = [this] { imageList_Change(); };
  imageList.DoubleClick = [this] { imageList_DoubleClick(); };
  imageList.KeyDown = [this](const std::string& key) { return imageList_KeyDown(key); };
  imageList.DragRow = [this](const DragItemRef& drag, int32_t row) {
    return imageList_DragRow(drag, row);
  };
  imageList.DragReorderRows = [this](int32_t to, int32_t parent) {
    return imageList_DragReorderRows(to, parent);
  };
  imageList.DropObject = [this](const DragItemRef& drag, int32_t action) {
    imageList_DropObject(drag, action);
  };
  ImageListTools.Open = [this] { ImageListTools_Open(); };
  ImageListTools.Action = [this](const SegmentViewPieceRef& s) { ImageListTools_Action(s); };
}

// ---- Adding

void EmbeddedCombiner::appendFolderitem(const FolderItemRef& item) {
  // Kept from one call to the next, so each walk is given the same record of folders as the walks
  // before it.
  if (!scannedFolders)
    scannedFolders = Dictionary::Create();
  // Each file joins once its thumbnail is there.
  LayoutImageSet::WalkFolderitem(item, *scannedFolders,
                                 [this](const FolderItemRef& file) { appendFile(file); });
}

// Files are only queued here and join later through takeIncoming. Pictures enter the set at once,
// and images dragged from the list change places. Where pictures and dragged images go depends on
// DropZone, the slot under the drag, if there is one.
void EmbeddedCombiner::HandleDrop(const DragItemRef& drag) {
  if (!items)
    items = Dictionary::Create();
  // A layout built from the images matches the set again.
  auto rebuild = [this] {
    if (!SelectedLayout)
      return;
    SelectedLayout->RebuildDynamicLayout(*items);
    forgetReplacedObjects();
  };
  int handled = 0;
  for (const DropItem& item : itemsOf(drag)) {
    if (item.file) {
      ProgressDialog::Instance().Show(kAddingFolder(), &displayArea);
      appendFolderitem(item.file);
      rebuild();
    } else if (item.picture) {
      CombinerItemRefRef ref = CombinerItemRef::createWithPicture(item.picture);
      if (ref && ref->Preview) {
        // Over a slot the picture takes that slot's key and replaces what was stored there.
        // Elsewhere it goes to the first free key.
        const int32_t key = DropZone && SelectedLayout
                                ? SelectedLayout->imagePosition(DropZone.get())
                                : LayoutImageSet::FirstFreeKey(*items);
        items->Value(key, ref);
        rebuild();
      }
    } else if (item.location) {
      // The text is the image's key in the set, as imageList_DragRow wrote it, and not its row.
      const int32_t dragged = SafeInt(Val(*item.location));
      if (DropZone && SelectedLayout) {
        // The dragged image and the one in the slot trade places, so neither is lost.
        Swap(dragged, SelectedLayout->imagePosition(DropZone.get()));
      } else if (const std::optional<int32_t> parking =
                     LayoutImageSet::ParkingKey(*items, SharedRandom())) {
        // Dropped outside any slot, the image moves to a parking key and stays in the set. If no
        // such key is found, nothing happens.
        Swap(dragged, *parking);
        NSAnimationEffect::ShowPoof(System::MouseX(), System::MouseY(), 0, 0);
      }
    }
    // Compared for equality, so this shows the panel once, at the fourth item, and not again for
    // each item after it.
    if (++handled == kItemsBeforeProgress)
      ProgressDialog::Instance().Show(kAddingFolder(), &displayArea);
    System::YieldToNextThread();
  }
  // The panel stays while files of the drop are on their way; it closes once
  // the last has joined.
  if (App::Instance().progressWindowOpen && !Adding())
    ProgressDialog::Instance().Close();
  forgetReplacedObjects();
  if (DropZone)
    DropZone->DragItemHovering = false;
  // Cleared only after the loop, since every item of the drop is placed by the same slot.
  DropZone = nullptr;
  UpdatePreviewArea(false);
  updatelistboxlist();
}

// ---- The list

void EmbeddedCombiner::updatelistboxlist() {
  // While the list is hidden imageList_Change returns at once, so deleting and adding rows does
  // not run the button update over and over. The segments are brought up to date once, below.
  imageList.Visible(false);
  imageList.DeleteAllRows();
  if (!items)
    items = Dictionary::Create();
  // The rows carry no text. Row i stands for the i-th entry of the set and the painting looks the
  // image up there, so the two counts must agree. Any change to the set has to be followed by this
  // method.
  for (int i = 0; i < items->Count(); ++i)
    imageList.AddRow("");
  imageList.Visible(true);
  if (ImageListTools.Segment.size() > kCountSegment)
    ImageListTools.Segment[kCountSegment]->Caption = InfoText();
  mosaicGenerateButton.setEnabled(imageList.ListCount() > 0);
  if (ImageListTools.Segment.size() > kRemoveSegment)
    ImageListTools.Segment[kRemoveSegment]->Enabled = imageList.SelCount() > 0;
  ImageListTools.update();
}

// Goes from the last row to the first, because a removal moves up every entry behind it. With rows
// 1 and 3 selected, 3 goes first and row 1 still means the same image.
void EmbeddedCombiner::RemoveHighlighted() {
  imageList.Visible(false);
  if (items)
    for (int32_t row = imageList.ListCount() - 1; row >= 0; --row)
      if (imageList.Selected(row) && row < items->Count())
        items->Remove(items->Key(row));
  imageList.Visible(true);
  updatelistboxlist();
  UpdatePreviewArea(false);
  SubjectWell.Invalidate();
}

namespace {

// Works on a hidden list so that the change handler does nothing for each row. The callers run
// imageList_Change once when the list is visible again.
void selectEvery(Listbox& list, bool on) {
  list.Visible(false);
  for (int32_t row = 0; row < list.ListCount(); ++row) {
    list.Selected(row, on);
    System::YieldToNextThread();
  }
  list.Visible(true);
}

} // namespace

void EmbeddedCombiner::SelectAll() {
  selectEvery(imageList, true);
  imageList_Change();
}

void EmbeddedCombiner::UnselectAll() {
  selectEvery(imageList, false);
  imageList_Change();
}

void EmbeddedCombiner::imageList_Open() {
  imageList.AcceptFileDrop("????");
}

// Returning false for a selected row leaves its background to the list. Rows count from 0, so the
// first one gets the even colour.
bool EmbeddedCombiner::imageList_CellBackgroundPaint(::Graphics& g, int32_t row, int32_t) {
  if (imageList.Selected(row))
    return false;
  g.ForeColor = row % 2 == 1 ? ifkColors::listRowColorOdd() : ifkColors::listRowColorEven();
  g.FillRect(0, 0, g.Width(), g.Height());
  return true;
}

// Draws the thumbnail where the text would be. It returns true on every path, also when there is
// nothing to draw.
bool EmbeddedCombiner::imageList_CellTextPaint(::Graphics& g, int32_t row, int32_t, int32_t,
                                               int32_t) {
  if (!items || row < 0 || row >= items->Count())
    return true;
  CombinerItemRefRef ref = items->Value(items->Key(row)).As<CombinerItemRef>();
  if (!ref || !ref->Preview || ref->Preview->Width() < 1 || ref->Preview->Height() < 1)
    return true;
  const Picture& p = *ref->Preview;
  // Fits the width to 80 first and turns to the height if the result is too tall for the cell. In
  // a cell 90 high, 160 by 120 becomes 80 by 60. A picture of 60 by 120 would become 80 by 160, so
  // it is fitted by height to 40 by 80.
  double s = kThumbnailSide / p.Width();
  if (g.Height() < s * p.Height())
    s = kThumbnailSide / p.Height();
  const int w = SafeInt(p.Width() * s), h = SafeInt(s * p.Height());
  const int x = SafeInt((g.Width() - w) / 2.0),
            y = SafeInt((imageList.DefaultRowHeight() - h) / 2.0);
  g.ForeColor = Color(127, 127, 127);
  // A grey edge drawn before the picture, which covers most of it. One pixel remains visible on
  // each side and two below.
  g.FillRect(x - 1, y + 2, w + 2, h);
  g.DrawPicture(p, x, y, w, h, 0, 0, p.Width(), p.Height());
  return true;
}

void EmbeddedCombiner::imageList_Change() {
  if (!imageList.Visible() || ImageListTools.Segment.size() <= kRemoveSegment)
    return;
  ImageListTools.Segment[kRemoveSegment]->Enabled = imageList.SelCount() > 0;
  ImageListTools.update();
}

void EmbeddedCombiner::imageList_DoubleClick() {
  const int32_t row = imageList.ListIndex();
  if (row < 0 || !items || row >= items->Count())
    return;
  // Without a slot under the drag the image goes to key 0, the place of the mosaic's subject. That
  // is why the well is repainted below.
  const int32_t slot =
      DropZone && SelectedLayout ? SelectedLayout->imagePosition(DropZone.get()) : 0;
  Swap(LayoutImageSet::KeyAt(*items, row), slot);
  SubjectWell.Invalidate();
  imageList.ListIndex(imageList.ListIndex());
}

bool EmbeddedCombiner::imageList_KeyDown(const std::string& key) {
  // Chr(8) is the backspace character. The method returns false even after removing rows.
  if (key == Chr(8) && imageList.SelCount() > 0)
    RemoveHighlighted();
  return false;
}

bool EmbeddedCombiner::imageList_DragRow(const DragItemRef& drag, int32_t row) {
  if (!drag || !items || row < 0 || row >= items->Count())
    return false;
  // The key is passed on and not the row, because the keys may have gaps. With the keys 0, 2 and
  // 5, row 1 travels as "2". HandleDrop and SubjectWell_DropObject read it back as a key.
  drag->RawData["ILOC"] = Str(LayoutImageSet::KeyAt(*items, row));
  return true;
}

// Exchanges two images and does not insert. Dragging row 0 onto row 3 swaps those two and leaves
// rows 1 and 2 alone.
bool EmbeddedCombiner::imageList_DragReorderRows(int32_t newPosition, int32_t) {
  const int32_t from = imageList.ListIndex();
  if (items && from >= 0 && from < items->Count() && newPosition >= 0 &&
      newPosition < items->Count())
    Swap(LayoutImageSet::KeyAt(*items, from), LayoutImageSet::KeyAt(*items, newPosition));
  UpdatePreviewArea(false);
  SubjectWell.Invalidate();
  return false;
}

void EmbeddedCombiner::imageList_DropObject(const DragItemRef& drag, int32_t) {
  // A drop on the list is not meant for a slot of the page. With DropZone cleared first,
  // HandleDrop gives pictures a free key and parks dragged images.
  if (DropZone) {
    DropZone->DragItemHovering = false;
    DropZone = nullptr;
  }
  HandleDrop(drag);
}

// ---- The segment bar

void EmbeddedCombiner::ImageListTools_Open() {
  using InterfaceKitSupport::ifkButtonIconID;
  // The order follows the Segments enum, and the tags are what ImageListTools_Action compares. The
  // count segment has an empty tag and triggers nothing.
  ImageListTools.AddSegment("", InterfaceKitSupport::buttonIcon(ifkButtonIconID::Plus), "ADD");
  ImageListTools.AddSegment("", InterfaceKitSupport::buttonIcon(ifkButtonIconID::Minus), "MINUS");
  ImageListTools.AddSegment("0 " + kIMages(), nullptr, Variant());
  ImageListTools.Segment[kAddSegment]->Width = kButtonWidth;
  ImageListTools.Segment[kRemoveSegment]->Width = kButtonWidth;
  // The count takes what the two buttons leave: in a bar 200 wide, 150.
  ImageListTools.Segment[kCountSegment]->Width = ImageListTools.Width() - 2 * kButtonWidth;
  ImageListTools.Segment[kRemoveSegment]->Enabled = false;
  ImageListTools.Segment[kCountSegment]->Unclickable = true;
  // The bar opens when the editor first shows: a set filled before is counted at once.
  ImageListTools.Segment[kCountSegment]->Caption = InfoText();
}

void EmbeddedCombiner::ImageListTools_Action(const SegmentViewPieceRef& segment) {
  if (!segment)
    return;
  const std::string tag = segment->Tag.StringValue();
  if (TextEquals(tag, "ADD")) {
    // The hint appears until it has been seen once. A missing preference counts as true, and false
    // is stored after the dialog closes.
    if (Preferences::Value("PrintLayOutAddMessage", true).BooleanValue()) {
      MessageDialog d;
      d.Message = kAddImagesMessage();
      d.Explanation = kAddImagesExplanation();
      d.ShowModalWithin(window());
      Preferences::Value("PrintLayOutAddMessage") = false;
      Preferences::Synchronize();
    }
    if (ShowBrowser)
      ShowBrowser();
  } else if (TextEquals(tag, "MINUS")) {
    RemoveHighlighted();
  }
}
