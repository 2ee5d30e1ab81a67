/*
 * Shows a place's entries as icons, a list or columns and keeps the parts laid out around one
 * another. Modes 0 and 2 draw in the IconView canvas with a scrollbar of its own, mode 1 uses the
 * ListView table, and mode 2 adds a preview beyond a draggable divider. The constructor ties the
 * child controls' callbacks to the handlers, and Mode then rearranges the same children without
 * making new ones. Pictures come from myImageGetter, whose signals lead to redraws here, while
 * single-shot timers gather bursts of work into one call.
 */
#include "browser/multiViewFileBrowser.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QResizeEvent>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/otherSharedComponents.h"
#include "browser/multiViewFileBrowserCells.h"
#include "platform/carbon/IconServices.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/System.h"

namespace {
// Both are names of stored settings: with another text the saved value is no longer found, and the
// divider and the metadata switch fall back to the defaults given where they are read.
constexpr char kSplitterKey[] = "multiViewFileBrowser.splitter";
constexpr char kMetaDataKey[] = "PreviewDisplayMetaData";
using L = ControlLocks;
} // namespace

multiViewFileBrowser::multiViewFileBrowser(QWidget* parent)
    : ContainerControl(parent), PagePanel1(this), myIconPage(), IconView(&myIconPage),
      IconViewScrollbar(Qt::Vertical, &myIconPage), ListView(), previewCanvas(this), splitter(this),
      myImageGetter(this) {
  setGeometry(0, 0, 300, 300);
  AcceptFocus(false);
  // The order of adding fixes the page numbers Mode relies on: 0 is the icon canvas, 1 the list.
  PagePanel1.addWidget(&myIconPage);
  PagePanel1.addWidget(&ListView);
  PagePanel1.setCurrentIndex(0);
  struct Child {
    QWidget* control;
    QRect bounds;
    int locks;
  };
  // Bounds are for a control of 300 by 300, the size given to myLocks.Reset below. The preview at
  // x 347 lies beyond the right edge, and the splitter at y -20 with a height of 20 ends at the
  // top edge, so neither is seen until mode 2 moves it in.
  const Child children[] = {
      {&PagePanel1, {0, 0, 301, 300}, L::Left | L::Top | L::Right | L::Bottom},
      {&previewCanvas, {347, 0, 302, 300}, L::Top | L::Right | L::Bottom},
      {&splitter, {194, -20, 10, 20}, 0},
  };
  for (const Child& c : children) {
    c.control->setGeometry(c.bounds);
    myLocks.Set(c.control, c.locks);
  }
  myLocks.Reset(300, 300);
  myIconPage.resize(301, 300);
  // The page is 301 wide: 285 for the canvas and 16 for the scrollbar. These two have lock tables
  // of their own because their places are relative to the page, not to this control.
  const Child pageChildren[] = {
      {&IconView, {0, 0, 285, 300}, L::Left | L::Top | L::Right | L::Bottom},
      {&IconViewScrollbar, {285, 0, 16, 300}, L::Top | L::Right | L::Bottom},
  };
  for (const Child& c : pageChildren) {
    c.control->setGeometry(c.bounds);
    myIconPageLocks.Set(c.control, c.locks);
  }
  myIconPageLocks.Reset(301, 300);
  // The page is resized by the panel that holds it, so its resize events are caught in
  // eventFilter, which places the canvas and scrollbar again.
  myIconPage.installEventFilter(this);

  IconView.UseFocusRing = true;
  IconView.EraseBackground = false;
  IconView.Open = [this] {
    IconView.UseFocusRing = true;
    IconView.AcceptFocus(true);
  };
  IconView.Paint = [this](::Graphics& g) { IconView_Paint(g); };
  IconView.MouseDown = [this](int x, int y) { return IconView_MouseDown(x, y); };
  IconView.MouseDrag = [this](int x, int y) { IconView_MouseDrag(x, y); };
  IconView.MouseUp = [this](int x, int y) { IconView_MouseUp(x, y); };
  IconView.MouseWheel = [this](int x, int y, int dx, int dy) {
    return IconView_MouseWheel(x, y, dx, dy);
  };
  IconView.KeyDown = [this](const std::string& key) { return IconView_KeyDown(key); };
  // The owner's handler is optional: the test before the call makes an unset one answer false. The
  // list and the hit action below follow the same pattern.
  IconView.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
    return ConstructContextualMenu && ConstructContextualMenu(base, x, y);
  };
  IconView.ContextualMenuAction = [this](const MenuItemRef& hit) {
    return ContextualMenuAction && ContextualMenuAction(hit);
  };
  IconView.AcceptFocus(true);

  IconViewScrollbar.setRange(0, 0);
  IconViewScrollbar.setSingleStep(1);
  IconViewScrollbar.setPageStep(20);
  IconViewScrollbar.setTracking(true);
  connect(&IconViewScrollbar, &QScrollBar::valueChanged, this,
          &multiViewFileBrowser::IconViewScrollbar_ValueChanged);

  myCells = std::make_unique<multiViewFileBrowserCells>(*this);
  ListView.setModel(&myRows);
  ListView.setItemDelegate(myCells.get());
  ListView.KeyDown = [this](const std::string& key) { return ListView_KeyDown(key); };
  // Keys the list passes on reach the same handler as the control's own, so the shortcuts there
  // need no second version for the list.
  ListView.KeyPassedOn = [this](const std::string& key) { return Event_KeyDown(key); };
  ListView.DoubleClick = [this] { ListView_DoubleClick(); };
  // The flag is set before the signal, so a listener that asks for the focus state already gets
  // the new one.
  ListView.GotFocus = [this] {
    haveFocus = true;
    Q_EMIT GotFocus();
  };
  ListView.LostFocus = [this] {
    haveFocus = false;
    Q_EMIT LostFocus();
  };
  ListView.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
    return ConstructContextualMenu && ConstructContextualMenu(base, x, y);
  };
  ListView.ContextualMenuAction = [this](const MenuItemRef& hit) {
    return ContextualMenuAction && ContextualMenuAction(hit);
  };
  ListView.DragRow = [this] {
    DragFilesOut();
    return false;
  };
  // Connected only after setModel, since setting a model gives the view a new selection model and
  // a connection made earlier would stay with the old one.
  connect(ListView.selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &multiViewFileBrowser::ListView_Change);
  ListView_Open();

  previewCanvas.EraseBackground = false;
  previewCanvas.UseFocusRing = false;
  previewCanvas.AcceptFocus(false);
  previewCanvas.Paint = [this](::Graphics& g) { previewCanvas_Paint(g); };
  previewCanvas.MouseDown = [this](int x, int y) { return previewCanvas_MouseDown(x, y); };

  splitter.Direction = 0;
  splitter.Minimum = 0;
  // Only a start value: the limit depends on the control's width and is worked out in
  // keepPreviewRoom.
  splitter.Maximum = 0;
  splitter.Open = [this] { splitter_Open(); };
  splitter.Dragged = [this] { splitter_Dragged(); };

  connect(&myImageGetter, &browserThumbnailGetter::Started, this,
          &multiViewFileBrowser::myImageGetter_Started);
  connect(&myImageGetter, &browserThumbnailGetter::AddedThumbnail, this,
          &multiViewFileBrowser::myImageGetter_AddedThumbnail);
  connect(&myImageGetter, &browserThumbnailGetter::Finished, this,
          &multiViewFileBrowser::myImageGetter_Finished);
  connect(&myImageGetter, &browserThumbnailGetter::PreviewMade, this,
          &multiViewFileBrowser::myImageGetter_PreviewMade);
  myReorderTimer.setSingleShot(true);
  // With an interval of 0 the slot runs once when control returns to the event loop, so several
  // starts within one event cause a single reordering.
  myReorderTimer.setInterval(0);
  connect(&myReorderTimer, &QTimer::timeout, this, &multiViewFileBrowser::queueRowsOnScreenFirst);
  // Pictures of cells on screen are shown as they come, a few redraws a second.
  myCellRedrawTimer.setSingleShot(true);
  // The timer is not restarted while it runs, so pictures that come within 40 ms of the first
  // share its redraw and a steady stream cannot put that redraw off.
  myCellRedrawTimer.setInterval(40);
  connect(&myCellRedrawTimer, &QTimer::timeout, this, &multiViewFileBrowser::Update);
  myRemakeTimer.setSingleShot(true);
  connect(&myRemakeTimer, &QTimer::timeout, this, &multiViewFileBrowser::remakeThumbnails);
  connect(ListView.verticalScrollBar(), &QScrollBar::valueChanged, this,
          &multiViewFileBrowser::cellsMoved);

  MenuBar::SetControlHandler(this, "FileMoveToTrash",
                             [this](MenuItem&) { return _FileMoveToTrash_Action(); });
  openControl();
}

