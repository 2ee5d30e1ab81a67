#include "platform/framework/ParallelRows.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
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
    for (int y = b; y < e; ++y)
      ParallelRows(10, [&](int b2, int e2) { total += e2 - b2; }, 1);
  }, 1);
  EXPECT_EQ(total.load(), 640);
}

TEST(ParallelRows, RethrowsTheFirstFailureAfterAllChunks) {
  std::atomic<int> done{0};
  EXPECT_THROW(ParallelRows(1000, [&](int b, int e) {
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

} // namespace
