#include "thumbnails/HelperDecoder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <poll.h>

#include "platform/framework/EventDelivery.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/WaitGuard.h"
#include "platform/imageio/EncodedSource.h"
#include "thumbnails/PictureRoad.h"
#include "thumbnails/ReadFailures.h"

namespace {

using Wait = ThumbnailHelper::Wait;
using Clock = ThumbnailHelper::Clock;
using Outcome = ThumbnailHelper::Outcome;

// Idle helpers kept for the next read.
constexpr std::size_t kKeptIdle = 1;

// A helper for pictures the user waits for: at the program's own priority.
std::unique_ptr<ThumbnailHelper> makeHelper(const std::string& program) {
  auto helper = std::make_unique<ThumbnailHelper>(program);
  helper->yieldsToTheGui = false;
  return helper;
}

// The process's resident high-water mark in bytes; 0 when it cannot be read.
uint64_t residentPeak(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0)
      return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
  return 0;
}

bool onGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Whether the event's receiver (a widget, or the window of a top-level one,
// which sees the event first) lies in a window that takes input.
bool takesInput(QObject* o) {
  if (auto* w = qobject_cast<QWidget*>(o))
    return w->window()->property(HelperDecoder::kTakesInputWhileReading).toBool();
  if (auto* window = qobject_cast<QWindow*>(o))
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == window)
        return top->property(HelperDecoder::kTakesInputWhileReading).toBool();
  return false;
}

// The menu command of the key, among the commands that leave or quit.
QAction* leavingCommand(const QKeyEvent& key) {
  const QKeySequence pressed(key.keyCombination());
  for (QWidget* w : QApplication::allWidgets())
    if (auto* menu = qobject_cast<QMenu*>(w))
      for (QAction* a : menu->actions())
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed &&
            std::find(HelperDecoder::leavingCommands.begin(), HelperDecoder::leavingCommands.end(),
                      a->objectName().toStdString()) != HelperDecoder::leavingCommands.end())
          return a;
  return nullptr;
}

QWidget* topLevelOf(QObject* o) {
  if (auto* w = qobject_cast<QWidget*>(o))
    return w->window();
  if (auto* window = qobject_cast<QWindow*>(o))
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == window)
        return top;
  return nullptr;
}

// While a cancellable read waits: the user's input goes to no window but the
// one that takes it (the panel), and the cancel keys cancel. The commands
// that leave or quit and a window's close box cancel too, and then do what
// they say once the command under way is over. A release of the mouse, which
// ends what a press began before, goes where it goes.
class InputGate : public QObject {
public:
  explicit InputGate(PictureRoad& road) : road_(road) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~InputGate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
    case QEvent::KeyPress: {
      const auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape ||
          (k->key() == Qt::Key_Period && (k->modifiers() & Qt::ControlModifier)))
        road_.Cancel();
      return true;
    }
    case QEvent::ShortcutOverride:
      if (QAction* command = leavingCommand(*static_cast<QKeyEvent*>(e))) {
        road_.Cancel();
        EventDelivery::AfterOutermost([command = QPointer<QAction>(command)] {
          MenuBar::Update();
          if (command)
            command->trigger();
        });
      }
      // Accepted, so that no menu's shortcut runs on the key now.
      e->accept();
      return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return !takesInput(o);
    case QEvent::Close:
      if (takesInput(o) || !e->spontaneous())
        return false;
      road_.Cancel();
      EventDelivery::AfterOutermost([window = QPointer<QWidget>(topLevelOf(o))] {
        if (window)
          window->close();
      });
      e->ignore();
      return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      if (takesInput(o) || !e->spontaneous())
        return false;
      e->ignore();
      return true;
    default:
      return false;
    }
  }

private:
  PictureRoad& road_;
};

