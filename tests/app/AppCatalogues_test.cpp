/*
 * Opens style, layout and border files through the application's OpenDocument and checks where
 * each file ends up, what the catalogues then list and which dialogs appear. The fixture connects
 * the real catalogues and layout reader to the application object and empties the static style and
 * border storage around each test. Accepted files are moved into the user's folders, so the tests
 * work on copies or on files they write themselves. Refused files must stay where they were, with
 * the reason in a dialog.
 */
#include "app/AppCatalogues.h"
#include "app/AppStylesHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "app/otherSharedComponents.h"
#include "borders/BorderModuleItem.h"
#include "borders/BorderStorage.h"
#include "layouts/ILayoutHost.h"
#include "styles/RuzUvozoRididi.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ClaimedJpeg.h"
#include "tests/support/PeakMemory.h"

namespace {

// Opened files reach the program's own styles catalogue and layout reader.
class AppCatalogues : public AppTest {
protected:
  // The base fixture comes first, since the lines after it fill in the application object. The
  // storages are static and would otherwise carry one test's items into the next.
  void SetUp() override {
    AppTest::SetUp();
    RuzUvozoRididiStorage::ResetForTesting();
    AppStylesHost::Install();
    app().StyleCatalogue = std::make_shared<AppStyleCatalogue>();
    app().LayoutReader = std::make_shared<AppLayoutReader>();
    app().BorderCatalogue = std::make_shared<AppBorderCatalogue>();
    app().MainWindowOpen = true;
    BorderStorage::ResetForTesting();
  }
  // Undoes the set-up with the base fixture last; the storages are emptied while the styles host
  // is still installed.
  void TearDown() override {
    BorderStorage::ResetForTesting();
    RuzUvozoRididiStorage::ResetForTesting();
    IStylesHost::Set(nullptr);
    AppTest::TearDown();
  }

  // A copy of a shipped file in a download folder.
  FolderItemRef shipped(const std::string& folder, const std::string& name) {
    FolderItemRef source = otherSharedComponents::ResourcesFolder()->Child(folder)->Child(name);
    FolderItemRef copy = temp("downloads/" + name);
    // The folder must exist before the copy is written; naming the target above creates nothing.
    makeFolder("downloads");
    source->CopyTo(*copy);
    return copy;
  }

  // A border with a small frame picture saved in a download folder; nil when
  // it could not be saved.
  FolderItemRef savedBorder(const std::string& name, const std::string& fileName) {
    makeFolder("downloads");
    BorderModuleItem border;
    border.Name = name;
    border.Image(Picture::Create(40, 30, 32));
    FolderItemRef file = temp("downloads/" + fileName);
    return border.Save(file) ? file : nullptr;
  }
};

// Reads in binary mode, so that offsets found in the string are offsets in the file. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const FolderItem& file) {
  std::ifstream in(file.NativePath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(AppCatalogues, AnOpenedStyleFileIsMovedToTheUsersStylesAndListed) {
  FolderItemRef file = shipped("1-Click Styles", "Clear_Day.oneClick");
  ASSERT_TRUE(file->Exists());
  // Loaded before the file is opened, because opening moves it away from this path.
  RuzUvozoRididi expected;
  ASSERT_TRUE(expected.Load(file));

  app().OpenDocument(file);

  EXPECT_FALSE(temp("downloads/Clear_Day.oneClick")->Exists());
  FolderItemRef moved =
      RuzUvozoRididiStorage::usersCustomWondersFolder->Child("Clear_Day.oneClick");
  ASSERT_TRUE(moved->Exists());
  ASSERT_FALSE(RuzUvozoRididiStorage::Wonders.empty());
  const RuzUvozoRididiRef last = RuzUvozoRididiStorage::Wonders.back();
  EXPECT_EQ(last->Name, expected.Name);
  EXPECT_EQ(last->File->NativePath(), moved->NativePath());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "\"" + expected.Name + "\" is now added to the 1-Click Styles");
  EXPECT_NE(dialogs[0].Explanation.find(
                "\"" + RuzUvozoRididiStorage::CategoryName.at(size_t(expected.Category)) + "\""),
            std::string::npos)
      << dialogs[0].Explanation;
}

TEST_F(AppCatalogues, AFileThatIsNoStyleStaysWhereItIs) {
  FolderItemRef file = makeFile("downloads/Broken.oneClick", "not a style");
  // The comma makes the library load before its size is taken; otherwise the shipped styles loaded
  // later could pass for an added one.
  const size_t before = (RuzUvozoRididiStorage::Load(), RuzUvozoRididiStorage::Wonders.size());
  app().OpenDocument(file);
  EXPECT_TRUE(file->Exists());
  EXPECT_EQ(RuzUvozoRididiStorage::Wonders.size(), before);
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs.back().Message,
            "Sorry I was unable to open the 1-Click Style called \"Broken.oneClick\".");
}

TEST_F(AppCatalogues, AnOpenedLayoutIsMovedToTheUsersLayoutsAndTheWindowShowsLayouts) {
  FolderItemRef file = shipped("CombinerLayouts", "ContactSheet.cLay");
  std::string name, failure;
  // Read directly first, so that a failure further down lies in the opening and not in the layout
  // file.
  ASSERT_TRUE(AppLayoutReader().Read(file, name, failure));
  EXPECT_FALSE(name.empty());

  app().OpenDocument(file);

  EXPECT_FALSE(temp("downloads/ContactSheet.cLay")->Exists());
  EXPECT_TRUE(
      otherSharedComponents::usersCustomLayoutsFolder()->Child("ContactSheet.cLay")->Exists());
  // The test window records the modes it is asked for; both values and their order count.
  EXPECT_EQ(mainWindow->modes, (std::vector<int32_t>{-1, 2}));
}

