#include "platform/framework/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

thread_local bool tInsideBody = false;

// How long a thread that ran a job looks for the next one (a worker) or for
// its last chunks to end (the caller) before it sleeps: kernels come one
// after another, and a sleeping thread takes tens of microseconds to wake.
constexpr auto kSpin = std::chrono::microseconds(50);

// Calls until() until it holds or kSpin has passed; yields between looks so
// that a busy machine's other threads get the core.
template <typename Until> bool spinFor(Until until) {
  const auto end = std::chrono::steady_clock::now() + kSpin;
  while (!until()) {
    if (std::chrono::steady_clock::now() >= end)
      return false;
    std::this_thread::yield();
  }
  return true;
}

// One call's rows, shared by the threads that take chunks of them. A worker
// that wakes after the last chunk was taken finds nothing left and touches
// neither the body nor the caller, which no longer waits for it.
struct Job {
  Job(const std::function<void(int, int)>& body, int rows, int chunk)
      : body(body), rows(rows), chunk(chunk) {}

  void drain() {
    tInsideBody = true;
    while (true) {
      const int begin = next.fetch_add(chunk);
      if (begin >= rows)
        break;
      const int end = std::min(rows, begin + chunk);
      std::exception_ptr failed;
      try {
        body(begin, end);
      } catch (...) {
        failed = std::current_exception();
      }
      if (failed) {
        std::lock_guard lock(mutex);
        if (!error)
          error = failed;
      }
      if (done.fetch_add(end - begin, std::memory_order_acq_rel) + (end - begin) == rows) {
        std::lock_guard lock(mutex); // the caller is waiting or has not yet looked
        finished.notify_all();
      }
    }
    tInsideBody = false;
  }

  bool ended() const { return done.load(std::memory_order_acquire) == rows; }

  const std::function<void(int, int)>& body;
  const int rows, chunk;
  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<int> done{0}; // rows whose chunk has ended
  std::exception_ptr error;
};

// A fixed set of workers that take chunks of the current job; they run until
// the process ends. A call wakes only as many workers as it has chunks for
// and returns when its chunks have ended, however late the others wake.
class Pool {
public:
  Pool() {
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    threads_ = static_cast<int>(n);
    for (unsigned i = 1; i < n; ++i)
      workers_.emplace_back([this, i] { work(static_cast<int>(i)); });
  }
  int threads() const { return threads_; }
  void setThreads(int n) { threads_ = std::clamp(n, 1, static_cast<int>(workers_.size()) + 1); }

  void run(int rows, const std::function<void(int, int)>& body, int chunk) {
    std::lock_guard serial(runMutex_); // one job at a time
    auto job = std::make_shared<Job>(body, rows, chunk);
    const int helpers = std::min((rows + chunk - 1) / chunk, threads_) - 1;
    int sleeping;
    {
      std::lock_guard lock(mutex_);
      job_ = job;
      generation_.fetch_add(1, std::memory_order_release);
      sleeping = sleeping_;
    }
    // Workers past the thread count take no chunks: with fewer threads set,
    // every worker is woken so that the ones that may work are among them.
    // Workers still looking for a job find this one without a wake.
    if (sleeping > 0) {
      if (threads_ <= static_cast<int>(workers_.size()))
        wake_.notify_all();
      else
        for (int i = 0; i < std::min(helpers, sleeping); ++i)
          wake_.notify_one();
    }
    job->drain();
    if (!spinFor([&] { return job->ended(); })) {
      std::unique_lock lock(job->mutex);
      job->finished.wait(lock, [&] { return job->ended(); });
    }
    {
      std::lock_guard lock(mutex_);
      job_.reset();
    }
    std::lock_guard lock(job->mutex);
    if (job->error)
      std::rethrow_exception(job->error);
  }

private:
  void work(int index) {
    uint64_t seen = 0;
    while (true) {
      std::shared_ptr<Job> job;
      const auto fresh = [&] { return generation_.load(std::memory_order_acquire) != seen; };
      const bool found = seen != 0 && spinFor(fresh);
      {
        std::unique_lock lock(mutex_);
        if (!found && !fresh()) {
          ++sleeping_;
          wake_.wait(lock, fresh);
          --sleeping_;
        }
        seen = generation_.load(std::memory_order_relaxed);
        job = job_;
      }
      if (job && index < threads_)
        job->drain();
    }
  }

  std::vector<std::thread> workers_;
  std::mutex mutex_, runMutex_;
  std::condition_variable wake_;
  std::shared_ptr<Job> job_;
  int threads_ = 1;
  std::atomic<uint64_t> generation_{0};
  int sleeping_ = 0; // workers waiting on wake_, under mutex_
};

// Lives as long as the process: its threads may hold thread-local caches of
// the libraries the bodies use (fonts, painters) that cannot be torn down
// once the application object has gone, as a pool ended at exit would.
Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

} // namespace

int ParallelThreadCount() {
  return pool().threads();
}
void SetParallelThreadCount(int n) {
  pool().setThreads(n);
}
bool InsideParallelRows() {
  return tInsideBody;
}

void ParallelRows(int rows, const std::function<void(int, int)>& body, int minRowsPerChunk) {
  if (rows <= 0)
    return;
  Pool& p = pool();
  int threads = p.threads();
  if (tInsideBody || threads <= 1 || rows <= minRowsPerChunk) {
    body(0, rows);
    return;
  }
  // About four chunks per thread balances uneven rows without much overhead.
  int chunk = std::max(std::max(1, minRowsPerChunk), (rows + threads * 4 - 1) / (threads * 4));
  p.run(rows, body, chunk);
}
