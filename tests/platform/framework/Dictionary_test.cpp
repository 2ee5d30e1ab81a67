#include "platform/framework/Dictionary.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

namespace {

std::string keysOf(const Dictionary& d) {
  std::string out;
  for (const auto& k : d.Keys()) out += k.StringValue() + ",";
  return out;
}

TEST(Dictionary, KeepsInsertionOrderAndFirstPositionOfReplacedKeys) {
  Dictionary d;
  d.Value("B", 1);
  d.Value("a", 2);
  d.Value("c", 3);
  d.Value("b", 4); // same key as "B", other case
  EXPECT_EQ(keysOf(d), "B,a,c,");
  EXPECT_EQ(d.Value("B").IntegerValue(), 4);
  EXPECT_EQ(d.Count(), 3);
}

TEST(Dictionary, RemoveKeepsTheOthersFindable) {
  Dictionary d;
  for (int i = 0; i < 5; ++i) d.Value("k" + std::to_string(i), i);
  d.Remove("K1");
  EXPECT_EQ(keysOf(d), "k0,k2,k3,k4,");
  EXPECT_EQ(d.Value("k3").IntegerValue(), 3);
  EXPECT_EQ(d.Key(1).StringValue(), "k2");
  EXPECT_THROW(d.Remove("k1"), KeyNotFoundException);
}

TEST(Dictionary, MissingKeysRaiseOrTakeTheDefault) {
  Dictionary d;
  EXPECT_THROW(d.Value("none"), KeyNotFoundException);
  EXPECT_EQ(d.Lookup("none", 7).IntegerValue(), 7);
  EXPECT_FALSE(d.HasKey("none"));
  EXPECT_THROW(d.Key(0), OutOfBoundsException);
  d.Value(5, "five");
  EXPECT_TRUE(d.HasKey(5.0));
  EXPECT_FALSE(d.HasKey("5"));
}

TEST(Dictionary, CloneIsIndependent) {
  Dictionary d;
  d.Value("x", 1);
  auto c = d.Clone();
  c->Value("y", 2);
  EXPECT_EQ(d.Count(), 1);
  EXPECT_EQ(c->Count(), 2);
}

} // namespace
