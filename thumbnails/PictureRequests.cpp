/*
 * Reads run on a small pool of threads and come back to the GUI thread as queued calls. Ask files
 * a request twice, in open_ (who wants it) and in queue_ (what to read); work takes it from the
 * queue, reads it with the mutex released and posts the result to answer. An entry in open_ is
 * what makes an answer still wanted, so erasing it cancels a request at whatever stage it is. The
 * mutex is not held while a caller's function runs.
 */
#include "thumbnails/PictureRequests.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <atomic>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImageMetadata.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/PixelBufferOps.h"

PictureRequests& PictureRequests::Shared() {
  // Never destroyed: stopped by the program before its end, and at the
  // latest with the application, before the readers' own statics go.
  static PictureRequests* shared = [] {
    qAddPostRoutine([] { Shared().Stop(); });
    return new PictureRequests;
  }();
  return *shared;
}

namespace {

std::atomic<bool> gAsking{false};

} // namespace

bool PictureRequests::Asks() {
  const QCoreApplication* app = QCoreApplication::instance();
  return gAsking && app && QThread::currentThread() == app->thread();
}

void PictureRequests::SetAsking(bool on) {
  gAsking = on;
}

// Out of range values are brought in: 0 lanes become 1, and 10 lanes per asker out of 4 become 4.
// lanes_ is declared first, so it is set by the time the second clamp reads it.
PictureRequests::PictureRequests(int lanes, int lanesPerAsker)
    : lanes_(std::max(1, lanes)), lanesPerAsker_(std::clamp(lanesPerAsker, 1, lanes_)) {}

PictureRequests::~PictureRequests() {
  Stop();
}

PictureRequests::Ticket PictureRequests::Ask(Request request, QObject* receiver, Done done) {
  Ticket ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = ++next_;
    // The path is copied here because the next line moves the request away.
    open_.emplace(ticket, Asker{receiver, std::move(done), request.path});
    queue_.push_back({ticket, receiver, std::move(request)});
    // A thread more while every one is busy, up to the lanes.
    if (!stop_ && threads_.size() < std::size_t(lanes_) &&
        queue_.size() + reading_.size() > threads_.size())
      threads_.emplace_back([this] { work(); });
  }
  // Any idle thread may take it: the one woken need not be the one free.
  wanted_.notify_all();
  return ticket;
}

// The ticket may be queued, being read, or read with its answer still in the event loop; for the
// last, erasing it from open_ is enough, as answer then finds nothing.
void PictureRequests::Cancel(Ticket ticket) {
  std::lock_guard lock(mutex_);
  open_.erase(ticket);
  const auto queued = std::find_if(queue_.begin(), queue_.end(),
                                   [ticket](const Queued& q) { return q.ticket == ticket; });
  if (queued != queue_.end())
    queue_.erase(queued);
  if (auto it = reading_.find(ticket); it != reading_.end())
    it->second->Cancel();
}

void PictureRequests::CancelAll() {
  std::lock_guard lock(mutex_);
  open_.clear();
  queue_.clear();
  for (auto& [ticket, road] : reading_)
    road->Cancel();
}

void PictureRequests::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set before CancelAll, so that no thread takes another job once the queue is cleared. The
    // joins run without the mutex, which the threads need to finish; a second call finds nothing
    // joinable.
    stop_ = true;
  }
  CancelAll();
  wanted_.notify_all();
  for (std::thread& t : threads_)
    if (t.joinable())
      t.join();
}

int PictureRequests::Pending() const {
  std::lock_guard lock(mutex_);
  return int(open_.size());
}

