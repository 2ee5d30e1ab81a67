#include "browser/browserThumbnailGetter.h"

#include <QMetaObject>
#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "app/otherSharedComponents.h"
#include "browser/browserItem.h"
#include "browser/browserThumbnail.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/Text.h"
#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImageReader.h"

namespace {

constexpr int kLargest = 256;

class Worker : public QThread {
public:
  explicit Worker(std::function<void()> body) : body_(std::move(body)) {}

protected:
  void run() override { body_(); }

private:
  std::function<void()> body_;
};

QImage thumbnailOf(const std::string& path) {
  auto source = EncodedSource::FromFile(path);
  if (!source)
    return {};
  auto reader = ImageReader::Open(source);
  if (!reader || reader->count() < 1)
    return {};
  ImageReader::ThumbnailOptions options;
  options.maxPixelSize = kLargest;
  options.fromImageIfAbsent = true;
  options.withTransform = true;
  PixelBuffer pixels = reader->thumbnail(0, options);
  return pixels.view().copy();
}

// Makes the results of jobs 0..n-1 on helper threads, at most `window` jobs
// ahead of the one the caller takes next, so that a pass stopped early leaves
// little work behind. The caller takes the results in order; a job no helper
// has started yet the caller makes itself, so no helper means no read-ahead.
template <class Result> class ReadAhead {
public:
  ReadAhead(size_t count, int helpers, size_t window, std::function<Result(size_t)> make,
            const std::atomic<bool>& stop)
      : results_(count), window_(std::max<size_t>(window, 1)), make_(std::move(make)), stop_(stop) {
    for (int i = 0; i < helpers && size_t(i) < count; ++i)
      helpers_.emplace_back([this] {
        // A little behind the GUI thread when every core is busy, so that
        // timers and scrolling keep their pace.
        const pid_t self = gettid();
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, id_t(self));
        if (errno == 0)
          setpriority(PRIO_PROCESS, id_t(self), std::min(nice + 3, 19));
        help();
      });
  }
  ~ReadAhead() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : helpers_)
      t.join();
  }

  // The result of job k; k grows by one from 0 on each call.
  Result take(size_t k) {
    std::unique_lock<std::mutex> lock(mutex_);
    taking_ = k;
    changed_.notify_all();
    for (;;) {
      if (results_[k]) {
        Result r = std::move(*results_[k]);
        results_[k].reset();
        return r;
      }
      if (next_ == k) {
        ++next_;
        lock.unlock();
        Result r = make_(k);
        return r;
      }
      changed_.wait(lock);
    }
  }

private:
  void help() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] {
        return closed_ || next_ >= results_.size() || next_ < taking_ + window_;
      });
      if (closed_ || next_ >= results_.size() || stop_)
        return;
      const size_t k = next_++;
      lock.unlock();
      Result r = make_(k);
      lock.lock();
      results_[k] = std::move(r);
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::optional<Result>> results_;
  size_t next_ = 0;   // the first job nobody has started
  size_t taking_ = 0; // the job the caller waits for or takes next
  bool closed_ = false;
  size_t window_;
  std::function<Result(size_t)> make_;
  const std::atomic<bool>& stop_;
  std::vector<std::thread> helpers_;
};

} // namespace

int browserThumbnailGetter::DefaultReadAheadThreads() {
  // The GUI thread and the pass keep a core each. A helper holds one reduced
  // decode at a time, a few megabytes.
  const int cores = int(std::thread::hardware_concurrency());
  return std::clamp(cores - 2, 0, 12);
}

browserThumbnailGetter::browserThumbnailGetter(QObject* parent) : QObject(parent) {}

browserThumbnailGetter::~browserThumbnailGetter() {
  terminate_ = true;
  if (thread_)
    thread_->wait();
}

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
    // The stored preview fits 1024 pixels; the views need no more than 256.
    result.image = thumbnailOf(request.path + "/MidSizePreview.jpg");
    break;
  case kBorder:
    result.image = previews.BorderPreview(request.path);
    break;
  case kIconOnly:
    result.icon = true;
    break;
  case kImage:
    result.image = thumbnailOf(request.path);
    break;
  case kNothing:
    break;
  }
  return result;
}

