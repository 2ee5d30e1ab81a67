/*
 * Replaces a small fake install in a temporary home and checks each stage: whether the install may
 * be replaced, the staging folder, the exchange with the new tree, the launch and the move of the
 * old tree to the trash. The fixture points an UpdateInstallation at the fake tree and swaps its
 * launcher for a recorder, so nothing is really started. The stages build on one another, since
 * after the exchange the candidate path holds the old install, and that path is what goes to the
 * trash.
 */
#include "update/UpdateInstallation.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Date.h"
#include "tests/update/UpdateTestSupport.h"

namespace fs = std::filesystem;

namespace {

class UpdateInstallationTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    install_ = MakeInstall(root(), "plumora-duvida", "old");
    // Running() describes the test program itself, so the folder, executable, user and launcher
    // must all be overridden before a test uses the object.
    inst_ = UpdateInstallation::Running();
    inst_.InstallFolder = install_;
    inst_.ExecutableName = "bin/plumora-duvida";
    inst_.User = TestUser();
    // The callback captures the fixture, so inst_ must not be used after the fixture is gone. It
    // notes the path and reports launchWorks_ as the outcome.
    inst_.Launch = [this](const std::string& path) {
      launched_.push_back(path);
      return launchWorks_;
    };
  }
  std::string root() const { return dir_.path().toStdString(); }

  QTemporaryDir dir_;
  // Members are built in order of declaration, so dir_ has to come before home_, which needs its
  // path. Destruction runs backwards and restores the environment before the folder is deleted.
  TemporaryHome home_{dir_.path().toStdString()};
  std::string install_;
  UpdateInstallation inst_;
  std::vector<std::string> launched_;
  bool launchWorks_ = true;
};

TEST_F(UpdateInstallationTest, TheUsersOwnInstallMayBeReplaced) {
  EXPECT_TRUE(inst_.IsUserInstall());
}

