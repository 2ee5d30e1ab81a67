/*
 * Saves the places section through the sidebar and loads it again, checking the file's exact bytes
 * as well as the entries that come back. The fixture keeps one temporary file, and its helpers
 * read it raw, overwrite it with damaged content or load it into an emptied section. The byte
 * layout spelled out for one place is what the damage cases use to find the fields they alter. The
 * remaining tests cover a vanished folder, a FIFO at the file's path and a write that fails
 * midway.
 */
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "document/InternalFileTypes.h"
#include "platform/framework/Picture.h"
#include "tests/sidebar/SidebarTestSupport.h"

namespace {

class Places : public SidebarTest {
protected:
  void SetUp() override {
    SidebarTest::SetUp();
    addSections();
    file = temp("SideBarItems.sbit");
  }
  // Gives an empty string when the file cannot be opened, so a missing file and an empty one look
  // the same to a test.
  std::string bytes() const {
    QFile f(QString::fromStdString(file->NativePath()));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }
  void write(const std::string& b) const {
    QFile f(QString::fromStdString(file->NativePath()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b.data(), qint64(b.size()));
  }
  // A fresh places section filled from the file.
  std::vector<SideBarItemRef> load() {
    // LoadList appends to what the section already holds, so without this the counts would include
    // earlier entries.
    places->RemoveAllItems();
    bar->LoadList(file);
    return places->item;
  }
  // Low byte first whatever the host's order: 0x12345678 becomes 78 56 34 12.
  static std::string le32(uint32_t v) {
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                       char(v >> 24)};
  }
  static std::string le16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
  FolderItemRef file;
};

TEST_F(Places, AnEmptyListIsTwentyGoldenBytesAndLoadsNothing) {
  bar->SaveList(file);
  // The length is passed because the text holds zero bytes, at which a plain C string would end.
  // After the 12 marker bytes the block length is 8: it counts its own 4 bytes, a 16-bit 1 and the
  // 16-bit number of places, here 0.
  EXPECT_EQ(bytes(), std::string("sbitKVPLIFFD\x08\x00\x00\x00\x01\x00\x00\x00", 20));
  EXPECT_TRUE(load().empty());
}

TEST_F(Places, AFifoInTheFilesPlaceIsLeftAsItWas) {
  ASSERT_EQ(::mkfifo(file->NativePath().c_str(), 0600), 0);
  bar->SaveList(file);
  struct stat st {};
  // Checked with stat, since opening a FIFO for reading would wait for a writer.
  ASSERT_EQ(::stat(file->NativePath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Places, OnePlaceTakes32BytesAndItsLengthsInTheRecordLayout) {
  FolderItemRef folder = makeFolder("My Pictures");
  places->AddItem(place("Pictures", folder));
  bar->SaveList(file);
  const std::string b = bytes();
  const std::string ref = folder->NativePath().substr(1); // relative to "/"
  // The 32 bytes are a record head of 6 (type and length) and 26 inside the place block: its own
  // length, two 16-bit fields, and three parts with 6 bytes of head each. The caption adds 8 and
  // the path its own length; the icon part is empty.
  ASSERT_EQ(b.size(), 20 + 32 + 8 + ref.size() + 0);
  const uint32_t placeBlock = uint32_t(26 + 8 + ref.size());
  const std::string expected = std::string("sbitKVPLIFFD") + le32(uint32_t(b.size() - 12)) +
                               le16(1) + le16(1) + le16(0) + le32(placeBlock) + le32(placeBlock) +
                               le16(1) + le16(3) + le16(0) + le32(8) + "Pictures" + le16(1) +
                               le32(uint32_t(ref.size())) + ref + le16(2) + le32(0);
  EXPECT_EQ(b, expected);
}

TEST_F(Places, ThreePlacesComeBackInOrderWithTheirIcons) {
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(qRgb(200, 10, 10));
  FolderItemRef a = makeFolder("a"), b = makeFolder("b b"), c = makeFolder("c/ü");
  places->AddItem(place("A", a, red));
  places->AddItem(place("B & B", b));
  places->AddItem(place("A again", a));
  bar->SaveList(file);
  // An entry already in the section must stay first, so the three loaded ones are expected at 1 to
  // 3. The folder used twice must come back twice.
  auto other = place("Already there", makeFolder("x"));
  places->RemoveAllItems();
  places->AddItem(other);
  bar->LoadList(file);
  ASSERT_EQ(places->Count(), 4);
  EXPECT_EQ(places->item[0], other);
  EXPECT_EQ(places->item[1]->Caption, "A");
  EXPECT_EQ(places->item[2]->Caption, "B & B");
  EXPECT_EQ(places->item[3]->Caption, "A again");
  EXPECT_EQ(places->item[2]->Tag.As<FolderItem>()->NativePath(), b->NativePath());
  EXPECT_EQ(places->item[3]->Tag.As<FolderItem>()->NativePath(), a->NativePath());
  ASSERT_TRUE(places->item[1]->icon);
  EXPECT_EQ(places->item[1]->icon->ToARGB32().pixel(5, 5), qRgb(200, 10, 10));
  EXPECT_FALSE(places->item[2]->icon);
  (void)c;
}

TEST_F(Places, AFolderDeletedSinceTheSaveIsDroppedAndGoneAfterTheNextSave) {
  FolderItemRef gone = makeFolder("gone"), kept = makeFolder("kept");
  places->AddItem(place("Gone", gone));
  places->AddItem(place("Kept", kept));
  bar->SaveList(file);
  ASSERT_TRUE(gone->Delete());
  std::vector<SideBarItemRef> loaded = load();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0]->Caption, "Kept");
  bar->SaveList(file);
  // With the folder back on disk, an entry still in the file would load again; getting one place
  // shows that the second save left it out.
  ASSERT_TRUE(gone->CreateAsFolder());
  ASSERT_EQ(load().size(), 1u);
}

TEST_F(Places, DamagedFilesLoadWhatComesBeforeTheDamageAndNothingElse) {
  places->AddItem(place("One", makeFolder("one")));
  places->AddItem(place("Two", makeFolder("two")));
  bar->SaveList(file);
  const std::string good = bytes();
  // Offset of the second record: 20 bytes of file head, 6 of record head, 26 fixed bytes, 3 for
  // the caption "One", and the path without its leading slash. The record's length is then at +2
  // and the place block's at +6.
  const size_t secondRecord = 20 + 6 + 26 + 3 + (makeFolder("one")->NativePath().size() - 1);
  // The last field is the number of places expected to load. A block length of 3 is less than the
  // 4 bytes it takes itself, so nothing loads, while one that is too large still gives both whole
  // records.
  struct Case {
    const char* what;
    std::string bytes;
    size_t places;
  } cases[] = {
      {"a wrong marker", std::string(good).replace(8, 4, "IFFX"), 0},
      {"the header alone", good.substr(0, 12), 0},
      {"cut in the second place", good.substr(0, good.size() - 3), 1},
      {"cut in the first place", good.substr(0, 30), 0},
      {"a block length past the end", std::string(good).replace(12, 4, le32(0x7FFFFFF0)), 2},
      {"a block length below its own head", std::string(good).replace(12, 4, le32(3)), 0},
      {"a record length past the end",
       std::string(good).replace(secondRecord + 2, 4, le32(0xFFFFFFF0)), 1},
      {"a count above the records", std::string(good).replace(18, 2, le16(9)), 2},
      {"a place block length that lies", std::string(good).replace(secondRecord + 6, 4, le32(5)),
       1},
  };
  for (const Case& c : cases) {
    write(c.bytes);
    EXPECT_EQ(load().size(), c.places) << c.what;
  }
}

TEST_F(Places, AFailedSaveKeepsTheOldFileByteForByte) {
  places->AddItem(place("One", makeFolder("one")));
  bar->SaveList(file);
  const std::string old = bytes();
  places->AddItem(place("Two", makeFolder("two")));
  // Files may not grow past 40 bytes (root too): the new list cannot be written.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails with
  // an error that SaveList can handle.
  auto handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so that it can be raised again without privileges. It is
  // restored straight after the save, before the checks, which need normal file access.
  small.rlim_cur = 40;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  logLines.clear();
  bar->SaveList(file);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, handler);
  EXPECT_EQ(bytes(), old);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0].rfind("Sidebar.SaveList: the places file could not be written", 0), 0u);
  ASSERT_EQ(load().size(), 1u);
}

} // namespace
