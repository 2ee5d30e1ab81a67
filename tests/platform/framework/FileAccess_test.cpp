#include "platform/framework/FileAccess.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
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
  } cases[] = {{"small", true, true},  {"link", true, true},     {"large", false, true},
               {"fifo", false, false}, {"folder", false, false}, {"zero", false, false}};
  ::alarm(60); // a reader that waits on the FIFO ends the program
  for (const auto& c : cases) {
    const std::string path = (base / c.name).string();
    const std::optional<std::string> bytes = FileAccess::ReadRegular(path, 12);
    EXPECT_EQ(bytes.has_value(), c.read) << c.name;
    if (bytes) {
      EXPECT_EQ(*bytes, "twelve bytes");
    }
    EXPECT_EQ(BinaryStream::Open(FolderItem(path)) != nullptr, c.opens) << c.name;
  }
  ::alarm(0);
}