void browserThumbnailGetter::Run() {
  if (running_)
    return;
  running_ = true;
  terminate_ = false;
  previews_ = IBrowserFilePreviews::Current();
  std::vector<Job> jobs;
  for (size_t i = 0; i < item.size(); ++i)
    if (auto b = item[i].As<browserItem>())
      jobs.push_back({i, RequestFor(b->item.As<FolderItem>())});
  if (runOnCallerThread) {
    work(std::move(jobs));
    deliver();
    return;
  }
  thread_ = std::make_unique<Worker>([this, jobs = std::move(jobs)]() mutable { work(jobs); });
  thread_->start();
}

browserThumbnailGetter::Result browserThumbnailGetter::make(const Request& request) const {
  return decoderForTesting ? decoderForTesting(request) : Make(request, *previews_);
}

void browserThumbnailGetter::work(std::vector<Job> jobs) {
  post({Message::kStarted, 0, {}});
  {
    const int helpers = runOnCallerThread ? 0 : std::max(readAheadThreads, 0);
    ReadAhead<Result> ahead(
        jobs.size(), helpers, 2 * size_t(helpers),
        [&](size_t k) {
          Result r = make(jobs[k].request);
          Pack(r);
          return r;
        },
        terminate_);
    for (size_t k = 0; k < jobs.size(); ++k) {
      post({Message::kThumbnail, jobs[k].entry, ahead.take(k)});
      if (terminate_)
        break;
    }
    // The helpers end with the entries in hand, before Finished.
  }
  post({Message::kFinished, 0, {}});
}

void browserThumbnailGetter::post(Message m) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(m));
  }
  if (!runOnCallerThread)
    QMetaObject::invokeMethod(this, &browserThumbnailGetter::deliver, Qt::QueuedConnection);
}

void browserThumbnailGetter::StopSafely() {
  if (!running_)
    return;
  terminate_ = true;
  if (thread_)
    thread_->wait();
  deliver();
  // A worker that ended without its Finished still ends the pass.
  if (running_)
    apply({Message::kFinished, 0, {}});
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
    apply(m);
  }
}

void browserThumbnailGetter::Pack(Result& result) {
  QByteArray packed = browserThumbnail::Pack(result.image);
  if (packed.isEmpty())
    return;
  result.packed = std::move(packed);
  result.packedSize = result.image.size();
  result.image = QImage();
}

bool browserThumbnailGetter::attach(browserItem& entry, const Result& result) {
  if (!result.packed.isEmpty()) {
    if (auto t = browserThumbnail::Create(result.packedSize.width(), result.packedSize.height(),
                                          result.packed)) {
      entry.image = t;
      return true;
    }
  } else if (result.icon) {
    if (!entry.image)
      if (FolderItemRef f = entry.item.As<FolderItem>())
        if (CGImagePtr icon = otherSharedComponents::iconForFile(f, kLargest)) {
          entry.image = ExtendedPicture::CreateWithCGImage(icon);
          return true;
        }
  } else if (!result.image.isNull()) {
    entry.image = std::make_shared<ExtendedPicture>(Picture::FromQImage(result.image));
    return true;
  }
  return false;
}

void browserThumbnailGetter::MakeNow(browserItem& entry) {
  const Request request = RequestFor(entry.item.As<FolderItem>());
  if (request.rule == kNothing)
    return;
  auto previews = IBrowserFilePreviews::Current();
  Result result = Make(request, *previews);
  Pack(result);
  attach(entry, result);
}

void browserThumbnailGetter::apply(const Message& m) {
  switch (m.kind) {
  case Message::kStarted:
    Q_EMIT Started();
    break;
  case Message::kThumbnail: {
    auto b = m.entry < item.size() ? item[m.entry].As<browserItem>() : nullptr;
    if (!b)
      break;
    addedPicture_ = attach(*b, m.result);
    Q_EMIT AddedThumbnail();
    addedPicture_ = false;
    break;
  }
  case Message::kFinished:
    if (thread_) {
      thread_->wait();
      thread_.reset();
    }
    item.clear();
    running_ = false;
    Q_EMIT Finished();
    terminate_ = false;
    break;
  }
}
