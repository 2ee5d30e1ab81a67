/*
 * Pins the byte layout of border files and how BorderModuleItem loads, saves, names and applies
 * them. Most tests build bytes with `BorderFileBytes` or write them with `Save`, read them through
 * `Load` or `LoadBytes` and compare the fields. Loading takes in the fields and the preview but
 * leaves the frame picture undecoded until `Image` is called, and `DischargeHighRes` drops the
 * decoded frame so that the next `Image` has to fetch it again. A refused load leaves the item as
 * it was, with the reason in `LastFailure`. Tests that call `GenerateFile` must first point
 * `BorderStorage::UsersCustomBorderFolder` at the temporary folder.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "borders/BorderModuleItem.h"
#include "borders/BorderStorage.h"
#include "document/FolderitemExtensions.h"
#include "tests/borders/BordersTestSupport.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/support/ClaimedJpeg.h"
#include "tests/support/Fifos.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SamePicture.h"

namespace {

// "Gold": category 0, no texts, dated 1904, no frame picture, the window
// height 0.5, left 0.25, top 0.125 and width 0.75 in that order, kind 0, no preview.
const std::string kWorkedFile = "KVPLBORD" + Bytes({0x02, 0x00, 0x00, 0x00, 0x00, 0x00}) +
                                std::string(8, '\0') + Bytes({0x00, 0x00, 0x00, 0x00}) + u32(0) +
                                Bytes({0x00, 0x00, 0x00, 0x3F}) + Bytes({0x00, 0x00, 0x80, 0x3E}) +
                                Bytes({0x00, 0x00, 0x00, 0x3E}) + Bytes({0x00, 0x00, 0x40, 0x3F}) +
                                PUT8("Gold") + Bytes({0x00}) + u32(0);

// The buffer writes straight into `bytes`, so that array has to outlive it. The conversion goes by
// length, so zero bytes inside the PNG survive.
std::string pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Members are destroyed in reverse order, so `fixture` outlasts the temporary folder and the
// record of dialogs.
class BorderFile : public ::testing::Test {
protected:
  BordersFixture fixture;
  QTemporaryDir dir;
  Shown shown;
};

TEST_F(BorderFile, TheWorkedFileIsWrittenAndReadBackByteForByte) {
  BorderModuleItem border;
  border.Name = "Gold";
  // The worked file holds no texts and a date of 0, so these are set explicitly; a value that a
  // new item brought along would change the bytes.
  border.CreatedWith = "";
  border.ID = "";
  border.CreationDate = Date::FromTotalSeconds(0);
  // The four numbers are exact in binary, so bytes and values can be compared without a tolerance:
  // 0.75 is 0x3F400000, stored low byte first as 00 00 40 3F. All four differ, so two swapped
  // fields would show.
  border.ImageHeight = 0.5f;
  border.ImageLeft = 0.25f;
  border.ImageTop = 0.125f;
  border.ImageWidth = 0.75f;
  const FolderItemRef file = ItemIn(dir, "Gold.plumBorder");
  ASSERT_TRUE(border.Save(file));
  EXPECT_EQ(kWorkedFile.size(), 57u);
  EXPECT_EQ(ReadWhole(*file), kWorkedFile);

  BorderModuleItem back;
  ASSERT_TRUE(back.Load(file));
  EXPECT_EQ(back.Name, "Gold");
  EXPECT_EQ(back.ImageHeight, 0.5f);
  EXPECT_EQ(back.ImageLeft, 0.25f);
  EXPECT_EQ(back.ImageTop, 0.125f);
  EXPECT_EQ(back.ImageWidth, 0.75f);
  EXPECT_EQ(back.DataVersion, 2);
  EXPECT_EQ(back.File, file);
  EXPECT_EQ(back.Image(), nullptr);
  EXPECT_EQ(back.Preview, nullptr);
  // Without an argument, `Save` writes to the file that `Load` remembered in `File`.
  ASSERT_TRUE(back.Save());
  EXPECT_EQ(ReadWhole(*file), kWorkedFile);
}

TEST_F(BorderFile, EveryFieldReadsAndTheBytesKeepTheirLowEightBits) {
  const FolderItemRef file = WriteFile(dir, "s.plumBorder", BorderFileBytes("kvplbord", 2, ""));
  BorderModuleItem border;
  ASSERT_TRUE(border.Load(file));
  EXPECT_EQ(border.Category, 3);
  EXPECT_EQ(border.ContactLink, "ada@example.org");
  EXPECT_EQ(border.CreatedWith, "Plumora Duvida/0.9(3)");
  EXPECT_EQ(border.CreationDate.TotalSeconds(), 3786912000.0);
  EXPECT_EQ(border.Creator, "Ada");
  EXPECT_EQ(border.ID, "0A1B2C3D-0000-0000-0000-000000000001");
  EXPECT_EQ(border.Name, "Sea");
  EXPECT_EQ(border.Type, 6);

  // Each of these is stored in one byte: -1 becomes 0xFF and reads back as 255, and 300 is 256 +
  // 44 and reads back as 44.
  border.Category = -1;
  border.Type = 300;
  ASSERT_TRUE(border.Save());
  BorderModuleItem back;
  ASSERT_TRUE(back.Load(file));
  EXPECT_EQ(back.Category, 255);
  EXPECT_EQ(back.Type, 44);
}

TEST_F(BorderFile, OnlyTheBorderSignatureInEitherCaseIsRead) {
  struct Case {
    std::string signature;
    bool reads;
  };
  // All eight letters count, and in order: the fourth signature shares just the first half, and
  // the fifth has the right halves swapped.
  const Case cases[] = {{"KVPLBORD", true},
                        {"kvplbord", true},
                        {"KvPlBoRd", true},
                        {"KVPLonCW", false},
                        {"BORDKVPL", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signature);
    const FolderItemRef file = WriteFile(dir, "s.plumBorder", BorderFileBytes(c.signature, 2, ""));
    BorderModuleItem border;
    border.Name = "before";
    EXPECT_EQ(border.Load(file), c.reads);
    // A refused load must not have touched the name, so the old one is expected there.
    EXPECT_EQ(border.Name, c.reads ? "Sea" : "before");
  }
  BorderModuleItem border;
  // The bytes are good here, so it is the file's extension that gets it refused. A null or missing
  // file also gives false, with no exception.
  EXPECT_FALSE(border.Load(WriteFile(dir, "s.txt", BorderFileBytes("KVPLBORD", 2, ""))));
  EXPECT_FALSE(border.Load(nullptr));
  EXPECT_FALSE(border.Load(ItemIn(dir, "missing.plumBorder")));
}

TEST_F(BorderFile, EveryShorterFileAndEveryLengthPastTheEndIsRefusedUnchanged) {
  const std::string whole = BorderFileBytes("KVPLBORD", 2, "FRAME", "PREVIEW");
  // Cuts the file at each possible length, from empty to one byte short. The name and the version
  // 0 of a new item show that nothing is taken over before the whole file has been read.
  for (size_t n = 0; n < whole.size(); ++n) {
    BorderModuleItem border;
    border.Name = "before";
    ASSERT_FALSE(border.LoadBytes(whole.substr(0, n), nullptr)) << n << " bytes";
    EXPECT_EQ(border.Name, "before");
    EXPECT_EQ(border.DataVersion, 0);
  }
  std::string huge = whole;
  // The frame's length is a 32-bit number directly before its bytes.
  const size_t lengthAt = whole.find("FRAME") - 4;
  // Added to a 32-bit position of 16 or more, this length would wrap round to a small number and
  // seem to fit. It has to be compared with the bytes that are left.
  huge.replace(lengthAt, 4, u32(0xFFFFFFF0u));
  BorderModuleItem border;
  EXPECT_FALSE(border.LoadBytes(huge, nullptr));
  // The same item then takes the unaltered bytes, so a refusal does not spoil it for later use.
  EXPECT_TRUE(border.LoadBytes(whole, nullptr));
}

TEST_F(BorderFile, ARefusedFileSaysWhereItIsDamaged) {
  const std::string whole = BorderFileBytes("KVPLBORD", 2, "FRAME", "PREVIEW");
  const size_t frameAt = whole.find("FRAME") - 4;
  // The byte reported is where the damaged part begins, not where the file was cut. Cut to 20
  // bytes, the file fails at byte 10, where the creator's details follow 8 bytes of signature, the
  // version and the category. The last case keeps the frame's 4 length bytes and 2 of its own, and
  // reports the offset of the length.
  const struct {
    const char* what;
    std::string bytes;
    std::string failure;
  } cases[] = {
      {"another signature", "KVPLonCW" + whole.substr(8),
       "it is not a Border file: its header is missing"},
      {"cut in the creator's details", whole.substr(0, 20),
       "the Border file is damaged at byte 10, in its creator's details, which runs past the end "
       "of the file"},
      {"cut in the frame picture", whole.substr(0, frameAt + 6),
       "the Border file is damaged at byte " + std::to_string(frameAt) +
           ", in its frame picture, which runs past the end of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BorderModuleItem border;
    EXPECT_FALSE(border.LoadBytes(c.bytes, nullptr));
    EXPECT_EQ(border.LastFailure, c.failure);
  }
}

TEST_F(BorderFile, AFrameOfVersionOneIsAnyPictureAndIsSavedAsVersionTwo) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(QColor(10, 200, 30));
  const FolderItemRef file =
      WriteFile(dir, "old.plumBorder", BorderFileBytes("KVPLBORD", 1, pngOf(image)));
  BorderModuleItem border;
  ASSERT_TRUE(border.Load(file));
  EXPECT_EQ(border.DataVersion, 1);
  // Loading has not decoded the frame yet; the call to `Image` below does.
  EXPECT_FALSE(border.hasHighRes());
  PictureRef frame = border.Image();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Width(), 6);
  EXPECT_TRUE(border.hasHighRes());

  ASSERT_TRUE(border.Save());
  EXPECT_EQ(border.DataVersion, 2);
  // Drops the decoded frame, so the next `Image` has to work from what was saved as version 2.
  border.DischargeHighRes();
  EXPECT_FALSE(border.hasHighRes());
  PictureRef again = border.Image();
  ASSERT_NE(again, nullptr);
  // The fill comes back exactly: 10, 200 and 30 are 0A, C8 and 1E, under an opaque alpha of FF.
  EXPECT_EQ(At(*again, 3, 2), 0xFF0AC81Eu);
  BorderModuleItem reread;
  ASSERT_TRUE(reread.Load(file));
  EXPECT_EQ(reread.DataVersion, 2);
  EXPECT_NE(reread.Image(), nullptr);
}

// The size a frame picture claims is checked before it is decoded: a frame
// larger than a frame may be is refused with its reason, and drawing the
// border leaves the photo as it was.
TEST_F(BorderFile, AFrameClaimingMoreThanAFrameMayHaveIsRefusedUndecoded) {
  const std::string tooLarge = "the Border file's frame picture is too large: it claims ";
  const std::string most = " pixels, and a frame may have at most 8192 pixels on a side";
  // 8193 and 8192 stand on either side of the limit. The last case has no size to judge and gets a
  // different reason.
  const struct {
    const char* what;
    std::string frame;
    int width; // of the frame read; 0 when refused
    std::string failure;
  } cases[] = {
      {"15112 x 25344, 383 megapixels", JpegClaiming(15112, 25344), 0,
       tooLarge + "15112 x 25344" + most},
      {"a pixel wider than a frame may be", JpegClaiming(8193, 16), 0,
       tooLarge + "8193 x 16" + most},
      {"as wide as a frame may be", JpegClaiming(8192, 16), 8192, ""},
      {"no picture", "not a picture", 0,
       "the Border file is damaged: its frame picture cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FolderItemRef file =
        WriteFile(dir, "f.plumBorder", BorderFileBytes("KVPLBORD", 1, c.frame));
    BorderModuleItem border;
    // Even a frame that will be refused loads, because its size is not judged until `Image` is
    // called.
    ASSERT_TRUE(border.Load(file));
    // Starts after the load, so the rise covers fetching the frame and drawing.
    const PeakMemory peak;
    const PictureRef frame = border.Image();
    EXPECT_EQ(border.LastFailure, c.failure);
    EXPECT_EQ(frame ? frame->Width() : 0, c.width);
    if (c.width != 0)
      continue;
    PictureRef photo = QuadrantPicture(64, 48);
    // `Apply` draws into the photo it is given, so the copy to compare with has to be taken first.
    const PictureRef before = photo->Clone();
    border.Apply(photo, Color(255, 255, 255), 0, 1.0);
    ExpectSamePicture(*photo, *before);
    EXPECT_FALSE(border.hasHighRes());
    // At 4 bytes a pixel, decoding 15112 x 25344 would take about 1461 MiB, far above this bound
    // of 300 MiB.
    EXPECT_LT(peak.Rise(), uint64_t(300) << 20);
  }
}

TEST_F(BorderFile, AnotherVersionLoadsWithoutAPictureAndKeepsItsBytesWhenSaved) {
  const std::string frame = "not a picture of any kind";
  const FolderItemRef file = WriteFile(dir, "v3.plumBorder", BorderFileBytes("KVPLBORD", 3, frame));
  BorderModuleItem border;
  ASSERT_TRUE(border.Load(file));
  EXPECT_EQ(border.Name, "Sea");
  EXPECT_EQ(border.Image(), nullptr);
  border.Name = "Sea 2";
  ASSERT_TRUE(border.Save());
  const std::string written = ReadWhole(*file);
  // Looking for the length together with the bytes shows that the frame was carried over whole,
  // though it could not be decoded.
  EXPECT_NE(written.find(u32(uint32_t(frame.size())) + frame), std::string::npos);
  // Byte 8, right after the signature, holds the version.
  EXPECT_EQ(written[8], 2);
}

TEST_F(BorderFile, TheFramePictureAndItsMaskComeBackExactlyFromTheFile) {
  PictureRef frame = QuadrantPicture(40, 30, 0.25, 0.25, 0.5, 0.5);
  // Gives the mask's top row 40 different greys, from 0 up to 39 * 6 = 234. A mask reduced to on
  // and off, or stored with loss, would fail the comparison below.
  for (int x = 0; x < 40; ++x)
    frame->Mask()->scanLine(0)[x] = qRgb(x * 6, x * 6, x * 6);
  BorderModuleItemRef border = MakeBorder("Quads", frame, 0);
  PictureRef preview = QuadrantPicture(16, 16);
  border->Preview = CGImage::CreateWithRBPictureIgnoreMask(preview);
  BorderStorage::UsersCustomBorderFolder = FolderItem::FromPath(dir.path().toStdString());
  border->GenerateFile();
  ASSERT_TRUE(border->Save());
  // Without this, `Image` could hand back the picture still in memory and the file would go
  // untested.
  border->DischargeHighRes();
  PictureRef back = border->Image();
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->HasMask());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // ASSERT stops at the first wrong pixel instead of reporting up to 1200 of them.
      ASSERT_EQ(At(*back, x, y), At(*frame, x, y)) << x << "," << y;
      ASSERT_EQ(qRed(back->Mask()->constScanLine(y)[x]), qRed(frame->Mask()->constScanLine(y)[x]))
          << x << "," << y;
    }
  BorderModuleItem listed;
  ASSERT_TRUE(listed.Load(border->File));
  ASSERT_NE(listed.Preview, nullptr);
  EXPECT_EQ(listed.Preview->Width(), 16);
  // The preview is there after loading while the frame is still undecoded, so a list can show
  // borders without the cost of their frames.
  EXPECT_FALSE(listed.hasHighRes());
}

TEST_F(BorderFile, APreviewLargerThanTheEditorsIsReadSmallerOrRefused) {
  QImage big(1024, 512, QImage::Format_RGB32);
  big.fill(Qt::darkGreen);
  // An oversized JPEG is read at a reduced size that keeps its proportions: 1024 x 512 becomes 256
  // x 128. That has its own limit, as the claim of 30000 a side is dropped. The PNG is dropped at
  // 300 a side, though it is barely too large.
  const struct {
    const char* what;
    std::string preview;
    int width, height; // of the preview read; 0 when refused
  } cases[] = {
      {"the editor's size", pngOf(QImage(256, 256, QImage::Format_RGB32)), 256, 256},
      {"a JPEG four times as wide", JpegOf(big), 256, 128},
      {"a small file claiming 2000 by 2000", JpegClaiming(2000, 2000), 256, 256},
      {"a small file claiming 30000 by 30000", JpegClaiming(30000, 30000), 0, 0},
      {"a larger picture of another type", pngOf(QImage(300, 300, QImage::Format_RGB32)), 0, 0},
  };
  for (const auto& c : cases) {
    BorderModuleItem border;
    // A preview that is refused does not fail the file: the load succeeds and just `Preview` stays
    // null.
    ASSERT_TRUE(border.LoadBytes(BorderFileBytes("KVPLBORD", 2, "", c.preview), nullptr)) << c.what;
    EXPECT_EQ(border.Name, "Sea") << c.what;
    if (c.width == 0) {
      EXPECT_EQ(border.Preview, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(border.Preview, nullptr) << c.what;
    EXPECT_EQ(border.Preview->Width(), c.width) << c.what;
    EXPECT_EQ(border.Preview->Height(), c.height) << c.what;
  }
}

TEST_F(BorderFile, NewFilesTakeTheFirstFreeSafeName) {
  BorderStorage::UsersCustomBorderFolder = FolderItem::FromPath(dir.path().toStdString());
  struct Case {
    std::string name;
    std::string file;
  };
  // The cut to 31 characters applies to the name before the extension is added, and an empty name
  // leaves the extension alone.
  const Case cases[] = {
      {"My Frame", "My_Frame.plumBorder"},
      {"Al's \"best\", v.2", "Als_best_v2.plumBorder"},
      {std::string(40, 'a'), std::string(31, 'a') + ".plumBorder"},
      {"", ".plumBorder"},
  };
  for (const Case& c : cases) {
    BorderModuleItem border;
    border.Name = c.name;
    border.GenerateFile();
    ASSERT_NE(border.File, nullptr);
    EXPECT_EQ(border.File->Name(), c.file);
    // `GenerateFile` picks a free name but creates nothing, so the name stays free until something
    // is saved there.
    EXPECT_FALSE(border.File->Exists());
  }
  WriteFile(dir, "My_Frame.plumBorder", "x");
  BorderModuleItem border;
  border.Name = "My Frame";
  border.GenerateFile();
  EXPECT_EQ(border.File->Name(), "My_Frame-1.plumBorder");
  WriteFile(dir, "My_Frame-1.plumBorder", "x");
  // Numbering starts again from the border's name, not from the file picked before, which gives
  // "My_Frame-2" and not "My_Frame-1-1".
  border.GenerateFile();
  EXPECT_EQ(border.File->Name(), "My_Frame-2.plumBorder");
}

TEST_F(BorderFile, ASaveTheWriteCheckRefusesLeavesTheOldFileWhole) {
  const std::string old = BorderFileBytes("KVPLBORD", 2, "");
  const FolderItemRef file = WriteFile(dir, "s.plumBorder", old);
  BorderModuleItem border;
  ASSERT_TRUE(border.Load(file));
  border.Name = "Changed";
  FolderItem::SetAccessCheckForTesting([](const std::filesystem::path&, int) { return false; });
  // The result is kept aside so that the normal check is back before the file is read again below;
  // the replacement applies to all items, not to this one alone.
  const bool saved = border.Save();
  FolderItem::SetAccessCheckForTesting(nullptr);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadWhole(*file), old);
  // The user has been told by the dialog, so no message is left for the caller to show a second
  // time.
  EXPECT_TRUE(border.LastErrorMessage.empty());
  EXPECT_EQ(shown.dialogs.size(), 1u);

  // An item that was never given a file has nowhere to write: `Save` returns false and leaves no
  // message.
  BorderModuleItem without;
  EXPECT_FALSE(without.Save());
  EXPECT_TRUE(without.LastErrorMessage.empty());
}

// A FIFO in the file's place, or a link to one, is neither replaced nor
// written: the save says why.
TEST_F(BorderFile, ASaveIntoAFifoIsRefusedWithItsReason) {
  ASSERT_TRUE(MakeFifoPlaces(dir.path(), "Piped.plumBorder", "Linked.plumBorder"));
  for (const char* name : {"Piped.plumBorder", "Linked.plumBorder"}) {
    SCOPED_TRACE(name);
    BorderModuleItemRef border = MakeBorder("Edge", QuadrantPicture(40, 20), 0);
    // Opening a FIFO for writing blocks until someone reads from it, so a save that did not check
    // first could hang here.
    EXPECT_FALSE(border->Save(ItemIn(dir, name)));
    EXPECT_EQ(
        border->LastErrorMessage,
        std::string("The file \"") + name +
            "\" cannot be saved because it is not a regular file (a device, pipe or socket).");
    // Writing a new file and renaming it over the name would put a regular file in this place,
    // which this check would catch.
    EXPECT_TRUE(IsFifo(dir.filePath(name))) << "left as it was";
  }
}

} // namespace