// Waits on the GUI thread. A cancellable read (the open's) waits in a loop of
// its own, so that the windows paint and answer meanwhile; any other waits
// in poll, where the guard of the tests' builds fails it: a window asks for
// its pictures instead (PictureRequests).
ThumbnailHelper::Waiter guiWaiter(PictureRoad* road, const std::string& what) {
  const PictureRoad::Rules rules = PictureRoad::Current();
  const bool cancellable = road && rules.cancellable;
  WaitGuard::WaitBegins(rules.name, what, cancellable);
  if (!cancellable)
    return ThumbnailHelper::Polling(nullptr);
  return [road](int socket, Clock::time_point deadline) {
    for (;;) {
      if (road->Cancelled())
        return Wait::kStopped;
      pollfd ready{socket, POLLIN, 0};
      if (::poll(&ready, 1, 0) > 0)
        return Wait::kDone;
      const Clock::time_point now = Clock::now();
      if (now >= deadline)
        return Wait::kTimedOut;
      QEventLoop loop;
      QSocketNotifier readable(socket, QSocketNotifier::Read);
      QObject::connect(&readable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
      QTimer limit;
      limit.setSingleShot(true);
      limit.setTimerType(Qt::PreciseTimer);
      QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
      if (deadline != Clock::time_point::max())
        limit.start(int(std::clamp<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1, 1,
            1 << 30)));
      InputGate gate(*road);
      const WaitGuard::NestedLoop listed("the editor's open");
      road->WaitBegan(&loop);
      loop.exec(QEventLoop::AllEvents);
      road->WaitEnded();
    }
  };
}

// How a read of the named file waits on the calling thread.
ThumbnailHelper::Waiter waiterFor(PictureRoad* road, const std::string& name) {
  return onGuiThread() ? guiWaiter(road, name)
                       : ThumbnailHelper::Polling(road ? &road->CancelFlag() : nullptr);
}

} // namespace

HelperDecoder::HelperDecoder(std::string program) : program_(std::move(program)) {}

HelperDecoder::~HelperDecoder() {
  std::lock_guard lock(preparingMutex_);
  if (preparing_.joinable())
    preparing_.join();
}

std::shared_ptr<HelperDecoder> HelperDecoder::Install(std::vector<std::string> trustedFolders) {
  auto decoder = std::make_shared<HelperDecoder>();
  for (std::string& folder : trustedFolders)
    if (!folder.empty()) {
      if (folder.back() != '/')
        folder += '/';
      decoder->trusted_.push_back(std::move(folder));
    }
  ImageReader::SetContainedDecoder(decoder);
  return decoder;
}

void HelperDecoder::Uninstall() {
  ImageReader::SetContainedDecoder(nullptr);
}

std::unique_ptr<ThumbnailHelper> HelperDecoder::take(bool fresh) {
  std::unique_ptr<ThumbnailHelper> helper;
  std::lock_guard lock(mutex_);
  // A read that may use any helper leaves the fresh one for the next that may not.
  auto it = std::find_if(idle_.begin(), idle_.end(), [fresh](const Kept& k) { return !k.used; });
  if (!fresh)
    it = std::find_if(idle_.begin(), idle_.end(), [](const Kept& k) { return k.used; });
  if (it != idle_.end()) {
    helper = std::move(it->helper);
    idle_.erase(it);
  } else {
    helper = makeHelper(program_);
  }
  busy_.push_back(helper.get());
  return helper;
}

void HelperDecoder::giveBack(std::unique_ptr<ThumbnailHelper> helper, bool retire) {
  {
    std::lock_guard lock(mutex_);
    busy_.erase(std::remove(busy_.begin(), busy_.end(), helper.get()), busy_.end());
    const auto used =
        std::count_if(idle_.begin(), idle_.end(), [](const Kept& k) { return k.used; });
    if (!retire && helper->Running() && std::size_t(used) < kKeptIdle)
      idle_.push_back({std::move(helper), true});
  }
  if (retire)
    prepare(std::move(helper));
  helper.reset(); // one not kept ends here
}

void HelperDecoder::Prepare() {
  prepare(nullptr);
}