// myCells owns the delegate and the view only points to it. Detaching it first keeps the view from
// using a deleted delegate, in whatever order the members are destroyed.
multiViewFileBrowser::~multiViewFileBrowser() {
  ListView.setItemDelegate(nullptr);
}

void multiViewFileBrowser::openControl() {
  listViewIconCheater = Picture::Create(32, 32, 32);
  FolderItemRef resources = otherSharedComponents::ResourcesFolder();
  // Each step down the path may give null, so a missing folder ends the search and the info icon
  // is simply not loaded.
  FolderItemRef icons = resources ? resources->Child("Icons") : nullptr;
  FolderItemRef info = icons ? icons->Child("whiteInfoIcon.png") : nullptr;
  if (info && info->Exists())
    whiteInfoIcon = OpenResourcePicture(*info); // no codec plug-in at start
  // Must come before the lookup below, which searches the current icon theme and gives a null icon
  // when the name is not found; genericIcon is then left as it was.
  EnsureIconTheme();
  const QIcon generic = QIcon::fromTheme("application-x-executable");
  if (!generic.isNull())
    genericIcon = Picture::FromQImage(generic.pixmap(256, 256).toImage());
  PreviewDisplayMetaData = Preferences::Value(kMetaDataKey, Variant(true)).BooleanValue();
}

