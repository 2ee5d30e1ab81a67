#include "platform/framework/FileAccess.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/BinaryStream.h"
#include "platform/framework/FolderItem.h"

namespace fs = std::filesystem;

TEST(FileAccess, OnlyRegularFilesWithinTheLimitAreRead) {
  QTemporaryDir dir;
  const fs::path base = dir.path().toStdString();
  std::ofstream(base / "small", std::ios::binary) << "twelve bytes";
  std::ofstream(base / "large", std::ios::binary) << std::string(13, 'x');
  ASSERT_EQ(::mkfifo((base / "fifo").c_str(), 0600), 0);
  fs::create_directory(base / "folder");
  fs::create_symlink("/dev/zero", base / "zero");
  fs::create_symlink(base / "small", base / "link");
  const struct {
    const char* name;
    bool read;  // whole, within 12 bytes
    bool opens; // as a stream, which has no limit of its own
    const char* why;
  } cases[] = {{"small", true, true, ""},
               {"link", true, true, ""},
               {"large", false, true, "the file is larger than 12 bytes"},
               {"fifo", false, false, "it is not a regular file (a device, pipe or socket)"},
               {"folder", false, false, "the file is a folder"},
               {"zero", false, false, "it is not a regular file (a device, pipe or socket)"},
               {"missing", false, false, "the file does not exist"}};
  ::alarm(60); // a reader that waits on the FIFO ends the program
  for (const auto& c : cases) {
    const std::string path = (base / c.name).string();
    const std::optional<std::string> bytes = FileAccess::ReadRegular(path, 12);
    EXPECT_EQ(bytes.has_value(), c.read) << c.name;
    EXPECT_EQ(FileAccess::LastFailure(), c.why) << c.name;
    if (bytes) {
      EXPECT_EQ(*bytes, "twelve bytes");
    }
    EXPECT_EQ(BinaryStream::Open(FolderItem(path)) != nullptr, c.opens) << c.name;
  }
  ::alarm(0);
}

