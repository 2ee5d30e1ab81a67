#include "platform/framework/MemoryBlock.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

namespace {

TEST(MemoryBlock, ReadsAndWritesInBothByteOrders) {
  MemoryBlock m(8);
  m.UInt32Value(0, 0x01020304u);
  EXPECT_EQ(m.bytes(), std::string("\x04\x03\x02\x01\0\0\0\0", 8));
  m.LittleEndian = false;
  m.UInt16Value(4, 0xA0B0);
  EXPECT_EQ(m.Byte(4), 0xA0);
  EXPECT_EQ(m.UInt32Value(0), 0x04030201u);
  m.LittleEndian = true;
  m.DoubleValue(0, -1.5);
  EXPECT_DOUBLE_EQ(m.DoubleValue(0), -1.5);
  m.Int16Value(0, -2);
  EXPECT_EQ(m.UInt16Value(0), 0xFFFE);
}

TEST(MemoryBlock, EveryAccessOutsideTheBlockRaises) {
  MemoryBlock m(4);
  EXPECT_THROW(m.UInt32Value(1), OutOfBoundsException);
  EXPECT_THROW(m.Byte(4), OutOfBoundsException);
  EXPECT_THROW(m.StringValue(2, 3), OutOfBoundsException);
  EXPECT_THROW(m.UInt64Value(SIZE_MAX - 2), OutOfBoundsException);
  EXPECT_NO_THROW(m.StringValue(4, 0));
}

TEST(MemoryBlock, TextsKeepEveryByte) {
  MemoryBlock m(std::string("\x03" "a\0b" "tail\0x", 10));
  EXPECT_EQ(m.PString(0), std::string("a\0b", 3));
  EXPECT_EQ(m.CString(4), "tail");
  EXPECT_EQ(m.CString(9), "x");
  m.Size(12);
  EXPECT_EQ(m.Byte(11), 0);
}

} // namespace
