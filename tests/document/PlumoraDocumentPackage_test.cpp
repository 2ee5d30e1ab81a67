/*
 * Drives documents through their life on a real disk: a new document starts in a temporary folder
 * (tFile), Save turns it into a package folder and points File there, and Load reads that package
 * into a fresh document. Results are checked on the disk itself, by folder listings, raw Settings
 * bytes, image sizes and inode numbers. The rule behind the failure tests is that a refused or
 * broken save leaves what stood at the target as it was. Dialogs and message boxes land in Shown,
 * where the tests read their text.
 */
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DocumentTestSupport.h"
#include "app/App.h"
#include "app/menus/CleanOnQuit.h"
#include "document/FolderitemExtensions.h"
#include "document/IFFData.h"
#include "document/InternalFileTypes.h"
#include "document/PlumoraDocument.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImageSource.h"
#include "imagefiles/ImageIO.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Guid.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Text.h"
#include "platform/imageio/EncodedSource.h"
#include "tests/support/ScratchDisk.h"

namespace fs = std::filesystem;

namespace {

PictureRef gradient(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 90));
  return Picture::FromQImage(img);
}

QSize imageSize(const FolderItemRef& f) {
  return QImage(QString::fromStdString(f->NativePath())).size();
}

// The names in folder, sorted.
std::vector<std::string> entries(const FolderItemRef& folder) {
  // The iterator's order is unspecified, hence the sort. Names that start with a dot are listed
  // too, which is how a leftover staging folder would show.
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder->path()))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Tells a kept file from a copy with equal bytes: a rename or a hard link keeps the inode number,
// while a copy gets its own. A failed stat gives 0.
ino_t inode(const FolderItemRef& f) {
  struct stat st {};
  ::stat(f->NativePath().c_str(), &st);
  return st.st_ino;
}

// "Settings" written with a version and records of our own.
void writeSettings(const FolderItemRef& package, uint16_t version, const IFFData& records) {
  // The header is the version, low byte first: version 3 becomes 03 00. The records follow with
  // nothing between.
  std::string bytes;
  bytes += static_cast<char>(version & 0xFF);
  bytes += static_cast<char>(version >> 8);
  bytes += records.Data();
  std::ofstream(package->Child("Settings")->NativePath(), std::ios::binary) << bytes;
}

class DocumentPackage : public testing::Test {
protected:
  void SetUp() override {
    InternalFileTypes::_Initialize();
    // These must be set before a test makes a document, since a document takes its Creator from
    // them when constructed.
    App& app = App::Instance();
    app.usersFullName = "Ann Example";
    app.usersContactLink = "https://example.com/ann";
    app.usersCopyright = "(c) Ann";
  }

  // A package made by a saved document of a picture, with a few files beside it.
  PlumoraDocumentRef savedDocument(const std::string& name) {
    PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(gradient(1200, 900), "Holiday");
    doc->File = ItemIn(dir, name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
    // return the document.
    EXPECT_TRUE(doc->Save());
    return doc;
  }

  // gtest builds the fixture anew for each test, so no test sees another's files or messages.
  QTemporaryDir dir;
  Shown shown;
};

} // namespace

