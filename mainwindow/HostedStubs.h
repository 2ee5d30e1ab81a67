// The least the main window needs of the subsystems it hosts, until each has
// its own: the quick-look window. It does what the window relies on and
// records the rest. GUI thread only.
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
