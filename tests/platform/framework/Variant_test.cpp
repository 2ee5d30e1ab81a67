#include "platform/framework/Variant.h"

#include <gtest/gtest.h>

#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"

namespace {

TEST(Variant, TypeCodesAreTheFrameworks) {
  struct Case {
    Variant v;
    int type;
  } cases[] = {
      {Variant(), 0},
      {Variant(int32_t(1)), 2},
      {Variant(int64_t(1)), 3},
      {Variant(1.0f), 4},
      {Variant(1.0), 5},
      {Variant(Currency{10000}), 6},
      {Variant(Date(2010, 5, 3)), 7},
      {Variant("x"), 8},
      {Variant(Dictionary::Create()), 9},
      {Variant(true), 11},
      {Variant(Color(1, 2, 3)), 16},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.Type(), c.type);
}

TEST(Variant, ConvertsAsTheFrameworkDoes) {
  EXPECT_EQ(Variant("42").IntegerValue(), 42);
  EXPECT_EQ(Variant(2.9).IntegerValue(), 2);
  EXPECT_EQ(Variant(true).IntegerValue(), 1);
  EXPECT_EQ(Variant(int64_t(4294967303LL)).Int64Value(), 4294967303LL);
  EXPECT_EQ(Variant("9007199254740993").Int64Value(), 9007199254740993LL);
  EXPECT_EQ(Variant(0.5).StringValue(), "0.5");
  EXPECT_EQ(Variant(false).StringValue(), "False");
  EXPECT_EQ(Variant(int32_t(-7)).StringValue(), "-7");
  EXPECT_TRUE(Variant("TRUE").BooleanValue());
  EXPECT_FALSE(Variant("no").BooleanValue());
  EXPECT_TRUE(Variant(2).BooleanValue());
  EXPECT_EQ(Variant("&h00FF8000").ColorValue(), Color(255, 128, 0));
  EXPECT_EQ(Variant(Color(1, 2, 3, 4)).StringValue(), "&h04010203");
  EXPECT_EQ(Variant().IntegerValue(), 0);
  EXPECT_EQ(Variant().StringValue(), "");
  EXPECT_EQ(Variant(std::nan("")).IntegerValue(), 0);
}

TEST(Variant, ObjectsOnlyConvertToObjects) {
  auto d = Dictionary::Create();
  Variant v(d);
  EXPECT_EQ(v.As<Dictionary>(), d);
  EXPECT_THROW(v.IntegerValue(), TypeMismatchException);
  EXPECT_THROW(v.StringValue(), TypeMismatchException);
  EXPECT_EQ(Variant(std::shared_ptr<Dictionary>()).Type(), Variant::TypeNil);
}

TEST(Variant, EqualityIgnoresTextCaseAndComparesNumbersByValue) {
  EXPECT_TRUE(Variant("Radius") == Variant("radius"));
  EXPECT_TRUE(Variant(int32_t(3)) == Variant(int64_t(3)));
  EXPECT_TRUE(Variant(3) == Variant(3.0));
  EXPECT_FALSE(Variant(3) == Variant(3.5));
  EXPECT_FALSE(Variant() == Variant(0));
  EXPECT_EQ(Variant("ABC").KeyForm(), Variant("abc").KeyForm());
  EXPECT_EQ(Variant(2).KeyForm(), Variant(2.0).KeyForm());
  EXPECT_NE(Variant(2).KeyForm(), Variant("2").KeyForm());
}

} // namespace