TEST_F(DocumentPackage, SavedAndReopenedWithEverything) {
  PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(gradient(1200, 900), "Holiday");
  ASSERT_TRUE(doc->tFile);
  doc->Crop = true;
  doc->Rotation = 3;
  doc->Flip = 2;
  doc->Orientation = 1;
  // The length 11 is given because the text holds a NUL: 5 + 1 + 4 + 1 bytes. Without it the
  // string would end after "style".
  doc->StyleData = std::string("style\0data\xFF", 11);
  doc->uploadCaption = "Caption \xC3\xA9";
  doc->uploadDescription = "At the beach";
  doc->uploadTags = "sea sand";
  doc->File = ItemIn(dir, "Holiday");
  ASSERT_TRUE(doc->Save());
  EXPECT_TRUE(shown.boxes.empty());
  EXPECT_EQ(StreamlinedErrorReporter::CheckPoint(), "");

  const FolderItemRef package = ItemIn(dir, "Holiday.plumPhoto");
  EXPECT_EQ(doc->File->NativePath(), package->NativePath());
  EXPECT_EQ(doc->tFile, nullptr);
  EXPECT_FALSE(doc->Dirty);
  EXPECT_EQ(doc->FileDataVersion, 4);
  // Only the package is left beside it: no half-made or temporary folders.
  EXPECT_EQ(entries(ItemIn(dir, "")), std::vector<std::string>{"Holiday.plumPhoto"});
  std::vector<std::string> inside = entries(package);
  ASSERT_EQ(inside.size(), 5u);
  const auto original = std::find(inside.begin(), inside.end(), doc->OriginalImageID);
  ASSERT_NE(original, inside.end());
  EXPECT_TRUE(IsGUID(doc->OriginalImageID.substr(0, 36)));
  EXPECT_EQ(doc->OriginalImageID.substr(36), ".jpg");
  inside.erase(original);
  EXPECT_EQ(inside, (std::vector<std::string>{"Contents", "MidSizePreview.jpg", "Settings",
                                              "Thumbnail.jpg"}));
  EXPECT_EQ(ReadWhole(*package->Child("Contents")->Child("PkgInfo")), "");
  // The crop leaves 960 by 720, and the quarter turns of Orientation 1 and Rotation 3 swap the
  // sides twice. The shape stays 4 to 3, as in 1024 by 768 and 256 by 192.
  EXPECT_EQ(imageSize(package->Child("MidSizePreview.jpg")), QSize(1024, 768));
  EXPECT_EQ(imageSize(package->Child("Thumbnail.jpg")), QSize(256, 192));

  const std::string settings = ReadWhole(*package->Child("Settings"));
  ASSERT_GE(settings.size(), 10u);
  EXPECT_EQ(settings.substr(0, 2), std::string("\x04\x00", 2));
  IFFData records;
  uint16_t version = 0;
  ASSERT_TRUE(PlumoraDocument::ReadSettings(settings, version, records));
  EXPECT_EQ(version, 4);
  ASSERT_EQ(records.Count(), 16);
  // The id 11 is not written, so from there on index and id differ: the record at index 11 has id
  // 12 and names the original.
  const int ids[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(records.ID(i), ids[i]);
  EXPECT_EQ(records.Value(6).StringValue(), "0.100 0.100 0.800 0.800");
  EXPECT_EQ(records.Value(11).StringValue(), doc->OriginalImageID);
  EXPECT_EQ(settings.size(), 2 + records.Data().size());

  auto back = std::make_shared<PlumoraDocument>();
  ASSERT_TRUE(back->Load(package)) << back->lastErrorMessage;
  EXPECT_EQ(back->FileDataVersion, 4);
  EXPECT_EQ(back->Name, "Holiday");
  EXPECT_EQ(back->Creator, "Ann Example");
  EXPECT_EQ(back->ContactLink, "https://example.com/ann");
  EXPECT_EQ(back->Copyright, "(c) Ann");
  EXPECT_EQ(back->CreatedWith, App::CreatedWithString());
  EXPECT_EQ(back->CreatedDate, doc->CreatedDate);
  EXPECT_TRUE(back->Crop);
  EXPECT_DOUBLE_EQ(back->CropOffSet->Left.DoubleValue(), 0.1);
  EXPECT_DOUBLE_EQ(back->CropSize->Right.DoubleValue(), 0.8);
  EXPECT_EQ(back->Rotation, 3);
  EXPECT_EQ(back->Flip, 2);
  EXPECT_EQ(back->Orientation, 1);
  EXPECT_EQ(back->StyleData, doc->StyleData);
  EXPECT_EQ(back->uploadCaption, "Caption \xC3\xA9");
  EXPECT_EQ(back->uploadDescription, "At the beach");
  EXPECT_EQ(back->uploadTags, "sea sand");
  EXPECT_EQ(back->OriginalImageID, doc->OriginalImageID);
  ASSERT_TRUE(back->isValid());
  EXPECT_EQ(back->ImageOriginal()->Width(), 1200);
  // Load shows the stored thumbnail, 256 wide, as the after preview. It makes no before preview,
  // which is what the check at the end reports.
  ASSERT_TRUE(back->PreviewAfter);
  EXPECT_EQ(back->PreviewAfter->Width(), 256);
  EXPECT_EQ(back->Width(), doc->Width());
  EXPECT_EQ(back->Height(), doc->Height());
  EXPECT_EQ(back->IntegritityCheck(), "No Before Preview");
}

TEST_F(DocumentPackage, ADocumentOfAnImageFileKeepsThatFileByteForByte) {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(qRgb(10, 200, 30));
  const QString path = dir.filePath("IMG_0042.JPG");
  ASSERT_TRUE(img.save(path, "JPEG"));
  const FolderItemRef file = FolderItem::FromPath(path.toStdString());
  PlumoraDocumentRef doc = PlumoraDocument::CreateFromImageFile(file);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Name, "IMG_0042");
  EXPECT_FALSE(doc->Dirty);
  EXPECT_EQ(doc->File, nullptr);
  ASSERT_TRUE(doc->tFile);
  EXPECT_EQ(doc->tFile->Extension(), "plumPhoto");
  EXPECT_EQ(doc->OriginalImageID, "IMG_0042.JPG");
  // The file is copied as it is, under its own name and not a generated one. Encoding the picture
  // again would change its bytes.
  EXPECT_EQ(ReadWhole(*doc->tFile->Child("IMG_0042.JPG")), ReadWhole(*file));
  EXPECT_TRUE(file->Exists());

  EXPECT_EQ(PlumoraDocument::CreateFromImageFile(ItemIn(dir, "gone.jpg")), nullptr);
  EXPECT_EQ(PlumoraDocument::CreateFromImageAndFile(doc->ImageOriginal(), ItemIn(dir, "gone.jpg")),
            nullptr);
}

