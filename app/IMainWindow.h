// What the application shell asks of the main window, which sits above it:
// the main window implements this and the application makes it, on first
// use, with the maker installed at start-up. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"

class Window;

class IMainWindow {
public:
  virtual ~IMainWindow() = default;

  // Brings the window up; the first showing opens it, and opening sets
  // App.MainWindowOpen.
  virtual void Show() = 0;
  // When the open photo has unsaved changes, asks to save it: true when the
  // user cancelled (or saving failed), false when the program may go on.
  virtual bool AskToSave() = 0;
  // With a file, no picture and an empty name: checks the file (reporting
  // problems itself) and opens it in the editor as a new document. The save
  // question comes first while the open photo has unsaved changes; its
  // Cancel opens nothing.
  virtual void OpenImage(const FolderItemRef& file, const PictureRef& picture,
                         const std::string& name) = 0;
  // Shows a folder (not a package) in the browser, asking first as a switch
  // to the browser does.
  virtual void ShowFolder(const FolderItemRef& folder) = 0;
  // 0 the browser, 1 the editor, 2 print and layouts. Leaving the editor's
  // unsaved photo for the browser asks the save question first; its Cancel
  // leaves the mode as it was.
  virtual void SwapDisplay(int32_t mode) = 0;
  // Sets the layouts editor up for use (lists its layouts), as every switch
  // into mode 2 needs first; nothing once it is set up.
  virtual void ConfigureLayouts() = 0;
  // Refills the styles bar from the 1-Click style catalogue.
  virtual void updateStylesList() = 0;
  // Whether a photo is open in the editor (the processor holds a document).
  virtual bool HasDocument() const = 0;
  // The category the styles bar shows (its selectedCategory).
  virtual void StylesBarCategory(int32_t category) = 0;
  // The window itself, for what is shown over it.
  virtual ::Window* window() = 0;
  // The style data of the editor's stacks; empty while no photo is open.
  virtual std::string PhotoEditorStyleData() { return {}; }
};
