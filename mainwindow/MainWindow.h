// The program's one main window: the photo browser, the editor and print and
// layouts in one frame, each mode's controls on one carrier that slides in
// and out; the toolbar row of each mode and its dispatch; the menu commands
// of the window by item name and their enabling; opening with the user's
// last folder, view and frame; closing and quitting; full screen and live
// resize. Other code reaches it through its shared instance (Instance).
// GUI thread only. Member bounds are content coordinates (the central
// widget's) measured in each member's holder.
#pragma once

#include <QPointer>
#include <QSize>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/IMainWindow.h"
#include "browser/multiViewFileBrowser.h"
#include "crop/ICropHost.h"
#include "document/PlumoraDocument.h"
#include "document/UndoHandler.h"
#include "engine/plumoraProcessorLite.h"
#include "layouts_editor/EmbeddedCombiner.h"
#include "mainwindow/EditorDisplay.h"
#include "mainwindow/EffectStackEditor.h"
#include "mainwindow/StylesBar.h"
#include "platform/framework/ControlLocks.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Label.h"
#include "platform/framework/Localization.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/ProgressWheel.h"
#include "platform/framework/Rectangle.h"
#include "platform/framework/ScrollBar.h"
#include "platform/framework/SpotlightQuery.h"
#include "platform/framework/Timer.h"
#include "platform/framework/ToolButton.h"
#include "platform/framework/Toolbar.h"
#include "sidebar/Sidebar.h"
#include "sidebar/ThreadediPhotoReader.h"
#include "styles/templateSelector.h"
#include "uikit/controls/ifkPathBar.h"
#include "uikit/controls/ifkSearchField.h"
#include "uikit/controls/ifkSegmentView.h"
#include "uikit/controls/ifkSlider.h"
#include "uikit/controls/ifkSplitter.h"
#include "uikit/windows/MyColorPanelHelper.h"
#include "uikit/windows/ifkWindow.h"

class EffectModuleText;

class MainWindow : public ifkWindow, public IMainWindow {
  Q_OBJECT
public:
  // Builds the window, its members and its menu bindings; the shared instance
  // from here on. Instance also opens it.
  MainWindow();
  ~MainWindow() override;

  // The one main window, made and opened on first use.
  static MainWindow& Instance();
  // The same, owned, for the application's maker.
  static std::shared_ptr<MainWindow> SharedInstance();
  // Whether a main window exists.
  static bool Exists();
  // Makes the processor of the next window (tests); an empty function restores it.
  static void SetProcessorMakerForTesting(std::function<std::unique_ptr<plumoraProcessorLite>()>);

