#include "document/FolderitemExtensions.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "DocumentTestSupport.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/Exceptions.h"

namespace FE = FolderitemExtensions;
namespace fs = std::filesystem;

namespace {

std::string padded(std::string head, size_t size, char fill = 'x') {
  head.resize(std::max(size, head.size()), fill);
  return head;
}

FileTypeRef typeOf(const char* extensions) {
  auto t = std::make_shared<FileType>();
  t->Name = "Test";
  t->Extensions = extensions;
  return t;
}

struct FormatCase {
  const char* name;
  std::string content;
  const char* format;
};

std::string bitmapWithFrameHeaderAt417() {
  std::string b = padded("BM", 600, '\0');
  b[417] = '\xFF';
  b[418] = '\xFB';
  return b;
}

} // namespace

TEST(FolderitemExtensions, FileFormatFromFirstBytesThenTheName) {
  const FormatCase cases[] = {
      {"a", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}), "JPG"},
      {"b", Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0, 0x10}), "JPG"},
      {"x.jpg", Bytes({0xFF, 0xD8, 0xFF, 0xDB, 0, 0x10}), "jpg"},
      {"c", "II*" + Bytes({0}) + "rest", "TIF"},
      {"d", "MM" + Bytes({0, 0x2A}) + "rest", "TIF"},
      {"e", "<?xml version", "XML"},
      {"f", "MThd", "MID"},
      {"g", "GIF89a", "GIF"},
      {"h", "%PDF-1.4", "PDF"},
      {"i", "8BPS", "PSD"},
      {"j", ".RMF", "RMF"},
      {"k", "RIFF1234ACON", "ANI"},
      {"l", "RIFF1234AVI LIST", "AVI"},
      {"m", "RIFF1234RMID", "RMI"},
      {"n", "RIFF1234WAVEfmt ", "WAV"},
      {"x.webp", "RIFF1234WEBPVP8 ", "webp"},
      {"o", Bytes({0xD7, 0xCD, 0xC6, 0x9A}), "WMF"},
      {"p", Bytes({0x01, 0, 0, 0, 0x6C, 0}), "EMF"},
      {"q", Bytes({0, 0, 0x01, 0xBA}), "MPG"},
      {"r", Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), "PNG"},
      {"broken.png", Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0, 0}), "png"},
      {"s", "{\\rtf1\\ansi", "RTF"},
      {"t",
       Bytes({0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62,
              0xCE, 0x6C}),
       "ASF"},
      {"u", bitmapWithFrameHeaderAt417(), "BMP"},
      {"v", Bytes({0xFF, 0xFB, 0x90, 0x44}), "MP3"},
      {"w", "ID3" + Bytes({3, 0, 0, 0, 0, 0, 0}), "MP3"},
      {"y", padded("", 300, '\0') + "TAG" + padded("", 125, ' '), "MP3"},
      {"z1", Bytes({0, 0, 0, 0x20}) + "ftypmp42", "MP4"},
      {"z2", Bytes({0, 0, 0, 0x20}) + "ftypM4A ", "MP4"},
      {"z3", Bytes({0, 0, 0, 0x14}) + "ftypqt  ", "MOV"},
      {"z4", Bytes({0, 0, 0, 0x14}) + "ftypjP  ", "JP2"},
      {"z5", Bytes({0, 0, 0, 0x0C}) + "jP  " + Bytes({0x0D, 0x0A, 0x87, 0x0A}), "jp2"},
      {"z6", Bytes({0, 0, 0, 0x08}) + "moov", "MOV"},
      {"z7", Bytes({0, 0, 0, 0x08}) + "mdat", "MOV"},
      {"z8", "#!AMR\n", "AMR"},
      {"z9", Bytes({0, 0, 0, 0x14}) + "ftypisom", ""},
      // Bytes past the end match nothing: two bytes are not an EMF header.
      {"tiny", Bytes({0x01, 0}), ""},
      {"readme", "", ""},
      {"scan.tif copy", "", "tif"},
  };
  QTemporaryDir dir;
  for (const FormatCase& c : cases) {
    FolderItemRef f = WriteFile(dir, std::string("f/") + c.name, c.content);
    EXPECT_EQ(FE::FileFormat(*f), c.format) << c.name;
    f->Delete();
  }
  EXPECT_EQ(FE::FileFormat(*ItemIn(dir, "")), "NILBINARYSTREAM");
  EXPECT_EQ(FE::FileFormat(*ItemIn(dir, "missing")), "NILBINARYSTREAM");
}

