/*
 * Runs thumbnail passes over the entries in item. Run turns them into jobs, worker threads take
 * the jobs from a shared queue and read pictures through helper processes, and each result returns
 * as a message that is applied to its entry on the object's own thread. The mutex guards the
 * queue, the messages and the helper list; item and jobs_ must keep their order until the pass
 * finishes, because messages name entries by index. A separate thread makes single previews, where
 * a newer request replaces the one before.
 */
#include "browser/browserThumbnailGetter.h"

#include <QMetaObject>
#include <QtGlobal>
#include <algorithm>
#include <array>

#include "app/otherSharedComponents.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/browserItem.h"
#include "browser/browserThumbnail.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "thumbnails/PictureRoad.h"
#include "thumbnails/ReadFailures.h"
#include "thumbnails/ThumbnailHelper.h"
#include "thumbnails/ThumbnailJob.h"

int browserThumbnailGetter::DefaultThreads() {
  // Camera files take their time in entropy decoding, which no reduced
  // decode skips: every core but the GUI thread's. An idle helper keeps a
  // few megabytes of its own.
  const int cores = int(std::thread::hardware_concurrency());
  // One less than the cores, within 1 to 16: 8 cores give 7 threads and 32 give 16. An unknown
  // count is reported as 0, which gives 1.
  return std::clamp(cores - 1, 1, 16);
}

browserThumbnailGetter::browserThumbnailGetter(QObject* parent) : QObject(parent) {
  idle_.setSingleShot(true);
  connect(&idle_, &QTimer::timeout, this, &browserThumbnailGetter::endHelpers);
}

browserThumbnailGetter::~browserThumbnailGetter() {
  // Set before the joins, so that workers take no further job and a read in progress is given up.
  // Messages still queued are not applied.
  terminate_ = true;
  for (std::thread& t : threads_)
    t.join();
  if (previewThread_.joinable()) {
    {
      // Changed under the lock, so that the preview thread cannot miss the wake-up between testing
      // its condition and going to sleep. With no request left and the stop flag set, its loop
      // returns.
      std::lock_guard<std::mutex> lock(mutex_);
      nextPreview_.reset();
      previewStop_ = true;
    }
    previewWanted_.notify_all();
    previewThread_.join();
  }
}

int browserThumbnailGetter::HelpersRunning() const {
  return int(HelperPids().size());
}

std::vector<pid_t> browserThumbnailGetter::HelperPids() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<pid_t> pids;
  for (const auto& h : helpers_)
    if (h->Running())
      pids.push_back(h->Pid());
  if (previewHelper_ && previewHelper_->Running())
    pids.push_back(previewHelper_->Pid());
  return pids;
}

void browserThumbnailGetter::endHelpers() {
  if (running_)
    return;
  // The helper objects stay in the list after their processes end, and the next pass uses them
  // again.
  for (auto& h : helpers_)
    h->End();
}

void browserThumbnailGetter::RequestPreview(const std::string& path, int maxPixelSize) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!previewHelper_) {
      previewHelper_ = std::make_unique<ThumbnailHelper>();
      previewHelper_->memoryBytes = PictureRoad::ThumbnailMemory();
      // The user waits for this one picture.
      previewHelper_->yieldsToTheGui = false;
    }
    // Only the newest request is kept. If B and then C are asked for while A is being read, A is
    // given up, B is overwritten and C is the one made.
    nextPreview_.emplace(path, maxPixelSize);
    previewStop_ = true;
  }
  // The thread starts with the first request and then waits for more until the destructor ends it.
  if (!previewThread_.joinable())
    previewThread_ = std::thread([this] { previews(); });
  previewWanted_.notify_all();
}