  // ---- Texts
  static PD_LOCALIZED(browserViewStyleHelptag, "MainWindow.browserViewStyleHelptag",
                      "Allows the items to be viewed as icons, a list or using a column view");
  static PD_LOCALIZED(kForeground, "MainWindow.kForeground", "Top Layer");
  static PD_LOCALIZED(kBackground, "MainWindow.kBackground", "Bottom Layer");
  static PD_LOCALIZED(kCopy, "MainWindow.kCopy", "Copy");
  static PD_LOCALIZED(kUpdatingPreview, "MainWindow.kUpdatingPreview", "Updating Preview...");
  static PD_LOCALIZED(kSavingImage, "MainWindow.kSavingImage", "Saving Image...");
  static PD_LOCALIZED(kProgressGeneric, "MainWindow.kProgressGeneric", "Processing Image...");
  static PD_LOCALIZED(kOpeningImage, "MainWindow.kOpeningImage", "Opening Image <filename>...");
  static PD_LOCALIZED(kBrokenAliasMessage, "MainWindow.kBrokenAliasMessage",
                      "The alias \"<filename>\" could not be resolved.");
  static PD_LOCALIZED(kUnreadableFolderMessage, "MainWindow.kUnreadableFolderMessage",
                      "The folder \"<filename>\" cannot be shown.");
  static PD_LOCALIZED(kUnreadableFolderExplanation, "MainWindow.kUnreadableFolderExplanation",
                      "Its contents could not be read: <reason>.");
  static PD_LOCALIZED(kDeleteAlias, "MainWindow.kDeleteAlias", "Delete Alias");
  static PD_LOCALIZED(kSearchCurrentFolder, "MainWindow.kSearchCurrentFolder",
                      "Search Current Folder");
  static PD_LOCALIZED(kSearchComputer, "MainWindow.kSearchComputer", "Search Computer");
  static PD_LOCALIZED(kSearchResults, "MainWindow.kSearchResults", "Search Results");
  static PD_LOCALIZED(kAskToSaveMessage, "MainWindow.kAskToSaveMessage",
                      "Do you want to save the changes you made to the photo <filename>?");
  static PD_LOCALIZED(kAskToSaveExplaination, "MainWindow.kAskToSaveExplaination",
                      "If you choose not to save the changes you have made to the photo, they "
                      "will be lost.");
  static PD_LOCALIZED(kNewFromClipboard, "MainWindow.kNewFromClipboard",
                      "New Image from Clipboard");
  static PD_LOCALIZED(kNewFromDrag, "MainWindow.kNewFromDrag", "New Image from Darg & Drop");
  static PD_LOCALIZED(kLocked1ClickMessage, "MainWindow.kLocked1ClickMessage",
                      "Editing of <filename> is prohibited because it is eiher locked or stored "
                      "on a locked drive/disk, such as a CD-ROM");
  static PD_LOCALIZED(kLocked1ClickExplaination, "MainWindow.kLocked1ClickExplaination",
                      "In order to edit <filename> it must either be unlocked in the finder or "
                      "copied to a writeable drive first, such as your hard drive.");
  static PD_LOCALIZED(kDelete1ClickMessage, "MainWindow.kDelete1ClickMessage",
                      "Are you sure you wish to remove <filename>?");
  static PD_LOCALIZED(kDelete1ClickExplaination, "MainWindow.kDelete1ClickExplaination",
                      "If you remove this 1-Click Style, the file will be moved to the Trash. "
                      "Giving you the opportunity to undo this action, however once you empty "
                      "your Trash it will be gone forever.");
  static PD_LOCALIZED(keMail1ClickMessage, "MainWindow.keMail1ClickMessage",
                      "Here is a cool Plumora Duvida 1-Click Style");
  static PD_LOCALIZED(kLayer, "MainWindow.kLayer", "Layer:");
  static PD_LOCALIZED(kShowOriginal, "MainWindow.kShowOriginal", "Show Original");
  static PD_LOCALIZED(knoInternetMessage, "MainWindow.knoInternetMessage",
                      "Plumora Duvida cannot upload the photo right now.");
  static PD_LOCALIZED(kNoInternetExplanation, "MainWindow.kNoInternetExplanation",
                      "Plumora Duvida was unable to connect to the internet, please check and "
                      "make sure that you are connected before trying again.");
  static PD_LOCALIZED(kClosePrintDialogMessage, "MainWindow.kClosePrintDialogMessage",
                      "Do You Wish To Close \"Print & Layouts\" Or Do You Wish To Quit Plumora "
                      "Duvida?");
  static PD_LOCALIZED(kClosePrintDialogExplanation, "MainWindow.kClosePrintDialogExplanation",
                      "Closing the \"Print & Layout\" will close the Print & Layout section and "
                      "return you to the browser or editor. Cancelling this dialog will do neither "
                      "and return you back to the \"Print & Layout\" screen.");

  // ---- Properties
  // 0 browser, 1 editor, 2 print and layouts; only SwapDisplay writes it.
  int32_t DisplayPane = 0;
  // The window changes its own members: their change handlers stand still.
  bool updating = false;
  bool ShownProgress = false;
  browserItemCollectionRef currentSearchItem;
  // The processor's style data when the current photo was opened.
  std::string LastStyle;
  // The document's Dirty flag while the browser is shown in front of it.
  bool LastDirty = false;
  // Written by the border selector.
  bool BorderSelectorOpen = false;