TEST(FolderitemExtensions, ReadAsHexGivesTwoUpperCaseDigitsPerByte) {
  BinaryStream s(Bytes({0x0A, 0xFF, 0x00, 0x7B}));
  EXPECT_EQ(FE::ReadAsHex(s, 0), "");
  EXPECT_EQ(FE::ReadAsHex(s, 3), "0AFF00");
  EXPECT_EQ(s.Position(), 3u);
  EXPECT_EQ(FE::ReadAsHex(s, 4), "7B");
  EXPECT_EQ(s.Position(), 7u);
}

TEST(FolderitemExtensions, NamesSplitAtTheirLastPoint) {
  struct Case {
    const char* name;
    const char* extension;
    const char* withoutExtension;
  } cases[] = {
      {"archive.tar.gz", "gz", "archive.tar"},     {"notes", "", "notes"},
      {"my file.jpg copy", "jpg copy", "my file"}, {"photo.", "", "photo."},
      {"one.two.three", "three", "one.two"},       {".hidden", "hidden", ""},
  };
  for (const Case& c : cases) {
    FolderItem item(fs::path("/tmp") / c.name);
    EXPECT_EQ(FE::FileExtension(item), c.extension) << c.name;
    EXPECT_EQ(FE::FileNameWithoutExtension(item), c.withoutExtension) << c.name;
  }
}

TEST(FolderitemExtensions, FileTypeByExtensionWhateverTheCase) {
  QTemporaryDir dir;
  const FileTypeRef style = typeOf("oneClick");
  EXPECT_TRUE(FE::isFileType(WriteFile(dir, "Style.oneClick", "x"), style));
  EXPECT_TRUE(FE::isFileType(WriteFile(dir, "STYLE.ONECLICK", "x"), style));
  EXPECT_FALSE(FE::isFileType(WriteFile(dir, "Style.oneClicks", "x"), style));
  EXPECT_TRUE(FE::isFileType(WriteFile(dir, "a.JPEG", "x"), typeOf("jpg;jpeg")));
  EXPECT_FALSE(FE::isFileType(nullptr, style));
  EXPECT_FALSE(FE::isFileType(WriteFile(dir, "b.oneClick", "x"), nullptr));
}

TEST(FolderitemExtensions, OnlyAPackageWithPkgInfoIsADocument) {
  InternalFileTypes::_Initialize();
  const FileTypeRef doc = InternalFileTypes::PlumoraDuvidaDocument();
  QTemporaryDir dir;
  WriteFile(dir, "Good.plumPhoto/Contents/PkgInfo", "");
  EXPECT_TRUE(FE::isFileType(ItemIn(dir, "Good.plumPhoto"), doc));
  EXPECT_TRUE(FE::isFileType(ItemIn(dir, "New.plumPhoto"), doc)); // about to be made
  // Neither codes nor an extension match here: an image is no document.
  EXPECT_FALSE(FE::isFileType(WriteFile(dir, "photo.jpg", "x"), doc));
  EXPECT_FALSE(FE::isFileType(WriteFile(dir, "Plain.plumPhoto", "x"), doc));
  ASSERT_TRUE(ItemIn(dir, "Bare.plumPhoto/Contents")->CreateAsFolder());
  EXPECT_FALSE(FE::isFileType(ItemIn(dir, "Bare.plumPhoto"), doc));
}