// ---- Frame

void multiViewFileBrowser::resizeEvent(QResizeEvent* e) {
  ContainerControl::resizeEvent(e);
  // The order matters: the locks place the children for the new size, mode 2 then corrects the
  // divider, and cellsMoved comes last so that it works with the final places.
  myLocks.Apply(width(), height());
  if (intMode == 2)
    keepPreviewRoom();
  cellsMoved();
}

void multiViewFileBrowser::keepPreviewRoom() {
  // The preview keeps at least 100 pixels: a drag stops there (its far edge
  // 5 pixels into the preview), and a narrower window moves the divider.
  constexpr int kPreviewLeast = 100;
  // At a width of 800, most is 695: a divider at 750 goes back to 695 and the preview starts at
  // 700 with its 100 pixels. Below a width of 105, most is 0 and the preview gets what is left
  // after 5 pixels, never a negative width.
  const int most = std::max(0, width() - 5 - kPreviewLeast);
  splitter.Maximum = std::max(1, most + 10);
  if (splitter.Position() > most) {
    splitter.Position(most);
    // Read back from the splitter, so that the preview follows the place it reports and not the
    // one asked for.
    const int p = splitter.Position();
    previewCanvas.setGeometry(p + 5, previewCanvas.y(), std::max(0, width() - (p + 5)),
                              previewCanvas.height());
  }
}

void multiViewFileBrowser::showEvent(QShowEvent* e) {
  ContainerControl::showEvent(e);
  // Expose events go to the native window, not to widgets, and that window may not exist before
  // the control is shown. It can also differ at a later show, so the filter is taken off the old
  // window and put on the new one; the same window is not given it twice.
  if (QWindow* w = window()->windowHandle(); w && w != exposedWindow_) {
    if (exposedWindow_)
      exposedWindow_->removeEventFilter(this);
    exposedWindow_ = w;
    w->installEventFilter(this);
  }
}