  // ---- Members, found by name
  // The member of that name as T; NilObjectException when there is none of that class.
  template <typename T> T& Member(const std::string& name) const {
    auto it = members_.find(name);
    if (it == members_.end())
      throw NilObjectException();
    T* const* found = std::any_cast<T*>(&it->second);
    if (!found || !*found)
      throw NilObjectException();
    return **found;
  }
  ThreadediPhotoReader& myIPhotoReader() const {
    return Member<ThreadediPhotoReader>("myIPhotoReader");
  }
  plumoraProcessorLite& myProcessor() const { return Member<plumoraProcessorLite>("myProcessor"); }
  Toolbar& rbToolBar() const { return Member<Toolbar>("rbToolBar"); }
  SpotlightQuery& mySpotlightSearch() const { return Member<SpotlightQuery>("mySpotlightSearch"); }
  Timer& ResizedUpdateTimer() const { return Member<Timer>("ResizedUpdateTimer"); }
  UndoHandler& UndoGizmo() const { return Member<UndoHandler>("UndoGizmo"); }
  Canvas& EditorSeat() const { return Member<Canvas>("EditorSeat"); }
  ScrollBar& dummySlider() const { return Member<ScrollBar>("dummySlider"); }
  ScrollBar& styleSlider() const { return Member<ScrollBar>("styleSlider"); }
  templateSelector& myStylesBar() const { return Member<templateSelector>("myStylesBar"); }
  EditorDisplay& MyDisplay() const { return Member<EditorDisplay>("MyDisplay"); }
  ScrollBar& EffectScrollbar() const { return Member<ScrollBar>("EffectScrollbar"); }
  Rectangle& savePanel() const { return Member<Rectangle>("savePanel"); }
  ifkSegmentView& AdvancedSectionheader() const {
    return Member<ifkSegmentView>("AdvancedSectionheader");
  }
  ifkSlider& BlendAlpha() const { return Member<ifkSlider>("BlendAlpha"); }
  PopupMenu& BlendMode() const { return Member<PopupMenu>("BlendMode"); }
  EffectStackEditor& AdvancedPanel() const { return Member<EffectStackEditor>("AdvancedPanel"); }
  ifkSegmentView& PreviewTitle() const { return Member<ifkSegmentView>("PreviewTitle"); }
  Canvas& BrowserSeat() const { return Member<Canvas>("BrowserSeat"); }
  Label& infotext() const { return Member<Label>("infotext"); }
  Sidebar& mySideBar() const { return Member<Sidebar>("mySideBar"); }
  multiViewFileBrowser& imageBrowser() const {
    return Member<multiViewFileBrowser>("imageBrowser");
  }
  Rectangle& Rectangle3() const { return Member<Rectangle>("Rectangle3"); }
  Label& thumbnailUpdatingMessage() const { return Member<Label>("thumbnailUpdatingMessage"); }
  ProgressWheel& thumbnailUpdatingWheel() const {
    return Member<ProgressWheel>("thumbnailUpdatingWheel");
  }
  ifkSegmentView& browserViewStyle() const { return Member<ifkSegmentView>("browserViewStyle"); }
  ifkSearchField& browserSearchField() const {
    return Member<ifkSearchField>("browserSearchField");
  }
  ifkSlider& iconSize() const { return Member<ifkSlider>("iconSize"); }
  ifkSplitter& sourceDivider() const { return Member<ifkSplitter>("sourceDivider"); }
  ifkPathBar& myPathBar() const { return Member<ifkPathBar>("myPathBar"); }
  EmbeddedCombiner& myCombiner() const { return Member<EmbeddedCombiner>("myCombiner"); }
  MyColorPanelHelper& myColorPanel() const { return Member<MyColorPanelHelper>("myColorPanel"); }
  // The names of the members, in creation order.
  const std::vector<std::string>& MemberNames() const { return memberOrder_; }

  // The menu bar's item of that name (and element index for the families);
  // nil when the bar holds none; NilObjectException without a menu bar.
  MenuItemRef MenuBarItem(const std::string& name, int index = -1) const;
  // The Lock flags (ControlLocks sides) of a member in its holder.
  int Locks(const QWidget& member) const;
  // The content area's size (W and H of the mode switch).
  int ContentWidth() const;
  int ContentHeight() const;

  // ---- What the application asks
  void Show() override;
  bool AskToSave() override;
  // Replaces the photo in the editor; the save question comes first while it
  // has unsaved changes, and its Cancel opens nothing.
  void OpenImage(const FolderItemRef& file, const PictureRef& picture,
                 const std::string& name) override;
  // A switch to the browser from another mode asks the save question first
  // while the photo has unsaved changes; its Cancel leaves the window in the
  // mode it was in (DisplayPane unchanged).
  void SwapDisplay(int32_t mode) override;
  void ConfigureLayouts() override;
  void updateStylesList() override;
  bool HasDocument() const override;
  void StylesBarCategory(int32_t category) override;
  ::Window* window() override { return this; }