TEST(FolderitemExtensions, PackageNeedsAContentsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(ItemIn(dir, "p/Contents")->CreateAsFolder());
  WriteFile(dir, "q/Contents", "file");
  ASSERT_TRUE(ItemIn(dir, "r/real")->CreateAsFolder());
  fs::create_directory_symlink(ItemIn(dir, "r/real")->path(), ItemIn(dir, "r/Contents")->path());
  EXPECT_TRUE(FE::Package(*ItemIn(dir, "p")));
  EXPECT_FALSE(FE::Package(*ItemIn(dir, "q")));
  EXPECT_FALSE(FE::Package(*ItemIn(dir, "r")));
  EXPECT_FALSE(FE::Package(*ItemIn(dir, "q/Contents")));
}

TEST(FolderitemExtensions, OriginalFileFollowsALink) {
  QTemporaryDir dir;
  FolderItemRef target = WriteFile(dir, "target.jpg", "x");
  FolderItemRef link = ItemIn(dir, "link.jpg");
  fs::create_symlink(target->path(), link->path());
  EXPECT_EQ(FE::OriginalFile(link)->path(), fs::canonical(target->path()));
  EXPECT_EQ(FE::OriginalFile(target), target);
  FolderItemRef broken = ItemIn(dir, "broken.jpg");
  fs::create_symlink(dir.filePath("gone").toStdString(), broken->path());
  EXPECT_TRUE(FE::OriginalFile(broken)->IsSymlink());
  EXPECT_THROW(FE::OriginalFile(nullptr), NilObjectException);
}

TEST(FolderitemExtensions, MakeSafeFileNameTable) {
  struct Case {
    const char* name;
    const char* extensions;
    bool strict;
    const char* result;
  } cases[] = {
      {"My Photo: 2012/06.jpg", "jpg", false, "My Photo- 2012-06.jpg"},
      {"My Photo: 2012/06.jpg", "jpg", true, "My_Photo__2012_06.jpg"},
      {"photo.", "jpg", false, "photo.jpg"},
      {".hidden", "jpg", false, ".jpg"},
      {"back\\slash", " png ; tif", false, "back-slash.png"},
      {"Caf\xC3\xA9 d\xC3\xA9j\xC3\xA0", "jpg", true, "Caf__d_j_.jpg"},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", "jpg", true,
       "abcdefghijklmnopqrstuvwxyzabcde.jpg"},
      {"no extension list", "", false, "no extension list."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FE::MakeSafeFileName(c.name, typeOf(c.extensions), c.strict), c.result) << c.name;
  EXPECT_EQ(FE::MakeSafeFileName(std::string(40, 'a'), typeOf("jpg"), true).size(), 35u);
  EXPECT_THROW(FE::MakeSafeFileName("x", nullptr, false), NilObjectException);
}

TEST(FolderitemExtensions, UnixPathFollowsTheParentChain) {
  QTemporaryDir dir;
  FolderItemRef f = WriteFile(dir, "Users/ann/My Pictures/a.jpg", "x");
  EXPECT_EQ(FE::UnixPath(*f), f->NativePath());
  EXPECT_EQ(FE::UnixPath(FolderItem("/")), "/");
  EXPECT_EQ(FE::UnixPath(FolderItem("/usr")), "/usr");
}

TEST(FolderitemExtensions, RelativePathShortensTheHomeFolder) {
  QTemporaryDir dir;
  FolderItemRef home = ItemIn(dir, "home/ann");
  ASSERT_TRUE(home->CreateAsFolder());
  EnvScope scope("HOME", home->NativePath());
  FolderItemRef inside = WriteFile(dir, "home/ann/Pictures/a b.jpg", "x");
  FolderItemRef sibling = WriteFile(dir, "home/annabel/b.jpg", "x");
  EXPECT_EQ(FE::RelativePath(inside), "~/Pictures/a b.jpg");
  EXPECT_EQ(FE::RelativePath(home), "~");
  EXPECT_EQ(FE::RelativePath(sibling), sibling->NativePath());
  EXPECT_EQ(FE::POSIXPath(inside), inside->NativePath());
  EXPECT_THROW(FE::POSIXPath(nullptr), NilObjectException);
}

