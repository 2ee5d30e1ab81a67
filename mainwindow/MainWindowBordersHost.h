// The borders' host once the main window exists: the application's answers,
// plus the window's processor, its changed mark and its open-selector flag.
// Without a window the processor is nil, SetDirty does nothing and the
// selector counts as closed. GUI thread only.
#pragma once

#include "app/AppBordersHost.h"

class MainWindowBordersHost : public AppBordersHost {
public:
  plumoraProcessorLite* Processor() override;
  void SetDirty(bool dirty) override;
  bool BorderSelectorOpen() override;
  void BorderSelectorOpen(bool open) override;
  QWidget* MainWindow() override;

  // Makes one the borders' host, at start-up.
  static void Install();
};