  // ---- Methods
  virtual void DisplayPath(const Variant& item, bool flag, int32_t scrollPosition);
  virtual void ShowHideStyles(bool show);
  virtual void ShowHideEffects(bool show);
  virtual void PerformRewind();
  virtual void updateProcessorRelatedInterfaceElements(bool render);
  virtual void PrintMethod();
  virtual void FullScreenMethod();
  virtual void SetDirty(bool dirty);
  virtual void CropMethod();
  virtual bool testInternetConnection(::Window* parent);
  virtual void share(const std::string& service);
  // The processor's document as the photo document; nil when none.
  PlumoraDocumentRef Document() const;

  // ---- Events of the members
  void rbToolBar_Action(ToolButton* item);
  void ResizedUpdateTimer_Action();
  void infotext_Open();
  void UndoGizmo_StateChanged();
  // Editor view (MainWindow_Editor*.cpp).
  void MyDisplay_Open();
  void savePanel_Open();
  void AdvancedSectionheader_Open();
  void BlendMode_Open();
  void PreviewTitle_Open();
  // The sidebar (MainWindow_Sidebar.cpp).
  void mySideBar_Open();
  void myIPhotoReader_Completed();
  bool mySideBar_ExpandItem(const SideBarCollectionRef& section);
  void mySideBar_Close();
  void mySideBar_ListChanged();
  void mySideBar_itemSelected(const SideBarItemRef& entry, bool ejectArea);
  bool mySideBar_CompareItems(const Variant& row, const Variant& place);
  void mySideBar_RightClick(const SideBarItemRef& entry, const SideBarCollectionRef& section);
  // The icon's place is in the row's cell coordinates.
  bool mySideBar_DrawExtendedIcon(const SideBarItemRef& entry, int32_t state, ::Graphics& g,
                                  int32_t left, int32_t top, int32_t width, int32_t height);
  // The places file: "SideBarItems.sbit" in the user elements folder; nil without that folder.
  static FolderItemRef placesFile();
  // The browser and the bar under it (MainWindow_BrowserEvents.cpp).
  void Rectangle3_Open();
  // Places the bar's controls for its width.
  void fitBrowserBottomBar();
  void thumbnailUpdatingMessage_Open();
  void browserViewStyle_Open();
  void browserViewStyle_Action(const SegmentViewPieceRef& piece);
  void iconSize_ValueChanged();
  void imageBrowser_modeChanged();
  bool imageBrowser_ConstructContextualMenu(MenuItem& base, int x, int y);
  bool imageBrowser_ContextualMenuAction(const MenuItemRef& chosen);
  void imageBrowser_ListChanged(const Variant& item, int32_t scrollPosition);
  void imageBrowser_StartedToUpdateThumbnails();
  void imageBrowser_FinishedUpdatingThumbnails();
  void imageBrowser_SelectionChanged();
  void imageBrowser_QuickLookAction();
  void imageBrowser_OpenItem(const Variant& item);
  // The search field and the whole-computer query (MainWindow_Search.cpp).
  void browserSearchField_Open();
  void browserSearchField_TextChanged();
  void browserSearchField_MenuAction(const MenuItemRef& chosen);
  bool browserSearchField_CancelClicked();
  void mySpotlightSearch_Completed();
  // The query of a whole-computer search for text.
  static std::string SearchQueryText(const std::string& text);
  // The path bar, the source divider and the layouts editor (MainWindow_PathBar.cpp).
  void myPathBar_Action(const SegmentViewPieceRef& piece);
  void myPathBar_NavButtonClicked(const Variant& place, int32_t scrollPosition);
  int32_t myPathBar_GetCurrentScrollPosition();
  void sourceDivider_Open();
  void myCombiner_ShowBrowser();
  // The browser keeps at least this width when the divider is dragged.
  static constexpr int kLeastBrowserWidth = 200;