TEST_F(DocumentPackage, TargetsAreNamedAsDocuments) {
  // The extension after the last dot gives way to the document's own, so the earlier dot in
  // a.b.plumPhoto stays; a name without an extension gets it added.
  for (const auto& [target, saved] :
       {std::pair<std::string, std::string>{"Holiday.jpg", "Holiday.plumPhoto"},
        {"a.b.plumPhoto", "a.b.plumPhoto"},
        {"Trip", "Trip.plumPhoto"}}) {
    PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(gradient(40, 30), "x");
    doc->File = ItemIn(dir, target);
    ASSERT_TRUE(doc->Save()) << target;
    EXPECT_TRUE(ItemIn(dir, saved)->Directory()) << target;
    EXPECT_EQ(doc->File->Name(), saved);
  }
}

TEST_F(DocumentPackage, AnOrdinaryFileOfTheSameNameIsNeverTouched) {
  const FolderItemRef photo = WriteFile(dir, "Holiday.jpg", "the user's photo");
  const FolderItemRef inTheWay = WriteFile(dir, "Beach.plumPhoto", "not a package");
  PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(gradient(40, 30), "x");
  // Kept to compare later: after the refused save the document must still hold this same temporary
  // folder, since its original lies there.
  const FolderItemRef temporary = doc->tFile;

  doc->File = inTheWay;
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(doc->Dirty);
  EXPECT_EQ(ReadWhole(*inTheWay), "not a package");
  ASSERT_EQ(shown.dialogs.size(), 1u);
  EXPECT_EQ(shown.dialogs[0].Message,
            "Plumora Duvida Was Unable To Save The File \"Beach.plumPhoto\".");
  EXPECT_NE(shown.dialogs[0].Explanation.find("already has that name"), std::string::npos);
  EXPECT_EQ(doc->tFile, temporary); // nothing of the document was lost
  EXPECT_TRUE(temporary->Exists());

  // Saving "at" an image file makes the package beside it.
  doc->File = photo;
  ASSERT_TRUE(doc->Save());
  EXPECT_EQ(ReadWhole(*photo), "the user's photo");
  EXPECT_TRUE(ItemIn(dir, "Holiday.plumPhoto")->Directory());
}

