/*
 * Checks one style's binary file format and the object around it: reading, writing, naming,
 * locking and cloning. Expected files are built byte by byte by the helpers below, so the reader
 * and writer are measured against a fixed layout and not only against each other. Load and
 * LoadBytes fill a style from bytes, while Save writes it to its File or to the file passed in.
 * Failures come by two routes: a text kept in the style, or the standard dialog, which the
 * fixture's Shown records. The later tests make the disk, the permissions or the file size limit
 * fail on purpose and check that old content survives.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "document/FolderitemExtensions.h"
#include "foundation_bridge/CFData.h"
#include "graphics/CGImage.h"
#include "graphics/CGImageDestination.h"
#include "styles/RuzUvozoRididi.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/styles/StylesTestSupport.h"
#include "tests/support/ClaimedJpeg.h"
#include "tests/support/Fifos.h"
#include "tests/support/ScratchDisk.h"

namespace {

// A style named "Warm" in category 5, made on 1 January 2024 (local time),
// with no other texts, no preview and the style data "DATA".
const std::string kWorkedFile =
    "KVPLonCW" + Bytes({0x01, 0x01, 0x00, 0x04, 0x00}) + "Warm" +
    Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x20, 0xF6, 0x36, 0xEC,
           0x41, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00}) +
    "DATA";

// Puts a two-byte length, low byte first, before the text: 300 characters give 0x2C 0x01. The
// length can go no higher than 65535.
std::string PUT8(const std::string& text) {
  return Bytes({static_cast<int>(text.size() & 0xFF), static_cast<int>(text.size() >> 8)}) + text;
}

// Gives real JPEG bytes that a test can place in a file and later search for unchanged.
std::string jpegOf(const PictureRef& picture, float quality) {
  CGImageDestination writer;
  writer.Add(CGImage::CreateWithRBPicture(picture, 0));
  return writer.GetCFData("public.jpeg", quality)->StringValue();
}

// Writes four bytes, low byte first, so 5 becomes 05 00 00 00. The last shift needs no mask, as
// only eight bits remain.
std::string u32(uint32_t v) {
  return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF), static_cast<int>(v >> 24)});
}

// A whole style file: the fields after the header as the table gives them.
std::string styleFile(const std::string& header, int version, const std::vector<std::string>& names,
                      const std::string& preview, const std::string& styleData) {
  // Version and number of names take one byte each, so a test can pass no more than 255 names.
  std::string out = header + Bytes({version, static_cast<int>(names.size())});
  // Each name has one byte before its length. It is 7 here and 0 in kWorkedFile, and names load
  // from both.
  for (const std::string& n : names)
    out += Bytes({7}) + PUT8(n);
  out += PUT8("Ada") + PUT8("ada@example.org") + PUT8("Plumora Duvida/0.9(3)");
  // One byte of category, 2, then the creation date as an eight-byte double, low byte first:
  // 3786912000 seconds.
  out += Bytes({2, 0, 0, 0, 0x20, 0xF6, 0x36, 0xEC, 0x41});
  // One description, laid out like a name: a count, one byte, then the text with its length.
  out += Bytes({1, 0}) + PUT8("A warm look");
  // Preview and style data have four-byte lengths, so unlike the texts they may exceed 65535
  // bytes.
  out += u32(static_cast<uint32_t>(preview.size())) + preview;
  out += u32(static_cast<uint32_t>(styleData.size())) + styleData;
  return out;
}

// The first byte is the length of the text after it, 29 characters, which makes this header 30
// bytes against 8 for the other.
const std::string kOlderHeader = Bytes({29}) + "Plumora Duvida 1-Click Wonder";

class StyleFile : public ::testing::Test {
protected:
  StylesFixture fixture;
  QTemporaryDir dir;
  Shown shown;
};

// A FIFO in the file's place, or a link to one, is neither replaced nor
// written: the save says why.
TEST_F(StyleFile, ASaveIntoAFifoIsRefusedWithItsReason) {
  ASSERT_TRUE(MakeFifoPlaces(dir.path(), "Piped.oneClick", "Linked.oneClick"));
  for (const char* name : {"Piped.oneClick", "Linked.oneClick"}) {
    SCOPED_TRACE(name);
    RuzUvozoRididi style;
    style.Name = "Warm";
    style.StyleData = "DATA";
    // Opening a FIFO for writing normally waits for a reader, so a save that simply opened the
    // path could hang here instead of returning false.
    EXPECT_FALSE(style.Save(ItemIn(dir, name)));
    EXPECT_EQ(
        style.LastErrorMessage,
        std::string("The file \"") + name +
            "\" cannot be saved because it is not a regular file (a device, pipe or socket).");
    EXPECT_TRUE(IsFifo(dir.filePath(name))) << "left as it was";
  }
}

TEST_F(StyleFile, TheWorkedFileIsWrittenAndReadBackByteForByte) {
  RuzUvozoRididi style;
  style.Name = "Warm";
  style.Category = 5;
  // The count starts at 1 January 1904: 120 years with 30 leap days are 43830 days, and 43830 *
  // 86400 = 3786912000.
  style.CreationDate = Date::FromTotalSeconds(3786912000.0);
  // The worked file stores an empty text here; any program name would push the file past 48 bytes.
  style.CreatedWith = "";
  style.StyleData = "DATA";
  const FolderItemRef file = ItemIn(dir, "Warm.oneClick");
  ASSERT_TRUE(style.Save(file));
  // Header and version 9, name 8, three empty texts 6, category and date 9, empty description 4,
  // preview length 4, style data 4 + 4: 48 in all.
  EXPECT_EQ(kWorkedFile.size(), 48u);
  EXPECT_EQ(ReadWhole(*file), kWorkedFile);
  EXPECT_TRUE(style.LastErrorMessage.empty());

  RuzUvozoRididi back;
  ASSERT_TRUE(back.Load(file));
  EXPECT_EQ(back.Name, "Warm");
  EXPECT_EQ(back.Category, 5);
  EXPECT_EQ(back.CreationDate.TotalSeconds(), 3786912000.0);
  EXPECT_EQ(back.CreationDate.Year(), 2024);
  EXPECT_EQ(back.StyleData, "DATA");
  EXPECT_EQ(back.CreatedWith, "");
  EXPECT_EQ(back.Preview(), nullptr);
  EXPECT_EQ(back.File, file);
  // Saving what was just loaded must not stamp a new date or program name, or the bytes would
  // differ.
  ASSERT_TRUE(back.Save(file));
  EXPECT_EQ(ReadWhole(*file), kWorkedFile);
}

TEST_F(StyleFile, EitherHeaderAndAnyVersionReadTheFieldsAlike) {
  struct Case {
    const char* what;
    std::string header;
    int version;
    std::vector<std::string> names;
    std::string name;
  };
  // The version is not used to turn a file away, so 7 reads like 1. With several names the last
  // one wins, and with none the name ends up empty.
  const Case cases[] = {
      {"codes", "KVPLonCW", 1, {"Warm"}, "Warm"},
      {"older header", kOlderHeader, 1, {"Warm"}, "Warm"},
      {"version 7", "KVPLonCW", 7, {"Warm"}, "Warm"},
      {"no name", "KVPLonCW", 1, {}, ""},
      {"three names, the last kept", kOlderHeader, 1, {"Chaud", "Warm", "Warmth"}, "Warmth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FolderItemRef file =
        WriteFile(dir, "s.oneClick", styleFile(c.header, c.version, c.names, "", "STACK"));
    RuzUvozoRididi style;
    ASSERT_TRUE(style.Load(file));
    EXPECT_EQ(style.Name, c.name);
    EXPECT_EQ(style.Creator, "Ada");
    EXPECT_EQ(style.ContactLink, "ada@example.org");
    EXPECT_EQ(style.CreatedWith, "Plumora Duvida/0.9(3)");
    EXPECT_EQ(style.Category, 2);
    EXPECT_EQ(style.CreationDate.TotalSeconds(), 3786912000.0);
    EXPECT_EQ(style.Description, "A warm look");
    EXPECT_EQ(style.StyleData, "STACK");
  }
}

TEST_F(StyleFile, AWrongHeaderIsRefusedWithTheIncorrectDataMessageAndChangesNothing) {
  // The first has a wrong header before otherwise good data, the second differs from the older
  // header in its last letter, and the third is an empty file.
  for (const std::string& bytes : {std::string("KVPLBORD") + kWorkedFile.substr(8),
                                   Bytes({29}) + "Plumora Duvida 1-Click Wondex", std::string()}) {
    const FolderItemRef file = WriteFile(dir, "Bad.oneClick", bytes);
    RuzUvozoRididi style;
    style.Name = "kept";
    EXPECT_FALSE(style.Load(file));
    EXPECT_EQ(style.LastErrorMessage, "The file \"Bad.oneClick\" doesn't appear to contain the "
                                      "correct Plumora Duvida 1-Click Style data.");
    EXPECT_EQ(style.Name, "kept");
    // File is taken over only by a load that succeeds; otherwise a later Save would write over a
    // file that was never read.
    EXPECT_EQ(style.File, nullptr);
  }
  EXPECT_TRUE(shown.dialogs.empty());
}

TEST_F(StyleFile, EveryShorterPrefixOfAWholeFileIsRefusedAndChangesNothing) {
  const std::string preview = jpegOf(Solid(8, 6, makePixel(200, 40, 40)), 0.9f);
  // Two names and a real preview let the cuts fall inside and between fields of every kind.
  const std::string whole = styleFile("KVPLonCW", 1, {"Warm", "Warmer"}, preview, "STACK");
  RuzUvozoRididi style;
  style.Name = "kept";
  for (size_t n = 0; n < whole.size(); ++n) {
    // The same object is used for each length, so a field assigned before the end was checked
    // would show up in Name.
    ASSERT_FALSE(style.LoadBytes(whole.substr(0, n), "cut")) << n << " bytes";
    ASSERT_EQ(style.Name, "kept");
  }
  // A cut older header still starts with 29, promising more characters than are there.
  for (size_t n = 0; n < kOlderHeader.size(); ++n)
    ASSERT_FALSE(style.LoadBytes(kOlderHeader.substr(0, n), "cut")) << n << " bytes";
  EXPECT_TRUE(style.LoadBytes(whole, "whole"));
  EXPECT_EQ(style.Name, "Warmer");
  // Bytes after the style data are ignored, so a longer file still loads.
  EXPECT_TRUE(style.LoadBytes(whole + "more", "longer"));
}

TEST_F(StyleFile, ARefusedFileSaysWhereItIsDamaged) {
  const std::string preview = jpegOf(Solid(8, 6, makePixel(200, 40, 40)), 0.9f);
  const std::string whole = styleFile("KVPLonCW", 1, {"Warm"}, preview, "STACK");
  // The header and version (9), the names (1 + 1 + 2 + 4), three creator
  // texts, category and date (9), the description (1 + 1 + 2 + 11).
  const size_t previewAt = 9 + 8 + (2 + 3) + (2 + 15) + (2 + 21) + 9 + 15;
  // Fourteen bytes end after the first letter of the name, yet the damage is reported at byte 9,
  // where the name field starts. In the same way previewAt is 86, the start of the preview's
  // length, although the cut comes 20 bytes later.
  const struct {
    const char* what;
    std::string bytes;
    std::string failure;
  } cases[] = {
      {"no header", "notes", "it is not a 1-Click Style file: its header is missing"},
      {"cut in the name", whole.substr(0, 14),
       "the 1-Click Style file is damaged at byte 9, in its name, which runs past the end of "
       "the file"},
      {"cut in the preview", whole.substr(0, previewAt + 20),
       "the 1-Click Style file is damaged at byte " + std::to_string(previewAt) +
           ", in its preview, which runs past the end of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RuzUvozoRididi style;
    style.Name = "kept";
    EXPECT_FALSE(style.LoadBytes(c.bytes, "Bad.oneClick"));
    // LoadBytes leaves the bare reason in LastFailure; the sentence that names the file is in
    // LastErrorMessage after Load.
    EXPECT_EQ(style.LastFailure, c.failure);
    EXPECT_EQ(style.Name, "kept");
  }
}

TEST_F(StyleFile, AStoredPreviewIsWrittenBackByteForByteUntilANewOneIsSet) {
  const PictureRef red = Solid(40, 30, makePixel(220, 30, 30));
  const std::string preview = jpegOf(red, 0.95f);
  const FolderItemRef file =
      WriteFile(dir, "p.oneClick", styleFile("KVPLonCW", 1, {"P"}, preview, "STACK"));
  RuzUvozoRididi style;
  ASSERT_TRUE(style.Load(file));
  ASSERT_NE(style.Preview(), nullptr);
  EXPECT_EQ(style.Preview()->Width(), 40);
  const std::string before = ReadWhole(*file);
  // Save without an argument writes to File, which Load has set.
  ASSERT_TRUE(style.Save());
  // JPEG encoding loses detail, so finding the exact bytes shows that the stored ones were kept
  // and not encoded again.
  EXPECT_NE(ReadWhole(*file).find(preview), std::string::npos);

  // A new picture is encoded at the preview quality when the file is written.
  style.Preview(Solid(20, 10, makePixel(30, 30, 220)));
  ASSERT_TRUE(style.Save());
  RuzUvozoRididi back;
  ASSERT_TRUE(back.Load(file));
  ASSERT_NE(back.Preview(), nullptr);
  EXPECT_EQ(back.Preview()->Width(), 20);
  // The pixel at (10, 5) is in the middle of the picture. Its blue was 220, and 180 leaves room
  // for JPEG loss.
  EXPECT_GT(blue(back.Preview()->constScanLine(5)[10]), 180);
  EXPECT_EQ(ReadWhole(*file).find(preview), std::string::npos);
  EXPECT_NE(before, ReadWhole(*file));
}

TEST_F(StyleFile, APreviewLargerThanTheSamplePhotoIsReadSmallerOrRefused) {
  const struct {
    const char* what;
    std::string preview;
    int width, height; // of the preview read; 0 when refused
  } cases[] = {
      {"the sample photo's size", jpegOf(Solid(1024, 768, makePixel(200, 40, 40)), 0.6f), 1024,
       768},
      {"twice its size", jpegOf(Solid(2048, 1536, makePixel(200, 40, 40)), 0.6f), 1024, 768},
      {"a tall one", jpegOf(Solid(600, 1600, makePixel(200, 40, 40)), 0.6f), 288, 768},
      {"a small file claiming 8000 by 6000", JpegClaiming(8000, 6000), 1024, 768},
      {"a small file claiming 15112 by 25344", JpegClaiming(15112, 25344), 0, 0},
      {"a small file claiming 65535 by 16", JpegClaiming(65535, 16), 0, 0},
  };
  for (const auto& c : cases) {
    const FolderItemRef file =
        WriteFile(dir, "big.oneClick", styleFile("KVPLonCW", 1, {"Big"}, c.preview, "STACK"));
    RuzUvozoRididi style;
    // A refused preview does not fail the load; the style data is still read and only the picture
    // is missing.
    ASSERT_TRUE(style.Load(file)) << c.what;
    EXPECT_EQ(style.StyleData, "STACK") << c.what;
    if (c.width == 0) {
      EXPECT_EQ(style.Preview(), nullptr) << c.what;
      continue;
    }
    ASSERT_NE(style.Preview(), nullptr) << c.what;
    EXPECT_EQ(style.Preview()->Width(), c.width) << c.what;
    EXPECT_EQ(style.Preview()->Height(), c.height) << c.what;
    // The file keeps the preview it had.
    ASSERT_TRUE(style.Save()) << c.what;
    // The stored bytes go back, not the smaller picture read from them, so loading and saving
    // costs the preview no resolution.
    EXPECT_NE(ReadWhole(*file).find(c.preview), std::string::npos) << c.what;
  }
}

TEST_F(StyleFile, PreviewBytesThatAreNoJPEGLoadAsNoPreviewAndSaveAsLengthZero) {
  const FolderItemRef file =
      WriteFile(dir, "b.oneClick", styleFile("KVPLonCW", 1, {"B"}, "not a picture", "STACK"));
  RuzUvozoRididi style;
  ASSERT_TRUE(style.Load(file));
  EXPECT_EQ(style.Preview(), nullptr);
  ASSERT_TRUE(style.Save());
  const std::string saved = ReadWhole(*file);
  EXPECT_EQ(saved.size(), styleFile("KVPLonCW", 1, {"B"}, "", "STACK").size());
  // The last 13 bytes are a preview length of zero, a style data length of 5 and the five letters,
  // so the unreadable bytes are gone.
  EXPECT_EQ(saved.substr(saved.size() - 13), u32(0) + u32(5) + "STACK");
}

TEST_F(StyleFile, LoadingAFileTwiceGivesTwoIdentities) {
  const FolderItemRef file = WriteFile(dir, "w.oneClick", kWorkedFile);
  RuzUvozoRididi a, b;
  ASSERT_TRUE(a.Load(file));
  ASSERT_TRUE(b.Load(file));
  // Both objects read the same bytes, so the ID is made for each object and does not come from the
  // file. Its 36 characters match the length of a UUID's text form.
  EXPECT_NE(a.ID, b.ID);
  EXPECT_EQ(a.ID.size(), 36u);
}

TEST_F(StyleFile, AFileThatCannotBeReadShowsTheStandardDialogAndChangesNothing) {
  RuzUvozoRididi style;
  EXPECT_FALSE(style.Load(ItemIn(dir, "missing.oneClick")));
  // A read failure is told by the dialog, and LastErrorMessage stays empty; a caller looking only
  // at the message would see no error.
  EXPECT_EQ(shown.dialogs.size(), 1u);
  EXPECT_TRUE(style.LastErrorMessage.empty());
  EXPECT_EQ(style.File, nullptr);
}

TEST_F(StyleFile, SavingOverALongerFileLeavesExactlyTheNewContent) {
  // The old file has 5000 bytes and the new one 48, so a write over it without cutting the rest
  // would leave a tail of z.
  const FolderItemRef file = WriteFile(dir, "Warm.oneClick", std::string(5000, 'z'));
  RuzUvozoRididi style;
  ASSERT_TRUE(style.LoadBytes(kWorkedFile, "Warm.oneClick"));
  // The style came from bytes in memory, so it needs a File before Save can be called without an
  // argument.
  style.File = file;
  ASSERT_TRUE(style.Save());
  EXPECT_EQ(ReadWhole(*file), kWorkedFile);
}

TEST_F(StyleFile, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
  const FolderItemRef file = WriteFile(dir, "Warm.oneClick", kWorkedFile);
  RuzUvozoRididi style;
  ASSERT_TRUE(style.Load(file));
  // 60000 characters still fit a text's two-byte length, so the style passes that check and fails
  // only at the 4096-byte limit.
  style.Description = std::string(60000, 'd');

  // Files of this process may grow to 4 KiB only while the style is written.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write return an error instead, so this must come before the limit is lowered.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the process may raise its limit again
  // afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked later, so that the limit is lifted before an assertion can
  // leave the test or write output.
  const bool written = style.Save();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(style.LastErrorMessage,
            "The file \"Warm.oneClick\" cannot be saved because the folder \"" +
                FolderitemExtensions::RelativePath(file->Parent()) +
                "\" could not be written: the file is too large.");
  EXPECT_EQ(ReadWhole(*file), kWorkedFile);
  // A single directory entry means that the failed save left no partial or temporary file beside
  // the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(StyleFile, ASaveOnAFullOrReadOnlyDiskOrWithoutPermissionSaysWhyAndWhere) {
  for (const ScratchDisk::Case& c : ScratchDisk::kCases) {
    SCOPED_TRACE(c.why);
    // Locals are destroyed in reverse order, so disk is gone before the temporary directory around
    // it is removed.
    QTemporaryDir place;
    const FolderItemRef folder = FolderItem::FromPath(place.path().toStdString() + "/Styles");
    ASSERT_TRUE(folder->CreateAsFolder());
    ScratchDisk disk(folder->NativePath(), c.kind);
    // Skipping leaves the whole test, so the cases after an unavailable disk are not tried either.
    if (!disk.Available())
      GTEST_SKIP() << disk.Why();
    RuzUvozoRididi style;
    ASSERT_TRUE(style.LoadBytes(kWorkedFile, "Warm.oneClick"));
    style.Description = std::string(20000, 'd');
    style.File = folder->Child("Warm.oneClick");
    // Spoiling comes last: the style and its File are set up while the folder is still in order,
    // and only Save meets the fault.
    ASSERT_TRUE(disk.Spoil());
    // The record lasts through all the cases, so without clearing it the message below could come
    // from an earlier one.
    shown.dialogs.clear();
    EXPECT_FALSE(style.Save());
    // The style's own message, or the standard dialog of the check before it.
    const std::string message = !style.LastErrorMessage.empty() ? style.LastErrorMessage
                                : shown.dialogs.empty()         ? std::string()
                                                        : shown.dialogs.back().Message + " " +
                                                              shown.dialogs.back().Explanation;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    EXPECT_NE(message.find("\"" + FolderitemExtensions::RelativePath(folder) + "\""),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("unknown reason"), std::string::npos) << message;
  }
}

TEST_F(StyleFile, ATextTooLongForTheFileIsRefusedAndNothingIsWritten) {
  const FolderItemRef file = WriteFile(dir, "Warm.oneClick", kWorkedFile);
  RuzUvozoRididi style;
  // One more than the largest two-byte length. The refusal names the limit and leaves the old 48
  // bytes alone; 65535 characters are then accepted.
  style.Name = std::string(65536, 'n');
  EXPECT_FALSE(style.Save(file));
  EXPECT_NE(style.LastErrorMessage.find("\"Warm.oneClick\""), std::string::npos);
  EXPECT_NE(style.LastErrorMessage.find("65535"), std::string::npos);
  EXPECT_EQ(ReadWhole(*file), kWorkedFile);

  style.Name = std::string(65535, 'n');
  EXPECT_TRUE(style.Save(file));
}

TEST_F(StyleFile, AFileThatMayNotBeWrittenShowsTheStandardDialogAndWritesNothing) {
  // Only questions about write access are answered with no. Unlike real permission bits, this
  // works for root too.
  FolderItem::SetAccessCheckForTesting(
      [](const std::filesystem::path&, int mode) { return mode != W_OK; });
  RuzUvozoRididi style;
  const FolderItemRef file = ItemIn(dir, "new.oneClick");
  EXPECT_FALSE(style.Save(file));
  // The check is set on the class and not on one item, so it must be taken back before later code
  // asks about access.
  FolderItem::SetAccessCheckForTesting(nullptr);
  EXPECT_EQ(shown.dialogs.size(), 1u);
  EXPECT_TRUE(style.LastErrorMessage.empty());
  EXPECT_FALSE(file->Exists());
}

TEST_F(StyleFile, GenerateFileFindsAFreeNameInTheUsersFolder) {
  const FolderItemRef folder = fixture.host->userStyles();
  struct Case {
    const char* name;
    std::vector<const char*> files;
  };
  // Spaces turn into underscores, while commas, dots, slashes and control characters are dropped,
  // so "a/b\c" cannot point into another folder. The long name is cut to 31 characters, and the
  // number is added after the cut. The last literal is split because "\x01d" would read as one
  // escape.
  const Case cases[] = {
      {"My Style, v.2",
       {"My_Style_v2.oneClick", "My_Style_v2-1.oneClick", "My_Style_v2-2.oneClick"}},
      {"", {".oneClick", "-1.oneClick", "-2.oneClick"}},
      {"Forty characters long name of a style!!",
       {"Forty_characters_long_name_of_a.oneClick", "Forty_characters_long_name_of_a-1.oneClick"}},
      {"a/b\\c\x01"
       "d/../e",
       {"abcde.oneClick"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round uses the same style name, and the files saved before it force the next number:
    // none, then -1, then -2.
    for (const char* expected : c.files) {
      RuzUvozoRididi style;
      style.Name = c.name;
      style.GenerateFile();
      ASSERT_NE(style.File, nullptr);
      EXPECT_EQ(style.File->Name(), expected);
      EXPECT_EQ(style.File->Parent()->NativePath(), folder->NativePath());
      // GenerateFile only picks a free name; it is the Save below that takes it.
      EXPECT_FALSE(style.File->Exists());
      ASSERT_TRUE(style.Save());
    }
  }
}

TEST_F(StyleFile, LockedFollowsTheOwnersWritePermission) {
  RuzUvozoRididi style;
  EXPECT_FALSE(style.Locked());
  // With no File there is nothing to lock, so the call has no effect and Locked stays false.
  style.Locked(true);
  EXPECT_FALSE(style.Locked());

  style.File = WriteFile(dir, "Warm.oneClick", kWorkedFile);
  EXPECT_FALSE(style.Locked());
  style.Locked(true);
  EXPECT_TRUE(style.Locked());
  // The lock is kept in the file's own permissions and not in the style, so it is still there when
  // the file is loaded again.
  EXPECT_EQ(std::filesystem::status(style.File->path()).permissions() &
                std::filesystem::perms::owner_write,
            std::filesystem::perms::none);
  style.Locked(false);
  EXPECT_FALSE(style.Locked());
}

TEST_F(StyleFile, CloneCopiesTheContentUnderANewIdentity) {
  RuzUvozoRididi style;
  ASSERT_TRUE(style.Load(WriteFile(
      dir, "w.oneClick",
      styleFile("KVPLonCW", 1, {"Warm"}, jpegOf(Solid(8, 8, makePixel(9, 9, 9)), 0.9f), "STACK"))));
  // Clone also clears the message of the style it copies from, which is why one is set here first.
  style.LastErrorMessage = "old";
  const RuzUvozoRididiRef copy = style.Clone();
  EXPECT_TRUE(style.LastErrorMessage.empty());
  EXPECT_NE(copy->ID, style.ID);
  // The pointers are equal: both styles share one Picture, so drawing into it would change the
  // preview of both.
  EXPECT_EQ(copy->Preview(), style.Preview());
  EXPECT_EQ(copy->Name, "Warm");
  EXPECT_EQ(copy->Description, "A warm look");
  EXPECT_EQ(copy->Creator, "Ada");
  EXPECT_EQ(copy->ContactLink, "ada@example.org");
  EXPECT_EQ(copy->Category, 2);
  EXPECT_EQ(copy->StyleData, "STACK");
  // The copy is marked with the running program in place of the 0.9(3) that was loaded, and its
  // creation date below is new as well.
  EXPECT_EQ(copy->CreatedWith, "Plumora Duvida/1.0(1)");
  ASSERT_NE(copy->File, nullptr);
  // The copy has its own file object but the same path, so saving it unchanged would write over
  // the original's file.
  EXPECT_NE(copy->File, style.File);
  EXPECT_EQ(copy->File->NativePath(), style.File->NativePath());
  EXPECT_NE(copy->CreationDate, style.CreationDate);
}

} // namespace