TEST_F(AppCatalogues, AnOpenedBorderFileIsMovedToTheUsersBordersAndListed) {
  makeFolder("downloads");
  BorderModuleItem border;
  border.Name = "Gold Leaf";
  FolderItemRef file = temp("downloads/Gold.plumBorder");
  ASSERT_TRUE(border.Save(file));

  app().OpenDocument(file);

  EXPECT_FALSE(temp("downloads/Gold.plumBorder")->Exists());
  ASSERT_NE(BorderStorage::UsersCustomBorderFolder, nullptr);
  FolderItemRef moved = BorderStorage::UsersCustomBorderFolder->Child("Gold.plumBorder");
  EXPECT_TRUE(moved->Exists());
  ASSERT_FALSE(BorderStorage::item.empty());
  EXPECT_EQ(BorderStorage::item.back()->Name, "Gold Leaf");
  // The listed border must point at the file's new place, not at the download it came from.
  EXPECT_EQ(BorderStorage::item.back()->File->NativePath(), moved->NativePath());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "\"Gold Leaf\" is now added to the Borders");
}

TEST_F(AppCatalogues, ABorderWhoseFramePictureCannotBeReadIsRefusedWithTheReason) {
  FolderItemRef file = savedBorder("Broken Frame", "Broken.plumBorder");
  ASSERT_TRUE(file);
  std::string bytes = bytesOf(*file);
  // The frame's JPEG 2000 codestream, its size segment overwritten.
  const size_t frame = bytes.find(std::string("\xFF\x4F\xFF\x51", 4));
  ASSERT_NE(frame, std::string::npos);
  // Twenty bytes after the marker are overwritten in place, so the file keeps its length and only
  // the picture data is damaged.
  for (size_t i = frame + 4; i < frame + 24; ++i)
    bytes[i] = '\xFF';
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before it is opened below.
  std::ofstream(file->NativePath(), std::ios::binary | std::ios::trunc) << bytes;

  app().OpenDocument(file);

  EXPECT_TRUE(file->Exists());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "Sorry I was unable to open the Border \"Broken.plumBorder\".");
  EXPECT_EQ(dialogs[0].Explanation, "The file couldn't be used because the Border file is "
                                    "damaged: its frame picture cannot be read.");
}

TEST_F(AppCatalogues, ABorderWhoseFrameClaimsMoreThanAFrameMayHaveIsRefusedUndecoded) {
  FolderItemRef file = savedBorder("Vast Frame", "Vast.plumBorder");
  ASSERT_TRUE(file);
  std::string bytes = bytesOf(*file);
  // Version 1, whose frame may be a picture of any kind: a JPEG of 5 KB or
  // less that claims 15112 x 25344 pixels in place of the frame.
  const size_t frame = bytes.find(std::string("\0\0\0\x0CjP  ", 8));
  ASSERT_NE(frame, std::string::npos);
  // Goes through uint8_t so that a byte above 0x7F is not sign-extended and does not spoil the
  // sum.
  const auto at = [&bytes](size_t i) { return uint32_t(uint8_t(bytes[i])); };
  // The four bytes before the frame hold its length, lowest byte first: 10 27 00 00 means 0x2710,
  // or 10000 bytes.
  const uint32_t length =
      at(frame - 4) | at(frame - 3) << 8 | at(frame - 2) << 16 | at(frame - 1) << 24;
  const std::string jpeg = JpegClaiming(15112, 25344);
  ASSERT_LT(jpeg.size(), 5000u);
  std::string stated;
  // Writes the new length in the same order: 4000 bytes, 0x0FA0, become A0 0F 00 00.
  for (int shift = 0; shift < 32; shift += 8)
    stated += char(jpeg.size() >> shift & 0xFF);
  bytes[8] = 1;
  // Length field and old frame go together, 4 + length bytes, so the stated length matches the
  // JPEG and what follows the frame is kept.
  bytes.replace(frame - 4, 4 + length, stated + jpeg);
  std::ofstream(file->NativePath(), std::ios::binary | std::ios::trunc) << bytes;
  // The library and the codecs are loaded first, so that only the frame counts.
  app().BorderCatalogue->Load();
  const size_t listed = BorderStorage::item.size();
  ASSERT_GT(listed, 0u);
  // Asking for the picture makes a frame decode now, before the measuring starts; the next
  // statement lets that picture go again.
  ASSERT_TRUE(BorderStorage::item[0]->Image());
  BorderStorage::item[0]->DischargeHighRes();

  const PeakMemory peak;
  app().OpenDocument(file);
  // The claimed size is 382,998,528 pixels, about 365 MiB even at one byte each, so a full decode
  // would break the limit of 300 MiB.
  EXPECT_LT(peak.Rise(), uint64_t(300) << 20);
  EXPECT_TRUE(file->Exists());
  EXPECT_EQ(BorderStorage::item.size(), listed);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "Sorry I was unable to open the Border \"Vast.plumBorder\".");
  EXPECT_EQ(dialogs[0].Explanation,
            "The file couldn't be used because the Border file's frame picture is too large: it "
            "claims 15112 x 25344 pixels, and a frame may have at most 8192 pixels on a side.");
}