  // ---- Menu handlers, bound by item name (the name before "_Action")
  virtual bool _ViewIconText_Action();
  virtual bool _ViewIconOnly_Action();
  virtual bool _ViewTextOnly_Action();
  virtual bool _ViewUseSmallSize_Action();
  virtual bool _FileClose_Action();
  virtual bool _ViewFullScreen_Action();
  virtual bool _FileMoveToTrash_Action();
  // ---- Editor view (MainWindow_Editor*.cpp)
  virtual bool _ViewBeforeAfter_Action();
  virtual bool _Viewstyles_Action();
  virtual bool _Viewadvanced_Action();
  virtual bool _FileSaveStyleAs_Action();
  virtual bool _FileRevertToOriginal_Action();
  virtual bool _FileApplyLastStyle_Action();
  virtual bool _RotateAndFlipRotate90_Action();
  virtual bool _RotateAndFlipRotate180_Action();
  virtual bool _RotateAndFlipRotate270_Action();
  virtual bool _RotateAndFlipFlipHorizontally_Action();
  virtual bool _RotateAndFlipFlipVertially_Action();
  virtual bool _EditChangeOrientationTo_Action();
  virtual bool _EditCrop_Action();
  virtual bool _EditUndo_Action();
  virtual bool _EditRedo_Action();
  virtual bool _EditCut_Action();
  virtual bool _EditCopy_Action();
  virtual bool _EditPaste_Action();
  virtual bool _EditPasteStyle_Action();
  virtual bool _EditClearStyle_Action();
  virtual bool _EditRemove_Action();
  virtual bool _EditSelectAll_Action();
  virtual bool _EditSelectNone_Action();
  // ---- Browse and output (MainWindow_BrowseOutput.cpp; print and share in
  // MainWindow_Print.cpp and MainWindow_Share*.cpp)
  virtual bool _FileNewFromClipboard_Action();
  virtual bool _FileNewFromiSight_Action();
  virtual bool _FileOpen_Action();
  virtual bool _FileSave_Action();
  virtual bool _FileSaveACopyAs_Action();
  virtual bool _FileGetInfo_Action();
  virtual bool _FileAddToFavorites_Action();
  virtual bool _FileQuickLook_Action();
  virtual bool _FileShowOriginal_Action();
  virtual bool _FileShowInFinder_Action();
  virtual bool _FileAddToSideBar_Action();
  virtual bool _FilePrint_Action();
  virtual bool _ViewBrowseMyDuvida_Action();
  virtual bool _ViewAsIcons_Action();
  virtual bool _ViewAsList_Action();
  virtual bool _ViewAsColumns_Action();
  virtual bool _ViewShowHiddenFiles_Action();
  virtual bool _ShareViaPlumCard_Action();
  virtual bool _menuShareviaemail_Action();
  virtual bool _menuskFileShareFacebook_Action();
  virtual bool _menuskFileShareFlickr_Action();
  virtual bool _shareViaTwitter_Action();
  virtual bool _menuskFileShareAddtoiPhoto_Action();
  virtual bool _ShareAddtoAperture_Action();
  virtual bool _menuskFileShareSetasDesktopPicture_Action();
  virtual bool _FileSharecurrentiChat_Action();
  virtual bool _menuShareBluetoothDevice_Action();
  // The names the window binds, in binding order.
  static const std::vector<std::string>& BoundMenuNames();

private:
  // ---- Print and layouts, sharing (MainWindow_Print.cpp, MainWindow_Share*.cpp)
  // The edited photo, rendered, as the layouts editor's only image.
  void printEditedPhoto();
  // The browser's selection added to the layouts editor's image set.
  void printBrowserSelection();
  // The document a share command works on: the editor's; nil elsewhere.
  PlumoraDocumentRef shareDocument() const;
  // The online services' commands: online and in the editor, the sharing window.
  bool shareOnline(const std::string& service);

public:
  // Where the quit sequence stands: it runs once per quit.
  bool QuitDone() const { return quitDone_; }

