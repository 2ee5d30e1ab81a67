// The print-and-layouts mode of the main window: one container holding the
// image set, the chosen page layout and its rendering options, with the page
// preview, the layout chooser, the image list and the tool panel of the
// layout's kind. The main window owns it and drives it; it tells the window
// one thing, ShowBrowser. GUI thread only; control places are the
// container's own pixels, origin at its top-left corner.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "export/IExportLayoutSource.h"
#include "export/PageRender.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/TextLayoutObject.h"
#include "layouts/builtin/CollageMakerObject.h"
#include "layouts/imageLayoutObject.h"
#include "platform/coregraphics/ScreenPhotos.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/ControlLocks.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Label.h"
#include "platform/framework/Listbox.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Picture.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/Rectangle.h"
#include "platform/framework/ScrollBar.h"
#include "platform/framework/Window.h"
#include "styles/templateSelector.h"
#include "uikit/controls/SegmentViewPiece.h"
#include "uikit/controls/ifkCocoaColorWell.h"
#include "uikit/controls/ifkFontComboBox.h"
#include "uikit/controls/ifkSegmentView.h"

class EmbeddedCombiner : public ContainerControl {
  Q_OBJECT
public:
  explicit EmbeddedCombiner(QWidget* parent = nullptr);
  ~EmbeddedCombiner() override;

  // The designed size.
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 602;

  static PD_LOCALIZED(kImage, "EmbeddedCombiner.kImage", "Image");
  static PD_LOCALIZED(kIMages, "EmbeddedCombiner.kIMages", "Images");
  static PD_LOCALIZED(kAddingFolder, "EmbeddedCombiner.kAddingFolder", "Adding Images...");
  static PD_LOCALIZED(kAddImagesMessage, "EmbeddedCombiner.kAddImagesMessage",
                      "Adding Images To Print & Layout");
  static PD_LOCALIZED(kAddImagesExplanation, "EmbeddedCombiner.kAddImagesExplanation",
                      "You will now be taken back to the browser where you can find and select "
                      "the images you wish to add into the \"Print & Layout\" Once you have "
                      "selected your images, click on the \"Print & Layout\" oolbar icon or "
                      "select \"Print...\" From the File menu.");
  static PD_LOCALIZED(kNoLayoutsAvilable, "EmbeddedCombiner.kNoLayoutsAvilable",
                      "Error: No Layouts Available");
  static PD_LOCALIZED(kNoLayoutSelected, "EmbeddedCombiner.kNoLayoutSelected",
                      "Please select a layout from above");
  static PD_LOCALIZED(kScaleToFill, "EmbeddedCombiner.kScaleToFill", "Scale Images To Fill Area");
  static PD_LOCALIZED(kScaleToFit, "EmbeddedCombiner.kScaleToFit", "Scale Images To Fit Area");
  static PD_LOCALIZED(kAutoRotate, "EmbeddedCombiner.kAutoRotate",
                      "Auto Rotate Images For Best Fit");
  static PD_LOCALIZED(kSavingImage, "EmbeddedCombiner.kSavingImage", "Saving Image...");
  static PD_LOCALIZED(kPrinting, "EmbeddedCombiner.kPrinting", "Printing...");
  static PD_LOCALIZED(kCardType, "EmbeddedCombiner.kCardType", "Card Type:");
  static PD_LOCALIZED(kSingleFold, "EmbeddedCombiner.kSingleFold", "Single Fold");
  static PD_LOCALIZED(kDoubleFold, "EmbeddedCombiner.kDoubleFold", "Double Fold");
  static PD_LOCALIZED(kRows, "EmbeddedCombiner.kRows", "Rows:");
  static PD_LOCALIZED(kGenerate, "EmbeddedCombiner.kGenerate", "Generate");

  // Panel kinds of ChangeEditor (kind 4 has no panel).
  enum EditorKind : int32_t {
    kTextEditor = 0,
    kMosaicEditor = 1,
    kCardEditor = 2,
    kBannerEditor = 3,
    kNoEditor = 4,
    kSizeEditor = 5
  };

