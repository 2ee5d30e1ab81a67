#include "platform/framework/FolderItem.h"

#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include "platform/framework/SpecialFolder.h"
#include "tests/support/EnvScope.h"

namespace {

namespace fs = std::filesystem;

TEST(FolderItem, ChildTakesOnlyPlainNames) {
  FolderItem dir("/tmp/base");
  for (const char* bad : {"../x", "a/b", ".", "..", ""})
    EXPECT_EQ(dir.Child(bad), nullptr) << bad;
  EXPECT_EQ(dir.Child(std::string("a\0b", 3)), nullptr);
  auto ok = dir.Child("..x");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->NativePath(), "/tmp/base/..x");
}

TEST(FolderItem, NamesExtensionsAndParents) {
  FolderItem f("/a/b/Photo.Final.JPG");
  EXPECT_EQ(f.Name(), "Photo.Final.JPG");
  EXPECT_EQ(f.Extension(), "JPG");
  EXPECT_EQ(f.NameWithoutExtension(), "Photo.Final");
  EXPECT_EQ(f.Parent()->NativePath(), "/a/b");
  EXPECT_EQ(FolderItem("/a/.hidden").Extension(), "");
  EXPECT_FALSE(FolderItem("/a/.hidden").Visible());
  EXPECT_EQ(FolderItem("/a b/c").URLPath(), "file:///a%20b/c");
}

TEST(FolderItem, AFileAddressGivesTheFileSystemsOwnBytes) {
  const struct {
    const char* url;
    const char* path; // nullptr: no item
  } cases[] = {
      {"file:///home/ana/a%20b.jpg", "/home/ana/a b.jpg"},
      {"file://localhost/home/ana/a.jpg", "/home/ana/a.jpg"},
      {"FILE://LocalHost/a.jpg", "/a.jpg"},
      {"file:/home/ana/a.jpg", "/home/ana/a.jpg"},
      {"file:///tmp/caf%E9.jpg", "/tmp/caf\xE9.jpg"}, // Latin-1, not UTF-8
      {"file:///tmp/%C3%A9t%C3%A9.png", "/tmp/\xC3\xA9t\xC3\xA9.png"},
      {"file:///tmp/100%.jpg", "/tmp/100%.jpg"},
      {"file:///tmp/a.jpg#top", "/tmp/a.jpg"},
      {"file://server/share/a.jpg", nullptr},
      {"file://localhost", nullptr},
      {"file:a.jpg", nullptr},
      {"file:///tmp/a%00b", nullptr},
      {"http://localhost/a.jpg", nullptr},
      {"/tmp/a.jpg", nullptr},
  };
  for (const auto& c : cases) {
    const FolderItemRef f = FolderItem::FromURL(c.url);
    if (!c.path) {
      EXPECT_EQ(f, nullptr) << c.url;
      continue;
    }
    ASSERT_NE(f, nullptr) << c.url;
    EXPECT_EQ(f->NativePath(), c.path) << c.url;
    EXPECT_EQ(FolderItem::FromURL(f->URLPath())->NativePath(), c.path) << f->URLPath();
  }
  EXPECT_EQ(FolderItem("/tmp/caf\xE9 (1).jpg").URLPath(), "file:///tmp/caf%E9%20(1).jpg");
}

TEST(FolderItem, CreatesListsRenamesAndDeletes) {
  QTemporaryDir tmp;
  FolderItem root(tmp.path().toStdString());
  auto sub = root.Child("sub");
  ASSERT_TRUE(sub->CreateAsFolder());
  for (const char* n : {"b.txt", "a.txt"})
    std::ofstream(sub->Child(n)->NativePath()) << "12345";
  EXPECT_EQ(sub->Count(), 2);
  EXPECT_EQ(sub->Item(1)->Name(), "a.txt");
  EXPECT_EQ(sub->Item(3), nullptr);
  EXPECT_EQ(sub->Item(1)->Length(), 5u);
  const std::vector<FolderItemRef> all = sub->Items();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Name(), "a.txt");
  EXPECT_EQ(all[1]->Name(), "b.txt");
  EXPECT_TRUE(sub->Child("a.txt")->Items().empty());
  auto a = sub->Item(1);
  EXPECT_FALSE(a->Rename("b.txt")); // never replaces another file
  EXPECT_FALSE(a->Rename("../escape"));
  EXPECT_TRUE(a->Rename("c.txt"));
  EXPECT_TRUE(sub->Child("c.txt")->Exists());
  EXPECT_FALSE(sub->Delete()); // not empty
  EXPECT_TRUE(sub->DeleteRecursive());
  EXPECT_FALSE(sub->Exists());
}