bool multiViewFileBrowser::eventFilter(QObject* watched, QEvent* e) {
  // A window's exposure paints all of it: with every thumbnail made by then,
  // not only those delivered before (the first paint of a start comes as the
  // first thumbnails do).
  if (watched == exposedWindow_ && e->type() == QEvent::Expose)
    myImageGetter.DeliverMade();
  if (watched == &myIconPage && e->type() == QEvent::Resize) {
    myIconPageLocks.Apply(myIconPage.width(), myIconPage.height());
    cellsMoved();
  }
  // Both events are passed on and not answered with true here, which would keep the window from
  // painting its exposed area and the page from handling its resize.
  return ContainerControl::eventFilter(watched, e);
}

void multiViewFileBrowser::Event_GotFocus() {
  haveFocus = true;
  Q_EMIT GotFocus();
}

void multiViewFileBrowser::Event_LostFocus() {
  haveFocus = false;
  Q_EMIT LostFocus();
}

void multiViewFileBrowser::splitter_Open() {
  splitter.AddControl(&IconView, 3);
  splitter.AddControl(&IconViewScrollbar, 0);
  splitter.AddControl(&previewCanvas, 1);
  splitter.Style = 1;
  // With no stored value the default is the splitter's present position, so it stays where it is.
  splitter.Position(static_cast<int32_t>(
      Preferences::Value(kSplitterKey, Variant(splitter.Position())).IntegerValue()));
}

void multiViewFileBrowser::splitter_Dragged() {
  Preferences::Value(kSplitterKey) = Variant(static_cast<int32_t>(splitter.Position()));
  Preferences::Synchronize();
}

// ---- View mode and sizes

void multiViewFileBrowser::Mode(int32_t m) {
  // The column preview's picture and header are read only while it shows.
  if (m != 2 && columnPreviewComing) {
    myImageGetter.CancelPreview();
    columnPreviewComing = nullptr;
  }
  if (m != 2)
    columnPreviewHeader_.Cancel();
  // Set before the layout and the signal below, as the size getters and resizeEvent choose by it;
  // a listener to modeChanged then reads the new mode's sizes.
  intMode = m;
  // The parts follow the control's size now: a hidden control's resize
  // events wait, and the places below are measured against its size.
  myLocks.Apply(width(), height());
  myIconPage.resize(PagePanel1.size());
  myIconPageLocks.Apply(myIconPage.width(), myIconPage.height());
  const int W = width();
  if (m != 2) {
    // Outside mode 2 the divider is parked above the control, from y -20 to -10, and without locks
    // so that no edge pulls it along on a resize.
    myLocks.Set(&splitter, 0);
    splitter.setGeometry(splitter.x(), -20, splitter.width(), 10);
  }
  if (m == 0) {
    hAlignColumns = false;
    PagePanel1.setCurrentIndex(0);
    IconView.setGeometry(IconView.x(), IconView.y(), W - 16, IconView.height());
    IconViewScrollbar.move(W - 16, IconViewScrollbar.y());
    myIconPageLocks.Set(&IconView, L::Left | L::Top | L::Right | L::Bottom);
    myIconPageLocks.Set(&IconViewScrollbar, L::Top | L::Right | L::Bottom);
    // The preview is put just past the right edge, out of sight, and locked to that edge so that
    // widening the control does not uncover it.
    previewCanvas.move(W, previewCanvas.y());
    myLocks.Set(&previewCanvas, L::Top | L::Right | L::Bottom);
  } else if (m == 1) {
    PagePanel1.setCurrentIndex(1);
    previewCanvas.move(W, previewCanvas.y());
    myLocks.Set(&previewCanvas, L::Top | L::Right | L::Bottom);
  } else if (m == 2) {
    hAlignColumns = true;
    PagePanel1.setCurrentIndex(0);
    splitter.setGeometry(splitter.x(), IconView.y(), splitter.width(), IconView.height());
    myLocks.Set(&splitter, L::Top | L::Bottom);
    // Comes before the position is read below, so that canvas, scrollbar and preview are all laid
    // out from a divider that leaves the preview its room.
    keepPreviewRoom();
    const int p = splitter.Position();
    // With the divider at 500 the canvas is 489 wide, the 16 pixel scrollbar takes 489 to 505, and
    // the preview begins at 505, so the parts meet without a gap.
    IconView.setGeometry(IconView.x(), IconView.y(), p - 11, IconView.height());
    IconViewScrollbar.move(p - 11, IconViewScrollbar.y());
    myIconPageLocks.Set(&IconView, L::Left | L::Top | L::Bottom);
    myIconPageLocks.Set(&IconViewScrollbar, L::Top | L::Bottom);
    previewCanvas.setGeometry(p + 5, previewCanvas.y(), std::max(0, W - (p + 5)),
                              previewCanvas.height());
    myLocks.Set(&previewCanvas, L::Left | L::Top | L::Right | L::Bottom);
    fire_SelectionChanged();
  }
  Q_EMIT modeChanged();
  Update();
  cellsMoved();
}

