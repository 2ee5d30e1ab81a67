#include "platform/framework/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <exception>
#include <linux/futex.h>
#include <mutex>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

thread_local bool tInsideBody = false;

// How long a thread that ran a job looks for the next one (a worker) or for
// its last chunks to end (the caller) before it sleeps: kernels come one
// after another, and waking a sleeping thread costs the waker about ten
// microseconds and the thread itself up to a few hundred (more on a virtual
// machine, whose idle processors halt).
constexpr auto kSpin = std::chrono::microseconds(1000);

// Sleeping and waking on a 32-bit word, without a lock: a woken thread goes
// on at once rather than queueing for a mutex behind the others.
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) &&
              std::atomic<uint32_t>::is_always_lock_free);
void sleepWhile(std::atomic<uint32_t>& word, uint32_t value) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, nullptr,
          nullptr, 0);
}
void wake(std::atomic<uint32_t>& word, int threads) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, threads, nullptr,
          nullptr, 0);
}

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

// A fixed set of workers that take chunks of the current job; they run until
// the process ends. A call wakes only as many workers as it has chunks for
// and returns when its chunks have ended, however late the others wake. A
// thread takes a chunk of the job it was posted by raising the next chunk in
// ticket_, which names the job; only a thread that took one reads the job,
// which stays as it is until every chunk has ended.
class Pool {
public:
  Pool() {
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    threads_ = static_cast<int>(n);
    for (unsigned i = 1; i < n; ++i)
      workers_.emplace_back([this, i] { work(static_cast<int>(i)); });
  }
  int threads() const { return threads_.load(std::memory_order_relaxed); }
  void setThreads(int n) {
    threads_.store(std::clamp(n, 1, static_cast<int>(workers_.size()) + 1));
    parked_.fetch_add(1);
    wake(parked_, INT_MAX);
  }

  void run(int rows, const std::function<void(int, int)>& body, int chunk) {
    std::lock_guard serial(runMutex_);                 // one job at a time
    chunk = std::max(chunk, (rows + 0xFFFE) / 0xFFFF); // chunks fit ticket_'s 16 bits
    const uint32_t chunks = static_cast<uint32_t>((rows + chunk - 1) / chunk);
    const uint32_t job = posted_.load(std::memory_order_relaxed) + 1;
    body_ = &body;
    rows_ = rows;
    chunk_ = chunk;
    error_ = nullptr;
    done_.store(0, std::memory_order_relaxed);
    ticket_.store(uint64_t{job} << 32 | chunks << 16, std::memory_order_release);
    posted_.store(job);
    // Workers still looking for a job find this one without a wake; of the
    // sleeping ones the caller wakes two, and each woken worker two more.
    wanted_.store(std::min(static_cast<int>(chunks), threads()) - 1);
    wakeMore();
    drain(job);
    const auto ended = [&] { return done_.load(std::memory_order_acquire) == chunks; };
    if (!spinFor(ended)) {
      waiting_.store(true);
      for (uint32_t d; (d = done_.load()) != chunks;)
        sleepWhile(done_, d);
      waiting_.store(false, std::memory_order_relaxed);
    }
    if (error_)
      std::rethrow_exception(error_);
  }

private:
  // Wakes up to two sleeping workers while the job wants more.
  void wakeMore() {
    const int more = std::min(2, wanted_.fetch_sub(2));
    if (more > 0 && sleeping_.load() > 0)
      wake(posted_, more);
  }

  // Runs chunks of the given job until none is left.
  void drain(uint32_t job) {
    tInsideBody = true;
    uint64_t t = ticket_.load(std::memory_order_acquire);
    while (true) {
      const uint32_t chunks = t >> 16 & 0xFFFF, next = t & 0xFFFF;
      if (t >> 32 != job || next >= chunks)
        break;
      if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel,
                                         std::memory_order_acquire))
        continue;
      const int begin = static_cast<int>(next) * chunk_;
      const int end = std::min(rows_, begin + chunk_);
      try {
        (*body_)(begin, end);
      } catch (...) {
        std::lock_guard lock(errorMutex_);
        if (!error_)
          error_ = std::current_exception();
      }
      // The job is the caller's again once the last chunk has ended.
      if (done_.fetch_add(1) + 1 == chunks && waiting_.load())
        wake(done_, 1);
      t = ticket_.load(std::memory_order_acquire);
    }
    tInsideBody = false;
  }

  void work(int index) {
    uint32_t seen = 0;
    bool ran = false;
    while (true) {
      if (index >= threads()) { // past the thread count: sleeps until it changes
        const uint32_t p = parked_.load();
        if (index >= threads())
          sleepWhile(parked_, p);
        continue;
      }
      const auto fresh = [&] { return posted_.load(std::memory_order_acquire) != seen; };
      if (!fresh() && !(ran && spinFor(fresh))) {
        sleeping_.fetch_add(1);
        if (!fresh())
          sleepWhile(posted_, seen);
        sleeping_.fetch_sub(1);
        wakeMore();
        ran = false;
        continue;
      }
      // A thread count set before the job was posted holds for it.
      seen = posted_.load(std::memory_order_acquire);
      if (index < threads())
        drain(seen);
      ran = true;
    }
  }

  std::vector<std::thread> workers_;
  std::mutex runMutex_, errorMutex_;
  std::atomic<int> threads_{1};
  std::atomic<uint64_t> ticket_{0};  // job << 32 | chunk count << 16 | the next chunk to take
  std::atomic<uint32_t> posted_{0};  // raised for every job
  std::atomic<uint32_t> done_{0};    // chunks of the job that have ended
  std::atomic<uint32_t> parked_{0};  // raised when the thread count changes
  std::atomic<int> sleeping_{0};     // workers asleep on posted_, or about to be
  std::atomic<int> wanted_{0};       // workers the job has yet to wake
  std::atomic<bool> waiting_{false}; // the caller sleeps on done_
  // The job, written by the caller before ticket_ names it.
  const std::function<void(int, int)>* body_ = nullptr;
  int rows_ = 0, chunk_ = 1;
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
