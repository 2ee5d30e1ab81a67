// The temporary folder, watched from outside: each case runs a program of its
// own that configures the folder, makes items and ends, normally or killed,
// and then looks at what is left on the disk.
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/menus/CleanOnQuit.h"

namespace fs = std::filesystem;

namespace {

// Checks what a folder for temporary items leaves on the disk once the process that used it is
// gone. A test calls run with a scenario name; run starts the child program on the test's own work
// folder, waits for it to end and sorts its printed lines into a ChildRun. The test then compares
// the printed paths with the disk as it stands at that moment. So run has to come before the
// checks on the disk, and the work folder has to outlive them.
struct ChildRun {
  bool crashed = false;
  // Means something only when crashed is false.
  int exitCode = -1;
  // "key path" lines, by key in the order printed.
  std::map<std::string, std::vector<std::string>> lines;
  // A key that was not printed gives an empty list, so check the size before using an index.
  std::vector<std::string> all(const std::string& key) const {
    auto it = lines.find(key);
    return it == lines.end() ? std::vector<std::string>{} : it->second;
  }
  // Gives an empty string both for a missing key and for a null item, which the child prints as a
  // key with nothing behind it.
  std::string one(const std::string& key) const {
    const std::vector<std::string> v = all(key);
    return v.empty() ? std::string() : v.front();
  }
};

class CleanOnQuitTest : public ::testing::Test {
protected:
  fs::path work() const { return dir.path().toStdString(); }
  // Has to match the folder the child passes to Configure.
  fs::path root() const { return work() / "root"; }

  ChildRun run(const std::string& scenario) {
    QProcess child;
    child.start(PD_CLEAN_ON_QUIT_CHILD,
                {QString::fromStdString(scenario), QString::fromStdString(work().string())});
    // EXPECT rather than ASSERT, because run returns a value; after 30 seconds without an end the
    // test is marked failed but carries on.
    EXPECT_TRUE(child.waitForFinished(30000));
    ChildRun r;
    r.crashed = child.exitStatus() == QProcess::CrashExit;
    r.exitCode = child.exitCode();
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
      // Splits at the first space, so a path with spaces stays whole: "child /t/a b" gives "child"
      // and "/t/a b". The empty piece after the last newline gives -1 and is dropped.
      const int space = line.indexOf(' ');
      if (space > 0)
        r.lines[line.left(space).toStdString()].push_back(line.mid(space + 1).toStdString());
    }
    return r;
  }

  // Removed together with the fixture, which also clears away what a killed child left behind.
  QTemporaryDir dir;
};

bool isUID(const std::string& name) {
  return name.size() == 18 && std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

fs::perms permsOf(const fs::path& p) {
  return fs::status(p).permissions() & fs::perms::all;
}

class NormalEndTest : public CleanOnQuitTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NormalEndTest, RemovesTheRootWithNestedFoldersAndLeavesWhatLinksLeadTo) {
  const ChildRun r = run(GetParam());
  ASSERT_FALSE(r.crashed);
  ASSERT_EQ(r.exitCode, 0);
  const std::vector<std::string> children = r.all("child");
  ASSERT_EQ(children.size(), 2u);
  EXPECT_NE(children[0], children[1]);
  EXPECT_EQ(r.one("existed"), "0");
  for (const std::string& child : children) {
    const fs::path p(child);
    EXPECT_EQ(p.filename(), "x.jpg");
    EXPECT_TRUE(isUID(p.parent_path().filename().string())) << child;
    EXPECT_EQ(p.parent_path().parent_path(), root());
  }
  // symlink_status looks at the entry itself, so even a dangling link left in the root's place
  // would count as still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(root())));
  EXPECT_TRUE(fs::exists(work() / "outside" / "keep.txt"));
  EXPECT_TRUE(fs::exists(work() / "outside.txt"));
}

// As the program's main does it, and by the end of the run alone.
INSTANTIATE_TEST_SUITE_P(Ends, NormalEndTest, ::testing::Values("normal", "exit"));