// The program's own files are written only as regular files: appended to,
// emptied or made; a FIFO (with or without a reader), a device or a folder is
// refused with its reason, neither waited on nor changed.
TEST(FileAccess, OnlyRegularFilesAreWritten) {
  QTemporaryDir dir;
  const fs::path base = dir.path().toStdString();
  std::ofstream(base / "kept", std::ios::binary) << "before\n";
  std::ofstream(base / "emptied", std::ios::binary) << "before\n";
  ASSERT_EQ(::mkfifo((base / "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((base / "read fifo").c_str(), 0600), 0);
  fs::create_directory(base / "folder");
  fs::create_symlink("/dev/null", base / "null");
  fs::create_symlink(base / "kept", base / "link");
  // A reader on the second FIFO: a writer that opened it would block once it is full.
  const int reader = ::open((base / "read fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::string special = "it is not a regular file (a device, pipe or socket)";
  const struct {
    const char* name;
    bool append;
    const char* after; // the file's bytes after "new\n" was written; nullptr: refused
    const char* why;
  } cases[] = {
      {"kept", true, "before\nnew\n", ""},      {"link", true, "before\nnew\nnew\n", ""},
      {"emptied", false, "new\n", ""},          {"made", false, "new\n", ""},
      {"fifo", true, nullptr, special.c_str()}, {"read fifo", false, nullptr, special.c_str()},
      {"null", true, nullptr, special.c_str()}, {"folder", false, nullptr, "the file is a folder"}};
  ::alarm(60); // a writer that waits on the FIFO ends the program
  for (const auto& c : cases) {
    const std::string path = (base / c.name).string();
    const int fd = FileAccess::OpenRegularForWriting(path, c.append);
    EXPECT_EQ(fd >= 0, c.after != nullptr) << c.name;
    EXPECT_EQ(FileAccess::LastFailure(), c.why) << c.name;
    if (fd < 0)
      continue;
    EXPECT_EQ(::write(fd, "new\n", 4), 4);
    ::close(fd);
    EXPECT_EQ(FileAccess::ReadRegular(path, 100).value_or(""), c.after) << c.name;
  }
  ::alarm(0);
  ::close(reader);
  for (const char* name : {"fifo", "read fifo", "null"})
    EXPECT_TRUE(FileAccess::IsSpecial((base / name).string())) << name;
  for (const char* name : {"kept", "link", "folder", "missing"})
    EXPECT_FALSE(FileAccess::IsSpecial((base / name).string())) << name;
}

TEST(FileAccess, LimitsAndSystemErrorsReadAsPlainWords) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "photo.jpg";
  std::ofstream(file, std::ios::binary) << std::string(3 * 1024 * 1024 + 1, 'x');
  EXPECT_FALSE(FileAccess::ReadRegular(file.string(), 64 * 1024 * 1024 / 32));
  EXPECT_EQ(FileAccess::LastFailure(), "the file is larger than 2 MB");
  EXPECT_FALSE(FileAccess::ReadRegular(file.string(), 1536 * 1024));
  EXPECT_EQ(FileAccess::LastFailure(), "the file is larger than 1.5 MB");
  EXPECT_TRUE(FileAccess::ReadRegular(file.string(), 4 * 1024 * 1024));
  EXPECT_EQ(FileAccess::LastFailure(), "");

  const struct {
    int error;
    const char* text;
  } errors[] = {{ENOSPC, "there is no space left on the disk"},
                {EROFS, "the disk is read-only"},
                {EACCES, "you do not have permission"},
                {0, ""}};
  for (const auto& e : errors)
    EXPECT_EQ(FileAccess::DescribeError(e.error), e.text) << e.error;
}

TEST(FileAccess, AReadGivenAStopFlagEndsOnceItIsSet) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "AlbumData.xml";
  std::ofstream(file, std::ios::binary) << std::string(9 * 1024 * 1024, 'x');
  std::atomic<bool> stop{false};
  const std::optional<std::string> whole = FileAccess::ReadRegular(file.string(), 16 << 20, &stop);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), 9u * 1024 * 1024) << "read in pieces, all of it";
  stop = true;
  EXPECT_FALSE(FileAccess::ReadRegular(file.string(), 16 << 20, &stop));
  EXPECT_EQ(FileAccess::LastFailure(), "the read was stopped");
}

TEST(FileAccess, AStartCheckSeesTheFirstBytesAndARefusedStartReadsNoMore) {
  QTemporaryDir dir;
  const fs::path base = dir.path().toStdString();
  const std::string longer = "<" + std::string(FileAccess::kStartBytes + 10, 'x');
  std::ofstream(base / "longer", std::ios::binary) << longer;
  std::ofstream(base / "short", std::ios::binary) << "<a/>";
  std::ofstream(base / "other", std::ios::binary) << "no tag";
  std::ofstream(base / "empty", std::ios::binary);
  const struct {
    const char* name;
    std::string seen;
    bool read;
  } cases[] = {{"longer", longer.substr(0, FileAccess::kStartBytes), true},
               {"short", "<a/>", true},
               {"other", "no tag", false},
               {"empty", "", true}};
  for (const auto& c : cases) {
    std::string seen;
    const FileAccess::StartCheck check = [&seen](std::string_view start) {
      seen = start;
      return start.empty() || start[0] == '<';
    };
    errno = 0;
    const std::optional<std::string> bytes =
        FileAccess::ReadRegular((base / c.name).string(), 1 << 20, nullptr, check);
    EXPECT_EQ(seen, c.seen) << c.name;
    EXPECT_EQ(bytes.has_value(), c.read) << c.name;
    if (!c.read) {
      EXPECT_EQ(errno, EILSEQ) << c.name;
      EXPECT_EQ(FileAccess::LastFailure(), "it is not a file of the kind expected") << c.name;
    }
  }
}
