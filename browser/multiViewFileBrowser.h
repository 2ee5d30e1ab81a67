// The photo browser control: the entries of one place (a folder, a volume,
// a group of entries, a photo-library event or album, a source-list section)
// shown as an icon grid, a list or columns with a preview, thumbnails made in
// the background, and the user's selections and openings told to the owner
// through its signals. The list's rows are the one store of entries and of
// the selection for all three views. Owned by its parent; GUI thread only.
#pragma once
#include "browser/browserItem.h"
#include "browser/browserItemCollection.h"
#include "browser/browserThumbnailGetter.h"
#include "browser/multiViewFileBrowserCanvas.h"
#include "browser/multiViewFileBrowserList.h"
#include "browser/multiViewFileBrowserRows.h"
#include "graphics/CGImageSource.h"
#include "imagefiles/ImageFile.h"
#include "metadata/CGImageProperties.h"
#include "platform/coregraphics/ScreenPhotos.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/ControlLocks.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"
#include "thumbnails/PendingPicture.h"
#include "uikit/controls/ifkSplitter.h"
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class multiViewFileBrowserCells;

class multiViewFileBrowser : public ContainerControl {
  Q_OBJECT
public:
  static PD_LOCALIZED(kName, "multiViewFileBrowser.kName", "Name");
  static PD_LOCALIZED(kFileSize, "multiViewFileBrowser.kFileSize", "Size");
  static PD_LOCALIZED(kModDate, "multiViewFileBrowser.kModDate", "Date Modified");
  static PD_LOCALIZED(kFolder, "multiViewFileBrowser.kFolder", "Folder");
  static PD_LOCALIZED(kAlias, "multiViewFileBrowser.kAlias", "Alias");
  static PD_LOCALIZED(kVolume, "multiViewFileBrowser.kVolume", "Volume");
  static PD_LOCALIZED(kitem, "multiViewFileBrowser.kitem", "Item");
  static PD_LOCALIZED(kItems, "multiViewFileBrowser.kItems", "Items");
  static PD_LOCALIZED(kSelected, "multiViewFileBrowser.kSelected", "<x> of <t> selected");
  static PD_LOCALIZED(kFreeSpace, "multiViewFileBrowser.kFreeSpace", "available");
  static PD_LOCALIZED(kUpdatingThumbnailCaption, "multiViewFileBrowser.kUpdatingThumbnailCaption",
                      "Updating Thumbnails");
  static PD_LOCALIZED(kInformationShow, "multiViewFileBrowser.kInformationShow",
                      "Show Information");
  static PD_LOCALIZED(kInformationHide, "multiViewFileBrowser.kInformationHide",
                      "Hide Information");

  explicit multiViewFileBrowser(QWidget* parent = nullptr);
  ~multiViewFileBrowser() override;

  // ---- View mode and sizes
  int32_t Mode() const { return intMode; }
  void Mode(int32_t m);
  int32_t IconSize() const;
  void IconSize(int32_t v);
  int32_t maxIconSize() const;
  int32_t minIconSize() const;
  int32_t TextSize() const;
  void TextSize(int32_t v);
  bool AllowMultiSelect() const;
  void AllowMultiSelect(bool on);
  int32_t ScrollPosition() const;
  void ScrollPosition(int32_t v);

  // ---- Entries and the place shown
  Variant currentView;
  bool showInvisibles = false;
  int32_t gridSize = 288;
  bool hAlignColumns = false;
  bool PreviewDisplayMetaData = false;
  double lastThumbnailUpdate = 0;

  int32_t Count() const;
  void AddItem(const Variant& entry);
  int32_t LockUpdates();
  void UnlockUpdates(int32_t state);
  void RemoveAllItems();
  std::string GetViewInfo();
  int32_t ColumnPosition(const std::string& heading) const;
  void HighLightItem(const std::string& text, bool partial);
  void ReloadCurrentView();
  void DisplayItem(const Variant& place);
  // The keys go to the view the mode shows: the list, else the icon grid.
  void FocusView();
  Variant item(int32_t index) const;
  bool isItemSelected(int32_t index) const;
  void isItemSelected(int32_t index, bool selected);
  void Update();
  std::vector<Variant> SelectedItems() const;
  int32_t SelectedCount() const;
  // The index-th selected entry; outside 0..SelectedCount-1 raises OutOfBoundsException.
  Variant SelectedItem(int32_t index) const;
  void Remove(const browserItemRef& entry);
  void UnselectAll();
  void SelectAll();
  CGRect DragRect() const;
  // The first selected row, -1 for none; setting selects that row alone.
  int32_t ListIndex() const;
  void ListIndex(int32_t row);