void browserThumbnailGetter::previews() {
  using Outcome = ThumbnailHelper::Outcome;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (!nextPreview_) {
      // An idle helper holds memory of its own: it goes once no preview is wanted.
      lock.unlock();
      previewHelper_->End();
      lock.lock();
    }
    // A stop flag without a request can only come from the destructor, since RequestPreview sets
    // both under the same lock. A request that arrived while the lock was released for End is seen
    // here at once, without a notification.
    previewWanted_.wait(lock, [this] { return nextPreview_ || (previewStop_ && !nextPreview_); });
    if (!nextPreview_)
      return;
    const auto [path, size] = *nextPreview_;
    nextPreview_.reset();
    // Cleared together with taking the request; left set, it would cancel the very read that is
    // about to start.
    previewStop_ = false;
    lock.unlock();
    const uint64_t memory = previewHelper_->memoryBytes;
    const std::optional<ReadFailures::File> file = ReadFailures::Of(path);
    // A failure already recorded for this file, time limit and memory is answered with a null
    // image, without starting a read.
    const std::optional<ReadFailures::Failure> failed =
        file
            ? ReadFailures::Shared().Find(*file, 0, ReadFailures::Ask::kImage, previewLimit, memory)
            : std::nullopt;
    QImage image;
    bool answered = true;
    if (!failed) {
      ThumbnailHelper::Reply reply = previewHelper_->Make(path, size, previewLimit, previewStop_,
                                                          ThumbnailHelper::kFromImageAlways);
      // A cancelled read sends no PreviewMade, because a newer request or the destructor has made
      // its answer unwanted.
      answered = reply.outcome != Outcome::kCancelled;
      if (reply.outcome == Outcome::kFailed) {
        qWarning("No preview of %s: %s", path.c_str(), reply.failure.c_str());
        if (file)
          ReadFailures::Shared().Add(*file, 0, ReadFailures::Ask::kImage, previewLimit, memory,
                                     {reply.fault, ImageReader::StatusInvalidData, reply.failure});
      }
      if (reply.outcome == Outcome::kMade)
        image = std::move(reply.image);
    }
    // Queued to the object's own thread, so that the signal is not emitted on the preview thread.
    if (answered)
      QMetaObject::invokeMethod(
          this,
          [this, path = QString::fromStdString(path), image] { Q_EMIT PreviewMade(path, image); },
          Qt::QueuedConnection);
    lock.lock();
  }
}

// Takes the extension without its dot and in any case: "ZIP" matches, ".zip" does not.
bool browserThumbnailGetter::IconOnlyExtension(const std::string& extension) {
  static const std::array<const char*, 6> kIconOnly = {"zip", "txt", "tqv", "xls", "doc", "ichat"};
  const std::string lower = Lowercase(extension);
  return std::any_of(kIconOnly.begin(), kIconOnly.end(), [&](const char* e) { return lower == e; });
}

browserThumbnailGetter::Request browserThumbnailGetter::RequestFor(const FolderItemRef& file) {
  Request r;
  if (!file)
    return r;
  r.path = file->NativePath();
  // The tests go from the special kinds to the general one. A document has to be recognised before
  // the folder test, as its preview is a file inside it.
  if (FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaDocument()))
    r.rule = kDocument;
  else if (FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaBorder()))
    r.rule = kBorder;
  else if (IconOnlyExtension(FolderitemExtensions::FileExtension(*file)))
    r.rule = kIconOnly;
  else if (!file->Directory())
    r.rule = kImage;
  return r;
}

browserThumbnailGetter::Result browserThumbnailGetter::Make(const Request& request,
                                                            IBrowserFilePreviews& previews) {
  Result result;
  switch (request.rule) {
  case kDocument:
    // The stored preview fits 1024 pixels; the views need no more than they show.
    result.image = ThumbnailJob::Make(request.path + "/MidSizePreview.jpg", request.size);
    break;
  case kBorder:
    result.image = previews.BorderPreview(request.path);
    break;
  case kIconOnly:
    result.icon = true;
    break;
  case kImage:
    result.image = ThumbnailJob::Make(request.path, request.size);
    break;
  case kNothing:
    break;
  }
  return result;
}