  // ---- State, in declaration order. All start nil, 0 or False.
  // The image slot under the pointer during the last drag over the page.
  imageLayoutObjectRef DropZone;
  // The image set: slot number (negative: parked) to CombinerItemRef.
  DictionaryRef items;
  int32_t lastEditor = 0;
  // Where the search for a free key starts.
  int32_t lastimageCount = 0;
  // Canvas position of the last press on a filled slot.
  PairRef lastMousePos;
  FolderItemRef layoutsFolder;
  CombinerRenderingOptionsRef myOptions;
  // The page inside the preview canvas (canvas pixels).
  int32_t previewX = 0, previewY = 0, previewW = 0, previewH = 0;
  // Absolute folder paths already read into the set.
  DictionaryRef scannedFolders;
  imageLayoutObjectRef selectedImageObject;
  CombinerLayoutRef SelectedLayout;
  TextLayoutObjectRef SelectedTextObject;
  // True while the editor writes tool-panel fields itself.
  bool updating = false;
  bool Configured = false;
  // The main window's mode to return to (0 browser, 1 editor).
  int32_t PreviousDisplayPane = 0;

  // ---- Event to the main window.
  std::function<void()> ShowBrowser;

  // ---- Designed controls, owned by the container.
  Canvas displayArea{this};
  templateSelector layoutSelector{this};
  ScrollBar ScrollBar1{this};
  Listbox imageList{this};
  ifkSegmentView ImageListTools{this};
  // Text panel.
  Rectangle textEditor{this};
  QLineEdit textField{&textEditor};
  ifkCocoaColorWell TextColor{&textEditor};
  ifkFontComboBox textTypeFace{&textEditor};
  // Mosaic panel.
  Rectangle mosaicEditor{this};
  Canvas SubjectWell{&mosaicEditor};
  QComboBox mosaicRows{&mosaicEditor};
  QPushButton mosaicGenerateButton{&mosaicEditor};
  QProgressBar mosaicProgressBar{&mosaicEditor};
  QCheckBox mosaicOverlay{&mosaicEditor};
  // Greeting card panel.
  Rectangle GreetingsCardTools{this};
  std::array<QRadioButton, 2> GreetingsCardType;
  // Banner panel.
  Rectangle BannerOptions{this};
  QLineEdit BannerPagesWide{&BannerOptions};
  QLineEdit BannerPagesHigh{&BannerOptions};
  // Print size panel.
  Rectangle SpecificSizeTools{this};
  PopupMenu sizeSelector{&SpecificSizeTools};
  Label Label1{&SpecificSizeTools};
  QLineEdit specificSizeWidth{&SpecificSizeTools};
  Label Label2{&SpecificSizeTools};
  QLineEdit SpecificSizeHeight{&SpecificSizeTools};
  QCheckBox specificSizePrintOne{&SpecificSizeTools};
  // Labels of the panels: 0 "Rows:", 1 "Card Type:", 2 "Wide", 3 "High", 4 "Pages:".
  std::array<Label, 5> sttext;
  // The photo-mosaic generator.
  CollageMakerObject artStudent{this};

  // ---- Operations, in slot order.
  virtual void appendFolderitem(const FolderItemRef& item);
  virtual void ChangeEditor(int32_t kind);
  virtual void HandleDrop(const DragItemRef& drag);
  virtual void PrintMethod();
  virtual void Reload();
  virtual void Savemethod();
  virtual void Swap(int32_t a, int32_t b);
  virtual void updatelistboxlist();
  virtual void Configure();
  virtual void OptionsMethod();
  virtual void RemoveHighlighted();
  virtual std::string InfoText();
  virtual void ResetAll();
  virtual void SelectAll();
  virtual void UnselectAll();
  virtual void appendCombinerItemRef(const CombinerItemRefRef& ref);
  virtual void Reset();
  virtual void PageSetupMethod();

