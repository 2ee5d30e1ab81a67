#include "platform/shell/Programs.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/framework/Date.h"

TEST(Programs, ArgumentsReachTheProgramUnchangedAndNoShellRuns) {
  const std::string sh = Programs::Find("sh");
  ASSERT_FALSE(sh.empty());
  const std::string awkward = "a b 'c' \"d\" $HOME `date` ; rm -rf /nonexistent \\ e";
  const Programs::Result r =
      Programs::Run(sh, {"-c", "printf '%s|' \"$@\"; exit 3", "sh", awkward, ""});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.output, awkward + "||");
}

TEST(Programs, StandardErrorFollowsStandardOutput) {
  const Programs::Result r = Programs::Run(Programs::Find("sh"), {"-c", "echo err >&2; echo out"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "out\nerr\n");
}

TEST(Programs, MissingProgramsAreNeitherFoundNorStarted) {
  EXPECT_EQ(Programs::Find("surely-no-such-program-here"), "");
  const Programs::Result r = Programs::Run("/nonexistent/program", {});
  EXPECT_FALSE(r.started);
  EXPECT_FALSE(Programs::Start("/nonexistent/program", {}));
}

namespace {

// A temporary $XDG_DATA_HOME, so that the home trash lies inside the test's folder.
class TrashAs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const char* old = std::getenv("XDG_DATA_HOME");
    had_ = old != nullptr;
    if (had_)
      old_ = old;
    setenv("XDG_DATA_HOME", (root() + "/data").c_str(), 1);
  }
  void TearDown() override {
    if (had_)
      setenv("XDG_DATA_HOME", old_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  std::string root() const { return dir_.path().toStdString(); }
  std::string read(const std::string& path) const {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  QTemporaryDir dir_;
  bool had_ = false;
  std::string old_;
};

TEST_F(TrashAs, AFolderGoesUnderTheGivenNameWithItsInfo) {
  const std::string item = root() + "/old tree";
  std::filesystem::create_directories(item + "/bin");
  std::ofstream(item + "/bin/program") << "x";
  const Date when(2012, 3, 4, 9, 5, 7);
  ASSERT_EQ(Trash::MoveToTrashAs(item, "Sample 2012-03-04 09-05-07", "/opt/My Install", when), 0);
  EXPECT_FALSE(std::filesystem::exists(item));
  const std::string trash = root() + "/data/Trash";
  EXPECT_TRUE(std::filesystem::exists(trash + "/files/Sample 2012-03-04 09-05-07/bin/program"));
  EXPECT_EQ(read(trash + "/info/Sample 2012-03-04 09-05-07.trashinfo"),
            "[Trash Info]\nPath=/opt/My%20Install\nDeletionDate=2012-03-04T09:05:07\n");
}

TEST_F(TrashAs, ATakenNameLeavesTheItemWhereItIs) {
  const std::string a = root() + "/a", b = root() + "/b";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  ASSERT_EQ(Trash::MoveToTrashAs(a, "tree", a, Date()), 0);
  EXPECT_EQ(Trash::MoveToTrashAs(b, "tree", b, Date()), EEXIST);
  EXPECT_TRUE(std::filesystem::exists(b));
  EXPECT_EQ(Trash::MoveToTrashAs(b, "../tree", b, Date()), EINVAL);
  EXPECT_EQ(Trash::MoveToTrashAs(root() + "/missing", "m", "", Date()), ENOENT);
}

} // namespace