void HelperDecoder::prepare(std::unique_ptr<ThumbnailHelper> retired) {
  std::lock_guard preparing(preparingMutex_);
  if (preparing_.joinable())
    preparing_.join();
  std::unique_ptr<ThumbnailHelper> standby;
  std::size_t bytes = 0;
  {
    std::lock_guard lock(mutex_);
    if (std::none_of(idle_.begin(), idle_.end(), [](const Kept& k) { return !k.used; })) {
      standby = makeHelper(program_);
      standby->Start();
      bytes = lastOpenBytes_;
      if (bytes == 0)
        idle_.push_back({std::move(standby), false});
      else
        busy_.push_back(standby.get());
    }
  }
  if (!retired && !standby)
    return;
  // A retired helper is ended on the thread: its process takes a while to go
  // (its memory with it), which the read that used it does not wait for. The
  // standby waits among the busy ones while it makes room, then joins the idle.
  preparing_ = std::thread(
      [this, bytes, retired = std::move(retired), helper = standby.release()]() mutable {
        retired.reset();
        if (!helper)
          return;
        std::unique_ptr<ThumbnailHelper> h(helper);
        h->Reserve(bytes, std::chrono::seconds(10));
        std::lock_guard lock(mutex_);
        busy_.erase(std::remove(busy_.begin(), busy_.end(), h.get()), busy_.end());
        if (h->Running())
          idle_.push_back({std::move(h), false});
      });
}

std::vector<pid_t> HelperDecoder::HelperPids() const {
  std::lock_guard lock(mutex_);
  std::vector<pid_t> pids;
  for (const Kept& k : idle_)
    if (k.helper->Running())
      pids.push_back(k.helper->Pid());
  for (const ThumbnailHelper* h : busy_)
    if (h->Running())
      pids.push_back(h->Pid());
  return pids;
}

bool HelperDecoder::Contains(const ImageReader& reader) const {
  const EncodedSource& source = *reader.source();
  if (source.descriptor() < 0)
    return false;
  const std::string& path = source.filePath();
  return std::none_of(trusted_.begin(), trusted_.end(),
                      [&path](const std::string& folder) { return path.rfind(folder, 0) == 0; });
}

void HelperDecoder::tellLater(const std::string& path, const std::string& why) const {
  if (!tell || !QCoreApplication::instance())
    return;
  // Told once the command that read it is over, on the GUI thread.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [tell = tell, path, why] { tell(path, why); },
      Qt::QueuedConnection);
}

void HelperDecoder::tellPeak(ThumbnailHelper& helper, ThumbnailHelper::Outcome outcome,
                             const std::string& name) const {
  if (readPeak && helper.Running() && (outcome == Outcome::kMade || outcome == Outcome::kNone))
    if (const uint64_t peak = residentPeak(helper.Pid()))
      readPeak(name, peak);
}