  // ---- Images whose pictures come later.
  // Adds the file once its thumbnail is there (the one given, else asked
  // for), behind the images on their way before it; a file that gives no
  // picture, or none that can be drawn, is left out.
  virtual void appendFile(const FolderItemRef& file, const PictureRef& thumbnail = nullptr);
  // The same for a document package, with its stored previews; one that
  // cannot be read or has none is left out.
  void appendPackage(const FolderItemRef& package);
  // Images are on their way into the set.
  bool Adding() const { return !incoming_.empty() || runOpen_; }
  // An image of the set waits for a picture it asked for.
  bool PicturesAwaited() const;
  // A run of additions of entries (the browser's selection): the progress
  // panel over the window counts the entry just handled ("Adding Images... 3
  // of 7") while they come, and closes once the last has joined after
  // EndAddingEntries. EntryAdded follows each entry's additions.
  void BeginAddingEntries(::Window* over, int32_t entries);
  void EntryAdded();
  void EndAddingEntries();
  // Gives up the images on their way (GUI thread).
  void CancelAdding();
  // A print is under way.
  bool Printing() const { return printing_.Busy(); }
  // While a print is under way: then runs once it has ended and what went
  // wrong has been told (in place of what an earlier call gave), the print's
  // progress shown meanwhile. False, and then never runs, when none is.
  bool AfterPrinting(std::function<void()> then);

  // What the Export dialog reads of the editor.
  IExportLayoutSource& ExportSource() { return exportSource_; }
  // The page's content changed: the display draws it anew, and an open
  // Export of the page follows.
  void PageChanged();

  // ---- Handlers of the controls' events.
  // Layout chooser.
  bool layoutSelector_ItemSelected(int32_t index);
  void layoutSelector_UpdateAboutToHappen();
  // Page preview.
  void displayArea_Open();
  void displayArea_Paint(::Graphics& g);
  bool displayArea_MouseDown(int x, int y);
  void displayArea_MouseDrag(int x, int y);
  bool displayArea_KeyDown(const std::string& key);
  bool displayArea_DragEnter(const DragItemRef& drag, int32_t action);
  bool displayArea_DragOver(int x, int y, const DragItemRef& drag, int32_t action);
  void displayArea_DragExit(const DragItemRef& drag, int32_t action);
  void displayArea_DropObject(const DragItemRef& drag, int32_t action);
  // Image list and its segment bar.
  void imageList_Open();
  bool imageList_CellBackgroundPaint(::Graphics& g, int32_t row, int32_t column);
  bool imageList_CellTextPaint(::Graphics& g, int32_t row, int32_t column, int32_t x, int32_t y);
  void imageList_Change();
  void imageList_DoubleClick();
  bool imageList_KeyDown(const std::string& key);
  bool imageList_DragRow(const DragItemRef& drag, int32_t row);
  bool imageList_DragReorderRows(int32_t newPosition, int32_t parentRow);
  void imageList_DropObject(const DragItemRef& drag, int32_t action);
  void ImageListTools_Open();
  void ImageListTools_Action(const SegmentViewPieceRef& segment);
  // Tool panels.
  void textEditor_Open();
  void textField_TextChange();
  void TextColor_Changed();
  void textTypeFace_TextChanged();
  void textTypeFace_Change();
  void GreetingsCardTools_Open();
  void GreetingsCardType_Action(int32_t index);
  void BannerPagesWide_TextChange();
  void BannerPagesHigh_TextChange();
  void SpecificSizeTools_Open();
  void sizeSelector_Change();
  void specificSizeWidth_TextChange();
  void SpecificSizeHeight_TextChange();
  void specificSizePrintOne_Action();
  void ScrollBar1_ValueChanged();
  // Mosaic panel.
  void mosaicEditor_Open();
  void SubjectWell_Open();
  void SubjectWell_DropObject(const DragItemRef& drag, int32_t action);
  void SubjectWell_Paint(::Graphics& g);
  void mosaicGenerateButton_Action();
  void artStudent_StatusChanged();
  void artStudent_completedColumn(int32_t done, int32_t total);

protected:
  // Renders the page into the buffer (the backdrop first when asked) and shows it.
  virtual void UpdatePreviewArea(bool eraseBackground);
  virtual void UpdateSpecificSize();

