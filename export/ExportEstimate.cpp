/*
 * Runs one worker thread that sleeps until a request waits, renders and encodes it, and emits the
 * size. mutex_ guards the waiting request, the kept render, quit_ and road_, and is released while
 * the work runs so that Request and Cancel can interrupt it. Cancel is final: nothing resets
 * quit_, so later requests are dropped.
 */
#include "export/ExportEstimate.h"

#include "export/ExportSizeModel.h"
#include "thumbnails/PictureRoad.h"

std::optional<int64_t> EstimateFileSize(const ExportEstimateRequest& request,
                                        ExportRenderCache& cache, const std::atomic<bool>* stop) {
  auto stopped = [stop] { return stop && stop->load(); };
  // Zero is an answer and run emits it; nullopt means stopped and is not emitted.
  if (!request.source || request.type.empty() ||
      !ExportSizeModel::Usable(request.width, request.height))
    return 0;
  if (!cache.Matches(request)) {
    cache = ExportRenderCache{};
    PictureRef picture = request.source->Render(request.width, request.height, request.resolution);
    // A stopped render may be incomplete, so it must not enter the cache.
    if (stopped())
      return std::nullopt;
    cache = ExportRenderCache{request.source, request.width, request.height, request.resolution,
                              picture};
  }
  const int64_t bytes =
      ExportSource::EncodedSize(cache.picture, request.type, request.quality, request.properties);
  if (stopped())
    return std::nullopt;
  return bytes;
}

ExportEstimate::ExportEstimate(QObject* parent) : QThread(parent) {}

ExportEstimate::~ExportEstimate() {
  Cancel();
}

void ExportEstimate::Request(ExportEstimateRequest request) {
  {
    std::lock_guard lock(mutex_);
    if (quit_)
      return;
    pending_ = std::move(request);
    // Set under the same lock as pending_, because run clears stop_ when it takes a request.
    stop_ = true;
    if (road_)
      road_->Cancel();
  }
  wake_.notify_one();
  if (!isRunning())
    start(QThread::LowPriority);
}

void ExportEstimate::Cancel() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    pending_.reset();
    stop_ = true;
    if (road_)
      road_->Cancel();
  }
  wake_.notify_one();
  wait();
  // The render kept for the next request goes with the source it was made of.
  cache_ = ExportRenderCache{};
}

PictureRef ExportEstimate::Rendered(const ExportEstimateRequest& request) {
  std::lock_guard lock(mutex_);
  return cache_.Matches(request) ? cache_.picture : nullptr;
}

void ExportEstimate::run() {
  for (;;) {
    ExportEstimateRequest request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
      if (quit_)
        return;
      request = std::move(*pending_);
      pending_.reset();
      stop_ = false;
    }
    ExportRenderCache cache;
    {
      std::lock_guard lock(mutex_);
      cache = cache_;
    }
    std::optional<int64_t> bytes;
    {
      // Its reads end at once when a newer request or the end comes.
      PictureRoad road(PictureRoad::Default());
      {
        std::lock_guard lock(mutex_);
        road_ = &road;
        // A stop that came before road_ was set found no road to cancel, so it is caught up here.
        if (stop_)
          road.Cancel();
      }
      bytes = EstimateFileSize(request, cache, &stop_);
      // road_ is cleared before road is destroyed, so no other thread cancels a dead object.
      std::lock_guard lock(mutex_);
      road_ = nullptr;
    }
    {
      std::lock_guard lock(mutex_);
      cache_ = cache;
      if (quit_)
        return;
    }
    if (bytes)
      Q_EMIT EstimateReady(request.generation, *bytes);
  }
}
