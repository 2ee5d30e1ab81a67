// The log-in view of the service uploaders: a web view that hands its owner
// one begin, progress and complete cycle per page load, can be blanked
// (flush), and holds back its window's close while a load runs, telling the
// owner when the close may go ahead (canNowCloseWindow). A load that makes no
// progress for the transfers' idle limit is stopped as failed, so that no
// page keeps the log-in or a close waiting for ever. GUI thread only.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sharing/HTMLViewerEngine.h"

class flushableHTMLViewer : public QWidget {
  Q_OBJECT
public:
  enum : int32_t { kIdle = 0, kLoading = 1, kClosePending = 2, kFlushing = 3 };

  explicit flushableHTMLViewer(QWidget* parent = nullptr);
  ~flushableHTMLViewer() override;

  int32_t status = kIdle;

  void LoadURL(const std::string& url);
  void LoadPage(const std::string& html);
  // True while a load runs: the owner's close must wait for canNowCloseWindow.
  bool cancelClose();
  // Replaces what is shown or loading by a blank page, silently.
  void flush();

  // The main frame's page after the last completed load.
  std::string MainFrameURL();
  std::string MainFrameData();
  HTMLViewerEngine& Engine() { return *engine_; }

  std::function<void(const std::string& url)> documentBegin;
  std::function<void(const std::string& url)> documentComplete;
  std::function<void(const std::string& url, int32_t percent)> documentProgressChanged;
  std::function<void()> canNowCloseWindow;
  std::function<void(int32_t number, const std::string& message)> Error;

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void base_DocumentBegin(const std::string& url);
  void base_DocumentProgressChanged(const std::string& url, int percent);
  void base_DocumentComplete(const std::string& url);
  // The engine's own load, whatever the state: watched from its start until
  // it completes or fails.
  void watchLoad();
  void loadMoved(int percent);
  void loadEnded();
  void checkIdle();
  std::unique_ptr<HTMLViewerEngine> engine_;
  // Looks now and then at the time since the load last moved (System::Microseconds).
  QTimer idleWatch_{this};
  double lastMoved_ = 0;
  int lastPercent_ = -1;
};
