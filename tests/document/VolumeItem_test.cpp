#include "document/VolumeItem.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <optional>

#include "DocumentTestSupport.h"
#include "document/FolderitemExtensions.h"
#include "platform/shell/Volumes.h"

namespace {

struct FakeVolume {
  Volumes::Facts facts;
  Volumes::Parameters params;
  int ejectResult = Volumes::kEjected;
};

// Volumes as a test describes them, by root path.
class FakeBackend : public Volumes::Backend {
public:
  std::vector<std::string> roots;
  std::map<std::string, FakeVolume> volumes;
  std::vector<std::string> ejected;

  std::vector<std::string> MountedRoots() override { return roots; }
  std::string RootOf(const std::string& path) override {
    std::string best;
    for (const auto& [root, v] : volumes)
      if (path.rfind(root, 0) == 0 && root.size() > best.size())
        best = root;
    return best;
  }
  Volumes::Facts Query(const std::string& root) override { return volumes[root].facts; }
  Volumes::Parameters Params(const std::string& root) override { return volumes[root].params; }
  int Eject(const std::string& root, std::string& detail) override {
    ejected.push_back(root);
    detail = "the test said no";
    return volumes[root].ejectResult;
  }
};

class VolumeItemTest : public testing::Test {
protected:
  void SetUp() override { Volumes::SetBackendForTesting(backend); }
  void TearDown() override { Volumes::SetBackendForTesting(nullptr); }

  // A volume at root whose folder lies in dir, with the given files in its root.
  VolumeItemRef add(const std::string& name, bool remote, bool ejectable,
                    std::initializer_list<std::string> files = {}) {
    const std::string root = dir.filePath(QString::fromStdString(name)).toStdString();
    for (const std::string& f : files)
      WriteFile(dir, name + "/" + f, "");
    ItemIn(dir, name)->CreateAsFolder();
    FakeVolume v;
    v.facts.known = true;
    v.facts.name = name;
    v.facts.capacity = 1000;
    v.facts.available = 250;
    v.facts.fileCount = 42;
    v.params.ok = true;
    v.params.remote = remote;
    v.params.ejectable = ejectable;
    backend->volumes[root] = v;
    backend->roots.push_back(root);
    return std::make_shared<VolumeItem>(FolderItem::FromPath(root));
  }

  QTemporaryDir dir;
  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
};

} // namespace

TEST_F(VolumeItemTest, MediaByRemotenessEjectabilityAndMarkerFiles) {
  struct Case {
    const char* name;
    bool remote, ejectable;
    std::initializer_list<std::string> files;
    const char* media;
    bool reportedEjectable;
  } cases[] = {
      {"disk", false, false, {}, "Hard Drive", false},
      {"share", true, false, {}, "Remote Volume", true},
      {"idisk",
       true,
       false,
       {"\xEF\xBB\xBF"
        "About your iDisk.rtf"},
       "iDisk",
       true},
      {"stick", false, true, {}, "Disk", true},
      {"player", false, true, {"iPod_Control/x", "PSP/y"}, "iPod", true},
      {"console", false, true, {"PSP/y"}, "PSP", true},
      {"markers", false, false, {"iPod_Control/x"}, "Hard Drive", false},
  };
  for (const Case& c : cases) {
    VolumeItemRef v = add(c.name, c.remote, c.ejectable, c.files);
    EXPECT_EQ(v->Media(), c.media) << c.name;
    EXPECT_EQ(v->Ejectable(), c.reportedEjectable) << c.name;
    EXPECT_EQ(v->isRemote(), c.remote) << c.name;
  }
}

TEST_F(VolumeItemTest, AFailedParameterQueryIsAFixedDisk) {
  VolumeItemRef v = add("odd", true, true);
  backend->volumes[v->Path()].params.ok = false;
  EXPECT_FALSE(v->isRemote());
  EXPECT_FALSE(v->Ejectable());
  EXPECT_EQ(v->Media(), "Hard Drive");
}

TEST_F(VolumeItemTest, SizesNamesAndTheRootFolder) {
  VolumeItemRef v = add(std::string(200, 'n'), false, false);
  EXPECT_EQ(v->Name(), std::string(200, 'n'));
  EXPECT_EQ(v->Capacity(), 1000);
  EXPECT_EQ(v->AvailableSpace(), 250);
  EXPECT_EQ(v->UsedSpace(), 750);
  EXPECT_EQ(v->FileCount(), 42);
  EXPECT_EQ(v->Child("x")->NativePath(), v->Path() + "/x");
  FolderItemRef asFolder = *v;
  EXPECT_EQ(asFolder, v->myRef);
  backend->volumes[v->Path()].facts = Volumes::Facts{};
  EXPECT_EQ(v->Capacity(), 0);
  EXPECT_EQ(v->Name(), "");
}

