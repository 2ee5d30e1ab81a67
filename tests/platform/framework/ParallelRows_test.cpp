/*
 * Checks that ParallelRows splits the rows 0 to rows - 1 into half-open ranges [b, e) which
 * together cover each row once, and that it returns only when all of them are done. The tests
 * count visits in atomics because the body may run on several threads at once. They also cover
 * nested calls, a body that throws, and thousands of jobs in a row on a changing number of
 * threads.
 */
#include "platform/framework/ParallelRows.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelRows, VisitsEveryRowExactlyOnce) {
  for (int rows : {0, 1, 7, 8, 9, 1000, 4001}) {
    std::vector<std::atomic<int>> seen(static_cast<size_t>(rows));
    ParallelRows(rows, [&](int b, int e) {
      for (int y = b; y < e; ++y) seen[static_cast<size_t>(y)]++;
    });
    for (int y = 0; y < rows; ++y) ASSERT_EQ(seen[static_cast<size_t>(y)].load(), 1) << rows;
  }
}

TEST(ParallelRows, NestedCallsRunInline) {
  std::atomic<long> total{0};
  ParallelRows(64, [&](int b, int e) {
    // Each of the 64 outer rows adds 10, which makes 640. An inner call that waited for workers
    // busy with the outer job could hang here.
    for (int y = b; y < e; ++y)
      ParallelRows(10, [&](int b2, int e2) { total += e2 - b2; }, 1);
  }, 1);
  EXPECT_EQ(total.load(), 640);
}

TEST(ParallelRows, RethrowsTheFirstFailureAfterAllChunks) {
  std::atomic<int> done{0};
  EXPECT_THROW(ParallelRows(1000, [&](int b, int e) {
                 // Counts before throwing, so the failing range is included and the total must
                 // still reach 1000.
                 done += e - b;
                 if (b == 0) throw std::runtime_error("row 0");
               }),
               std::runtime_error);
  EXPECT_EQ(done.load(), 1000);
  // The pool still works afterwards.
  std::atomic<int> again{0};
  ParallelRows(100, [&](int b, int e) { again += e - b; });
  EXPECT_EQ(again.load(), 100);
}

// Jobs one straight after another, some while workers of the last are still
// looking for chunks, and with the thread count changed between them: every
// row of every job once, on no more threads than were set.
TEST(ParallelRows, BackToBackJobsOnChangingThreadCounts) {
  const int threads = ParallelThreadCount();
  for (int job = 0; job < 3000; ++job) {
    // Changes the count at every 500th job: 499 sets 1, 999 sets 2, 1499 sets 3, 1999 sets 4, then
    // 2499 starts again at 1. Zero means leave it as it is.
    const int set = job % 500 == 499 ? 1 + job / 500 % 4 : 0;
    if (set)
      SetParallelThreadCount(set);
    // Gives 1 to 1249 rows, as job % 97 is at most 96.
    const int rows = 1 + job % 97 * 13;
    std::vector<std::atomic<int>> seen(static_cast<size_t>(rows));
    std::mutex mutex;
    std::set<std::thread::id> ran;
    ParallelRows(
        rows,
        [&](int b, int e) {
          {
            // The set of thread ids needs the lock; the row counters are atomic and stay outside
            // it.
            std::lock_guard lock(mutex);
            ran.insert(std::this_thread::get_id());
          }
          for (int y = b; y < e; ++y)
            seen[static_cast<size_t>(y)]++;
        },
        1 + job % 3);
    for (int y = 0; y < rows; ++y)
      ASSERT_EQ(seen[static_cast<size_t>(y)].load(), 1) << "job " << job << " row " << y;
    ASSERT_LE(static_cast<int>(ran.size()), ParallelThreadCount()) << "job " << job;
  }
  SetParallelThreadCount(threads);
}

} // namespace
