// The folder of files handed to other programs: where its items lie, and
// which of them a later start removes.
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/menus/HandOff.h"
#include "document/FolderitemExtensions.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ScratchDisk.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

class HandOffTest : public ::testing::Test {
protected:
  fs::path cache() const { return fs::path(dir.path().toStdString()) / "cache"; }
  fs::path root() const { return cache() / "plumora-duvida" / "Handed Off"; }

  // A handed-off file as Child gives it, written, and its folder and file
  // last changed the given time before now.
  fs::path handedOff(const std::string& name, std::chrono::hours folderAge,
                     std::chrono::hours fileAge) {
    const FolderItemRef item = HandOff::Child(name);
    EXPECT_TRUE(item);
    if (!item)
      return {};
    std::ofstream(item->path()) << "picture";
    fs::last_write_time(item->path(), fs::file_time_type::clock::now() - fileAge);
    fs::last_write_time(item->path().parent_path(), fs::file_time_type::clock::now() - folderAge);
    return item->path();
  }

  QTemporaryDir dir;
  EnvScope cacheHome{"XDG_CACHE_HOME", cache().string()};
};

TEST_F(HandOffTest, EachItemLiesInAPrivateFolderOfItsOwnUnderItsName) {
  const FolderItemRef first = HandOff::Child("Sand & Sea.jpg");
  const FolderItemRef second = HandOff::Child("Sand & Sea.jpg");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(HandOff::Root()->path(), root());
  EXPECT_EQ(first->Name(), "Sand & Sea.jpg");
  EXPECT_EQ(first->path().parent_path().parent_path(), root());
  EXPECT_NE(first->path().parent_path(), second->path().parent_path());
  EXPECT_FALSE(fs::exists(first->path()));
  EXPECT_EQ(fs::status(first->path().parent_path()).permissions() & fs::perms::all,
            fs::perms::owner_all);
  EXPECT_EQ(fs::status(root()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(HandOff::Child("a/b")->Name(), "a_b");
  EXPECT_EQ(HandOff::Child("..")->Name(), "_");
}

TEST_F(HandOffTest, AStartRemovesWhatWasHandedOffAWeekAgoOrLonger) {
  const struct {
    const char* what;
    std::chrono::hours folderAge, fileAge;
    bool removed;
  } cases[] = {
      {"eight days old", 8 * 24h, 8 * 24h, true},
      {"a week and an hour old", 7 * 24h + 1h, 7 * 24h + 1h, true},
      {"six days old", 6 * 24h, 6 * 24h, false},
      {"an old folder with a file written yesterday", 30 * 24h, 24h, false},
      {"written now", 0h, 0h, false},
  };
  std::vector<fs::path> files;
  for (const auto& c : cases)
    files.push_back(handedOff("photo.jpg", c.folderAge, c.fileAge));
  HandOff::RemoveOld();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(fs::exists(files[i]), !cases[i].removed);
    EXPECT_EQ(fs::exists(files[i].parent_path()), !cases[i].removed);
  }
  EXPECT_TRUE(fs::is_directory(root()));
}

// Where no subfolder can be made (no permission, a read-only disk, a full
// one without room for a folder), whether the root is there yet or not,
// there is no item, and why says so as a save says it; the next item that
// finds room clears it.
TEST_F(HandOffTest, NoItemWhereNoFolderCanBeMadeAndWhySaysSo) {
  const struct {
    ScratchDisk::Kind kind;
    const char* why;
  } cases[] = {{ScratchDisk::NoPermission, "you do not have permission"},
               {ScratchDisk::ReadOnly, "the disk is read-only"},
               {ScratchDisk::FullToTheLastFolder, "there is no space left on the disk"}};
  std::string skipped;
  for (const auto& c : cases)
    for (const bool rootThere : {false, true}) {
      SCOPED_TRACE(std::string(c.why) + (rootThere ? ", the root there" : ", no root yet"));
      fs::remove_all(cache());
      fs::create_directories(cache());
      ScratchDisk disk(cache().string(), c.kind);
      if (!disk.Available()) {
        skipped = disk.Why();
        continue;
      }
      if (rootThere) {
        ASSERT_TRUE(HandOff::Child("first.jpg"));
      }
      ASSERT_TRUE(disk.Spoil());
      EXPECT_EQ(HandOff::Child("photo.jpg"), nullptr);
      EXPECT_EQ(HandOff::LastFailure(), "the folder \"" +
                                            FolderitemExtensions::RelativePath(HandOff::Root()) +
                                            "\" could not be written: " + c.why);
    }
  fs::remove_all(cache());
  EXPECT_TRUE(HandOff::Child("photo.jpg"));
  EXPECT_EQ(HandOff::LastFailure(), "");
  if (!skipped.empty())
    GTEST_SKIP() << "only what needs no rights to mount: " << skipped;
}

// A link among the folders, or a root that is a link, leads nowhere the
// removal goes.
TEST_F(HandOffTest, LinksAreNeverFollowed) {
  const fs::path outside = fs::path(dir.path().toStdString()) / "outside";
  fs::create_directories(outside / "old");
  std::ofstream(outside / "old" / "keep.jpg") << "mine";
  const auto longAgo = fs::file_time_type::clock::now() - 30 * 24h;
  fs::last_write_time(outside / "old" / "keep.jpg", longAgo);
  fs::last_write_time(outside / "old", longAgo);
  handedOff("photo.jpg", 0h, 0h);
  fs::create_directory_symlink(outside / "old", root() / "linked");
  HandOff::RemoveOld();
  EXPECT_TRUE(fs::exists(outside / "old" / "keep.jpg"));

  fs::remove_all(cache());
  fs::create_directories(root().parent_path());
  fs::create_directory_symlink(outside, root());
  HandOff::RemoveOld();
  EXPECT_TRUE(fs::exists(outside / "old" / "keep.jpg"));
}

} // namespace