TEST_F(DocumentPackage, SavingAgainRewritesOnlyTheSettingsAndPreviews) {
  PlumoraDocumentRef doc = savedDocument("Holiday");
  const FolderItemRef package = doc->File;
  const FolderItemRef original = package->Child(doc->OriginalImageID);
  const std::string originalBytes = ReadWhole(*original);
  // Save builds a new package and swaps it in, so equal bytes alone would not show whether the
  // original was copied. The inode number does.
  const ino_t originalInode = inode(original);
  // The document knows nothing of this file, yet saving into its own package must carry it over.
  WriteFile(dir, "Holiday.plumPhoto/Extra", "a module's file");
  doc->Name = "Renamed";
  ASSERT_TRUE(doc->Save());
  EXPECT_EQ(doc->File->NativePath(), package->NativePath());
  EXPECT_EQ(ReadWhole(*original), originalBytes);
  EXPECT_EQ(inode(original), originalInode); // the same file, not a copy
  EXPECT_EQ(ReadWhole(*package->Child("Extra")), "a module's file");
  auto back = std::make_shared<PlumoraDocument>();
  ASSERT_TRUE(back->Load(package));
  EXPECT_EQ(back->Name, "Renamed");
  EXPECT_EQ(entries(ItemIn(dir, "")), std::vector<std::string>{"Holiday.plumPhoto"});
}

TEST_F(DocumentPackage, ANewDocumentReplacesAnExistingPackageWhole) {
  savedDocument("Holiday");
  WriteFile(dir, "Holiday.plumPhoto/Extra", "of the old document");
  // This document did not come from the package it replaces, so the old files must go, unlike when
  // a document saves again into its own package.
  PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(gradient(40, 30), "Other");
  doc->File = ItemIn(dir, "Holiday.plumPhoto");
  ASSERT_TRUE(doc->Save());
  EXPECT_FALSE(ItemIn(dir, "Holiday.plumPhoto/Extra")->Exists());
  auto back = std::make_shared<PlumoraDocument>();
  ASSERT_TRUE(back->Load(ItemIn(dir, "Holiday.plumPhoto")));
  EXPECT_EQ(back->Name, "Other");
  EXPECT_EQ(back->ImageOriginal()->Width(), 40);
}

TEST_F(DocumentPackage, AFailureHalfWayLeavesTheOldPackageWhole) {
  PlumoraDocumentRef doc = savedDocument("Holiday");
  const FolderItemRef package = doc->File;
  const std::string settingsBefore = ReadWhole(*package->Child("Settings"));
  // Something the save cannot write over stands where a preview goes.
  ASSERT_TRUE(package->Child("Thumbnail.jpg")->Delete());
  // A folder with something in it cannot be replaced by writing or renaming a file over it, so the
  // thumbnail step has to fail.
  ASSERT_TRUE(ItemIn(dir, "Holiday.plumPhoto/Thumbnail.jpg/blocked")->CreateAsFolder());
  const std::vector<std::string> before = entries(package);
  doc->Name = "Changed";
  // Cleared first, so that true afterwards shows that the failed save set it.
  doc->Dirty = false;
  shown.boxes.clear();
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(doc->Dirty);
  EXPECT_EQ(shown.boxes.size(), 1u); // the image writer's message
  EXPECT_EQ(ReadWhole(*package->Child("Settings")), settingsBefore);
  EXPECT_EQ(entries(package), before);
  EXPECT_EQ(entries(ItemIn(dir, "")), std::vector<std::string>{"Holiday.plumPhoto"});
  EXPECT_NE(StreamlinedErrorReporter::CheckPoint(), ""); // where it stopped
}

