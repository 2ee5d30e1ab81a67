#include <gtest/gtest.h>

#include "platform/framework/URLComponent.h"

namespace {

struct Case {
  std::string text, encoded;
};

class EncodeURLComponentCases : public ::testing::TestWithParam<Case> {};

TEST_P(EncodeURLComponentCases, EncodesAllButTheUnreserved) {
  EXPECT_EQ(EncodeURLComponent(GetParam().text), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(Texts, EncodeURLComponentCases,
                         ::testing::Values(Case{"", ""}, Case{"AZaz09-._~", "AZaz09-._~"},
                                           Case{"a b&c=d?e/f\"g", "a%20b%26c%3Dd%3Fe%2Ff%22g"},
                                           Case{"\n", "%0A"}, Case{"\xC3\xA9", "%C3%A9"},
                                           Case{std::string("\0\xFF", 2), "%00%FF"},
                                           Case{"+%", "%2B%25"}));

} // namespace