TEST(FolderItem, ResolveAliasFollowsLinksAndKeepsABrokenOne) {
  QTemporaryDir tmp;
  const std::filesystem::path dir = std::filesystem::canonical(tmp.path().toStdString());
  std::ofstream(dir / "target.jpg") << "x";
  std::filesystem::create_symlink(dir / "target.jpg", dir / "first");
  std::filesystem::create_symlink("first", dir / "second");
  std::filesystem::create_symlink(dir / "gone.jpg", dir / "broken");

  EXPECT_EQ(FolderItem(dir / "second").ResolveAlias()->path(), dir / "target.jpg");
  EXPECT_EQ(FolderItem(dir / "target.jpg").ResolveAlias()->path(), dir / "target.jpg");
  FolderItemRef broken = FolderItem(dir / "broken").ResolveAlias();
  EXPECT_EQ(broken->path(), dir / "broken");
  EXPECT_TRUE(broken->IsSymlink());
}

TEST(FolderItem, CreationIsTheBirthTimeWhereKeptElseTheModification) {
  QTemporaryDir tmp;
  FolderItem file(tmp.path().toStdString() + "/made.txt");
  std::ofstream(file.NativePath()) << "x";
  file.ModificationDate(Date(2000, 1, 1));
  struct statx st {};
  ASSERT_EQ(statx(AT_FDCWD, file.NativePath().c_str(), 0, STATX_BTIME, &st), 0);
  ASSERT_TRUE(file.CreationDate());
  if (st.stx_mask & STATX_BTIME)
    EXPECT_GT(file.CreationDate()->Year(), 2020);
  else
    EXPECT_EQ(*file.CreationDate(), *file.ModificationDate());
}

TEST(SpecialFolder, FollowsTheXdgVariables) {
  setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(SpecialFolder::Preferences()->NativePath(), "/xdg/config");
  EXPECT_EQ(SpecialFolder::ApplicationData()->NativePath(), "/home/u/.local/share");
  EXPECT_EQ(SpecialFolder::UserElements()->NativePath(), "/home/u/.local/share/plumora-duvida");
  setenv("XDG_STATE_HOME", "/xdg/state", 1);
  EXPECT_EQ(SpecialFolder::ApplicationState()->NativePath(), "/xdg/state/plumora-duvida");
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(SpecialFolder::ApplicationState()->NativePath(), "/home/u/.local/state/plumora-duvida");
  setenv("PD_RESOURCES_DIR", "/res", 1);
  EXPECT_EQ(SpecialFolder::Resources()->NativePath(), "/res");
  auto t = SpecialFolder::Temporary();
  EXPECT_TRUE(t->Directory());
  EXPECT_EQ(SpecialFolder::Temporary()->NativePath(), t->NativePath());
}

// A process's temporary folder goes with it when empty; what was left in it
// stays, and a forked child's exit leaves its parent's folder alone.
TEST(SpecialFolder, AnEmptyTemporaryFolderGoesAtExit) {
  QTemporaryDir record;
  for (bool leaveAFile : {false, true}) {
    SCOPED_TRACE(leaveAFile);
    const std::string pathFile = record.path().toStdString() + "/path";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string dir = SpecialFolder::Temporary()->NativePath();
      std::ofstream(pathFile) << dir;
      if (leaveAFile)
        std::ofstream(dir + "/kept") << "x";
      std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string dir;
    std::ifstream(pathFile) >> dir;
    ASSERT_FALSE(dir.empty());
    // The same folder as this process's: the child inherited it.
    const bool inherited = SpecialFolder::Temporary()->NativePath() == dir;
    struct stat st {};
    EXPECT_EQ(::stat(dir.c_str(), &st) == 0, leaveAFile || inherited);
    ::unlink((dir + "/kept").c_str());
  }
}

// The start time of a process, in clock ticks after boot, as its stat line says.
unsigned long long startedAt(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    fields >> field;
  return std::stoull(field);
}

TEST(SpecialFolder, TheTemporaryFolderRecordsItsOwner) {
  std::ifstream in(SpecialFolder::Temporary()->NativePath() + "/.owner");
  pid_t pid = 0;
  unsigned long long started = 0;
  ASSERT_TRUE(in >> pid >> started);
  EXPECT_EQ(pid, ::getpid());
  EXPECT_EQ(started, startedAt(::getpid()));
}