TEST_F(DocumentPackage, ANewDocumentOrASaveOnABadDiskSaysWhyAndInWhichFolder) {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(qRgb(10, 200, 30));
  const QString photoPath = dir.filePath("IMG_0042.JPG");
  ASSERT_TRUE(img.save(photoPath, "JPEG"));
  // The photo lies outside the disk that is spoiled, so it can still be read, and a failure below
  // comes from writing.
  const FolderItemRef photo = FolderItem::FromPath(photoPath.toStdString());
  for (const ScratchDisk::Case& c : ScratchDisk::kCases) {
    SCOPED_TRACE(c.why);
    QTemporaryDir place;
    const FolderItemRef folder = FolderItem::FromPath(place.path().toStdString() + "/Pictures");
    ASSERT_TRUE(folder->CreateAsFolder());
    ScratchDisk disk(folder->NativePath(), c.kind);
    if (!disk.Available())
      GTEST_SKIP() << disk.Why();
    // A document saved there while the disk was good, and the temporary
    // folder of new documents on the same disk.
    PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(gradient(300, 200), "Holiday");
    doc->File = folder->Child("Holiday");
    ASSERT_TRUE(doc->Save());
    const FolderItemRef package = doc->File;
    const std::string settingsBefore = ReadWhole(*package->Child("Settings"));
    CleanOnQuit::TearDown();
    CleanOnQuit::Configure(folder->Child("CleanOnQuit"));
    ASSERT_TRUE(disk.Spoil());
    // The message box of the save, or the standard dialog of the check before it.
    const auto shownText = [&] {
      // Empties both lists as it reads them, so a later call returns just the messages shown since
      // the last one.
      std::string text;
      for (const std::string& box : shown.boxes)
        text += box + "\n";
      for (const MessageDialog& d : shown.dialogs)
        text += d.Message + " " + d.Explanation + "\n";
      shown.boxes.clear();
      shown.dialogs.clear();
      return text;
    };
    shownText();

    doc->Name = "Changed";
    EXPECT_FALSE(doc->Save());
    std::string text = shownText();
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
    // The one reason, with no step's own message before it.
    if (c.kind == ScratchDisk::Full) {
      // A full disk has one exact text; for the other kinds the reason and the folder are looked
      // for within the message.
      EXPECT_EQ(text, "The file \"Holiday.plumPhoto\" cannot be saved because the folder \"" +
                          FolderitemExtensions::RelativePath(folder) +
                          "\" could not be written: " + c.why + ".\n");
    }
    EXPECT_NE(text.find("folder \"" + FolderitemExtensions::RelativePath(folder) + "\""),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadWhole(*package->Child("Settings")), settingsBefore);

    // The result is left unused: what counts is the message about the temporary folder, which now
    // lies on the spoiled disk.
    PlumoraDocument::CreateFromImageFile(photo);
    text = shownText();
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
    // The searched text has no closing quote, so a folder inside this one, such as CleanOnQuit,
    // matches as well.
    EXPECT_NE(text.find(" folder \"" + FolderitemExtensions::RelativePath(folder)),
              std::string::npos)
        << text;
    // Torn down while the disk still exists, since disk and place go away at the end of the round.
    CleanOnQuit::TearDown();
  }
}

TEST_F(DocumentPackage, SaveWithoutAPlaceDoesNothing) {
  auto doc = std::make_shared<PlumoraDocument>();
  // With neither a place nor a picture, the save ends before it changes anything: the version
  // stays 0, where a finished save sets 4.
  EXPECT_FALSE(doc->Save());
  EXPECT_TRUE(shown.dialogs.empty());
  EXPECT_TRUE(shown.boxes.empty());
  EXPECT_EQ(doc->FileDataVersion, 0);
}

TEST_F(DocumentPackage, SaveToAGivenTargetKeepsTheDocumentWhereItIs) {
  PlumoraDocumentRef doc = savedDocument("Holiday");
  const FolderItemRef own = doc->File;
  doc->Dirty = true;
  ASSERT_TRUE(doc->Save(ItemIn(dir, "Copy")));
  // Saving to a given target is a copy: File and Dirty stay, because the document's own package
  // has not received the changes.
  EXPECT_EQ(doc->File, own);
  EXPECT_TRUE(doc->Dirty);
  auto copy = std::make_shared<PlumoraDocument>();
  ASSERT_TRUE(copy->Load(ItemIn(dir, "Copy.plumPhoto")));
  EXPECT_EQ(copy->OriginalImageID, doc->OriginalImageID);
  EXPECT_TRUE(own->Child(doc->OriginalImageID)->Exists());
}

TEST_F(DocumentPackage, SavedAgainRightAfterLoadTheThumbnailMakesThePreview) {
  savedDocument("Holiday");
  auto doc = std::make_shared<PlumoraDocument>();
  ASSERT_TRUE(doc->Load(ItemIn(dir, "Holiday.plumPhoto")));
  ASSERT_TRUE(doc->Save());
  // Straight after Load the document has an after preview 256 wide and no before preview. The
  // mid-size file must still come out at 1024 by 768.
  EXPECT_EQ(imageSize(doc->File->Child("MidSizePreview.jpg")), QSize(1024, 768));
}