  // File > Move To Trash.
  bool _FileMoveToTrash_Action();

  // ---- The grid the icon view draws and hit-tests (canvas coordinates).
  struct Grid {
    int S = 0, T = 0, A = 0;
    int CW = 0, CH = 0, LW = 0, IX = 0, N = 1, M = 14, CT = 0, y0 = 10;
    // Top-left corner of cell i.
    QPoint Cell(int i) const;
  };
  // Label point size for an icon size: 13 above 64, 11 above 20, else 9.
  static int LabelPointSize(int S);
  // textHeight and ascent of the label font; count entries; scroll the bar's value.
  static Grid LayoutGrid(int S, int width, int height, int count, bool hAlign, int scroll,
                         int textHeight, int ascent);
  // The label of a cell in at most two lines; width measures a text.
  static std::pair<std::string, std::string>
  BreakLabel(const std::string& text, int LW, int CW,
             const std::function<double(const std::string&)>& width);
  // A picture w x h fitted into a square of side, centred, proportions kept
  // (relative to the square's corner).
  static QRect FitInSquare(int side, int w, int h);
  // Where the column preview puts a picture iw x ih on a W x H canvas; nothing
  // when there is no room or no picture.
  static std::optional<QRect> PreviewPlacement(int W, int H, int iw, int ih, bool showLines);

  // ---- Parts for tests and owners.
  multiViewFileBrowserCanvas& iconView() { return IconView; }
  QScrollBar& iconViewScrollbar() { return IconViewScrollbar; }
  multiViewFileBrowserList& listView() { return ListView; }
  multiViewFileBrowserCanvas& previewCanvasControl() { return previewCanvas; }
  ifkSplitter& splitterControl() { return splitter; }
  browserThumbnailGetter& imageGetter() { return myImageGetter; }
  QStackedWidget& pagePanel() { return PagePanel1; }
  const QImage* previewBufferImage() const;
  const std::vector<std::string>& previewDisplayData() const { return columnPreviewDisplayData; }
  ImageFileRef previewImageFile() const { return columnPreviewImageFile; }
  int32_t itemInIconViewAtXY(int x, int y);
  // How long after the last change of the icon size its thumbnails are made
  // again at the new size (a slider's drag changes it many times).
  int thumbnailRemakeDelayMs = 300;
  // The free space of the volume holding a folder (tests replace it).
  std::function<std::optional<double>(const FolderItemRef&)> freeSpaceOf;
  // What Ctrl+Up shows at a volume's root; unset, the application's computer.
  std::function<Variant()> computerPlace;
  // Answering events.
  std::function<bool(MenuItem&, int, int)> ConstructContextualMenu;
  std::function<bool(const MenuItemRef&)> ContextualMenuAction;

Q_SIGNALS:
  void OpenItem(const Variant& entry);
  void modeChanged();
  void ListChanged(const Variant& place, int32_t scrollPosition);
  void GotFocus();
  void LostFocus();
  void SelectionChanged();
  void StartedToUpdateThumbnails();
  void FinishedUpdatingThumbnails();
  void QuickLookAction();

protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;
  bool Event_KeyDown(const std::string& key) override;

private:
  friend class multiViewFileBrowserCells;
  void openControl();
  void splitter_Open();
  void splitter_Dragged();
  void myImageGetter_Started();
  void myImageGetter_AddedThumbnail();
  void myImageGetter_Finished();
  // List
  void ListView_Open();
  bool ListView_CellBackgroundPaint(::Graphics& g, int row, int column);
  bool ListView_CellTextPaint(::Graphics& g, int row, int column, int x, int y);
  void ListView_DoubleClick();
  bool ListView_KeyDown(const std::string& key);
  void ListView_Change();
  void drawRowIcon(::Graphics& g, int row);
  // Icon view
  void IconView_Paint(::Graphics& g);
  void IconViewScrollbar_ValueChanged();
  bool IconView_MouseDown(int x, int y);
  void IconView_MouseDrag(int x, int y);
  void IconView_MouseUp(int x, int y);
  bool IconView_MouseWheel(int x, int y, int deltaX, int deltaY);
  bool IconView_KeyDown(const std::string& key);
  void UpdateIconView();
  void paintLabel(::Graphics& g, const Grid& grid, int x, int y, const std::string& text,
                  bool dimmed, bool selected);
  Grid gridPass();
  void UpdateSelectionFromRect(const CGRect& r);
  void IconViewHighlightItem(int32_t index);
  void DragFilesOut() {}
  bool typeSelect(const std::string& key);
  // Column preview
  void previewCanvas_Paint(::Graphics& g);
  bool previewCanvas_MouseDown(int x, int y);
  void fire_SelectionChanged();
  void buildReport();
  void updatePreviewCanvas();
  // The column preview's picture of the reported file, made by its helper.
  void myImageGetter_PreviewMade(const QString& path, const QImage& image);
  // Asks for the file's picture in the report's place.
  void askPicture(ImageFile& report, const FolderItemRef& file);
  // The information lines of an image file from its source's first image.
  static std::vector<std::string> imageLines(const FolderItemRef& file,
                                             const CGImageSourcePtr& source);
  // Rows
  void listFolder(const FolderItemRef& folder);
  // Whether each row is selected, read from the selection's ranges at once:
  // the time grows with the rows, however many ranges the selection holds.
  std::vector<bool> SelectedRows() const;
  // The first and last rows whose cells the current view shows; last < first for none.
  std::pair<int32_t, int32_t> rowsOnScreen();
  // The entries of the cells on screen, as the thumbnail queue holds them.
  std::unordered_set<const Object*> entriesOnScreen();
  // The thumbnail queue, cells on screen first, the others after them in row
  // order; during a pass, what is left of it.
  void queueRowsOnScreenFirst();
  // After a move of the view (a scroll, a resize, another size or mode): the
  // cells then on screen are made next, once the move is over.
  void cellsMoved();
  // The largest side, in device pixels, that the icon view shows a picture at.
  int32_t keptThumbnailSize() const;
  // The thumbnails made at another size than the view shows are made again,
  // the cells on screen first; until then the old ones are drawn scaled.
  void remakeThumbnails();
  void setListVisible(bool on) { myListVisible = on; }
  void keepPreviewRoom();

