// The export's file-size estimate, off the GUI thread: the worker renders
// what Save would write (once per source and target, kept for the next
// request and for Save) and encodes it with the same writer, type, quality
// and metadata. The GUI thread hands it requests; only the last one waiting
// is taken, a newer one gives up the render under way (its reads end at
// once), and each answer carries the generation of its request.
#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "export/ExportSource.h"

struct ExportEstimateRequest {
  uint64_t generation = 0;
  ExportSourceRef source;
  int32_t width = 0;
  int32_t height = 0;
  int32_t resolution = 72;
  // The type identifier the file gets; empty for the document format.
  std::string type;
  float quality = 0.75f;
  // What SaveImage would write with; read only by the worker.
  CGImagePropertiesPtr properties;
};

// The render of one source at one size, kept between requests.
struct ExportRenderCache {
  ExportSourceRef source;
  int32_t width = 0;
  int32_t height = 0;
  int32_t resolution = 0;
  PictureRef picture;
  bool Matches(const ExportEstimateRequest& r) const {
    return source && source == r.source && width == r.width && height == r.height &&
           resolution == r.resolution;
  }
};

// The estimate's job, any thread: the bytes of request, with cache taking
// the render; nullopt when stop was set before it finished.
std::optional<int64_t> EstimateFileSize(const ExportEstimateRequest& request,
                                        ExportRenderCache& cache,
                                        const std::atomic<bool>* stop = nullptr);

class PictureRoad;

class ExportEstimate : public QThread {
  Q_OBJECT
public:
  explicit ExportEstimate(QObject* parent = nullptr);
  // Cancels and waits.
  ~ExportEstimate() override;

  // GUI thread: replaces the request waiting (and asks a running one to stop).
  void Request(ExportEstimateRequest request);
  // GUI thread: cancels what runs and waits for the worker to end, and lets
  // the kept render go; no answer comes after.
  void Cancel();
  // GUI thread: the render kept for request's source and size; nil when
  // none is kept for them.
  PictureRef Rendered(const ExportEstimateRequest& request);

Q_SIGNALS:
  // Queued to the GUI thread.
  void EstimateReady(quint64 generation, qint64 bytes);

protected:
  void run() override;

private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<ExportEstimateRequest> pending_;
  ExportRenderCache cache_;
  std::atomic<bool> stop_{false};
  bool quit_ = false;
  // The road of the render under way, which a newer request cancels.
  PictureRoad* road_ = nullptr;
};
