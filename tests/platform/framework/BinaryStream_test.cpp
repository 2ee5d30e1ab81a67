#include "platform/framework/BinaryStream.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/framework/FolderItem.h"

namespace {

TEST(BinaryStream, RoundTripsEveryTypeLittleEndian) {
  BinaryStream w;
  w.WriteUInt8(0xAB);
  w.WriteInt16(-2);
  w.WriteUInt32(0x01020304u);
  w.WriteInt64(-5);
  w.WriteSingle(1.5f);
  w.WriteDouble(-2.25);
  w.WritePString("hi");
  w.Write(std::string("\0\xFF", 2));
  EXPECT_EQ(w.Data().substr(3, 4), std::string("\x04\x03\x02\x01", 4));

  BinaryStream r(w.Data());
  EXPECT_EQ(r.ReadUInt8(), 0xAB);
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadUInt32(), 0x01020304u);
  EXPECT_EQ(r.ReadInt64(), -5);
  EXPECT_FLOAT_EQ(r.ReadSingle(), 1.5f);
  EXPECT_DOUBLE_EQ(r.ReadDouble(), -2.25);
  EXPECT_EQ(r.ReadPString(), "hi");
  EXPECT_EQ(r.Read(2), std::string("\0\xFF", 2));
  EXPECT_TRUE(r.EndOfFile());
  EXPECT_FALSE(r.ReadPastEnd);
}

TEST(BinaryStream, ReadingPastTheEndGivesZerosAndSaysSo) {
  BinaryStream r(std::string("\x01\x02", 2));
  EXPECT_EQ(r.ReadUInt32(), 0x0201u);
  EXPECT_TRUE(r.ReadPastEnd);
  BinaryStream r2(std::string("\x05" "ab", 3));
  EXPECT_EQ(r2.ReadPString(), "ab"); // asks for 5, gets what is there
  EXPECT_TRUE(r2.ReadPastEnd);
}

TEST(BinaryStream, FilesOpenCreateAndRefuse) {
  QTemporaryDir dir;
  FolderItem f(std::filesystem::path(dir.path().toStdString()) / "data.bin");
  EXPECT_EQ(BinaryStream::Open(f), nullptr);
  auto w = BinaryStream::Create(f, false);
  ASSERT_NE(w, nullptr);
  w->LittleEndian = false;
  w->WriteUInt16(0x1234);
  w->Close();
  EXPECT_EQ(BinaryStream::Create(f, false), nullptr); // exists, no overwrite
  auto r = BinaryStream::Open(f);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Length(), 2u);
  EXPECT_EQ(r->ReadUInt16(), 0x3412); // read back little endian
}

} // namespace