TEST_F(DocumentPackage, ReleasedStoredFilesAreLeftOutOfTheSavedPackage) {
  PlumoraDocumentRef doc = savedDocument("Holiday");
  // With a file, PastedImage stores it under the name; with null it releases the name; with the
  // name alone it looks it up. A released file is left behind when the document is next saved.
  ASSERT_TRUE(doc->PastedImage("A", WriteFile(dir, "a.png", "a")));
  ASSERT_TRUE(doc->PastedImage("B", WriteFile(dir, "b.png", "b")));
  ASSERT_TRUE(doc->PastedImage("A", nullptr));
  ASSERT_TRUE(doc->Save());
  EXPECT_EQ(doc->PastedImage("A"), nullptr);
  ASSERT_TRUE(doc->PastedImage("B"));
  EXPECT_EQ(ReadWhole(*doc->PastedImage("B")), "b");
}

// One way to break a saved package: damage changes it on the disk, and Load must then fail with
// exactly this message in lastErrorMessage. The what text labels the case in the test output.
struct LoadCase {
  const char* what;
  std::function<void(const FolderItemRef& package)> damage;
  const char* message;
};

TEST_F(DocumentPackage, LoadFailuresSayWhy) {
  const LoadCase cases[] = {
      {"no settings", [](const FolderItemRef& p) { p->Child("Settings")->Delete(); },
       "Missing the settings segment form the data file."},
      {"settings cut short",
       [](const FolderItemRef& p) {
         // Three bytes are dropped from the end, so the last record is incomplete while the
         // version header is still whole.
         const std::string s = ReadWhole(*p->Child("Settings"));
         std::ofstream(p->Child("Settings")->NativePath(), std::ios::binary)
             << s.substr(0, s.size() - 3);
       },
       "The file \"Holiday.plumPhoto\" doesn't appear to contain the correct Plumora Duvida "
       "Document data."},
      {"settings shorter than a header",
       [](const FolderItemRef& p) {
         std::ofstream(p->Child("Settings")->NativePath(), std::ios::binary) << "\x04";
       },
       "The file \"Holiday.plumPhoto\" doesn't appear to contain the correct Plumora Duvida "
       "Document data."},
      {"original missing",
       [](const FolderItemRef& p) {
         // The original has a generated name, so it is found by ruling out the two preview files.
         for (const auto& e : fs::directory_iterator(p->path()))
           if (e.path().extension() == ".jpg" && e.path().filename() != "MidSizePreview.jpg" &&
               e.path().filename() != "Thumbnail.jpg")
             fs::remove(e.path());
       },
       "The original image of the document is missing."},
      {"original name leaves the package",
       [](const FolderItemRef& p) {
         IFFData records;
         records.Add(12, "../Outside.jpg");
         writeSettings(p, 4, records);
       },
       "The original image of the document is missing."},
  };
  for (const LoadCase& c : cases) {
    QTemporaryDir fresh;
    PlumoraDocumentRef saved = PlumoraDocument::CreateWithImage(gradient(40, 30), "x");
    saved->File = ItemIn(fresh, "Holiday");
    ASSERT_TRUE(saved->Save());
    // Puts a real image where "../Outside.jpg" leads. The load must fail because the name leaves
    // the package, not because no file is there.
    QImage(8, 8, QImage::Format_RGB32).save(fresh.filePath("Outside.jpg"), "JPEG");
    c.damage(saved->File);
    auto doc = std::make_shared<PlumoraDocument>();
    EXPECT_FALSE(doc->Load(saved->File)) << c.what;
    EXPECT_EQ(doc->lastErrorMessage, c.message) << c.what;
  }
}