  // ---- Browse and output
  // True when the editor's document was written.
  virtual bool SaveMethod();
  virtual void QuickLookMethod();
  virtual void updateBrowserToolButtons();
  virtual void GetInfoMethod();
  virtual void AddFavoritesMethod();
  // What the user opened in the browser: shown there, handed on or opened.
  void OpenBrowserItem(const Variant& item);
  // The browser, showing the folder; the photo in the editor stays open.
  // Leaving another mode for it asks as SwapDisplay does: on Cancel nothing
  // is shown.
  void ShowFolder(const FolderItemRef& folder) override;
  // The document's name and icon in the editor's title strip.
  void UpdateDocumentTitle(const std::string& title, const PictureRef& icon);

protected:
  void Event_Open() override;
  void Event_EnableMenuItems() override;
  bool Event_CancelClose(bool appQuitting) override;
  // The sidebar closes with the window.
  void Event_Close() override;
  void Event_Activate() override;
  void Event_Deactivate() override;
  void Event_Maximize() override {}
  void Event_Minimize() override {}
  void Event_Restore() override {}
  void Event_Resizing() override;
  void Event_Resized() override;
  bool FileClose() override { return _FileClose_Action(); }
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Tab and Shift+Tab walk the shown controls of the mode in reading order.
  bool focusNextPrevChild(bool next) override;

private:
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void openMembers();
  void fitContent();
  void AddMenuHandlers();
  void buildToolbar(int32_t mode);
  // The file branch of OpenImage: checked, read and named; nil when it did
  // not open (the reason shown). fromImageFile tells an image file from a package.
  PlumoraDocumentRef openFile(const FolderItemRef& file, const std::string& name,
                              bool& fromImageFile);
  // A browser entry's file (entry the entry itself): an alias resolved, then
  // opened, shown in the browser or handed on.
  void openBrowserFile(const Variant& entry, const FolderItemRef& file);
  // The file read as a picture and opened in the editor; else handed on.
  void openPictureFile(const FolderItemRef& file);
  // Hands a file to the desktop to open; a program or launcher is only shown
  // in the file manager, never run.
  void LaunchFile(const FolderItemRef& file);
  // Hands an opened document to the editor and shows it there.
  void showInEditor(const PlumoraDocumentRef& doc, const PictureRef& titleIcon, bool rewindable);
  // Enables or disables the editor's Rewind item; the state outlives the
  // rebuilds of the editor's toolbar row.
  void enableRewind(bool on);
  // The application identifier, a point and suffix: a toolbar item's identifier.
  static std::string ToolItemID(const std::string& suffix);
  // The file's own icon at 16 by 16 pixels; nil for nil.
  static PictureRef SmallIcon(const FolderItemRef& file);
  // The quit sequence: false lets the quit go on.
  bool quitSequence();
  // Where a way out of the editor's photo leads.
  enum class Leaving { ForTheBrowser, ForAnotherPhoto, ForTheQuit };
  // The one switch every way out of the editor's photo passes (SwapDisplay
  // to the browser, OpenImage, the quit): while the photo has unsaved changes
  // it asks the save question. False when the user kept the photo (Cancel, or
  // a save that did not write): the window is then in the mode it was in.
  // For the browser the changed mark is put by in LastDirty and cleared, so
  // that nothing asks about it again.
  bool leavePhoto(Leaving to);
  // The mode switch itself, asking nothing (SwapDisplay past its question).
  void showMode(int32_t mode);
  // OpenImage past its question.
  void replacePhoto(const FolderItemRef& file, const PictureRef& picture, const std::string& name);
  bool cropping() const;
  void editorInfoText();
  void enableEditorItems(class Clipboard& clip);
  void enableBrowserItems(class Clipboard& clip, int32_t n);
  void slide(QWidget& carrier, int left, int top, int width, int height);
  // The carrier of a mode's pane (0 browser, 1 editor, 2 print and layouts).
  QWidget& carrier(int32_t mode);
  // Hides the panes of the other modes once they lie outside the content
  // area, so that they hold no focus stop.
  void hideParkedPanes();
  void lock(QWidget& member, int side, bool on);
  // Registers a member under its name.
  template <typename T> void add(const std::string& name, T& member) {
    members_[name] = &member;
    memberOrder_.push_back(name);
  }
  // Places a member in its holder with its Lock flags.
  void place(QWidget& member, QWidget& holder, int left, int top, int width, int height, int sides);

  // The crop tool's way back to the editor.
  class CropHost : public ICropHost {
  public:
    explicit CropHost(MainWindow& w) : w_(w) {}
    void CropMethod() override { w_.CropMethod(); }
    void SetDirty(bool dirty) override { w_.SetDirty(dirty); }
    QWidget* MyDisplay() override { return &w_.MyDisplay(); }

  private:
    MainWindow& w_;
  };

  std::map<std::string, std::any> members_;
  std::vector<std::string> memberOrder_;
  std::map<const QWidget*, ControlLocks> locks_;
  bool quitDone_ = false;
  bool rewindEnabled_ = true;
  // Set as the window is destroyed.
  bool gone_ = false;
  // The canvas's size when the processor last finished a render for it.
  QSize previewRenderedFor_;
  // A pass of cropping is being prepared (its module not yet selected).
  bool cropStarting_ = false;
  CropHost cropHost_{*this};

