/*
 * Builds small zip files with MakeZip, hands them to UpdateArchive::Unpack and checks both the
 * result and what lies on disk afterwards. The fixture gives a test its own temporary folder, with
 * the unpack target two levels down, so that a name climbing out of the target still lands where
 * the test can look for it. One test covers a good archive, a parameterized one covers archives
 * that must be refused, and the rest cover unreadable input and an unpack stopped by its flag.
 */
#include "update/UpdateArchive.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/update/UpdateTestSupport.h"

namespace fs = std::filesystem;

namespace {

class UpdateArchiveTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    out_ = root() + "/out/unpacked";
    fs::create_directories(out_);
  }
  std::string root() const { return dir_.path().toStdString(); }
  UpdateArchive::Result unpack(const std::vector<ZipEntry>& entries,
                               const UpdateArchive::Limits& limits = {}) {
    const std::string zip = root() + "/update.zip";
    // A test may call this more than once, so an archive left by an earlier call must not be
    // unpacked if MakeZip fails.
    fs::remove(zip);
    EXPECT_TRUE(MakeZip(zip, entries));
    return UpdateArchive::Unpack(zip, out_, limits);
  }
  // lstat reports on a link itself and not on its target. The mask 07777 keeps the set-id and
  // sticky bits, so a leftover 04000 would show up in a comparison with 0755.
  static mode_t modeOf(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
  }

  QTemporaryDir dir_;
  std::string out_;
};

TEST_F(UpdateArchiveTest, FoldersAndFilesComeOutWithPlainModes) {
  const auto r = unpack({{"app/", "", ZipEntry::Folder, 0755},
                         {"app/bin/program", "#!/bin/sh\n", ZipEntry::File, 04755},
                         {"app/lib/libx.so", "elf", ZipEntry::File, 0600},
                         {"app/share/readme", "hello", ZipEntry::File, 0644},
                         {"__MACOSX/app/._program", "junk", ZipEntry::File, 0644}});
  ASSERT_TRUE(r.ok) << r.error;
  // The total counts the three unpacked files, 10 + 3 + 5 = 18 bytes. The 4 bytes of the __MACOSX
  // entry are left out, as that entry is skipped without making the unpack fail.
  EXPECT_EQ(r.bytes, 10u + 3 + 5);
  EXPECT_EQ(ReadFile(out_ + "/app/bin/program"), "#!/bin/sh\n");
  // Stored modes are reduced to two: 04755 loses its set-id bit and becomes 0755, and 0600 without
  // an execute bit becomes 0644.
  EXPECT_EQ(modeOf(out_ + "/app/bin/program"), 0755u);
  EXPECT_EQ(modeOf(out_ + "/app/lib/libx.so"), 0644u);
  EXPECT_EQ(ReadFile(out_ + "/app/share/readme"), "hello");
  EXPECT_FALSE(fs::exists(out_ + "/__MACOSX"));
}

struct RefusalCase {
  const char* name;
  std::vector<ZipEntry> entries;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class UnpackRefusal : public UpdateArchiveTest,
                      public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UnpackRefusal, RefusesTheArchiveAndWritesNothingOutside) {
  // The limits are small so that each limit case breaks one of them alone. Five empty entries pass
  // 4, one file of 1001 bytes passes 1000, two of 800 make 1600 and pass 1500, and a/b/c/d/e/f has
  // six parts against a depth of 4.
  UpdateArchive::Limits limits;
  limits.maxEntries = 4;
  limits.maxEntryBytes = 1000;
  limits.maxTotalBytes = 1500;
  limits.maxDepth = 4;
  const auto r = unpack(GetParam().entries, limits);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  // From out/unpacked, both "../x" and "app/../../x" resolve to out/x, so this is where an escaped
  // file would appear.
  EXPECT_FALSE(fs::exists(root() + "/out/x"));
  EXPECT_FALSE(fs::exists(root() + "/x"));
  EXPECT_FALSE(fs::exists("/x-plumora-update-test"));
}

const RefusalCase kRefusals[] = {
    {"parentName", {{"../x", "bad"}}},
    {"parentInside", {{"app/../../x", "bad"}}},
    {"absoluteName", {{"/x-plumora-update-test", "bad"}}},
    {"emptyComponent", {{"app//x", "bad"}}},
    {"link", {{"app/", "", ZipEntry::Folder, 0755}, {"app/lib", "/etc", ZipEntry::Link, 0777}}},
    {"linkThenFile", {{"x", "..", ZipEntry::Link, 0777}, {"x/y", "bad"}}},
    {"twice", {{"app/a", "one"}, {"app/a", "two"}}},
    {"tooMany", {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}}},
    {"entryTooBig", {{"app/big", std::string(1001, 'b')}}},
    {"totalTooBig", {{"app/a", std::string(800, 'a')}, {"app/b", std::string(800, 'b')}}},
    {"tooDeep", {{"a/b/c/d/e/f", "deep"}}},
};

INSTANTIATE_TEST_SUITE_P(UpdateArchive, UnpackRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateArchiveTest, WhatIsNotAZipArchiveIsRefused) {
  const std::string bad = root() + "/bad.zip";
  WriteFile(bad, "PK\x03\x04 but nothing after it");
  EXPECT_FALSE(UpdateArchive::Unpack(bad, out_).ok);
  WriteFile(bad, "");
  EXPECT_FALSE(UpdateArchive::Unpack(bad, out_).ok);
  EXPECT_FALSE(UpdateArchive::Unpack(root() + "/missing.zip", out_).ok);
  EXPECT_FALSE(UpdateArchive::Unpack(bad, root() + "/no-such-folder").ok);
}

TEST_F(UpdateArchiveTest, AStoppedUnpackRefuses) {
  const std::string zip = root() + "/update.zip";
  ASSERT_TRUE(MakeZip(zip, {{"app/a", "one"}}));
  // The flag is set before the call, so the unpack has to notice it before it writes the first
  // entry.
  std::atomic<bool> stop{true};
  EXPECT_FALSE(UpdateArchive::Unpack(zip, out_, {}, &stop).ok);
  EXPECT_FALSE(fs::exists(out_ + "/app"));
}

} // namespace