  // The next paint of the preview skips its render once.
  bool BlockPreviewUpdates = false;

  void resizeEvent(QResizeEvent* e) override;

private:
  // The Export dialog's view of the editor.
  class LayoutSource : public IExportLayoutSource {
  public:
    explicit LayoutSource(EmbeddedCombiner& owner) : owner_(owner) {}
    CombinerLayoutRef SelectedLayout() override;
    const Dictionary& items() override;
    CombinerRenderingOptionsRef myOptions() override;
    void InvalidateDisplayArea() override;
    CombinerLayoutRef CopySelectedLayout() override;
    DictionaryRef CopyItems() override;
    void LeaveOut(const std::vector<CombinerItemRefRef>& images) override;

  private:
    EmbeddedCombiner& owner_;
  };

  // Builds the designed controls.
  void CreateControls();
  // Hooks the controls' events to their handlers, one family each.
  void ConnectControls();
  void ConnectImageList();
  void ConnectToolPanels();
  void ConnectMosaicPanel();
  void ConnectAdding();
  // The panel of a kind; nil for a kind without one.
  Rectangle* panelOf(int32_t kind);
  // The layout object at a canvas position, the page point clamped to 0 to
  // 100 when asked; nil without a layout or before a page was drawn.
  layoutObjectRef pageObjectAt(int x, int y, bool clamp) const;
  // Clears the image slot selection.
  void clearImageSelection();
  // After a rebuild of the layout's objects: a selected slot that is no
  // longer on the page is forgotten, so keys never reach another slot.
  void forgetReplacedObjects();

  // Off-screen copy of the preview canvas; the paint event shows it.
  PictureRef Buffer;
  // The page as the screen's profile shows it.
  ScreenPhotos shownPage_{1};
  // A render is under way inside the canvas's paint; a render made outside
  // one waits for the next paint to show it.
  bool painting_ = false;
  bool pendingShow_ = false;
  // The press's drag has started (one per press).
  bool dragStarted_ = false;

  // One image on its way into the set, in the order asked, or the end of
  // an entry of a run.
  struct Incoming {
    CombinerItemRefRef ref;
    // The LayoutPictures request while its pictures are asked for.
    uint64_t asked = 0;
    bool ready = false;
    bool entryEnd = false;
  };
  std::deque<Incoming> incoming_;
  // The run under way: its entries, the one handled last, when the counter
  // was shown last (System::Microseconds), and the window it lies over.
  bool runOpen_ = false;
  int32_t runEntries_ = 0;
  int32_t runEntry_ = 0;
  double runNoted_ = 0;
  QPointer<::Window> runOver_;
  // The list and the page follow what joined at a throttled pace.
  QTimer joinedRefresh_;
  bool refreshedOnce_ = false;
  void joined(uint64_t asked, const CombinerItemRefRef& ref);
  // The file chosen for an empty slot joins at its key once its thumbnail is
  // there, unless the slot was filled meanwhile.
  void fillSlot(int32_t key, const FolderItemRef& file);
  uint64_t slotAsked_ = 0;
  // The image that joined last becomes the mosaic's subject (key 0), once
  // the images on their way have joined when subjectOnJoin_ says so.
  void makeLastTheSubject();
  bool subjectOnJoin_ = false;
  void takeIncoming();
  void showJoined();
  void addingEnded();
  // A picture a reference asked for arrived: the page and the list draw
  // again, and a reference whose file gave none leaves the set.
  void picturesArrived();
  // Removes these images, and every other one whose file gave no picture,
  // from the set: the list and the page follow.
  void leaveOut(const std::vector<CombinerItemRefRef>& images);
  // The print under way, and what runs once it has ended.
  PageRender printing_;
  std::function<void()> afterPrinting_;
  ControlLocks locks_;
  // The text panel's members follow its width.
  ControlLocks textLocks_;
  LayoutSource exportSource_{*this};
};
