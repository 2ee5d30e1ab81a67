// The main window the shell makes while the program has none of its own: a
// window with the menu bar that shows the photo opened last (or the name of
// the folder) in its content, opens once for the start-up to go on and asks
// nothing to be saved. GUI thread only.
#pragma once

#include <QWidget>

#include "app/IMainWindow.h"
#include "uikit/windows/ifkWindow.h"

class MainWindowStandIn : public ifkWindow, public IMainWindow {
  Q_OBJECT
public:
  MainWindowStandIn();

  void Show() override;
  bool AskToSave() override { return false; }
  void OpenImage(const FolderItemRef& file, const PictureRef& picture,
                 const std::string& name) override;
  void SwapDisplay(int32_t mode) override { DisplayPane = mode; }
  void updateStylesList() override {}
  bool HasDocument() const override { return static_cast<bool>(photo_); }
  void StylesBarCategory(int32_t category) override { stylesCategory_ = category; }
  ::Window* window() override { return this; }

  // The mode shown: 0 the browser, 1 the editor, 2 print and layouts.
  int32_t DisplayPane = 0;

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;

private:
  PictureRef photo_;
  std::string shownName_;
  int32_t stylesCategory_ = 0;
};
