#include "platform/framework/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

thread_local bool tInsideBody = false;

// A fixed set of workers that take chunks of the current job; they run until
// the process ends.
class Pool {
public:
  Pool() {
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    threads_ = static_cast<int>(n);
    for (unsigned i = 1; i < n; ++i) workers_.emplace_back([this, i] { work(static_cast<int>(i)); });
  }
  int threads() const { return threads_; }
  void setThreads(int n) { threads_ = std::clamp(n, 1, static_cast<int>(workers_.size()) + 1); }

  void run(int rows, const std::function<void(int, int)>& body, int chunk) {
    std::lock_guard serial(runMutex_); // one job at a time
    {
      std::lock_guard lock(mutex_);
      body_ = &body;
      rows_ = rows;
      chunk_ = chunk;
      next_.store(0);
      error_ = nullptr;
      active_ = static_cast<int>(workers_.size());
      ++generation_;
    }
    wake_.notify_all();
    drain();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return active_ == 0; });
    body_ = nullptr;
    if (error_) std::rethrow_exception(error_);
  }

private:
  void drain() {
    tInsideBody = true;
    while (true) {
      int begin = next_.fetch_add(chunk_);
      if (begin >= rows_) break;
      int end = std::min(rows_, begin + chunk_);
      try {
        (*body_)(begin, end);
      } catch (...) {
        std::lock_guard lock(mutex_);
        if (!error_) error_ = std::current_exception();
      }
    }
    tInsideBody = false;
  }

  void work(int index) {
    uint64_t seen = 0;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
      }
      if (index < threads_) drain();
      {
        std::lock_guard lock(mutex_);
        --active_;
      }
      done_.notify_all();
    }
  }

  std::vector<std::thread> workers_;
  std::mutex mutex_, runMutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int, int)>* body_ = nullptr;
  std::atomic<int> next_{0};
  int rows_ = 0, chunk_ = 1, active_ = 0, threads_ = 1;
  uint64_t generation_ = 0;
  std::exception_ptr error_;
};

// Lives as long as the process: its threads may hold thread-local caches of
// the libraries the bodies use (fonts, painters) that cannot be torn down
// once the application object has gone, as a pool ended at exit would.
Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

} // namespace

int ParallelThreadCount() { return pool().threads(); }
void SetParallelThreadCount(int n) { pool().setThreads(n); }

void ParallelRows(int rows, const std::function<void(int, int)>& body, int minRowsPerChunk) {
  if (rows <= 0) return;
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