TEST_F(DocumentPackage, UnknownRecordsAndOlderVersionsRead) {
  PlumoraDocumentRef saved = savedDocument("Holiday");
  IFFData records;
  records.Add(8, "First");
  records.Add(11, "ignored");
  records.Add(99, "ignored");
  // Two numbers instead of four fill the offset and leave the size at 0, not at the default 0.8.
  records.Add(6, "0.25 0.5");
  records.Add(12, saved->OriginalImageID);
  records.Add(8, "Second"); // the later record wins
  writeSettings(saved->File, 3, records);
  auto doc = std::make_shared<PlumoraDocument>();
  ASSERT_TRUE(doc->Load(saved->File)) << doc->lastErrorMessage;
  EXPECT_EQ(doc->FileDataVersion, 3);
  EXPECT_EQ(doc->Name, "Second");
  EXPECT_DOUBLE_EQ(doc->CropOffSet->Left.DoubleValue(), 0.25);
  EXPECT_DOUBLE_EQ(doc->CropOffSet->Right.DoubleValue(), 0.5);
  EXPECT_DOUBLE_EQ(doc->CropSize->Left.DoubleValue(), 0);
  EXPECT_DOUBLE_EQ(doc->CropSize->Right.DoubleValue(), 0);
  EXPECT_EQ(doc->Creator, "Ann Example"); // no record: the constructor's value stays
  doc->Crop = true;
  EXPECT_GE(doc->Width(), 1); // a zero crop still gives a picture
  EXPECT_EQ(doc->Image()->Width(), doc->Width());
}

TEST_F(DocumentPackage, OnlyPackagesPassTheFileCheck) {
  // It has the right extension but is a plain file; a document is a folder.
  const FolderItemRef plain = WriteFile(dir, "Fake.plumPhoto", std::string(20, 'x'));
  auto doc = std::make_shared<PlumoraDocument>();
  EXPECT_FALSE(doc->Load(plain));
  ASSERT_EQ(shown.dialogs.size(), 1u);
  EXPECT_NE(shown.dialogs[0].Explanation.find("is not a Plumora Duvida Document file"),
            std::string::npos);
  EXPECT_EQ(std::make_shared<PlumoraDocument>()->IntegritityCheck(), "No File");
}

namespace {

// Files no reader may take in whole or wait on.
enum class Hostile { Huge, Fifo, Folder, DeviceLink };

const struct HostileKind {
  Hostile kind;
  const char* what;
} kHostileKinds[] = {
    {Hostile::Huge, "a file larger than any image file is read"},
    {Hostile::Fifo, "a FIFO"},
    {Hostile::Folder, "a folder"},
    {Hostile::DeviceLink, "a link to /dev/zero"},
};

// Puts the kind at path, in place of whatever is there.
void makeHostile(Hostile kind, const fs::path& path) {
  // Clears the name first, because mkfifo and create_symlink fail if it exists. For a link,
  // remove_all takes the link and not its target.
  fs::remove_all(path);
  switch (kind) {
  case Hostile::Huge: // sparse: no byte of it is on the disk
    // The file must exist before resize_file can stretch it. One byte over the limit is the
    // smallest size that must be refused.
    std::ofstream(path, std::ios::binary).put('\xFF');
    fs::resize_file(path, EncodedSource::kMaxFileBytes + 1);
    break;
  case Hostile::Fifo:
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    break;
  case Hostile::Folder:
    fs::create_directory(path);
    break;
  case Hostile::DeviceLink:
    fs::create_symlink("/dev/zero", path);
    break;
  }
}

// A reader that waits on a FIFO or reads without end never returns: the
// alarm ends the test program then.
struct Watchdog {
  // The 60 seconds cover the whole test. A process has one alarm, so two of these must not
  // overlap: the second would restart the time, and the first to end would cancel it.
  Watchdog() { ::alarm(60); }
  // Cancelled at the end, or the signal would stop a later test.
  ~Watchdog() { ::alarm(0); }
};

} // namespace