TEST(FolderitemExtensions, FixShellPathDropsBackslashes) {
  EXPECT_EQ(FE::fixShellPath("My\\ Photo.jpg"), "My Photo.jpg");
  EXPECT_EQ(FE::fixShellPath("/plain/path"), "/plain/path");
}

TEST(FolderitemExtensions, AsFileSizeTable) {
  struct Case {
    double bytes;
    const char* text;
  } cases[] = {
      {0, "0 b"},
      {1023, "1,023 b"},
      {1023.9, "1,023 b"},
      {1024, "1 KB"},
      {1600, "2 KB"},
      {1048575, "1,024 KB"},
      {1048576, "1.00 MB"},
      {1572864, "1.50 MB"},
      {5.0 * 1024 * 1024 * 1024, "5.00 GB"},
      {1024.0 * 1024 * 1024 * 1024, "1.00 TB"},
      {3000.0 * 1024 * 1024 * 1024 * 1024, "3,000.00 TB"},
      {-2048, "-2 KB"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FE::AsFileSize(c.bytes, ".00"), c.text) << c.bytes;
  QTemporaryDir dir;
  EXPECT_EQ(FE::FileSize(*WriteFile(dir, "f", std::string(1600, 'x'))), "2 KB");
}

TEST(FolderitemExtensions, RelativeDateTimeWithAFixedClock) {
  const Date now(2012, 6, 13, 15, 0, 0); // a Wednesday
  struct Case {
    Date date;
    std::string day;
  } cases[] = {
      {Date(2012, 6, 13, 9, 30, 0), "Today"},
      {Date(2012, 6, 12, 23, 59, 0), "Yesterday"},
      {Date(2012, 6, 14, 0, 1, 0), "Tomorrow"},
      {Date(2012, 6, 10, 8, 0, 0), "Sunday"},
      {Date(2012, 6, 6, 8, 0, 0), "Wednesday"}, // seven days back
      {Date(2012, 6, 5, 8, 0, 0), Date(2012, 6, 5).AbbreviatedDate()},
      {Date(2012, 6, 15, 8, 0, 0), "Friday"},
      {Date(2012, 7, 13, 8, 0, 0), "Friday"}, // thirty days ahead
  };
  for (const Case& c : cases)
    EXPECT_EQ(FE::RelativeDateTime(c.date, now), c.day + " at " + c.date.ShortTime())
        << c.date.SQLDateTime();
  // Across the turn of a year, after a leap year too.
  for (int year : {2012, 2013}) {
    const Date eve(year, 12, 31, 22, 0, 0);
    EXPECT_EQ(FE::RelativeDateTime(eve, Date(year + 1, 1, 1, 8, 0, 0)),
              "Yesterday at " + eve.ShortTime());
  }
  EXPECT_EQ(FE::RelativeDateTime(Date(), Date()).rfind("Today at ", 0), 0u);
}

TEST(FolderitemExtensions, FileReferenceTravelsThroughTheClipboard) {
  QTemporaryDir dir;
  FolderItemRef f = WriteFile(dir, "a photo #1.jpg", "x");
  Clipboard put;
  FE::FolderItem(put, *f);
  Clipboard get;
  ASSERT_TRUE(FE::FolderItemAvailable(get));
  FolderItemRef back = FE::FolderItem(get);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->NativePath(), f->NativePath());
  EXPECT_EQ(get.Text(), "a photo #1.jpg");
  const std::string ut16 = get.RawData("ut16");
  ASSERT_EQ(ut16.size(), 2 * std::string("a photo #1.jpg").size());
  EXPECT_EQ(ut16.substr(0, 2), std::string("a\0", 2));

  Clipboard other;
  other.AddRawData("http://example.com/x.jpg\r\n", "furl");
  EXPECT_EQ(FE::FolderItem(other), nullptr);
}

// ---- Validation and the error dialog