// The unit depends on the mode: pixels from 16 to 256 for the canvas, where modes 0 and 2 share
// one value, but a step of 0 or 1 for the list.
int32_t multiViewFileBrowser::IconSize() const {
  if (intMode == 0 || intMode == 2)
    return iconViewSize;
  return intMode == 1 ? listViewSize : 0;
}

void multiViewFileBrowser::IconSize(int32_t v) {
  if (intMode == 0 || intMode == 2) {
    iconViewSize = v;
    // Each change starts the delay afresh, so dragging a size slider makes new thumbnails once,
    // after the size has rested. Until then the Update below redraws with the pictures at hand.
    myRemakeTimer.start(thumbnailRemakeDelayMs);
  } else if (intMode == 1) {
    listViewSize = v;
    // Step 0 gives rows of 20 pixels and step 1 rows of 36; another value leaves the height alone.
    // The name offset follows the row height, which leaves a square at the row's start.
    if (v == 0 || v == 1)
      myCells->RowHeight(v == 0 ? 20 : 36);
    myCells->NameOffset(myCells->RowHeight());
  }
  Update();
  cellsMoved();
}

int32_t multiViewFileBrowser::maxIconSize() const {
  return intMode == 0 || intMode == 2 ? 256 : intMode == 1 ? 1 : 0;
}

int32_t multiViewFileBrowser::minIconSize() const {
  return intMode == 0 || intMode == 2 ? 16 : 0;
}

int32_t multiViewFileBrowser::TextSize() const {
  if (intMode == 0 || intMode == 2)
    return iconViewtextSize;
  return intMode == 1 ? listViewTextSize : 0;
}

// Only stores the value for the present mode; unlike a change of icon size it asks for no redraw,
// so the new text size shows at the next one.
void multiViewFileBrowser::TextSize(int32_t v) {
  if (intMode == 0 || intMode == 2)
    iconViewtextSize = v;
  else if (intMode == 1)
    listViewTextSize = v;
}

bool multiViewFileBrowser::AllowMultiSelect() const {
  return ListView.selectionMode() != QAbstractItemView::SingleSelection;
}

// There is no flag beside it: the list's selection mode is itself the setting, and it keeps its
// value when another mode shows.
void multiViewFileBrowser::AllowMultiSelect(bool on) {
  ListView.setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                               : QAbstractItemView::SingleSelection);
}

int32_t multiViewFileBrowser::ScrollPosition() const {
  if (intMode == 0 || intMode == 2)
    return IconViewScrollbar.value();
  return ListView.verticalScrollBar()->value();
}