TEST_F(DocumentPackage, HostileFilesAreRefusedByEveryReader) {
  Watchdog watchdog;
  for (const HostileKind& h : kHostileKinds) {
    SCOPED_TRACE(h.what);
    const FolderItemRef image = ItemIn(dir, "photo.jpg");
    makeHostile(h.kind, image->path());
    EXPECT_EQ(ImageIO::OpenAsImageFile(image, 0), nullptr);
    EXPECT_EQ(ImageIO::OpenAsImageFile(image, 2), nullptr);
    EXPECT_EQ(ImageIO::LastErrorMessage(), "");
    EXPECT_EQ(CGImageSource::CreateWithFile(image), nullptr);
    EXPECT_EQ(CoreFoundation::OpenPictureUsingNSImage(image, true), nullptr);
    EXPECT_EQ(PlumoraDocument::CreateFromImageFile(image), nullptr);

    // Inside a package: as its Settings, its thumbnail and its original.
    const struct {
      const char* part;
      // Tells whether a document can do without the part: a bad thumbnail costs just the after
      // preview, while bad Settings or a bad original stop the load. A folder in the original's
      // place counts as missing, the other kinds as unreadable.
      bool loads;
      std::string message;
    } parts[] = {
        {"Settings", false, "Unable to read the settings segment form the data file."},
        {"Thumbnail.jpg", true, ""},
        {"original", false,
         h.kind == Hostile::Folder ? PlumoraDocument::kErrorOriginalMissing()
                                   : PlumoraDocument::kErrorOriginalUnreadable()},
    };
    for (const auto& part : parts) {
      SCOPED_TRACE(part.part);
      QTemporaryDir fresh;
      PlumoraDocumentRef saved = PlumoraDocument::CreateWithImage(gradient(40, 30), "x");
      saved->File = ItemIn(fresh, "Holiday");
      ASSERT_TRUE(saved->Save());
      // The original's name is generated, so "original" is replaced by it once the document is
      // saved.
      const std::string name =
          std::string(part.part) == "original" ? saved->OriginalImageID : std::string(part.part);
      makeHostile(h.kind, saved->File->Child(name)->path());
      auto doc = std::make_shared<PlumoraDocument>();
      EXPECT_EQ(doc->Load(saved->File), part.loads) << doc->lastErrorMessage;
      EXPECT_EQ(doc->lastErrorMessage, part.message);
      if (part.loads) {
        EXPECT_EQ(doc->PreviewAfter, nullptr);
        EXPECT_EQ(doc->ImageOriginal()->Width(), 40);
      }
    }
  }
}

TEST_F(DocumentPackage, TheNewPackageIsOnTheDiskBeforeItTakesTheOldOnesPlace) {
  PlumoraDocumentRef doc = savedDocument("Holiday");
  const FolderItemRef package = doc->File;
  doc->Name = "Renamed";
  struct Synced {
    std::string path;
    bool placeIsNew; // what stood at the package's place at that moment
  };
  std::vector<Synced> synced;
  // Called with the path when something is flushed to the disk. It reads the Settings at the
  // package's place: the new name in there means that the swap has already happened.
  FileAccess::SetSyncObserverForTesting([&](const std::string& path) {
    const std::string settings = ReadWhole(*package->Child("Settings"));
    synced.push_back({path, settings.find("Renamed") != std::string::npos});
  });
  const bool saved = doc->Save();
  // The observer refers to local variables, so it is removed before an ASSERT can leave the test.
  FileAccess::SetSyncObserverForTesting(nullptr);
  ASSERT_TRUE(saved);

  auto at = [&](const std::function<bool(const std::string&)>& is) {
    return std::find_if(synced.begin(), synced.end(), [&](const Synced& s) { return is(s.path); });
  };
  // Paths are compared as text, so trailing slashes go; a lone "/" is kept.
  auto plain = [](std::string p) {
    while (p.size() > 1 && p.back() == '/')
      p.pop_back();
    return p;
  };
  const std::string parent = plain(ItemIn(dir, "")->NativePath());
  // Matches the folder beside the package in which the new one is built; its name starts with a
  // dot and the package's name. rfind with position 0 tests just the start of the name.
  auto staged = [&](const std::string& p) {
    return fs::path(p).parent_path() == fs::path(parent) &&
           fs::path(p).filename().string().rfind(".Holiday.plumPhoto.", 0) == 0;
  };
  const auto settings = at([&](const std::string& p) {
    return fs::path(p).filename() == "Settings" && staged(fs::path(p).parent_path().string());
  });
  const auto folder = at(staged);
  ASSERT_NE(settings, synced.end());
  ASSERT_NE(folder, synced.end());
  // Both point into a list kept in order of time, so the smaller one came first.
  EXPECT_LT(settings, folder) << "the files before their folder";
  EXPECT_FALSE(folder->placeIsNew) << "the old package stays until the new one is on the disk";
  // A rename is recorded in the parent folder, so the parent has to be flushed last for the swap
  // to outlive a crash.
  ASSERT_EQ(plain(synced.back().path), parent);
  EXPECT_TRUE(synced.back().placeIsNew) << "the swap is flushed after it is made";
}