browserThumbnailGetter::Result
browserThumbnailGetter::MakeContained(const Request& request, IBrowserFilePreviews& previews,
                                      ThumbnailHelper& helper, std::chrono::milliseconds limit,
                                      const std::atomic<bool>& stop) {
  // Borders and icon-only files are handled in this process; only images and documents go through
  // the helper.
  if (request.rule != kImage && request.rule != kDocument)
    return Make(request, previews);
  const std::string path =
      request.rule == kDocument ? request.path + "/MidSizePreview.jpg" : request.path;
  // A file that failed its helper before is not read again while it is unchanged.
  const std::optional<ReadFailures::File> file = ReadFailures::Of(path);
  const auto ask = ReadFailures::Ask::kThumbnail;
  if (file && ReadFailures::Shared().Find(*file, 0, ask, limit, helper.memoryBytes))
    return {};
  ThumbnailHelper::Reply reply =
      helper.Make(path, request.size, limit, stop, ThumbnailHelper::kPacked);
  // Only a failure is recorded. A cancelled read says nothing about the file, so a later pass may
  // try it again.
  if (reply.outcome == ThumbnailHelper::Outcome::kFailed) {
    qWarning("No thumbnail of %s: %s", path.c_str(), reply.failure.c_str());
    if (file)
      ReadFailures::Shared().Add(*file, 0, ask, limit, helper.memoryBytes,
                                 {reply.fault, ImageReader::StatusInvalidData, reply.failure});
  }
  Result result;
  if (reply.outcome == ThumbnailHelper::Outcome::kMade) {
    result.image = std::move(reply.image);
    result.packed = std::move(reply.packed);
    result.packedSize = reply.packedSize;
  }
  return result;
}

void browserThumbnailGetter::Run() {
  // A call during a pass is ignored, since the workers are reading jobs_ without a lock.
  if (running_)
    return;
  idle_.stop();
  running_ = true;
  terminate_ = false;
  // Kept for the whole pass, so that an Install in the middle does not change the reader under the
  // workers.
  previews_ = IBrowserFilePreviews::Current();
  jobs_.clear();
  for (size_t i = 0; i < item.size(); ++i) {
    if (auto b = item[i].As<browserItem>()) {
      // The index into item travels with the job, as entries that need no work are skipped and the
      // two lists may differ in length.
      jobs_.push_back({i, RequestFor(b->item.As<FolderItem>())});
      jobs_.back().request.size = pixelSize;
    } else if (auto photo = item[i].As<IBrowserPhoto>()) {
      // A library photo's preview is its library thumbnail, made once at the size.
      if (photo->PreviewPath().empty() ||
          (photo->KeptPreview() && photo->KeptPreviewSize() == pixelSize))
        continue;
      jobs_.push_back({i, {kImage, photo->PreviewPath(), pixelSize}});
    }
  }
  // No more workers than jobs: 8 threads for 3 jobs give 3. An empty list still gets one worker,
  // which posts Finished.
  const int count = runOnCallerThread ? 1 : std::clamp(threads, 1, std::max(int(jobs_.size()), 1));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    left_.clear();
    for (size_t k = 0; k < jobs_.size(); ++k)
      left_.push_back(k);
    working_ = count;
    while (int(helpers_.size()) < count) {
      helpers_.push_back(std::make_unique<ThumbnailHelper>());
      helpers_.back()->memoryBytes = PictureRoad::ThumbnailMemory();
    }
  }
  post({Message::kStarted, 0, {}});
  if (runOnCallerThread) {
    // Here post only queues, so Started, the thumbnails and Finished are all emitted by the
    // deliver call that follows the work.
    work(*helpers_[0]);
    deliver();
    return;
  }
  for (int t = 0; t < count; ++t)
    threads_.emplace_back([this, t] { work(*helpers_[size_t(t)]); });
}

