// A web engine for the log-in windows' tests: it shows nothing, records what
// was loaded, and completes loads with the address and bytes a test scripts
// (by default those of the fake service's pages, fetched for real).
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "sharing/HTMLViewerEngine.h"

class ScriptedWebEngine : public HTMLViewerEngine {
public:
  ScriptedWebEngine();
  ~ScriptedWebEngine() override;

  QWidget* Widget() override { return widget_; }
  void LoadURL(const std::string& url) override;
  void LoadPage(const std::string& html) override;
  // Counted; the load completes as stopped, as the program's engine does.
  void Stop() override;
  std::string MainFrameURL() override { return url; }
  std::string MainFrameData() override { return data; }

  // Begins, progresses and completes a load of address with bytes.
  void Complete(const std::string& address, const std::string& bytes);

  std::string url, data;
  std::vector<std::string> loadedURLs;
  std::vector<std::string> loadedPages;
  int stops = 0;

  // The engine the last log-in view made; installed by Install.
  static ScriptedWebEngine* last;
  static void Install();
  static void Uninstall();

private:
  QWidget* widget_;
};