  int32_t intMode = 0;
  int32_t iconViewSize = 64;
  int32_t listViewSize = 0;
  int32_t listViewTextSize = 0;
  int32_t iconViewtextSize = 0;
  bool haveFocus = false;
  int32_t iconsPerRow = 0;
  double iconViewLastClickTime = 0;
  bool intUpdating = false;
  int32_t iconViewLastClickID = 0;
  int32_t iconViewDragMode = 0;
  // The list's sort column (-1 none yet) and its order.
  int sortColumn = -1;
  Qt::SortOrder sortOrder = Qt::AscendingOrder;
  ImageFileRef columnPreviewImageFile;
  // The file whose preview picture is coming, while one is; the files read in
  // turn when it gives none (a document's smaller stored preview), and
  // whether the entry then shows its icon.
  FolderItemRef columnPreviewComing;
  std::vector<FolderItemRef> columnPreviewNext_;
  bool columnPreviewIconWithout_ = false;
  // The read of an icon's header for the report's lines (on a helper).
  PendingPicture columnPreviewHeader_{this};
  PictureRef previewBuffer;
  std::vector<std::string> columnPreviewDisplayData;
  PictureRef whiteInfoIcon;
  PictureRef genericIcon;
  PictureRef listViewIconCheater;
  // Thumbnails and the column preview's photo as the screen's profile shows them.
  ScreenPhotos shownThumbnails_{256};
  ScreenPhotos shownPreview_{1};
  // The column preview shows the file's icon, not a photo.
  bool columnPreviewIsIcon_ = false;
  std::optional<QPoint> LastMousePos, DragSelStart, DragSelEnd;
  // Cleared while many rows change at once: no change reports meanwhile.
  bool myListVisible = true;

  QStackedWidget PagePanel1;
  QWidget myIconPage;
  multiViewFileBrowserCanvas IconView;
  QScrollBar IconViewScrollbar;
  multiViewFileBrowserRows myRows;
  multiViewFileBrowserList ListView;
  multiViewFileBrowserCanvas previewCanvas;
  ifkSplitter splitter;
  browserThumbnailGetter myImageGetter;
  // Single-shot: the queue's new order after a move; the redraw of cells on
  // screen that got their pictures.
  QTimer myReorderTimer;
  QTimer myCellRedrawTimer;
  // Single-shot: the thumbnails made again at the icon size settled on.
  QTimer myRemakeTimer;
  // The window watched for its exposures.
  QPointer<QWindow> exposedWindow_;
  std::unique_ptr<multiViewFileBrowserCells> myCells;
  ControlLocks myLocks;
  ControlLocks myIconPageLocks;
  bool myOpened = false;
};
