#include "platform/framework/Guid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "platform/framework/RandomSource.h"

// Every process starts the shared source alike until the program seeds it; a
// staging folder named by a GUID of a killed run must never come back.
TEST(Guid, NewIdentifiersDoNotFollowTheSharedRandomSource) {
  SharedRandom().Seed(7);
  const std::string first = NewGUID();
  const int32_t next = SharedRandom().Rand();
  SharedRandom().Seed(7);
  const std::string again = NewGUID();
  EXPECT_NE(first, again);
  EXPECT_EQ(SharedRandom().Rand(), next); // and they draw nothing from it

  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = NewGUID();
    ASSERT_TRUE(IsGUID(id)) << id;
    for (char c : id)
      EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}