TEST(SpecialFolder, FoldersOfEndedRunsAreRemovedAndThoseOfRunningOnesStay) {
  SpecialFolder::Temporary(); // this process's own, where it always is
  QTemporaryDir base, elsewhere;
  const EnvScope tmpdir("TMPDIR", base.path().toStdString());
  // A second instance that runs, and a run that has ended.
  const pid_t running = ::fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0)
    ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const auto record = [](pid_t pid, unsigned long long started) {
    return std::to_string(pid) + " " + std::to_string(started) + "\n";
  };
  const std::string none;
  const struct {
    const char* name;
    std::string record; // none: no record
    bool holdsAFile;
    bool old; // last changed two hours ago
    bool removed;
  } cases[] = {
      {"plumora-duvida-aB3dE9", record(ended, 1), true, false, true},
      {"plumora-duvida-runs01", record(running, startedAt(running)), false, true, false},
      {"plumora-duvida-self01", record(::getpid(), startedAt(::getpid())), true, true, false},
      {"plumora-duvida-reused", record(::getpid(), startedAt(::getpid()) + 1), false, false, true},
      {"plumora-duvida-old001", none, false, true, true},
      {"plumora-duvida-new001", none, false, false, false},
      {"plumora-duvida-full01", none, true, true, false},
      {"plumora-duvida-garble", "not a record", false, true, false},
      {"plumora-duvida-x", record(ended, 1), false, true, false},
      {"another-prog-aB3dE9", record(ended, 1), false, true, false},
  };
  const fs::path root = base.path().toStdString();
  const auto age = [](const fs::path& p) {
    const time_t then = ::time(nullptr) - 2 * 3600;
    struct utimbuf t {
      then, then
    };
    ::utime(p.c_str(), &t);
  };
  for (const auto& c : cases) {
    const fs::path folder = root / c.name;
    fs::create_directory(folder);
    if (!c.record.empty())
      std::ofstream(folder / ".owner") << c.record;
    if (c.holdsAFile)
      std::ofstream(folder / "photo.jpg") << "x";
    if (c.old)
      age(folder);
  }
  // A link of that name to a folder of an ended run, and another user's folder.
  const fs::path target = fs::path(elsewhere.path().toStdString()) / "plumora-duvida-target";
  fs::create_directory(target);
  std::ofstream(target / ".owner") << record(ended, 1);
  fs::create_directory_symlink(target, root / "plumora-duvida-link01");
  const fs::path others = root / "plumora-duvida-other1";
  fs::create_directory(others);
  std::ofstream(others / ".owner") << record(ended, 1);
  const bool othersOwned = ::getuid() == 0 && ::chown(others.c_str(), 65534, 65534) == 0;

  SpecialFolder::RemoveLeftoverTemporaries();

  for (const auto& c : cases)
    EXPECT_EQ(!fs::exists(root / c.name), c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(root / "plumora-duvida-link01"));
  EXPECT_TRUE(fs::exists(target / ".owner"));
  if (othersOwned) {
    EXPECT_TRUE(fs::exists(others / ".owner"));
  }
  EXPECT_TRUE(SpecialFolder::Temporary()->Directory());
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
}

// Runs work in a child process; false when it failed or had not ended after
// a minute (it is then killed), so that a wait that never ends fails the test.
bool EndsInAChild(const std::function<void()>& work) {
  int ended[2];
  if (::pipe(ended) != 0)
    return false;
  const pid_t child = ::fork();
  if (child < 0)
    return false;
  if (child == 0) {
    ::close(ended[0]);
    work();
    ::_exit(0);
  }
  ::close(ended[1]);
  // The pipe's far end closes when the child ends.
  pollfd end{ended[0], POLLIN, 0};
  int ready;
  do
    ready = ::poll(&end, 1, 60 * 1000);
  while (ready < 0 && errno == EINTR);
  if (ready <= 0)
    ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ended[0]);
  return ready > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SpecialFolder, AnOwnerRecordThatIsNoPlainFileHoldsNothingUp) {
  QTemporaryDir base;
  const EnvScope tmpdir("TMPDIR", base.path().toStdString());
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0)
    ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const fs::path root = base.path().toStdString();
  // A FIFO no one writes to, a folder and a record far too long: none is a
  // record, so their folders, which hold something, stay.
  const fs::path fifo = root / "plumora-duvida-fifo01", folder = root / "plumora-duvida-fold01",
                 longer = root / "plumora-duvida-long01", done = root / "plumora-duvida-done01";
  for (const fs::path& f : {fifo, folder, longer, done})
    fs::create_directory(f);
  ASSERT_EQ(::mkfifo((fifo / ".owner").c_str(), 0600), 0);
  fs::create_directory(folder / ".owner");
  const std::string record = std::to_string(ended) + " 1\n";
  std::ofstream(longer / ".owner") << record << std::string(1 << 20, ' ');
  std::ofstream(done / ".owner") << record;

  ASSERT_TRUE(EndsInAChild([] { SpecialFolder::RemoveLeftoverTemporaries(); }))
      << "the clean-up waited on the FIFO";
  EXPECT_TRUE(fs::exists(fifo / ".owner"));
  EXPECT_TRUE(fs::exists(folder / ".owner"));
  EXPECT_TRUE(fs::exists(longer / ".owner"));
  EXPECT_FALSE(fs::exists(done)) << "the clean-up went on past them";
}

} // namespace
