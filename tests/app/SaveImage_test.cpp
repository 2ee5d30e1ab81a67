/*
 * Saves a small picture through SaveImage and reads the tags of the written file back with exiv2,
 * so the result is judged by a separate reader. The parameterised suite runs each row of settings
 * with each of three file types and compares the tags of the program, the user and the caller. The
 * remaining tests cover what happens to the caller's own dictionary, how the artist text is put
 * together, and the names and null arguments that are refused.
 */
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "app/otherSharedComponents.h"
#include "platform/framework/Graphics.h"
#include "tests/app/AppTestSupport.h"

namespace {

// The tags a written file carries, as exiv2 reads them back; "" when absent.
struct Tags {
  std::string software, artist, copyright, orientation, focal;
};

Tags readBack(const FolderItem& file) {
  // open() throws when the file cannot be read as an image, and the Exif data stays empty until
  // readMetadata() has run.
  auto image = Exiv2::ImageFactory::open(file.NativePath());
  image->readMetadata();
  const Exiv2::ExifData& exif = image->exifData();
  auto text = [&](const char* key) {
    auto it = exif.findKey(Exiv2::ExifKey(key));
    // A missing key yields end(), which must not be dereferenced, so it becomes an empty text.
    return it == exif.end() ? std::string() : it->toString();
  };
  return {text("Exif.Image.Software"), text("Exif.Image.Artist"), text("Exif.Image.Copyright"),
          text("Exif.Image.Orientation"), text("Exif.Photo.FocalLengthIn35mmFilm")};
}

PictureRef photo() {
  auto p = Picture::Create(24, 16);
  p->graphics().ForeColor = Color(200, 90, 40);
  p->graphics().FillRect(0, 0, 24, 16);
  return p;
}

// The caller's properties: a camera tag and a sideways orientation.
CGImagePropertiesPtr cameraProperties() {
  auto props = std::make_shared<CGImageProperties>();
  props->EXIF(true)->FocalLengthIn35mm(50);
  // The orientation is set in the TIFF part and at the top level, and the read-only test checks
  // that both keep their 6.
  props->Tiff(true)->Orientation(6);
  props->Orientation(6);
  return props;
}

// The first three flags are the settings put in force; the last three say which groups of tags the
// file must then carry.
struct SettingsCase {
  const char* name;
  bool myDetails;
  bool metaData;
  bool tagImages;
  bool wantsSoftware;
  bool wantsUser;
  bool wantsCallers;
};

// In these rows the user's tags are wanted where myDetails and tagImages are both set, and the
// caller's where metaData is set. The software tag is missing only in the last row, where details
// and metadata are both off.
const SettingsCase kSettings[] = {
    {"defaults", false, true, true, true, false, true},
    {"details only", true, false, true, true, true, false},
    {"both", true, true, true, true, true, true},
    {"details without tagging", true, true, false, true, false, true},
    {"neither", false, false, true, false, false, false},
};

// Each case is a pair of a settings row and a file extension, so five rows and three extensions
// make fifteen runs.
class SaveImageSettings
    : public AppTest,
      public ::testing::WithParamInterface<std::tuple<SettingsCase, const char*>> {};

TEST_P(SaveImageSettings, WritesWhatTheSettingsAllow) {
  const auto& [c, extension] = GetParam();
  // SaveImage takes no settings as arguments, so they have to be in the preferences and the
  // application object before the call.
  Preferences::Value("uploads.IncludeMyDetails") = c.myDetails;
  Preferences::Value("uploads.IncludeMetaData") = c.metaData;
  app().userTagImages = c.tagImages;
  app().usersFullName = "Ana Lima";
  app().usersContactLink = "ana@example.org";
  app().usersCopyright = "(c) Ana";
  FolderItemRef file = temp(std::string("out.") + extension);
  // Stops the test on failure, because readBack() would throw for a file that was not written.
  ASSERT_TRUE(otherSharedComponents::SaveImage(photo(), file, cameraProperties(), 0.8));
  const Tags t = readBack(*file);
  SCOPED_TRACE(c.name);
  EXPECT_EQ(t.software, c.wantsSoftware ? App::CreatedWithString() : "");
  // The artist is the user's name and contact link joined by one space.
  EXPECT_EQ(t.artist, c.wantsUser ? "Ana Lima ana@example.org" : "");
  EXPECT_EQ(t.copyright, c.wantsUser ? "(c) Ana" : "");
  EXPECT_EQ(t.focal, c.wantsCallers ? "50" : "");
  // Never sideways: the pixels are written the way they are shown.
  EXPECT_TRUE(t.orientation == "1" || t.orientation.empty()) << t.orientation;
  // Where the software tag is written, orientation 1 must be written with it; in the "neither" row
  // the tag may also be absent.
  if (c.wantsSoftware) {
    EXPECT_EQ(t.orientation, "1");
  }
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveImageSettings,
                         ::testing::Combine(::testing::ValuesIn(kSettings),
                                            ::testing::Values("jpg", "png", "tif")));

class SaveImage : public AppTest {};

TEST_F(SaveImage, AWritableDictionaryReceivesTheEntriesAndAReadOnlyOneStaysAsItWas) {
  auto writable = cameraProperties();
  ASSERT_TRUE(otherSharedComponents::SaveImage(photo(), temp("a.jpg"), writable, 1));
  // The dictionary passed in is changed as well as the file: it gains the software entry, and its
  // orientation goes from 6 to 1.
  EXPECT_EQ(writable->Tiff(false)->Software(), App::CreatedWithString());
  EXPECT_EQ(writable->Tiff(false)->Orientation(), 1);

  auto source = cameraProperties();
  // Built from a copy with false as the second argument. Saving must still succeed, although this
  // dictionary may not take the new entries.
  auto readOnly = std::make_shared<CGImageProperties>(source->CreateCopy(), false);
  ASSERT_TRUE(otherSharedComponents::SaveImage(photo(), temp("b.jpg"), readOnly, 1));
  EXPECT_EQ(readOnly->Tiff(false)->Software(), "");
  EXPECT_EQ(readOnly->Tiff(false)->Orientation(), 6);
  EXPECT_EQ(readOnly->Orientation(), 6);
}

TEST_F(SaveImage, AnArtistOfOnlyANameOrOnlyALinkIsTrimmed) {
  Preferences::Value("uploads.IncludeMyDetails") = true;
  app().userTagImages = true;
  // No link is set in this test yet, so joining the two parts would leave "Ana Lima " with a space
  // at its end; with the name emptied further down, the space would come first.
  app().usersFullName = "Ana Lima";
  ASSERT_TRUE(otherSharedComponents::SaveImage(photo(), temp("name.jpg"), nullptr, 1));
  EXPECT_EQ(readBack(*temp("name.jpg")).artist, "Ana Lima");
  app().usersFullName = "";
  app().usersContactLink = "ana@example.org";
  ASSERT_TRUE(otherSharedComponents::SaveImage(photo(), temp("link.jpg"), nullptr, 1));
  EXPECT_EQ(readBack(*temp("link.jpg")).artist, "ana@example.org");
}

TEST_F(SaveImage, ANameWithoutAWritableExtensionGetsTheAlertAndFalse) {
  // One name has an extension that cannot be written and the other has none; both end in the same
  // alert.
  for (const char* name : {"notes.txt", "no extension"}) {
    // Emptied for each name, so that messages[0] belongs to the call just made.
    messages.clear();
    EXPECT_FALSE(otherSharedComponents::SaveImage(photo(), temp(name), nullptr, 1)) << name;
    ASSERT_EQ(messages.size(), 1u) << name;
    EXPECT_EQ(messages[0], std::string("Unable to save the image to the file \"") + name +
                               "\"\n\nPlease check and make sure that you are trying to save to "
                               "a disk or folder that has enough space and one that you can "
                               "write to.");
    // The refusal must not leave an empty file behind.
    EXPECT_FALSE(temp(name)->Exists());
  }
}

TEST_F(SaveImage, ANilPictureOrFileRaises) {
  // The picture and the file are required, while null properties are accepted, as the artist test
  // shows.
  EXPECT_THROW(otherSharedComponents::SaveImage(nullptr, temp("x.jpg"), nullptr, 1),
               NilObjectException);
  EXPECT_THROW(otherSharedComponents::SaveImage(photo(), nullptr, nullptr, 1), NilObjectException);
}

} // namespace