// Starts one or two helpers ahead of a pass, so that its first pictures need not wait for a
// process to start. Run finds them in the same list and adds the rest.
void browserThumbnailGetter::WarmUp() {
  constexpr int kFirst = 2;
  if (running_ || runOnCallerThread || decoderForTesting)
    return;
  // A timer still running from the last pass would end the helpers started here; it is started
  // again when a pass finishes.
  idle_.stop();
  const int count = std::min(kFirst, std::max(threads, 1));
  std::lock_guard<std::mutex> lock(mutex_);
  while (int(helpers_.size()) < count) {
    helpers_.push_back(std::make_unique<ThumbnailHelper>());
    helpers_.back()->memoryBytes = PictureRoad::ThumbnailMemory();
  }
  for (int i = 0; i < count; ++i)
    helpers_[size_t(i)]->Start();
}

// Moves the given entries to the front, with the order otherwise kept: entries 0 to 4 with 3
// wanted become 3, 0, 1, 2, 4.
void browserThumbnailGetter::TakeFirst(const std::unordered_set<const Object*>& entries) {
  auto wanted = [&](const Variant& v) {
    const ObjectRef o = v.ObjectValue();
    return o && entries.count(o.get()) > 0;
  };
  if (!running_) {
    std::stable_partition(item.begin(), item.end(), wanted);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // During a pass only the queue of job numbers is reordered. Moving item itself would make the
  // indices in jobs_ and in posted messages point to other entries.
  std::stable_partition(left_.begin(), left_.end(), [&](size_t k) {
    const size_t entry = jobs_[k].entry;
    return entry < item.size() && wanted(item[entry]);
  });
}

browserThumbnailGetter::Result browserThumbnailGetter::make(const Request& request,
                                                            ThumbnailHelper& helper) const {
  if (decoderForTesting)
    return decoderForTesting(request);
  return MakeContained(request, *previews_, helper, timeLimit, terminate_);
}

void browserThumbnailGetter::work(ThumbnailHelper& helper) {
  for (;;) {
    size_t k = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (left_.empty() || terminate_)
        break;
      k = left_.front();
      left_.pop_front();
    }
    // An entry given up on by a stop comes back without a picture, and with
    // no size, so that a later pass makes it.
    Result r = make(jobs_[k].request, helper);
    const bool givenUp = terminate_ && r.image.isNull() && r.packed.isEmpty() && !r.icon;
    // Done on the worker, so that the GUI thread is spared the encoding.
    Pack(r);
    post({Message::kThumbnail, jobs_[k].entry, std::move(r), givenUp ? -1 : jobs_[k].request.size});
  }
  bool last = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counted under the lock, so that exactly one worker sees zero. Each worker has posted its
    // thumbnails by then, which makes Finished the last message of the pass.
    last = --working_ == 0;
  }
  if (last)
    post({Message::kFinished, 0, {}});
}

void browserThumbnailGetter::post(Message m) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(m));
  }
  // Each message queues one delivery, but a delivery empties the whole queue, so later ones may
  // find nothing and return.
  if (!runOnCallerThread)
    QMetaObject::invokeMethod(this, &browserThumbnailGetter::deliver, Qt::QueuedConnection);
}

void browserThumbnailGetter::StopSafely() {
  if (!running_)
    return;
  terminate_ = true;
  // A thread waiting on its helper gives the file up at once.
  for (std::thread& t : threads_)
    t.join();
  // Emptied before deliver, because applying Finished joins whatever is listed, and a thread
  // cannot be joined twice.
  threads_.clear();
  deliver();
  // A worker that ended without its Finished still ends the pass.
  if (running_)
    apply({Message::kFinished, 0, {}});
}

void browserThumbnailGetter::DeliverMade() {
  if (!runOnCallerThread)
    deliver();
}

void browserThumbnailGetter::deliver() {
  for (;;) {
    Message m;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (posted_.empty())
        return;
      m = std::move(posted_.front());
      posted_.pop_front();
    }
    // Applied with the mutex released: the signals run the owner's code, which may call TakeFirst
    // or other methods that lock it.
    apply(m);
  }
}

void browserThumbnailGetter::Pack(Result& result) {
  QByteArray packed = ThumbnailJob::Pack(result.image);
  // An empty packing leaves the result as it was, so an image that cannot be packed is attached as
  // an image.
  if (packed.isEmpty())
    return;
  result.packed = std::move(packed);
  result.packedSize = result.image.size();
  result.image = QImage();
}

