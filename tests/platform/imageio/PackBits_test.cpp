#include <gtest/gtest.h>

#include "platform/imageio/PackBits.h"

namespace {

TEST(PackBits, EncodesRunsAndLiteralsAndDecodesThemBack) {
  const std::vector<std::vector<uint8_t>> rows = {
      {1, 1, 1, 1, 2, 3, 4, 4},
      {7},
      std::vector<uint8_t>(300, 9),
      {1, 2, 3, 4, 5, 6, 7, 8, 9},
  };
  for (const auto& row : rows) {
    std::string coded;
    PackBits::Encode(row.data(), row.size(), coded);
    std::vector<uint8_t> back(row.size());
    std::size_t at = 0;
    EXPECT_EQ(PackBits::Decode(reinterpret_cast<const uint8_t*>(coded.data()), coded.size(), at,
                               back.data(), back.size()),
              row.size());
    EXPECT_EQ(back, row);
    EXPECT_EQ(at, coded.size());
  }
  std::string coded;
  const uint8_t run[] = {5, 5, 5};
  PackBits::Encode(run, 3, coded);
  EXPECT_EQ(coded, std::string("\xFE\x05", 2));
}

TEST(PackBits, StopsAtTheEndOfShortInput) {
  const uint8_t literal[] = {0x05, 1, 2}; // says six bytes follow, two do
  uint8_t out[6] = {};
  std::size_t at = 0;
  EXPECT_EQ(PackBits::Decode(literal, sizeof literal, at, out, 6), 2u);
  EXPECT_EQ(at, sizeof literal);
}

} // namespace
