#include "thumbnails/PictureRequests.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>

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

PictureRequests::PictureRequests(int threads) : threadCount_(std::max(1, threads)) {}

PictureRequests::~PictureRequests() {
  Stop();
}

PictureRequests::Ticket PictureRequests::Ask(Request request, QObject* receiver, Done done) {
  Ticket ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = ++next_;
    open_.emplace(ticket, Asker{receiver, std::move(done)});
    queue_.push_back({ticket, std::move(request)});
    // A thread more while every one is busy, up to the count.
    if (!stop_ && threads_.size() < std::size_t(threadCount_) &&
        queue_.size() + reading_.size() > threads_.size())
      threads_.emplace_back([this] { work(); });
  }
  wanted_.notify_one();
  return ticket;
}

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

void PictureRequests::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wanted_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_)
      return;
    Queued job = std::move(queue_.front());
    queue_.pop_front();
    PictureRoad road(job.request.rules);
    reading_.emplace(job.ticket, &road);
    lock.unlock();
    if (reading)
      reading(job.request.path);
    Answer a = Read(job.request, road);
    lock.lock();
    reading_.erase(job.ticket);
    if (!open_.count(job.ticket))
      continue;
    QMetaObject::invokeMethod(
        this,
        [this, ticket = job.ticket, a = std::move(a)]() mutable { answer(ticket, std::move(a)); },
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
    asker = std::move(it->second);
    open_.erase(it);
  }
  if (asker.receiver && asker.done)
    asker.done(a);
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
    a.pixels = reader->decode(request.index);
    if (!a.pixels.isNull() && request.upright)
      a.pixels = PixelBufferOps::ApplyOrientation(
          a.pixels, ImageMetadata::Orientation(reader->propertiesAt(request.index)));
  }
  if (a.pixels.isNull())
    a.why = reader->failureAt(request.index);
  return a;
}
