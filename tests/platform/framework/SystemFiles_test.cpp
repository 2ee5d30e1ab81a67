#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/framework/SystemFiles.h"

namespace {

class SystemFilesTest : public ::testing::Test {
protected:
  SystemFilesTest() { SystemFiles::SetRootForTesting(dir.path().toStdString()); }
  ~SystemFilesTest() override { SystemFiles::SetRootForTesting(""); }
  void write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path p = dir.path().toStdString() + "/" + relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  QTemporaryDir dir;
};

TEST_F(SystemFilesTest, ReadsBelowTheRootAndOnlySoFar) {
  write("proc/cpuinfo", "0123456789");
  EXPECT_EQ(SystemFiles::Read("/proc/cpuinfo"), "0123456789");
  EXPECT_EQ(SystemFiles::Read("/proc/cpuinfo", 4), "0123");
  EXPECT_EQ(SystemFiles::Read("/proc/missing"), "");
}

TEST_F(SystemFilesTest, OSReleaseValuesLoseTheirQuotes) {
  write("usr/lib/os-release", "NAME=Fallback\n");
  EXPECT_EQ(SystemFiles::OSReleaseValue("NAME"), "Fallback");
  write("etc/os-release", "NAME=\"Debian GNU/Linux\"\nVERSION_ID='12'\nID=debian\n"
                          "PRETTY_NAME=\"Say \\\"hi\\\"\"\nVERSION_IDX=no\n");
  EXPECT_EQ(SystemFiles::OSReleaseValue("NAME"), "Debian GNU/Linux");
  EXPECT_EQ(SystemFiles::OSReleaseValue("VERSION_ID"), "12");
  EXPECT_EQ(SystemFiles::OSReleaseValue("ID"), "debian");
  EXPECT_EQ(SystemFiles::OSReleaseValue("PRETTY_NAME"), "Say \"hi\"");
  EXPECT_EQ(SystemFiles::OSReleaseValue("VERSION"), "");
}

} // namespace
