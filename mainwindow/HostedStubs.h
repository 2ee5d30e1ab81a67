// The least the main window needs of the subsystems it hosts, until each has
// its own: the layouts editor, the quick-look window and the file
// information panel. Each does what the window relies on and records the
// rest. GUI thread only.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/effectModule.h"
#include "layouts/CombinerItemRef.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"
#include "styles/templateSelector.h"
#include "uikit/controls/ifkFontComboBox.h"
#include "uikit/windows/ifkWindow.h"

// The print-and-layouts mode: the image set the main window hands it, shown
// as thumbnails on an empty page; printing is counted.
class StubCombiner : public ContainerControl {
  Q_OBJECT
public:
  static PD_LOCALIZED(kAddingFolder, "EmbeddedCombiner.kAddingFolder", "Adding Images...");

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

  // The image set: slot number to CombinerItemRef; nil until Configure.
  DictionaryRef items;
  // Folders already read into the set, by canonical path.
  std::set<std::string> scannedFolders;

  // Makes the image set on first use (and after ResetAll).
  void Configure();
  // Drops the image set: a new empty one, lastimageCount 0.
  void Reset();
  // Back to the state before Configure.
  void ResetAll();
  // Stores a reference with a Preview under the first free slot from lastimageCount.
  void appendCombinerItemRef(const CombinerItemRefRef& ref);
  // An image file, or every image of a folder not read before and of its subfolders.
  void appendFolderitem(const FolderItemRef& file);
  // Makes an empty image set when there is none; shows the set.
  void updatelistboxlist();
  void PrintMethod() { ++prints; }
  void OptionsMethod() { ++optionsShown; }
  void PageSetupMethod() { ++pageSetups; }
  // Opens the export window for the page layout.
  void Savemethod() { ++exportsShown; }
  int exportsShown = 0;
  int resets = 0;
  int optionsShown = 0;
  int pageSetups = 0;
  int prints = 0;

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

// The quick-look window: one picture under a title, full screen on demand.
class StubQuickLook : public ifkWindow {
  Q_OBJECT
public:
  StubQuickLook();
  static StubQuickLook& Instance();

  void RemoveAllItems() { items.clear(); }
  void DisplayFile(const PictureRef& picture, bool fullScreen, const std::string& title);
  // A browser entry, a file or an iPhoto photo: its picture under its name.
  void DisplayFile(const Variant& item, bool fullScreen, const std::string& title);
  void FullScreenMode(bool on);

  std::vector<PictureRef> items;
  bool fullScreenMode = false;

protected:
  void Event_Paint(::Graphics& g) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// The file information panel: a new one for every request, titled after the
// file; each stays until it is closed.
class StubFileInfoWindow : public ifkWindow {
  Q_OBJECT
public:
  StubFileInfoWindow();
  // A new panel for file, shown.
  static StubFileInfoWindow& Show(const FolderItemRef& file);
  using Window::Show;
  // The panels not closed yet, oldest first.
  static std::vector<StubFileInfoWindow*> Open();

  void displayFolderitem(const FolderItemRef& f);
  FolderItemRef file;
};