namespace {

const std::string kApp = "Plumora Duvida";

std::string because(const std::string& reason) {
  return "The file couldn't be used because " + reason + ".";
}

} // namespace

TEST(FolderitemExtensions, ValidateWithoutAFile) {
  for (int mode : {0, 1}) {
    Shown shown;
    EXPECT_FALSE(FE::Validate(nullptr, nullptr, mode, nullptr));
    ASSERT_EQ(shown.dialogs.size(), 1u);
    EXPECT_EQ(shown.dialogs[0].Message,
              kApp + (mode == 0 ? " Was Unable To Open The File" : " Was Unable To Save The File"));
    EXPECT_EQ(shown.dialogs[0].Explanation, FE::kFileErrorExplanationWithoutFolderitem());
  }
}

TEST(FolderitemExtensions, ValidateTable) {
  InternalFileTypes::_Initialize();
  QTemporaryDir dir;
  FolderItemRef folder = ItemIn(dir, "folder");
  ASSERT_TRUE(folder->CreateAsFolder());
  FolderItemRef file = WriteFile(dir, "photo.jpg", "x");
  FolderItemRef missing = ItemIn(dir, "gone.jpg");
  FolderItemRef orphan = ItemIn(dir, "no such folder/gone.jpg");
  FolderItemRef broken = ItemIn(dir, "broken.jpg");
  fs::create_symlink(missing->path(), broken->path());
  FolderItemRef link = ItemIn(dir, "link.jpg");
  fs::create_symlink(file->path(), link->path());
  const FileTypeRef border = InternalFileTypes::PlumoraDuvidaBorder();

  struct Case {
    const char* what;
    FolderItemRef file;
    int mode;
    FileTypeRef type;
    bool passes;
    std::string message;
    std::string explanation;
  } cases[] = {
      {"folder to save", folder, 1, nullptr, false,
       kApp + " Was Unable To Save The File \"folder\".",
       because(FE::kFileErrorReasonFolderAlreadyExists())},
      {"folder to open", folder, 0, nullptr, true, "", ""},
      {"file to open", file, 0, nullptr, true, "", ""},
      {"file to replace", file, 1, nullptr, true, "", ""},
      {"new file to save", missing, 1, nullptr, true, "", ""},
      {"link to open", link, 0, nullptr, true, "", ""},
      {"wrong type", file, 0, border, false, kApp + " Was Unable To Open The File \"photo.jpg\".",
       because("the file is not a Plumora Duvida Border file. Please select a different file.")},
      {"missing", missing, 0, nullptr, false, kApp + " Was Unable To Open The File \"gone.jpg\".",
       because(FE::kFileErrorReasonNotExists())},
      {"missing with its folder", orphan, 0, nullptr, false,
       kApp + " Was Unable To Open The File \"gone.jpg\".", because(FE::kFileErrorParentisNIL())},
      {"broken alias", broken, 0, nullptr, false,
       kApp + " Was Unable To Open The File \"broken.jpg\".",
       because(FE::kFileErrorReasonBrokenAlias())},
      {"other mode", file, 2, border, false, "",
       because("the file is not a Plumora Duvida Border file. Please select a different file.")},
  };
  for (const Case& c : cases) {
    Shown shown;
    EXPECT_EQ(FE::Validate(c.file, nullptr, c.mode, c.type), c.passes) << c.what;
    if (c.passes) {
      EXPECT_TRUE(shown.dialogs.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(shown.dialogs.size(), 1u) << c.what;
    EXPECT_EQ(shown.dialogs[0].Message, c.message) << c.what;
    EXPECT_EQ(shown.dialogs[0].Explanation, c.explanation) << c.what;
  }
}

namespace {

// What the owner of a file may do by its permission bits, as a user sees it:
// the super-user, whom no bits hold back, runs the tests in CI.
bool ownerMay(const fs::path& path, int mode) {
  std::error_code ec;
  const fs::perms p = fs::status(path, ec).permissions();
  if (ec)
    return false;
  const auto has = [p](fs::perms bit) { return (p & bit) != fs::perms::none; };
  return (!(mode & R_OK) || has(fs::perms::owner_read)) &&
         (!(mode & W_OK) || has(fs::perms::owner_write)) &&
         (!(mode & X_OK) || has(fs::perms::owner_exec));
}

struct OwnerAccess {
  OwnerAccess() { FolderItem::SetAccessCheckForTesting(&ownerMay); }
  ~OwnerAccess() { FolderItem::SetAccessCheckForTesting(nullptr); }
};

} // namespace

TEST(FolderitemExtensions, ValidateRefusesWhatCannotBeReadOrWritten) {
  OwnerAccess asOwner;
  QTemporaryDir dir;
  FolderItemRef secret = WriteFile(dir, "secret.jpg", "x");
  fs::permissions(secret->path(), fs::perms::none);
  FolderItemRef locked = ItemIn(dir, "locked");
  ASSERT_TRUE(locked->CreateAsFolder());
  FolderItemRef inLocked = ItemIn(dir, "locked/new.jpg");
  fs::permissions(locked->path(), fs::perms::owner_read | fs::perms::owner_exec);
  FolderItemRef open = WriteFile(dir, "open.jpg", "x");
  Shown shown;
  EXPECT_TRUE(FE::Validate(open, nullptr, 0, nullptr));
  EXPECT_TRUE(FE::Validate(open, nullptr, 1, nullptr));
  EXPECT_FALSE(FE::Validate(secret, nullptr, 0, nullptr));
  EXPECT_FALSE(FE::Validate(inLocked, nullptr, 1, nullptr));
  fs::permissions(locked->path(), fs::perms::owner_all);
  ASSERT_EQ(shown.dialogs.size(), 2u);
  EXPECT_EQ(shown.dialogs[0].Explanation, because(FE::kFileErrorReasonCannotRead()));
  EXPECT_EQ(shown.dialogs[1].Explanation, because(FE::kFileErrorReasonCannotWrite()));
}

TEST(FolderitemExtensions, DialogReasonsAndPlaceholders) {
  QTemporaryDir dir;
  FolderItemRef missing = ItemIn(dir, "gone.jpg");
  FolderItemRef odd = WriteFile(dir, "<ApplicationName>.jpg", "x");
  Shown shown;
  // A caller's reason wins even over a missing file.
  FE::StandardFileErrorDialog(missing, 0, nullptr, "it was eaten");
  // Nothing to find: the sentence keeps its ends.
  FE::StandardFileErrorDialog(odd, 0, nullptr, "");
  FE::StandardFileErrorDialog(nullptr, 5, nullptr, "ignored");
  ASSERT_EQ(shown.dialogs.size(), 3u);
  EXPECT_EQ(shown.dialogs[0].Explanation, because("it was eaten"));
  EXPECT_EQ(shown.dialogs[1].Message, kApp + " Was Unable To Open The File \"" + kApp + ".jpg\".");
  EXPECT_EQ(shown.dialogs[1].Explanation, "The file couldn't be used because .");
  EXPECT_EQ(shown.dialogs[2].Message, "");
  EXPECT_EQ(shown.dialogs[2].Explanation, FE::kFileErrorExplanationWithoutFolderitem());
}

TEST(FolderitemExtensions, DialogTextsAreLocalisable) {
  Localization::SetText("de", "FolderitemExtensions.kFileErrorOpenWithOutFolderitem",
                        "<APPLICATIONNAME> konnte die Datei nicht öffnen");
  Localization::SetCurrentLanguage("de");
  Shown shown;
  FE::StandardFileErrorDialog(nullptr, 0, nullptr, "");
  Localization::SetCurrentLanguage("en");
  Localization::ClearTexts();
  ASSERT_EQ(shown.dialogs.size(), 1u);
  EXPECT_EQ(shown.dialogs[0].Message, kApp + " konnte die Datei nicht öffnen");
}