TEST_F(VolumeItemTest, CountsAreUnknownWhereTheSystemDoesNotCountThem) {
  struct Case {
    const char* name;
    bool known;
    std::optional<int64_t> files, folders;
    int32_t fileCount, directoryCount;
  } cases[] = {
      {"counted", true, 42, 7, 42, 7},
      {"uncounted", true, std::nullopt, std::nullopt, VolumeItem::kCountUnknown,
       VolumeItem::kCountUnknown},
      {"huge", true, int64_t(1) << 40, 0, std::numeric_limits<int32_t>::max(), 0},
      {"silent", false, std::nullopt, std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    VolumeItemRef v = add(c.name, false, false);
    Volumes::Facts& f = backend->volumes[v->Path()].facts;
    f.known = c.known;
    f.fileCount = c.files;
    f.directoryCount = c.folders;
    EXPECT_EQ(v->FileCount(), c.fileCount) << c.name;
    EXPECT_EQ(v->DirectoryCount(), c.directoryCount) << c.name;
  }
}

// The system's own volumes: the start-up volume is known, and its counts are
// not made up from the inodes in use.
TEST(VolumeItem, TheSystemGivesNoFileOrFolderCounts) {
  VolumeItem root(FolderItem::FromPath("/"));
  ASSERT_GT(root.Capacity(), 0);
  EXPECT_EQ(root.FileCount(), VolumeItem::kCountUnknown);
  EXPECT_EQ(root.DirectoryCount(), VolumeItem::kCountUnknown);
  VolumeItem gone(FolderItem::FromPath("/no/such/volume/here"));
  EXPECT_EQ(gone.FileCount(), 0);
  EXPECT_EQ(gone.DirectoryCount(), 0);
}

TEST_F(VolumeItemTest, EjectingABusyVolumeExplainsWhy) {
  VolumeItemRef v = add("Camera", false, true);
  backend->volumes[v->Path()].ejectResult = Volumes::kBusy;
  Shown shown;
  EXPECT_FALSE(v->Eject());
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_EQ(shown.boxes[0],
            "The device \"Camera\" couldn't be ejected at the moment, because it is currently in "
            "use.\n\nTry closing unused documents and applications, especially documents that are "
            "saved on the device.");
}

TEST_F(VolumeItemTest, OtherEjectFailuresAreOnlyLogged) {
  VolumeItemRef v = add("Camera", false, true);
  backend->volumes[v->Path()].ejectResult = -36;
  Shown shown;
  EXPECT_FALSE(v->Eject());
  EXPECT_TRUE(shown.boxes.empty());
  ASSERT_EQ(shown.log.size(), 1u);
  EXPECT_NE(shown.log[0].find(" was unable to eject the device Camera because of error: -36"),
            std::string::npos);
  backend->volumes[v->Path()].ejectResult = Volumes::kEjected;
  EXPECT_TRUE(v->Eject());
}

TEST_F(VolumeItemTest, VolumeOfAFileIsTheMountedVolumeThatHoldsIt) {
  VolumeItemRef v = add("Backup", false, true);
  FolderItemRef f = WriteFile(dir, "Backup/photos/a.jpg", "x");
  VolumeItemRef found = FolderitemExtensions::Volume(*f);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Path(), v->Path());
  backend->roots.clear(); // known to the system, yet not mounted
  EXPECT_EQ(FolderitemExtensions::Volume(*f), nullptr);
}

TEST(VolumeItemSystem, AFilesVolumeHasItsSizes) {
  QTemporaryDir dir;
  FolderItemRef f = WriteFile(dir, "a.jpg", "x");
  VolumeItemRef v = FolderitemExtensions::Volume(*f);
  ASSERT_TRUE(v);
  EXPECT_GT(v->Capacity(), 0);
  EXPECT_LE(v->AvailableSpace(), v->Capacity());
  // Other programs write meanwhile: the exact sum is the fake volumes' business.
  EXPECT_GE(v->UsedSpace(), 0);
  EXPECT_LE(v->UsedSpace(), v->Capacity());
  EXPECT_EQ(Volumes::Current().MountedRoots().front(), "/");
  VolumeItemRef root = FolderitemExtensions::Volume(FolderItem("/"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Path(), "/");
}
