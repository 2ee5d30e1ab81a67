#include "platform/framework/RandomSource.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(RandomSource, ASeedFixesTheSequence) {
  RandomSource a(42), b(42), c(43);
  std::vector<int> sa, sb, sc;
  for (int i = 0; i < 5; ++i) {
    sa.push_back(a.Rand());
    sb.push_back(b.Rand());
    sc.push_back(c.Rand());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  a.Seed(42);
  EXPECT_EQ(a.Rand(), sa[0]);
}

TEST(RandomSource, RangesStayInside) {
  RandomSource r(1);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.InRange(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    sawLo |= v == -2;
    sawHi |= v == 2;
    double n = r.Number();
    ASSERT_GE(n, 0.0);
    ASSERT_LT(n, 1.0);
    ASSERT_GE(r.Rand(), 0);
  }
  EXPECT_TRUE(sawLo && sawHi);
  EXPECT_EQ(r.InRange(5, 3), 5);
}

} // namespace