// With two lanes each, a queue of A, A, B and one read of A under way: the first A lowers fewest
// to 1, the second does not beat it, and B with 0 wins and ends the loop. Equal counts keep the
// earlier request.
std::deque<PictureRequests::Queued>::iterator PictureRequests::next() {
  auto best = queue_.end();
  int fewest = lanesPerAsker_;
  for (auto it = queue_.begin(); it != queue_.end() && fewest > 0; ++it) {
    const auto busy = underWay_.find(it->asker);
    const int n = busy == underWay_.end() ? 0 : busy->second;
    if (n < fewest) {
      fewest = n;
      best = it;
    }
  }
  return best;
}

void PictureRequests::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    auto job = queue_.end();
    wanted_.wait(lock, [&] { return stop_ || (job = next()) != queue_.end(); });
    if (stop_)
      return;
    const Ticket ticket = job->ticket;
    const QObject* asker = job->asker;
    const Request request = std::move(job->request);
    queue_.erase(job);
    ++underWay_[asker];
    PictureRoad road(request.rules);
    // The map points at a local, so the entry goes, under the mutex, before the road does; Cancel
    // looks it up under the same mutex.
    reading_.emplace(ticket, &road);
    lock.unlock();
    if (reading)
      reading(request.path);
    Answer a = Read(request, road);
    lock.lock();
    reading_.erase(ticket);
    // Askers without reads are dropped, so the map does not gather the addresses of receivers long
    // gone.
    if (--underWay_[asker] == 0)
      underWay_.erase(asker);
    // The asker's lane is free: a request of its that waited for it may go
    // on another thread.
    wanted_.notify_all();
    // Cancelled during the read. answer looks again, since a cancel can also come while the posted
    // call waits.
    if (!open_.count(ticket))
      continue;
    QMetaObject::invokeMethod(
        this, [this, ticket, a = std::move(a)]() mutable { answer(ticket, std::move(a)); },
        Qt::QueuedConnection);
  }
}

void PictureRequests::answer(Ticket ticket, Answer a) {
  Asker asker;
  {
    std::lock_guard lock(mutex_);
    auto it = open_.find(ticket);
    if (it == open_.end())
      return;
    // Moved out under the lock and called after it, so done may itself ask or cancel.
    asker = std::move(it->second);
    open_.erase(it);
  }
  if (!asker.receiver || !asker.done)
    return;
  if (answered)
    answered(asker.path, !a.pixels.isNull());
  asker.done(a);
}

PictureRef PictureRequests::Answer::AsPicture() const {
  return pixels.isNull() ? nullptr : Picture::FromQImage(pixels.view());
}

PictureRequests::Answer PictureRequests::Read(const Request& request, PictureRoad& road) {
  Answer a;
  auto source = EncodedSource::FromFile(request.path);
  if (!source) {
    a.why = "the file cannot be read";
    return a;
  }
  auto reader = ImageReader::Open(source);
  if (request.withReader)
    a.reader = reader;
  if (!reader || reader->count() <= request.index || request.index < 0) {
    a.why = reader ? reader->failureAt(request.index) : std::string();
    return a;
  }
  // Filled in before any pixels are made, so the size reaches the asker even when decoding fails.
  if (const auto header = reader->headerAt(request.index)) {
    a.imageWidth = header->width;
    a.imageHeight = header->height;
  }
  if (road.Cancelled() || request.headerOnly)
    return a;
  if (request.maxPixelSize > 0) {
    ImageReader::ThumbnailOptions options;
    options.maxPixelSize = request.maxPixelSize;
    options.fromImageIfAbsent = true;
    options.fromImageAlways = request.fromImageAlways;
    options.withTransform = request.upright;
    a.pixels = reader->thumbnail(request.index, options);
  } else {
    // The thumbnail call is given the turn as an option; a full decode is turned here, afterwards.
    a.pixels = reader->decode(request.index);
    if (!a.pixels.isNull() && request.upright)
      a.pixels = PixelBufferOps::ApplyOrientation(
          a.pixels, ImageMetadata::Orientation(reader->propertiesAt(request.index)));
  }
  if (a.pixels.isNull())
    a.why = reader->failureAt(request.index);
  return a;
}
