/*
 * Passes an engine's load events on to the owner's handlers, filtered by one status value. Begin,
 * progress and complete events first update the stall timer and then go through a base_ method,
 * which decides by status whether the owner hears of them. A begin moves idle to loading and a
 * complete leads back to idle; cancelClose and flush change status in between, so that the same
 * complete ends differently.
 */
#include "sharing/flushableHTMLViewer.h"

#include <QPointer>

#include "platform/framework/System.h"
#include "sharing/CurlTransfers.h"

namespace {

std::function<std::unique_ptr<HTMLViewerEngine>()>& factory() {
  static std::function<std::unique_ptr<HTMLViewerEngine>()> f;
  return f;
}

} // namespace

std::unique_ptr<HTMLViewerEngine> HTMLViewerEngine::Make() {
  return factory() ? factory()() : MakeWebEngine();
}

void HTMLViewerEngine::SetFactoryForTesting(std::function<std::unique_ptr<HTMLViewerEngine>()> f) {
  factory() = std::move(f);
}

flushableHTMLViewer::flushableHTMLViewer(QWidget* parent)
    : QWidget(parent), engine_(HTMLViewerEngine::Make()) {
  engine_->Widget()->setParent(this);
  engine_->Widget()->setGeometry(rect());
  engine_->DocumentBegin = [this](const std::string& url) {
    watchLoad();
    base_DocumentBegin(url);
  };
  engine_->DocumentProgressChanged = [this](const std::string& url, int percent) {
    loadMoved(percent);
    base_DocumentProgressChanged(url, percent);
  };
  // The watch ends before the owner is told, because its handler may start another load, whose
  // watch would otherwise be stopped here.
  engine_->DocumentComplete = [this](const std::string& url) {
    loadEnded();
    base_DocumentComplete(url);
  };
  engine_->Error = [this](int number, const std::string& message) {
    loadEnded();
    if (Error)
      Error(number, message);
  };
  idleWatch_.setObjectName("idleWatch");
  idleWatch_.setInterval(1000);
  connect(&idleWatch_, &QTimer::timeout, this, &flushableHTMLViewer::checkIdle);
}

// engine_ is destroyed after idleWatch_, so an event raised during its teardown would touch a dead
// timer if these handlers were still set.
flushableHTMLViewer::~flushableHTMLViewer() {
  engine_->DocumentBegin = nullptr;
  engine_->DocumentProgressChanged = nullptr;
  engine_->DocumentComplete = nullptr;
  engine_->Error = nullptr;
}

void flushableHTMLViewer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  engine_->Widget()->setGeometry(rect());
}

void flushableHTMLViewer::LoadURL(const std::string& url) {
  engine_->LoadURL(url);
}

void flushableHTMLViewer::LoadPage(const std::string& html) {
  engine_->LoadPage(html);
}

std::string flushableHTMLViewer::MainFrameURL() {
  return engine_->MainFrameURL();
}

std::string flushableHTMLViewer::MainFrameData() {
  return engine_->MainFrameData();
}

// The changed status makes the next complete call canNowCloseWindow in place of documentComplete.
bool flushableHTMLViewer::cancelClose() {
  if (status == kLoading || status == kFlushing) {
    status = kClosePending;
    return true;
  }
  return false;
}

void flushableHTMLViewer::flush() {
  // Set before the load starts, so that base_DocumentBegin finds a state other than kIdle and
  // stays silent.
  status = kFlushing;
  engine_->LoadPage("<html><head></head><body>&nbsp;</body></html>");
}

void flushableHTMLViewer::watchLoad() {
  lastMoved_ = System::Microseconds();
  // No real figure is -1, so a first report of 0 percent counts as movement.
  lastPercent_ = -1;
  idleWatch_.start();
}

void flushableHTMLViewer::loadMoved(int percent) {
  // The same figure again is no sign that anything arrived.
  if (percent == lastPercent_)
    return;
  lastPercent_ = percent;
  lastMoved_ = System::Microseconds();
}

void flushableHTMLViewer::loadEnded() {
  idleWatch_.stop();
}

void flushableHTMLViewer::checkIdle() {
  if (System::Microseconds() - lastMoved_ <= double(CurlTransfers::IdleLimitMs()) * 1000)
    return;
  idleWatch_.stop();
  // The owner's handler may delete this view; the pointer then turns null and engine_ is left
  // alone.
  QPointer<flushableHTMLViewer> self(this);
  if (Error)
    Error(-1, HTMLViewerEngine::LoadFailedText(CurlTransfers::IdleLimitText()));
  // The stopped load completes, which ends the cycle and lets a held-back close go.
  if (self)
    engine_->Stop();
}

void flushableHTMLViewer::base_DocumentBegin(const std::string& url) {
  if (status != kIdle)
    return;
  status = kLoading;
  if (documentBegin)
    documentBegin(url);
}

void flushableHTMLViewer::base_DocumentProgressChanged(const std::string& url, int percent) {
  if (status == kLoading && documentProgressChanged)
    documentProgressChanged(url, percent);
}

void flushableHTMLViewer::base_DocumentComplete(const std::string& url) {
  switch (status) {
  case kLoading:
    if (documentComplete)
      documentComplete(url);
    status = kIdle;
    break;
  case kClosePending:
    // Idle first, so that a close tried again from the handler gets false from cancelClose.
    status = kIdle;
    if (canNowCloseWindow)
      canNowCloseWindow();
    break;
  case kFlushing:
    status = kIdle;
    break;
  default:
    break;
  }
}