PixelBuffer HelperDecoder::Decode(const ImageReader& reader, int index,
                                  const ImageReader::ThumbnailOptions* thumbnail,
                                  ImageReader::Status& status, std::string& why) {
  PictureRoad* road = PictureRoad::Innermost();
  const PictureRoad::Rules rules =
      road ? PictureRoad::Current()
           : PictureRoad::Unscoped(thumbnail ? thumbnail->maxPixelSize : 0);
  status = ImageReader::StatusInvalidData;
  if (road && road->Cancelled()) {
    why = "its reading was cancelled";
    return {};
  }
  const EncodedSource& source = *reader.source();
  const std::optional<ReadFailures::File> file = ReadFailures::Of(source.descriptor());
  const ReadFailures::Ask ask = thumbnail && !thumbnail->fromImageAlways
                                    ? ReadFailures::Ask::kThumbnail
                                    : ReadFailures::Ask::kImage;
  if (file && !rules.readsAgain)
    if (const auto failed =
            ReadFailures::Shared().Find(*file, index, ask, rules.timeLimit, rules.memoryBytes)) {
      status = failed->status;
      why = failed->why;
      return {};
    }
  ThumbnailHelper::PictureRequest request;
  request.fd = source.descriptor();
  request.name = source.nameHint();
  request.index = index;
  request.thumbnail = thumbnail;
  request.memoryBytes = rules.memoryBytes;
  // A fresh helper still making room is waited for: its room is this read's.
  if (rules.freshHelper) {
    std::lock_guard preparing(preparingMutex_);
    if (preparing_.joinable())
      preparing_.join();
  }
  std::unique_ptr<ThumbnailHelper> helper = take(rules.freshHelper);
  ThumbnailHelper::Picture picture =
      helper->Read(request, rules.timeLimit, waiterFor(road, source.nameHint()));
  tellPeak(*helper, picture.outcome, source.nameHint());
  // A read the user gave up on is likely stuck: its helper goes with it.
  if (picture.outcome == Outcome::kCancelled)
    helper->End();
  if (picture.outcome == Outcome::kMade && rules.freshHelper) {
    std::lock_guard lock(mutex_);
    lastOpenBytes_ =
        std::size_t(picture.pixels.bytesPerRow()) * std::size_t(picture.pixels.height());
  }
  giveBack(std::move(helper), rules.freshHelper);
  switch (picture.outcome) {
  case Outcome::kMade:
    return std::move(picture.pixels);
  case Outcome::kCancelled:
    why = "its reading was cancelled";
    return {};
  case Outcome::kNone:
    status = picture.status;
    why = std::move(picture.failure);
    if (file && !why.empty())
      ReadFailures::Shared().Add(*file, index, ask, rules.timeLimit, rules.memoryBytes,
                                 {ThumbnailHelper::Fault::kNone, status, why});
    return {};
  case Outcome::kFailed:
    break;
  }
  why = std::move(picture.failure);
  if (file)
    ReadFailures::Shared().Add(*file, index, ask, rules.timeLimit, rules.memoryBytes,
                               {picture.fault, status, why});
  qWarning("No picture of %s: %s", source.nameHint().c_str(), why.c_str());
  if (!rules.callerTells)
    tellLater(source.nameHint(), why);
  return {};
}

bool HelperDecoder::List(const ImageReader& reader, std::vector<Listed>& images,
                         ImageReader::Status& status, std::string& why) {
  PictureRoad* road = PictureRoad::Innermost();
  const PictureRoad::Rules rules = road ? PictureRoad::Current() : PictureRoad::Unscoped(0);
  status = ImageReader::StatusInvalidData;
  if (road && road->Cancelled()) {
    why = "its reading was cancelled";
    return false;
  }
  // A listing's failure stands for the file as a decode's does (index -1).
  const EncodedSource& source = *reader.source();
  const std::optional<ReadFailures::File> file = ReadFailures::Of(source.descriptor());
  constexpr int kListing = -1;
  const auto ask = ReadFailures::Ask::kImage;
  if (file && !rules.readsAgain)
    if (const auto failed =
            ReadFailures::Shared().Find(*file, kListing, ask, rules.timeLimit, rules.memoryBytes)) {
      status = failed->status;
      why = failed->why;
      return false;
    }
  ThumbnailHelper::PictureRequest request;
  request.fd = source.descriptor();
  request.name = source.nameHint();
  request.memoryBytes = rules.memoryBytes;
  std::unique_ptr<ThumbnailHelper> helper = take(false);
  ThumbnailHelper::Picture listing =
      helper->List(request, rules.timeLimit, waiterFor(road, source.nameHint()));
  tellPeak(*helper, listing.outcome, source.nameHint());
  if (listing.outcome == Outcome::kCancelled)
    helper->End();
  giveBack(std::move(helper), false);
  switch (listing.outcome) {
  case Outcome::kMade:
    images = std::move(listing.images);
    status = listing.status;
    why = std::move(listing.failure);
    return !images.empty();
  case Outcome::kCancelled:
    why = "its reading was cancelled";
    return false;
  case Outcome::kNone:
  case Outcome::kFailed:
    break;
  }
  status = listing.outcome == Outcome::kNone ? listing.status : ImageReader::StatusInvalidData;
  why = std::move(listing.failure);
  if (file && !why.empty())
    ReadFailures::Shared().Add(*file, kListing, ask, rules.timeLimit, rules.memoryBytes,
                               {listing.fault, status, why});
  if (listing.outcome == Outcome::kFailed) {
    qWarning("No pictures of %s: %s", source.nameHint().c_str(), why.c_str());
    if (!rules.callerTells)
      tellLater(source.nameHint(), why);
  }
  return false;
}