  // The content area, then the members in creation order.
  QWidget content_;
  ThreadediPhotoReader myIPhotoReader_;
  std::unique_ptr<plumoraProcessorLite> myProcessor_;
  Toolbar rbToolBar_;
  SpotlightQuery mySpotlightSearch_;
  Timer ResizedUpdateTimer_;
  UndoHandler UndoGizmo_;
  Canvas EditorSeat_;
  ScrollBar dummySlider_;
  ScrollBar styleSlider_;
  templateSelector myStylesBar_;
  EditorDisplay MyDisplay_;
  ScrollBar EffectScrollbar_;
  Rectangle savePanel_;
  ifkSegmentView AdvancedSectionheader_;
  ifkSlider BlendAlpha_;
  PopupMenu BlendMode_;
  EffectStackEditor AdvancedPanel_;
  ifkSegmentView PreviewTitle_;
  Canvas BrowserSeat_;
  Label infotext_;
  Sidebar mySideBar_;
  multiViewFileBrowser imageBrowser_;
  Rectangle Rectangle3_;
  Label thumbnailUpdatingMessage_;
  ProgressWheel thumbnailUpdatingWheel_;
  ifkSegmentView browserViewStyle_;
  ifkSearchField browserSearchField_;
  ifkSlider iconSize_;
  ifkSplitter sourceDivider_;
  ifkPathBar myPathBar_;
  EmbeddedCombiner myCombiner_;
  MyColorPanelHelper myColorPanel_;

  // ---- Editor view
public:
  // The handlers of the editor's members and processor.
  void PreviewTitle_Action(const SegmentViewPieceRef& piece);
  void MyDisplay_DropObject(const DragItemRef& item, int action);
  void MyDisplay_Resized();
  void EffectScrollbar_ValueChanged();
  void myProcessor_UpdateStarted(plumoraProcessorLite& sender);
  void myProcessor_UpdateFinished(plumoraProcessorLite& sender);
  void myProcessor_SelectedEffectChanged(plumoraProcessorLite& sender);
  bool UndoGizmo_Action(const std::string& key, const Variant& value, bool isRedo);
  void UndoGizmo_BeginUndo(bool isRedo);
  void UndoGizmo_CompleteUndo(bool isRedo);
  void AdvancedSectionheader_Action(const SegmentViewPieceRef& piece);
  void BlendMode_Change();
  bool BlendAlpha_MouseDown(int x, int y);
  void BlendAlpha_ValueChanged();
  void AdvancedPanel_itemEnabledChanged(effectModule* module);
  void AdvancedPanel_ItemMoved(effectModule* module, int32_t from, int32_t to);
  void AdvancedPanel_ItemValueChanged(effectModule* module);
  void AdvancedPanel_Changed();
  void AdvancedPanel_ColorWellClicked(int32_t control);
  bool AdvancedPanel_SelectedColorWell(int32_t control);
  void myColorPanel_ColorChanged(const RGBAColorRef& colour);
  virtual bool _EditCopyStyle_Action();
  std::string PhotoEditorStyleData() override;
  // What the styles bar does; made when the window opens.
  StylesBar* stylesBar() const { return stylesBar_.get(); }

private:
  // Connects the editor's members to their handlers.
  void openEditorView();
  // One undo step of the stacks, then the data applied to the top layer.
  void applyStyleData(const std::string& data);
  // The selected module as the text effect in the editor, else nil.
  EffectModuleText* editorText() const;
  // The text undo step: the selected module's settings before the command.
  void recordTextStep();
  bool editorCopy();
  bool editorPaste();
  bool browserCopy();
  bool browserPaste();
  void enableCropControls(bool on);
  // Ends a pass of cropping as its Cancel does: the photo is left or replaced.
  void cancelCropping();

  // ---- Browse side
  // Binds the sidebar's, the browser's, the search's and the path bar's events.
  void connectBrowseSide();
  // Writes the places section to the places file.
  void writePlacesFile();
  // The default places, those that exist, in order.
  void addDefaultPlaces(SideBarCollection& places);
  // Keeps the divider where the browser stays kLeastBrowserWidth wide.
  void limitSourceDivider();
  // Says why the folder the browser shows lists nothing, once the browser
  // shows it and while it still does.
  void tellUnreadable(const FolderItemRef& folder);
  std::string unreadablePending_;

  std::unique_ptr<IStylesBarHost> stylesBarHost_;
  std::unique_ptr<StylesBar> stylesBar_;
};