bool browserThumbnailGetter::attach(browserItem& entry, const Result& result, int size) {
  // A negative size marks an entry given up by a stop; its thumbnailSize stays untouched, so it
  // does not count as tried.
  if (size < 0)
    return false;
  // A picture that is not the file's own (an icon, one the owner gave) is
  // kept at any size; so is the lack of one.
  entry.thumbnailSize = 0;
  if (!result.packed.isEmpty()) {
    // Copied here, so that what the items keep for long comes from the GUI
    // thread's heap, not from the arenas of the threads that received it.
    QByteArray kept(result.packed.constData(), result.packed.size());
    if (auto t = browserThumbnail::Create(result.packedSize.width(), result.packedSize.height(),
                                          std::move(kept))) {
      entry.image = t;
      entry.thumbnailSize = size;
      return true;
    }
  } else if (result.icon) {
    // An icon only fills a gap: a picture the entry already has stays, and the result is then
    // false.
    if (!entry.image)
      if (FolderItemRef f = entry.item.As<FolderItem>())
        if (CGImagePtr icon = otherSharedComponents::iconForFile(f, size)) {
          entry.image = ExtendedPicture::CreateWithCGImage(icon);
          return true;
        }
  } else if (!result.image.isNull()) {
    entry.image = std::make_shared<ExtendedPicture>(Picture::FromQImage(result.image));
    entry.thumbnailSize = size;
    return true;
  }
  return false;
}

bool browserThumbnailGetter::attach(IBrowserPhoto& photo, const Result& result, int size) {
  if (size < 0)
    return false;
  ExtendedPictureRef made;
  if (!result.packed.isEmpty())
    made = browserThumbnail::Create(result.packedSize.width(), result.packedSize.height(),
                                    QByteArray(result.packed.constData(), result.packed.size()));
  else if (!result.image.isNull())
    made = std::make_shared<ExtendedPicture>(Picture::FromQImage(result.image));
  if (!made) {
    System::DebugLog("Dynamic Preview unavailable for \"" + photo.PreviewPath() + "\"  ");
    return false;
  }
  // The size is kept with the preview, and Run skips the photo while pixelSize is the same. A
  // photo that got no picture is not marked and is tried again.
  photo.KeepPreview(made, size);
  return true;
}

// Makes one entry's picture on the calling thread, with no helper, time limit or signal; the
// caller waits until it is attached.
void browserThumbnailGetter::MakeNow(browserItem& entry) {
  const Request request = RequestFor(entry.item.As<FolderItem>());
  if (request.rule == kNothing)
    return;
  auto previews = IBrowserFilePreviews::Current();
  Result result = Make(request, *previews);
  Pack(result);
  attach(entry, result, request.size);
}

void browserThumbnailGetter::apply(const Message& m) {
  switch (m.kind) {
  case Message::kStarted:
    Q_EMIT Started();
    break;
  case Message::kThumbnail: {
    if (m.entry >= item.size())
      break;
    if (auto b = item[m.entry].As<browserItem>())
      addedPicture_ = attach(*b, m.result, m.size);
    else if (auto photo = item[m.entry].As<IBrowserPhoto>())
      addedPicture_ = attach(*photo, m.result, m.size);
    else
      break;
    // The entry and its outcome are readable only while AddedThumbnail is being handled. The
    // signal comes for entries without a new picture too, with addedPicture_ false.
    addedEntry_ = item[m.entry];
    Q_EMIT AddedThumbnail();
    addedPicture_ = false;
    addedEntry_ = Variant();
    break;
  }
  case Message::kFinished:
    for (std::thread& t : threads_)
      t.join();
    threads_.clear();
    item.clear();
    jobs_.clear();
    // All state is reset and the idle timer started before Finished is emitted, so that a handler
    // may fill item and call Run at once; Run then stops the timer again.
    running_ = false;
    idle_.start(helpersIdle);
    Q_EMIT Finished();
    terminate_ = false;
    break;
  }
}
