#include "foundation_bridge/CFData.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

namespace {

TEST(CFData, TextsAndBlocksKeepEveryByte) {
  std::string raw("a\0\xFF\x80z", 5);
  CFData d(raw);
  EXPECT_EQ(d.Length(), 5);
  EXPECT_EQ(d.StringValue(), raw);
  MemoryBlockRef block = d.MemoryBlock();
  EXPECT_EQ(block->Size(), 5u);
  EXPECT_EQ(block->bytes(), raw);
  CFDataPtr again = CFData::CreateWithMemoryBlock(block);
  EXPECT_EQ(again->StringValue(), raw);
  EXPECT_EQ(CFData::ConvertToString(d.Handle(), true), raw);
}

TEST(CFData, EmptyTextsAndNilBlocksMakeNoData) {
  CFData empty{std::string()};
  EXPECT_EQ(empty.Handle(), nullptr);
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_EQ(empty.StringValue(), "");
  CFData none{MemoryBlockRef()};
  EXPECT_EQ(none.Handle(), nullptr);
  CFData zero{MemoryBlock::Create(0)};
  EXPECT_NE(zero.Handle(), nullptr);
  EXPECT_EQ(zero.MemoryBlock()->Size(), 0u);
  EXPECT_THROW(CFData::CreateWithMemoryBlock(nullptr), NilObjectException);
  EXPECT_EQ(CFData::ConvertToString(nullptr, true), "");
  EXPECT_EQ(CFData::Create(nullptr, true), nullptr);
  CFDataPtr grows = CFData::CreateMutable(0, nullptr);
  EXPECT_EQ(grows->Length(), 0);
}

} // namespace