void multiViewFileBrowser::ScrollPosition(int32_t v) {
  // The range first follows the rows listed now, not those of the last paint
  // or layout, so that a place just shown takes its position.
  if (intMode == 0 || intMode == 2) {
    // The grid's total height less the visible height is the furthest scroll: 1200 pixels of cells
    // in a view of 300 give 900, and cells that all fit give 0.
    const Grid grid = gridPass();
    // Lowering the maximum can pull the value down and raise valueChanged. The flag marks that
    // change as internal, and is cleared before setValue so that the move to the wanted position
    // counts as a real scroll.
    intUpdating = true;
    IconViewScrollbar.setMaximum(std::max(0, grid.CT - IconView.height()));
    intUpdating = false;
    IconViewScrollbar.setValue(v);
  } else {
    // Lays the rows out at once, as setValue cuts the position to the scrollbar's range and would
    // otherwise use the range of the earlier rows.
    ListView.doItemsLayout();
    ListView.verticalScrollBar()->setValue(v);
  }
}

// ---- Keys of the control

bool multiViewFileBrowser::Event_KeyDown(const std::string& key) {
  const bool command = Keyboard::AsyncCommandKey();
  // Only a key of one byte has a code; an empty or longer string gives -1, which matches none of
  // the tests below. The cast keeps bytes above 127 from turning negative.
  const int code = key.size() == 1 ? static_cast<unsigned char>(key[0]) : -1;
  if (command && code == 30) {
    // Goes up one level: a folder without a parent leads to the owner's computerPlace, or to the
    // application's computer item if none is set. A view that is not a folder stays, yet the key
    // still counts as handled.
    if (auto folder = currentView.As<FolderItem>()) {
      if (FolderItemRef parent = folder->Parent())
        DisplayItem(Variant(parent));
      else
        DisplayItem(computerPlace ? computerPlace() : Variant(App::Instance().myComputer()));
    }
    return true;
  }
  if (command && code == 31) {
    const int32_t current = ListIndex();
    if (current >= 0) {
      const Variant entry = item(current);
      // An entry opens only if it leads to a place: a collection itself, or a browserItem that
      // holds a folder item or a collection. The null test on b comes first, as entries need not
      // be browserItems.
      auto b = entry.As<browserItem>();
      if ((b && (b->item.As<FolderItem>() || b->item.As<browserItemCollection>())) ||
          entry.As<browserItemCollection>())
        Q_EMIT OpenItem(entry);
    }
    return true;
  }
  // Other command combinations are reported as not handled, and must leave here before the test
  // below, which would otherwise take code 32 with the command key too.
  if (command)
    return false;
  if (code == 32) {
    Q_EMIT QuickLookAction();
    return true;
  }
  return false;
}

// ---- The thumbnail thread

void multiViewFileBrowser::myImageGetter_Started() {
  // Every pass shows its first picture at once, however recent the last
  // redraw of the pass before.
  lastThumbnailUpdate = 0;
  Q_EMIT StartedToUpdateThumbnails();
}

void multiViewFileBrowser::myImageGetter_AddedThumbnail() {
  // An entry that got no picture (a folder, a file the reader does not know)
  // changes nothing on screen: the first redraw is the first picture's.
  if (!myImageGetter.AddedPicture())
    return;
  // Tested first to spare the search through the visible entries while a redraw is already due.
  // Pictures for entries off screen do not start this timer.
  if (!myCellRedrawTimer.isActive()) {
    const ObjectRef entry = myImageGetter.AddedEntry().ObjectValue();
    if (entry && entriesOnScreen().count(entry.get()))
      myCellRedrawTimer.start();
  }
  // A second, slower path that also serves entries off screen: after a redraw at tick 1000, a
  // picture at 1120 waits and one at 1121 redraws. The 0 set at the start of a pass lets its first
  // picture through.
  if (System::Ticks() > lastThumbnailUpdate + 120) {
    Update();
    lastThumbnailUpdate = System::Ticks();
  }
}

void multiViewFileBrowser::myImageGetter_Finished() {
  // The full redraw below covers whatever the timer was waiting to show, so a pending one would
  // only repeat it.
  myCellRedrawTimer.stop();
  Update();
  Q_EMIT FinishedUpdatingThumbnails();
}