// SIGKILL cannot be caught, so no clean-up runs in the child and its items stay for inspection.
// The child flushes its output first, or the buffered paths would be lost.
TEST_F(CleanOnQuitTest, AKilledRunLeavesEverythingPrivate) {
  const ChildRun r = run("kill");
  ASSERT_TRUE(r.crashed);
  for (const std::string& child : r.all("child"))
    EXPECT_TRUE(fs::exists(child)) << child;
  const fs::path package = r.one("package");
  EXPECT_TRUE(fs::exists(package / "Contents" / "one" / "two" / "three" / "deep.txt"));
  const fs::path links = r.one("links");
  EXPECT_TRUE(fs::is_symlink(links / "to-folder"));
  EXPECT_EQ(permsOf(root()), fs::perms::owner_all);
  EXPECT_EQ(permsOf(package.parent_path()), fs::perms::owner_all);
}

TEST_F(CleanOnQuitTest, ConfigureIgnoresItsFolderWhileTheRootExists) {
  const ChildRun r = run("configure");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(fs::path(r.one("child")).parent_path().parent_path(), root());
  // This is the child's own look while it ran; the next check looks again after its end. A folder
  // made and then tidied away would be noticed here alone.
  EXPECT_EQ(r.one("other"), "0");
  EXPECT_FALSE(fs::exists(work() / "other"));
  EXPECT_FALSE(fs::exists(root()));
}

TEST_F(CleanOnQuitTest, ARootDeletedDuringTheRunGivesWayToTheDefaultOneInTheDataFolder) {
  const ChildRun r = run("vanish");
  ASSERT_EQ(r.exitCode, 0);
  const std::vector<std::string> children = r.all("child");
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(fs::path(children[0]).parent_path().parent_path(), root());
  // The folder's name is "CleanOnQuit" followed directly by the shell's ApplicationIdentifier.
  const fs::path fallback = work() / "data" / "CleanOnQuitcom.kelvanto.plumoraduvida";
  EXPECT_EQ(fs::path(children[1]).parent_path().parent_path(), fallback);
  EXPECT_FALSE(fs::exists(fallback)) << "the default root goes at the end too";
  EXPECT_TRUE(fs::exists(work() / "data"));
}

TEST_F(CleanOnQuitTest, WithoutADataFolderTheDefaultRootLiesInThePrivateTemporaryFolder) {
  const ChildRun r = run("nodata");
  ASSERT_FALSE(r.crashed);
  ASSERT_EQ(r.exitCode, 0);
  const fs::path temporary = r.one("temporary");
  ASSERT_EQ(temporary.parent_path(), work() / "tmp");
  const fs::path fallback = temporary / "CleanOnQuitcom.kelvanto.plumoraduvida";
  EXPECT_EQ(fs::path(r.one("child")).parent_path().parent_path(), fallback);
  EXPECT_FALSE(fs::exists(fallback));
  // The child's first shell would create this folder when asked for DataFolder, so its absence
  // shows that the second shell, without one, was the one asked.
  EXPECT_FALSE(fs::exists(work() / "data"));
}

TEST_F(CleanOnQuitTest, NamesStayInsideTheirSubfolder) {
  const ChildRun r = run("names");
  const std::vector<std::string> children = r.all("child");
  // In the order of the child's names: a slash or a NUL becomes "_", so "../a" gives ".._a", while
  // "", "." and ".." become "_". The child kills itself, so the files are still there to check.
  const std::vector<std::string> names = {".._a", "a_b", "_", "_", "_", "a_b", "_"};
  ASSERT_EQ(children.size(), names.size());
  std::set<fs::path> subfolders;
  for (size_t i = 0; i < children.size(); ++i) {
    const fs::path p(children[i]);
    EXPECT_EQ(p.filename(), names[i]) << i;
    EXPECT_EQ(p.parent_path().parent_path(), root()) << children[i];
    EXPECT_TRUE(fs::is_regular_file(p)) << children[i];
    subfolders.insert(p.parent_path());
  }
  // "_" comes up four times and "a_b" twice, so separate subfolders are what keeps these items
  // from overwriting one another.
  EXPECT_EQ(subfolders.size(), children.size());
  // Nothing was written beside the root.
  std::set<std::string> top;
  for (const fs::directory_entry& e : fs::directory_iterator(work()))
    top.insert(e.path().filename().string());
  EXPECT_EQ(top, (std::set<std::string>{"root"}));
}

TEST(GnerateUIDTest, EighteenLowerCaseHexadecimalDigitsThatDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string uid = CleanOnQuit::GnerateUID();
    ASSERT_TRUE(isUID(uid)) << uid;
    seen.insert(uid);
  }
  // The set drops repeats, so a single collision would leave 999.
  EXPECT_EQ(seen.size(), 1000u);
}

} // namespace
