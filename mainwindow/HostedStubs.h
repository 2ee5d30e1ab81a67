// The least the main window needs of the subsystems it hosts, until each has
// its own: the iPhoto reader, the Spotlight query, the source list, the photo
// browser with its items, the layouts editor, the text effect, the border selector and the
// quick-look window. Each does what the window relies on and records the rest. GUI thread only.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/effectModule.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"
#include "styles/templateSelector.h"
#include "uikit/controls/ifkFontComboBox.h"
#include "uikit/windows/ifkWindow.h"

// The iPhoto library reader: made idle, never started here.
class StubiPhotoReader {
public:
  int32_t Priority = 5;
  int32_t StackSize = 0;
  int32_t Error = 0;
  int32_t Version = 0;
  int32_t DocumentTypeVersion = 0;
  int32_t Status = 0;
  std::string DocumentType;
  std::string DTD;
  std::string Filter;
  std::string LibraryVersion;
  std::function<void()> Completed;
};

// The computer-wide search.
class StubSpotlightQuery {
public:
  std::function<void()> Completed;
};

// The source list.
class StubSidebar : public Canvas {
  Q_OBJECT
public:
  explicit StubSidebar(QWidget* parent = nullptr);
  int32_t mouseOverRow = 0;

protected:
  void Event_Paint(::Graphics& g) override;
};

// One file or volume the browser shows.
class StubBrowserItem : public Object {
public:
  std::string Name;
  FolderItemRef item;
};
// A named group of items the browser shows as one place.
class StubBrowserItemCollection : public Object {
public:
  std::string Name;
};

// The photo browser: a place, its items and the selection.
class StubFileBrowser : public Canvas {
  Q_OBJECT
public:
  static PD_LOCALIZED(kItems, "multiViewFileBrowser.kItems", "Items");

  explicit StubFileBrowser(QWidget* parent = nullptr);

  int32_t Mode() const { return mode_; }
  // Raises modeChanged.
  void Mode(int32_t mode);
  int32_t IconSize = 0;
  bool showInvisibles = false;
  int32_t TextSize = 0;
  int32_t gridSize = 288;
  bool PreviewDisplayMetaData = false;
  bool hAlignColumns = false;
  bool AllowMultiSelect = false;
  int32_t ScrollPosition = 0;

  // The place shown: a folder's FolderItem, a StubBrowserItem or a collection.
  Variant currentView;
  // Shows the place: a folder lists its visible files; raises ListChanged.
  // RuntimeException for a folder that cannot be read.
  void DisplayItem(const Variant& place);
  // "<n> Items", or the selected count over the total.
  std::string GetViewInfo() const;
  int32_t SelectedCount() const { return static_cast<int32_t>(selection.size()); }
  Variant SelectedItem(int32_t index) const;

  std::vector<std::shared_ptr<StubBrowserItem>> items;
  std::vector<Variant> selection;
  // How many items File > Move to Trash took out.
  int trashed = 0;

  std::function<void()> modeChanged;
  std::function<void(const Variant& place, int32_t count)> ListChanged;
  std::function<void()> SelectionChanged;
  // A double click on an item.
  std::function<void(const Variant& item)> OpenItem;

protected:
  void Event_Paint(::Graphics& g) override;
  // A click selects the item under it (none below the last).
  bool Event_MouseDown(int x, int y) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
  bool moveSelectionToTrash();
  // The item of the row at y; nil below the last.
  std::shared_ptr<StubBrowserItem> itemAt(int y) const;
  int32_t mode_ = 0;
};

// The print-and-layouts mode.
class StubCombiner : public ContainerControl {
  Q_OBJECT
public:
  explicit StubCombiner(QWidget* parent = nullptr);

  int32_t lastEditor = 0;
  int32_t lastimageCount = 0;
  int32_t Mode = 0;
  int32_t previewH = 0;
  int32_t previewW = 0;
  int32_t previewX = 0;
  int32_t previewY = 0;
  int32_t PreviousDisplayPane = 0;
  bool updating = false;
  bool Configured = false;

  void ResetAll() { ++resets; }
  void OptionsMethod() { ++optionsShown; }
  void PageSetupMethod() { ++pageSetups; }
  // Opens the export window for the page layout.
  void Savemethod() { ++exportsShown; }
  int exportsShown = 0;
  int resets = 0;
  int optionsShown = 0;
  int pageSetups = 0;

  ifkFontComboBox textTypeFace;
  templateSelector layoutSelector;
  Canvas imageList;
  Canvas ImageListTools;

  std::function<void(const std::string& text)> UpdateInfoText;
  std::function<void(bool enabled)> RemoveButtonEnabled;
  std::function<void()> ShowBrowser;

protected:
  void Event_Paint(::Graphics& g) override;
};

// The text engine of the "Captions & Text" module: the clipboard commands of
// its current text box.
class StubTextEngine {
public:
  virtual ~StubTextEngine() = default;
  virtual void Copy() {}
  virtual void Cut() {}
  virtual void Paste() {}
  virtual void Clear() {}
  virtual void SelectAll() {}
};
// The "Captions & Text" module.
class StubTextModule : public effectModule {
public:
  std::shared_ptr<StubTextEngine> myTextEngine = std::make_shared<StubTextEngine>();
};

// The border selector (one shared instance); its closing clears the main
// window's BorderSelectorOpen.
class StubBorderSelector : public ifkWindow {
  Q_OBJECT
public:
  StubBorderSelector();
  static StubBorderSelector& Instance();
  static bool Exists();

protected:
  bool Event_CancelClose(bool appQuitting) override;
};

// The quick-look window: one picture under a title, full screen on demand.
class StubQuickLook : public ifkWindow {
  Q_OBJECT
public:
  StubQuickLook();
  static StubQuickLook& Instance();

  void RemoveAllItems() { items.clear(); }
  void DisplayFile(const PictureRef& picture, bool fullScreen, const std::string& title);
  void FullScreenMode(bool on);

  std::vector<PictureRef> items;
  bool fullScreenMode = false;

protected:
  void Event_Paint(::Graphics& g) override;
  void keyPressEvent(QKeyEvent* e) override;
};
