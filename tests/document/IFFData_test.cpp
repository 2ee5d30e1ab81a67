#include "document/IFFData.h"

#include <gtest/gtest.h>

#include "DocumentTestSupport.h"

#include "platform/framework/Exceptions.h"

TEST(IFFData, EmptyListIsItsHeaderAlone) {
  EXPECT_EQ(IFFData().Data(), Bytes({0x08, 0, 0, 0, 0x01, 0, 0, 0}));
}

TEST(IFFData, OneRecordGoldenBytesAndBack) {
  IFFData list;
  list.Add(3, "abc");
  const std::string golden =
      Bytes({0x11, 0, 0, 0, 0x01, 0, 0x01, 0, 0x03, 0, 0x03, 0, 0, 0, 0x61, 0x62, 0x63});
  ASSERT_EQ(list.Data(), golden);

  IFFData back;
  ASSERT_TRUE(back.Data(golden.substr(4)));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.ID(0), 3);
  EXPECT_EQ(back.Value(0).Type(), Variant::TypeString);
  EXPECT_EQ(back.Value(0).StringValue(), "abc");
}

TEST(IFFData, CountWithoutRecordsReadsAsNone) {
  IFFData list;
  EXPECT_TRUE(list.Data(Bytes({0x01, 0, 0, 0})));
  EXPECT_EQ(list.Count(), 0);
}

TEST(IFFData, ValuesAreWrittenAsTheirTextAndComeBackAsText) {
  IFFData list;
  list.Add(0, 12);
  list.Add(1, true);
  list.Add(2, Date(2012, 6, 3, 14, 5, 9));
  list.Add(70000, "wrapped");
  list.Add(0, "again");
  IFFData back;
  ASSERT_TRUE(back.Data(list.Data().substr(4)));
  ASSERT_EQ(back.Count(), 5);
  EXPECT_EQ(back.Value(0).StringValue(), "12");
  EXPECT_EQ(back.Value(1).StringValue(), "True");
  EXPECT_TRUE(back.Value(1).BooleanValue());
  EXPECT_EQ(back.Value(2).DateValue(), Date(2012, 6, 3, 14, 5, 9));
  EXPECT_EQ(back.ID(3), 4464); // the low 16 bits of 70000
  // Ids are neither unique nor sorted: both records with id 0 stay, in order.
  EXPECT_EQ(back.ID(4), 0);
  EXPECT_EQ(back.Value(4).StringValue(), "again");
  // The record as added keeps its id unchanged until it is written.
  EXPECT_EQ(list.ID(3), 70000);
}

TEST(IFFData, NestedBlockRoundTripsByteForByte) {
  IFFData inner;
  inner.Add(1, "caption");
  inner.Add(2, std::string("\0\x01\xFF", 3));
  IFFData outer;
  outer.Add(7, inner.Data());
  IFFData back;
  ASSERT_TRUE(back.Data(outer.Data().substr(4)));
  const std::string value = back.Value(0).StringValue();
  EXPECT_EQ(value, inner.Data());
  IFFData innerBack;
  ASSERT_TRUE(innerBack.Data(value.substr(4)));
  ASSERT_EQ(innerBack.Count(), 2);
  EXPECT_EQ(innerBack.Value(1).StringValue(), std::string("\0\x01\xFF", 3));
}

TEST(IFFData, AssigningAppendsAfterTheRecordsAlreadyThere) {
  IFFData list;
  list.Add(9, "first");
  IFFData other;
  other.Add(1, "x");
  other.Add(2, "y");
  ASSERT_TRUE(list.Data(other.Data().substr(4)));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.ID(0), 9);
  EXPECT_EQ(list.ID(1), 1);
  EXPECT_EQ(list.ID(2), 2);
}

TEST(IFFData, IndexesOutsideTheListRaise) {
  IFFData list;
  list.Add(1, "x");
  EXPECT_THROW(list.ID(1), OutOfBoundsException);
  EXPECT_THROW(list.Value(-1), OutOfBoundsException);
}

struct DamagedBlock {
  const char* what;
  std::string block; // without the leading length
};

class IFFDataDamaged : public testing::TestWithParam<DamagedBlock> {};

TEST_P(IFFDataDamaged, IsRefusedWholeAndChangesNothing) {
  IFFData list;
  list.Add(5, "kept");
  EXPECT_FALSE(list.Data(GetParam().block));
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Value(0).StringValue(), "kept");
}

const std::string kGood =
    Bytes({0x01, 0, 0x02, 0, 0x03, 0, 0x01, 0, 0, 0, 0x61, 0x04, 0, 0x02, 0, 0, 0, 0x62, 0x63});

INSTANTIATE_TEST_SUITE_P(
    Blocks, IFFDataDamaged,
    testing::Values(DamagedBlock{"empty", ""},
                    DamagedBlock{"shorter than its header", Bytes({1, 0, 0})},
                    DamagedBlock{"word is not 1", Bytes({0x02, 0, 0, 0})},
                    DamagedBlock{"count beyond the records", Bytes({0x01, 0, 0x01, 0})},
                    DamagedBlock{"record header cut", kGood.substr(0, 8)},
                    DamagedBlock{"value cut", kGood.substr(0, kGood.size() - 1)},
                    DamagedBlock{"bytes after the last record", kGood + "z"},
                    DamagedBlock{"length far beyond the bytes",
                                 Bytes({0x01, 0, 0x01, 0, 0x03, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x61})}),
    [](const testing::TestParamInfo<DamagedBlock>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(IFFData, ReadUpToTheDamageKeepsTheWholeRecordsBeforeIt) {
  struct Case {
    const char* what;
    std::string block;
    int32_t records;
    bool whole;
  } cases[] = {{"whole", kGood, 2, true},
               {"second value cut", kGood.substr(0, kGood.size() - 1), 1, false},
               {"second head cut", kGood.substr(0, 13), 1, false},
               {"first value cut", kGood.substr(0, 10), 0, false},
               {"bytes after the last record", kGood + "z", 2, false},
               {"word is not 1", Bytes({0x02, 0, 0, 0}), 0, false}};
  for (const Case& c : cases) {
    IFFData list;
    list.Add(5, "kept");
    EXPECT_EQ(list.DataUpToDamage(c.block), c.whole) << c.what;
    ASSERT_EQ(list.Count(), 1 + c.records) << c.what;
    if (c.records) {
      EXPECT_EQ(list.Value(1).StringValue(), "a") << c.what;
    }
  }
}

TEST(IFFData, TheWellFormedBlockOfTheDamagedCasesReads) {
  IFFData list;
  ASSERT_TRUE(list.Data(kGood));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Value(1).StringValue(), "bc");
}
