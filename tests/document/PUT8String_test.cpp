/*
 * Pins the stored form of a short text: a two-byte little-endian count of bytes, then the bytes.
 * Writing and reading are both checked against literal bytes, so a mistake shared by the two
 * directions would still show.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/PUT8String.h"
#include "tests/document/DocumentTestSupport.h"

using RuzUvozoRididiStorage::ReadPUT8String;
using RuzUvozoRididiStorage::WritePUT8String;

TEST(PUT8String, WritesTheByteCountLittleEndianThenTheBytes) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  // The count is in bytes: the accented text has three characters but counts 5. 300 is 0x012C,
  // stored as 2C 01.
  const Case cases[] = {
      {"", Bytes({0x00, 0x00})},
      {"abc", Bytes({0x03, 0x00, 'a', 'b', 'c'})},
      {"\xC3\xA9t\xC3\xA9", Bytes({0x05, 0x00, 0xC3, 0xA9, 't', 0xC3, 0xA9})},
      {std::string(300, 'x'), Bytes({0x2C, 0x01}) + std::string(300, 'x')},
  };
  for (const Case& c : cases) {
    BinaryStream out;
    ASSERT_TRUE(WritePUT8String(out, c.text));
    EXPECT_EQ(out.Data(), c.bytes);
    // The tail shows that reading stops right after the counted bytes.
    BinaryStream in(c.bytes + "tail");
    EXPECT_EQ(ReadPUT8String(in), c.text);
    EXPECT_EQ(in.Position(), c.bytes.size());
  }
}

TEST(PUT8String, TheLongestTextFitsAndALongerOneIsRefusedWithNothingWritten) {
  BinaryStream out;
  ASSERT_TRUE(WritePUT8String(out, std::string(65535, 'a')));
  EXPECT_EQ(out.Data().substr(0, 2), Bytes({0xFF, 0xFF}));
  EXPECT_EQ(out.Data().size(), 65537u);

  BinaryStream refused;
  EXPECT_FALSE(WritePUT8String(refused, std::string(65536, 'a')));
  EXPECT_TRUE(refused.Data().empty());
}

TEST(PUT8String, AShortCountOrTextReadsNothingAndStopsAtTheEnd) {
  // The third input promises 5 bytes and holds 2.
  for (const std::string& bytes :
       {std::string(), Bytes({0x05}), Bytes({0x05, 0x00, 'a', 'b'}), Bytes({0xFF, 0xFF, 'a'})}) {
    BinaryStream in(bytes);
    EXPECT_FALSE(ReadPUT8String(in).has_value());
    EXPECT_FALSE(in.ReadPastEnd);
    EXPECT_LE(in.Position(), bytes.size());
  }
}
