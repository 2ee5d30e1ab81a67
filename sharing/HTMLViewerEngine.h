// What the log-in view needs of a web engine: a widget, loading an address
// or a page text, and, once a load has completed, the address of the main
// frame's page (fragment included) and its bytes. The program's engine is
// Qt WebEngine; tests script one of their own. GUI thread only.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class HTMLViewerEngine {
public:
  virtual ~HTMLViewerEngine() = default;

  // The engine's view; the log-in view takes it as its child.
  virtual QWidget* Widget() = 0;
  virtual void LoadURL(const std::string& url) = 0;
  // Shows a page text with script off, on an empty base address.
  virtual void LoadPage(const std::string& html) = 0;
  // Ends the load under way, which then completes as a stopped load.
  virtual void Stop() = 0;
  // The main frame's page after the last completed load.
  virtual std::string MainFrameURL() = 0;
  virtual std::string MainFrameData() = 0;

  // Raised on the GUI loop: a load began, progressed (0 to 100) or completed
  // (after which the main frame's address and bytes are read), or failed.
  std::function<void(const std::string& url)> DocumentBegin;
  std::function<void(const std::string& url, int percent)> DocumentProgressChanged;
  std::function<void(const std::string& url)> DocumentComplete;
  std::function<void(int number, const std::string& message)> Error;

  // The message of a load that failed, why being words that end a sentence.
  static std::string LoadFailedText(const std::string& why) {
    return "The log-in page could not be loaded: " + why + ".";
  }

  // A new engine for one log-in window: the program's, or the one a test set.
  static std::unique_ptr<HTMLViewerEngine> Make();
  static void SetFactoryForTesting(std::function<std::unique_ptr<HTMLViewerEngine>()> factory);
  // Qt WebEngine, with a fresh off-the-record profile; where the engine
  // cannot start, an empty view whose every load fails with the reason.
  static std::unique_ptr<HTMLViewerEngine> MakeWebEngine();
  // Why Qt WebEngine cannot start here ("" when it can): its helper program
  // must be installed. Run as root, the engine starts without its sandbox
  // (it refuses to start as root with it), and the log says so.
  static std::string WebEngineProblem();
};