struct Refusal {
  const char* name;
  // Breaks a single thing in an install that otherwise passes IsUserInstall, so a refusal can be
  // put down to that change.
  std::function<void(UpdateInstallation&, const std::string& install)> spoil;
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class NotAUserInstall : public UpdateInstallationTest,
                        public ::testing::WithParamInterface<Refusal> {};

TEST_P(NotAUserInstall, IsLeftAlone) {
  GetParam().spoil(inst_, install_);
  EXPECT_FALSE(inst_.IsUserInstall());
  // The read-only cases take away write permission; without giving it back, the temporary folder
  // could not be removed at the end.
  chmod(install_.c_str(), 0755);
  chmod(fs::path(install_).parent_path().c_str(), 0755);
}

const Refusal kRefusals[] = {
    {"runAsRoot", [](UpdateInstallation& i, const std::string&) { i.User = 0; }},
    {"anotherUsersInstall", [](UpdateInstallation& i, const std::string&) { i.User += 1; }},
    {"readOnlyInstall",
     [](UpdateInstallation&, const std::string& install) { chmod(install.c_str(), 0555); }},
    {"readOnlyParent",
     [](UpdateInstallation&, const std::string& install) {
       // Exchanging or moving a folder changes entries in its parent, so a writable install inside
       // a read-only parent still cannot be replaced.
       chmod(fs::path(install).parent_path().c_str(), 0555);
     }},
    {"linkedInstall",
     [](UpdateInstallation& i, const std::string& install) {
       // The link leads to the valid install, so the refusal comes from the link itself and not
       // from what it points to.
       const std::string link = install + "-link";
       fs::create_directory_symlink(install, link);
       i.InstallFolder = link;
     }},
    {"sharedPrefix",
     [](UpdateInstallation&, const std::string& install) {
       // MakeInstall puts only share/plumora-duvida under share. A second folder beside it makes
       // the tree look like a prefix shared with other programs, where replacing the whole folder
       // would take their files too.
       fs::create_directories(install + "/share/applications");
     }},
    {"noShare",
     [](UpdateInstallation&, const std::string& install) { fs::remove_all(install + "/share"); }},
    {"noExecutable", [](UpdateInstallation& i, const std::string&) { i.ExecutableName = "bin/x"; }},
    {"executableOutside",
     [](UpdateInstallation& i, const std::string&) { i.ExecutableName = "../bin/plumora-duvida"; }},
    {"relativeFolder",
     [](UpdateInstallation& i, const std::string&) { i.InstallFolder = "apps/plumora-duvida"; }},
    {"unnormalFolder",
     [](UpdateInstallation& i, const std::string& install) { i.InstallFolder = install + "/."; }},
};

INSTANTIATE_TEST_SUITE_P(UpdateInstallation, NotAUserInstall, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateInstallationTest, TheStagingFolderIsPrivateAndBesideTheInstall) {
  const std::string staging = inst_.MakeStagingFolder();
  ASSERT_FALSE(staging.empty());
  // Sharing a parent with the install lets the later exchange be a plain rename, which cannot
  // cross file systems.
  EXPECT_EQ(fs::path(staging).parent_path(), fs::path(install_).parent_path());
  EXPECT_EQ(fs::path(staging).filename().string().rfind(".plumora-duvida.update-", 0), 0u);
  struct stat st {};
  ASSERT_EQ(stat(staging.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  UpdateInstallation::RemoveStagingFolder(staging);
  EXPECT_FALSE(fs::exists(staging));
}

TEST_F(UpdateInstallationTest, SwapLaunchAndTrashReplaceTheInstall) {
  const std::string staging = inst_.MakeStagingFolder();
  const std::string candidate = staging + "/plumora-duvida";
  fs::create_directories(candidate + "/bin");
  WriteFile(candidate + "/bin/plumora-duvida", "#!/bin/sh\necho new\n", 0755);
  // Taken before the exchange, because afterwards the old tree is found at another path and has to
  // be compared with its earlier self.
  const std::string oldTree = TreeSnapshot(install_);
  ASSERT_TRUE(inst_.HasExecutable(candidate));

  const int swapped = inst_.Swap(candidate);
  // EINVAL means that the file system does not support the exchange, which says nothing about the
  // code, so the test is skipped. Other errors fail on the next assertion.
  if (swapped == EINVAL)
    GTEST_SKIP() << "this file system cannot exchange two folders";
  ASSERT_EQ(swapped, 0);
  EXPECT_EQ(ReadFile(install_ + "/bin/plumora-duvida"), "#!/bin/sh\necho new\n");
  // The exchange trades the two folders, so the staging side now holds the old tree with the same
  // contents and modes.
  EXPECT_EQ(TreeSnapshot(candidate), oldTree);
  ASSERT_TRUE(inst_.LaunchInstalled());
  EXPECT_EQ(launched_, std::vector<std::string>{install_ + "/bin/plumora-duvida"});

  const Date when(2012, 3, 4, 9, 5, 7);
  ASSERT_EQ(inst_.MoveOldToTrash(candidate, when), 0);
  EXPECT_EQ(TreeSnapshot(home_.Trash() + "/files/plumora-duvida"), oldTree);
  // The tree is moved from the staging folder, but the trash record names the install folder, so
  // that restoring it puts it back where it used to run.
  EXPECT_NE(ReadFile(home_.Trash() + "/info/plumora-duvida.trashinfo").find("Path=" + install_),
            std::string::npos);
  UpdateInstallation::RemoveStagingFolder(staging);
  EXPECT_FALSE(fs::exists(staging));
}

TEST_F(UpdateInstallationTest, ANameTakenInTheTrashGetsATimeStamp) {
  const Date when(2012, 3, 4, 9, 5, 7);
  EXPECT_EQ(UpdateInstallation::TimeStampedName("Sample.app", when),
            "Sample.app 2012-03-04 09-05-07");
  EXPECT_EQ(UpdateInstallation::TimeStampedName("x", Date(2030, 12, 31, 23, 59, 0)),
            "x 2030-12-31 23-59-00");
  // Both trees go in under the name of the install, not their own. The first takes plumora-duvida;
  // the second finds it taken and gets the time added, in the folder name and in its .trashinfo
  // alike.
  for (const char* tree : {"first", "second"}) {
    const std::string path = root() + "/" + tree;
    fs::create_directories(path);
    ASSERT_EQ(inst_.MoveOldToTrash(path, when), 0);
  }
  EXPECT_TRUE(fs::exists(home_.Trash() + "/files/plumora-duvida"));
  EXPECT_TRUE(fs::exists(home_.Trash() + "/files/plumora-duvida 2012-03-04 09-05-07"));
  EXPECT_TRUE(fs::exists(home_.Trash() + "/info/plumora-duvida 2012-03-04 09-05-07.trashinfo"));
}

// Three candidates fail in turn: no file, a file with mode 0644 and so no execute bit, and a link.
TEST_F(UpdateInstallationTest, ANewTreeWithoutTheExecutableIsNoInstall) {
  const std::string candidate = root() + "/candidate";
  fs::create_directories(candidate + "/bin");
  EXPECT_FALSE(inst_.HasExecutable(candidate));
  WriteFile(candidate + "/bin/plumora-duvida", "data", 0644);
  EXPECT_FALSE(inst_.HasExecutable(candidate));
  fs::remove(candidate + "/bin/plumora-duvida");
  // The target can be run, so this is refused for being a link: the executable must be a regular
  // file inside the new tree.
  fs::create_symlink("/bin/sh", candidate + "/bin/plumora-duvida");
  EXPECT_FALSE(inst_.HasExecutable(candidate));
}

} // namespace
