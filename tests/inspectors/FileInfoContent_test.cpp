/*
 * Checks what the info window lists for a file and how its preview arrives. Tests write a file
 * with chosen metadata, open it through Show and compare Rows() by position with a list rebuilt
 * from the item, using the same size, date and path helpers as a reference. Metadata rows of JPEG
 * and PNG files can be read straight after Show, while the preview comes later, once events have
 * run and PreviewComing() turns false. The tests at the end watch the panel during that wait, with
 * a helper process doing the read; icon files get even their image rows only after it.
 */
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/xattr.h>
#include <unistd.h>

#include "document/FolderitemExtensions.h"
#include "document/PlumoraDocument.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImageSource.h"
#include "inspectors/FileInfoWindow.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/WaitGuard.h"
#include "tests/inspectors/InspectorsTestSupport.h"
#include "thumbnails/PictureRequests.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;
using Tags = std::map<std::string, std::string>;

// The values are picked to show the formatting: -67/100 becomes "-.7", 28/10 becomes "2.8", 1600
// becomes "1,600" and a rating of 3 becomes three stars. A std::map sorts by key, so the order
// here says nothing about the order of the rows.
const Tags kCamera = {
    {"Exif.Image.Make", "Canon"},
    {"Exif.Image.Model", "Canon EOS 5D"},
    {"Exif.Image.Artist", "Ada Lovelace"},
    {"Exif.Image.ImageDescription", "Harbour at dusk"},
    {"Exif.Image.HostComputer", "Studio"},
    {"Exif.Image.Software", "Camera 1.0"},
    {"Exif.Photo.DateTimeOriginal", "2024:05:17 14:30:00"},
    {"Exif.Photo.ExposureTime", "1/250"},
    {"Exif.Photo.ExposureProgram", "2"},
    {"Exif.Photo.ExposureBiasValue", "-67/100"},
    {"Exif.Photo.ExposureMode", "0"},
    {"Exif.Photo.FNumber", "28/10"},
    {"Exif.Photo.ISOSpeedRatings", "1600"},
    {"Exif.Photo.FocalLength", "50/1"},
    {"Exif.Photo.LightSource", "1"},
    {"Exif.Photo.WhiteBalance", "0"},
    {"Xmp.xmp.Rating", "3"},
};

class FileInfo : public InspectorTest {
protected:
  FileInfoWindow& info(const FolderItemRef& f) { return FileInfoWindow::Show(f); }
  // Runs events until the window's preview has been read.
  static bool previewRead(FileInfoWindow& w) {
    // Gives false after 30 seconds instead of hanging, so callers assert on it before they look at
    // the preview.
    return QTest::qWaitFor([&] { return !w.PreviewComing(); }, 30000);
  }
  // The rows every existing file starts with.
  static Rows fileRows(const FolderItemRef& f) {
    // The order of the calls below is the order expected on screen, since Rows are compared
    // element by element.
    Rows rows;
    // Skips an empty value, as the window does, so the two lists stay in step when an item lacks
    // one of these facts.
    auto add = [&rows](const char* label, const std::string& value) {
      if (!value.empty())
        rows.push_back({label, value});
    };
    add("Name", f->Name());
    add("Kind", CoreFoundation::Kind(f));
    add("Size", FolderitemExtensions::FileSize(*f));
    // A volume root has no parent and so gets no "Where" row.
    if (f->Parent())
      add("Where", FolderitemExtensions::RelativePath(f->Parent()));
    if (auto modified = f->ModificationDate())
      add("Modified", FolderitemExtensions::RelativeDateTime(*modified));
    return rows;
  }
  // The image section of f's first image.
  static Rows imageRows(const FolderItemRef& f, const std::string& ratio) {
    // Opens the file anew instead of asking the window, so width, height and depth come from a
    // second reading. The ratio is handed in as literal text by each test, which keeps the
    // reduction rule from being repeated here.
    CGImagePtr image = CGImageSource::CreateWithFile(f)->Image(0);
    // The spacer and the header carry a single space as their value, because a row with an empty
    // value would be dropped.
    return {
        {" ", " "},
        {"Image Info", " "},
        {"Dimensions:", std::to_string(image->Width()) + " x " + std::to_string(image->Height())},
        {"Aspect ratio:", ratio},
        {"Depth:", std::to_string(image->Depth()) + " Bits Per Pixel"}};
  }
  // Takes the first list by value, so the caller's copy stays as it was and calls can be nested to
  // chain three sections.
  static Rows joined(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  // The value of the row labelled label; "<none>" when there is none.
  static std::string value(const FileInfoWindow& w, const std::string& label) {
    // The first match wins. That suits labels that occur once, but not the " " label, which a
    // camera photo has twice.
    for (const auto& [l, v] : w.Rows())
      if (l == label)
        return v;
    return "<none>";
  }
};

TEST_F(FileInfo, ACameraPhotoListsEveryFactInOrder) {
  // The last argument names the colour profile that must come back in the "Color profile:" row.
  FolderItemRef photo = TaggedJpeg("IMG_0001.jpg", 300, 200, kCamera, "Studio RGB");
  FileInfoWindow& w = info(photo);
  EXPECT_EQ(w.Title(), "IMG_0001.jpg info");
  EXPECT_TRUE(w.Visible());
  // A non-null preview alone does not prove that the read is over, since an empty picture of the
  // same size stands in for it until then.
  ASSERT_TRUE(previewRead(w));
  ASSERT_TRUE(w.preview);
  // The longer side is brought to 256 and the other follows: 200 * 256 / 300 = 170.67, rounded to
  // 171.
  EXPECT_EQ(w.preview->Width(), 256);
  EXPECT_EQ(w.preview->Height(), 171);
  CGImagePtr image = CGImageSource::CreateWithFile(photo)->Image(0);
  // Dereferenced without a check because kCamera sets DateTimeOriginal.
  const Date taken = *image->Properties->EXIF(false)->OriginalDate();
  const Rows want = joined(joined(fileRows(photo), imageRows(photo, "3 : 2")),
                           {
                               {"Color profile:", "Studio RGB"},
                               {"Taken:", FolderitemExtensions::RelativeDateTime(taken)},
                               {"Artist", "Ada Lovelace"},
                               {"Description", "Harbour at dusk"},
                               {"Computer:", "Studio"},
                               {"Software", "Camera 1.0"},
                               {"Rating", "\u2605\u2605\u2605"},
                               {" ", " "},
                               {"Camera Info", " "},
                               {"Device:", "Canon EOS 5D"},
                               {"Exp. Time:", value(w, "Exp. Time:")},
                               {"Exp. Program:", value(w, "Exp. Program:")},
                               {"Exp. Bias:", "-.7"},
                               {"Exp. Mode:", value(w, "Exp. Mode:")},
                               {"F number:", "2.8"},
                               {"ISO:", "1,600"},
                               {"Focal Length:", "50 mm"},
                               {"Light Source:", value(w, "Light Source:")},
                               {"White Balance:", value(w, "White Balance:")},
                           });
  EXPECT_EQ(w.Rows(), want);
  // The readable texts are the metadata views' own.
  auto exif = image->Properties->EXIF(false);
  // Ties one of the borrowed texts to its source, the EXIF view of the same file.
  EXPECT_EQ(value(w, "Exp. Time:"),
            exif->ReadableValue(CoreFoundation::k("kCGImagePropertyExifExposureTime")));
  // Names the label when one of the borrowed rows is absent, which is easier to read than a
  // mismatch of two long lists.
  for (const char* label :
       {"Exp. Time:", "Exp. Program:", "Exp. Mode:", "Light Source:", "White Balance:"})
    EXPECT_NE(value(w, label), "<none>") << label;
}

// The camera fields come from the EXIF group, while the "Camera Info" header hangs on the TIFF
// group. Without the latter the fields follow the depth row directly, with no spacer between.
TEST_F(FileInfo, WithExifButNoTiffThereIsNoCameraHeader) {
  FolderItemRef photo = TaggedJpeg(
      "exif.jpg", 300, 200, {{"Exif.Photo.FNumber", "4/1"}, {"Exif.Photo.ISOSpeedRatings", "100"}});
  FileInfoWindow& w = info(photo);
  CGImagePtr image = CGImageSource::CreateWithFile(photo)->Image(0);
  ASSERT_TRUE(image->Properties);
  // The case exists only if the reader reports EXIF without TIFF. Where it supplies a TIFF group
  // anyway, the header would rightly appear, so the test steps aside.
  if (image->Properties->Tiff(false))
    GTEST_SKIP() << "the reader gives a TIFF group for every EXIF file";
  const Rows want = joined(joined(fileRows(photo), imageRows(photo, "3 : 2")),
                           {{"F number:", "4"}, {"ISO:", "100"}});
  EXPECT_EQ(w.Rows(), want);
}

// The reverse of the case above: the TIFF group alone brings the spacer and the header, even with
// nothing to list under them. "Software" belongs to the image section and so comes before the
// header.
TEST_F(FileInfo, ATiffGroupWithoutMakerOrModelGivesAnEmptyCameraSection) {
  FolderItemRef photo = TaggedJpeg("tiff.jpg", 200, 200, {{"Exif.Image.Software", "Editor"}});
  FileInfoWindow& w = info(photo);
  CGImagePtr image = CGImageSource::CreateWithFile(photo)->Image(0);
  ASSERT_TRUE(image->Properties && image->Properties->Tiff(false));
  // An EXIF group could add camera rows under the header, so the expected list holds only without
  // one.
  if (image->Properties->EXIF(false))
    GTEST_SKIP() << "the reader gives an EXIF group for every TIFF group";
  const Rows want = joined(joined(fileRows(photo), imageRows(photo, "1 : 1")),
                           {{"Software", "Editor"}, {" ", " "}, {"Camera Info", " "}});
  EXPECT_EQ(w.Rows(), want);
}

// With no properties to show, there is neither a colour profile row nor a camera section after the
// depth.
TEST_F(FileInfo, AnImageWithoutMetadataEndsAfterItsDepth) {
  FolderItemRef png = ImageFile("plain.png", 1024, 1280);
  FileInfoWindow& w = info(png);
  EXPECT_EQ(w.Rows(), joined(fileRows(png), imageRows(png, "8 : 10")));
}

// Ratios are mostly in lowest terms: 3000 x 2000 divides by 1000 to 3 : 2. Two cases are not: 1024
// x 1280 would reduce to 4 : 5 but must read 8 : 10, and 4 x 10 stays 4 : 10 instead of 2 : 5.
TEST_F(FileInfo, AspectRatios) {
  const struct {
    int w, h;
    const char* ratio;
  } cases[] = {
      {3000, 2000, "3 : 2"},  {1024, 1280, "8 : 10"}, {50, 50, "1 : 1"},
      {1920, 1080, "16 : 9"}, {4, 10, "4 : 10"},
  };
  for (const auto& c : cases) {
    FolderItemRef png =
        ImageFile(std::to_string(c.w) + "x" + std::to_string(c.h) + ".png", c.w, c.h);
    EXPECT_EQ(value(info(png), "Aspect ratio:"), c.ratio) << c.w << "x" << c.h;
  }
}

// Numbers are rounded to one decimal, lose a zero before the point and drop an empty fraction:
// 33/100 gives ".3" and 4/1 gives "4". What rounds to zero gives no row, so -4/100, which is
// -0.04, shows nothing, just like 0/1. The last case stores only an exposure time and asks for the
// focal length, to cover a tag that is absent from an existing EXIF group.
TEST_F(FileInfo, NumberPatterns) {
  const struct {
    const char* tag;
    const char* stored;
    const char* label;
    const char* shown;
  } cases[] = {
      {"Exif.Photo.ExposureBiasValue", "-67/100", "Exp. Bias:", "-.7"},
      {"Exif.Photo.ExposureBiasValue", "1/1", "Exp. Bias:", "1"},
      {"Exif.Photo.ExposureBiasValue", "33/100", "Exp. Bias:", ".3"},
      {"Exif.Photo.ExposureBiasValue", "0/1", "Exp. Bias:", "<none>"},
      {"Exif.Photo.ExposureBiasValue", "-4/100", "Exp. Bias:", "<none>"},
      {"Exif.Photo.FNumber", "28/10", "F number:", "2.8"},
      {"Exif.Photo.FNumber", "4/1", "F number:", "4"},
      {"Exif.Photo.FNumber", "11/1", "F number:", "11"},
      {"Exif.Photo.FNumber", "4/100", "F number:", "<none>"},
      {"Exif.Photo.ISOSpeedRatings", "100", "ISO:", "100"},
      {"Exif.Photo.ISOSpeedRatings", "1600", "ISO:", "1,600"},
      {"Exif.Photo.FocalLength", "50/1", "Focal Length:", "50 mm"},
      {"Exif.Photo.FocalLength", "58/10", "Focal Length:", "5.8 mm"},
      {"Exif.Photo.FocalLength", "0/1", "Focal Length:", "<none>"},
      {"Exif.Photo.ExposureTime", "1/250", "Focal Length:", "<none>"},
  };
  int n = 0;
  // One tag is written per file, so no other field can affect the row being looked up. The counter
  // gives each file a name of its own.
  for (const auto& c : cases) {
    FolderItemRef photo =
        TaggedJpeg("n" + std::to_string(n++) + ".jpg", 16, 16, {{c.tag, c.stored}});
    EXPECT_EQ(value(info(photo), c.label), c.shown) << c.tag << " " << c.stored;
  }
}

// Make and model are trimmed and joined, except that a model which already begins with the make
// stands alone. The comparison ignores case, so "canon" with "CANON EOS R" shows the model only,
// whereas "NIKON CORPORATION" is not the start of "NIKON D70" and both are shown.
TEST_F(FileInfo, TheDeviceRow) {
  const struct {
    const char* make;
    const char* model;
    const char* shown;
  } cases[] = {
      {"Canon", "Canon EOS 5D", "Canon EOS 5D"},
      {"NIKON CORPORATION", "NIKON D70", "NIKON CORPORATION NIKON D70"},
      {"", "  X100  ", "X100"},
      {" Fuji ", "", "Fuji"},
      {"canon", "CANON EOS R", "CANON EOS R"},
  };
  int n = 0;
  for (const auto& c : cases) {
    Tags tags = {{"Exif.Image.Model", c.model}};
    // An empty make is left out of the file altogether, so that case covers a missing tag. An
    // empty model is still passed on as an empty text.
    if (*c.make)
      tags["Exif.Image.Make"] = c.make;
    FolderItemRef photo = TaggedJpeg("d" + std::to_string(n++) + ".jpg", 16, 16, tags);
    EXPECT_EQ(value(info(photo), "Device:"), c.shown) << c.make << "/" << c.model;
  }
}

// Qt can take text such as <b>x</b> for rich text, which would hide the tags. Names and metadata
// must reach the rows and the title character by character. The file name repeats <i> without
// closing it, because a slash cannot be part of a file name.
TEST_F(FileInfo, TextFromTheFileShowsAsTyped) {
  FolderItemRef photo = TaggedJpeg(
      "<i>name<i>.jpg", 16, 16,
      {{"Exif.Image.Artist", "<b>x</b>"}, {"Exif.Image.ImageDescription", "<a href=\"y\">z</a>"}});
  FileInfoWindow& w = info(photo);
  EXPECT_EQ(value(w, "Artist"), "<b>x</b>");
  EXPECT_EQ(value(w, "Description"), "<a href=\"y\">z</a>");
  EXPECT_EQ(w.Title(), "<i>name<i>.jpg info");
  // Paints the rows with these texts once; the picture itself is not compared.
  w.CGRectHelper1.grab();
}

TEST_F(FileInfo, ARatingOfFiveAndOfNone) {
  EXPECT_EQ(value(info(TaggedJpeg("r5.jpg", 16, 16, {{"Xmp.xmp.Rating", "5"}})), "Rating"),
            "\u2605\u2605\u2605\u2605\u2605");
  // A rating of 0 means no row at all, not a row with an empty value.
  EXPECT_EQ(value(info(TaggedJpeg("r0.jpg", 16, 16, {{"Xmp.xmp.Rating", "0"}})), "Rating"),
            "<none>");
}

TEST_F(FileInfo, ATextFileWithAndWithoutItsWhereFrom) {
  FolderItemRef text = makeFile("notes.txt", "hello");
  FileInfoWindow& plain = info(text);
  EXPECT_EQ(plain.Rows(), fileRows(text));
  // For a text file no read is started, so the test needs no wait before it looks at the preview.
  EXPECT_FALSE(plain.PreviewComing());
  EXPECT_FALSE(plain.preview);

  const std::string from = "https://example.org/notes.txt";
  // The attribute is stored with its length and without a terminating null. Some file systems
  // refuse user attributes; by then the half of the test without the origin has already run.
  if (setxattr(text->NativePath().c_str(), "user.xdg.origin.url", from.data(), from.size(), 0) != 0)
    GTEST_SKIP() << "this file system keeps no user attributes";
  // The origin comes after the common rows, and info() is called again so that the window reads
  // the item with its new attribute.
  Rows want = fileRows(text);
  want.push_back({"From:", from});
  EXPECT_EQ(info(text).Rows(), want);
}

TEST_F(FileInfo, AFolderAndAVolumeRoot) {
  FolderItemRef folder = makeFolder("Trips");
  FileInfoWindow& w = info(folder);
  EXPECT_EQ(w.Rows(), fileRows(folder));
  EXPECT_EQ(value(w, "Kind"), "Folder");
  // The new folder's size is shown as a formatted zero, so the row stays, unlike a number in the
  // camera section that rounds to zero.
  EXPECT_EQ(value(w, "Size"), FolderitemExtensions::AsFileSize(0, ".00"));

  FolderItemRef root = FolderItem::FromPath("/");
  // The premise of the checks below: without a parent, fileRows leaves "Where" out and the window
  // must do the same.
  ASSERT_FALSE(root->Parent());
  FileInfoWindow& r = info(root);
  EXPECT_EQ(value(r, "Where"), "<none>");
  EXPECT_EQ(r.Rows(), fileRows(root));
}

// On disk the saved document is a directory, yet it must be presented as a single file with its
// own kind and the total size of its contents.
TEST_F(FileInfo, ASavedDocumentIsOneFileOfItsKindWithTheSizeOfAllItHolds) {
  auto document = PlumoraDocument::CreateWithImage(TwoTone(600, 400), "Beach");
  ASSERT_TRUE(document);
  FolderItemRef package = temp("Beach.plumPhoto");
  ASSERT_TRUE(document->Save(package));
  uint64_t bytes = 0;
  // Walks all levels and adds up regular files only; the directories' own entries do not count
  // towards the size.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(package->path()))
    if (entry.is_regular_file())
      bytes += entry.file_size();
  // Keeps the comparison below from passing as 0 == 0 if the save wrote nothing.
  ASSERT_GT(bytes, 0u);
  EXPECT_EQ(package->Length(), bytes);
  FileInfoWindow& w = info(package);
  EXPECT_EQ(value(w, "Kind"), "Plumora Duvida Document");
  EXPECT_EQ(value(w, "Size"), FolderitemExtensions::AsFileSize(double(bytes), ".00"));
}

// Name and place are those of the link, while the image facts are read through it from the target.
// fileRows cannot serve as the expected list here, because "Original:" is placed right after
// "Where" and so ahead of "Modified".
TEST_F(FileInfo, ALinkShowsItsOriginalAndTheTargetsImage) {
  FolderItemRef photo = TaggedJpeg("target.jpg", 300, 200, {{"Exif.Image.Make", "Canon"}});
  FolderItemRef link = temp("alias.jpg");
  ASSERT_EQ(symlink(photo->NativePath().c_str(), link->NativePath().c_str()), 0);
  FileInfoWindow& w = info(link);
  const Rows rows = w.Rows();
  // Guards the fixed indexes below; a shorter list would be read past its end.
  ASSERT_GE(rows.size(), 6u);
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Name", "alias.jpg"}));
  EXPECT_EQ(rows[3].first, "Where");
  EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{
                         "Original:", FolderitemExtensions::RelativePath(photo)}));
  EXPECT_EQ(value(w, "Dimensions:"), "300 x 200");
  EXPECT_EQ(value(w, "Device:"), "Canon");
}

// A null item is allowed: the window still opens, with a general title and no data.
TEST_F(FileInfo, NoItemGivesTheTitleAlone) {
  FileInfoWindow& w = info(nullptr);
  EXPECT_EQ(w.Title(), "Image Info");
  EXPECT_TRUE(w.data.empty());
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(w.preview);
}

TEST_F(FileInfo, ASecondItemReplacesTheRows) {
  FileInfoWindow& w = info(TaggedJpeg("first.jpg", 40, 20, kCamera));
  ASSERT_TRUE(previewRead(w));
  ASSERT_TRUE(w.preview);
  // Holding a reference keeps the first picture alive, so the later comparison cannot match a new
  // picture that happens to reuse its address.
  const CGImagePtr first = w.preview;
  FolderItemRef folder = makeFolder("Second");
  // Shows another item in the same window instead of opening one through Show; the camera rows of
  // the first must be gone completely.
  w.displayFolderitem(folder);
  EXPECT_EQ(w.Rows(), fileRows(folder));
  EXPECT_EQ(w.Title(), "Second info");
  EXPECT_EQ(w.preview, first); // no reader: the preview stays
  w.displayFolderitem(makeFile("plain.txt", "x"));
  EXPECT_FALSE(w.preview); // a reader without a thumbnail
}

} // namespace

namespace {

// The preview read by a real helper while the rows stand under an empty well
// of its size, and given up with the window.
class FileInfoReading : public InspectorReadingTest {
protected:
  // A copy of the fixture of that name in the test folder.
  FolderItemRef fixture(const std::string& name) {
    // The environment variable PD_TEST_FIXTURES has to be set and name the folder that contains
    // imagefiles.
    std::ifstream in(std::string(std::getenv("PD_TEST_FIXTURES")) + "/imagefiles/" + name,
                     std::ios::binary);
    return makeFile(name, {std::istreambuf_iterator<char>(in), {}});
  }
  static std::string value(const FileInfoWindow& w, const std::string& label) {
    for (const auto& [l, v] : w.Rows())
      if (l == label)
        return v;
    return "<none>";
  }
};

// With the guard on, a wait for a helper on the GUI thread throws.
struct GuardOn {
  GuardOn() {
    WaitGuard::SetOnForTesting(true);
    // Throwing lets EXPECT_NO_THROW and ASSERT_NO_THROW report a wait at the statement that caused
    // it.
    WaitGuard::SetFailureForTesting([](const std::string& m) { throw std::runtime_error(m); });
  }
  // The guard's settings are static and outlive a test. Undoing them in the destructor also covers
  // a failed ASSERT, which returns early from the test body.
  ~GuardOn() {
    WaitGuard::SetFailureForTesting(nullptr);
    WaitGuard::SetOnForTesting(false);
  }
};

// An icon's pictures are listed by a helper: its image rows come once a
// thread has read them, while the window paints and takes its keys.
TEST_F(FileInfoReading, AnIconsRowsComeOnceItsPicturesAreListed) {
  const struct {
    const char* name;
    const char* dimensions;
  } icons[] = {{"sample.ico", "256 x 256"}, {"sample.icns", "48 x 48"}};
  for (const auto& icon : icons) {
    SCOPED_TRACE(icon.name);
    // The copy is made before the guard goes on, so only the window's own work is watched.
    const FolderItemRef file = fixture(icon.name);
    const GuardOn guard;
    // A pointer, because the assignment happens inside the macro's block and a reference could not
    // be bound there and used afterwards.
    FileInfoWindow* w = nullptr;
    ASSERT_NO_THROW(w = &FileInfoWindow::Show(file));
    EXPECT_EQ(value(*w, "Name"), icon.name);
    // The absence of this row right after Show is what proves that the window did not wait for the
    // listing.
    EXPECT_EQ(value(*w, "Dimensions:"), "<none>") << "read on the GUI thread";
    EXPECT_TRUE(w->PreviewComing());
    EXPECT_NO_THROW(w->CGRectHelper1.grab());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->PreviewComing(); }, 30000));
    const Rows rows = w->Rows();
    // Makes sure that stepping back five rows from the end stays inside the list.
    ASSERT_GE(rows.size(), 5u);
    // Compares only the tail, since the file rows ahead of it depend on where and when the copy
    // was made.
    EXPECT_EQ(Rows(rows.end() - 5, rows.end()), (Rows{{" ", " "},
                                                      {"Image Info", " "},
                                                      {"Dimensions:", icon.dimensions},
                                                      {"Aspect ratio:", "1 : 1"},
                                                      {"Depth:", "32 Bits Per Pixel"}}));
    EXPECT_TRUE(w->preview) << "its thumbnail";
    w->Close();
  }
}

// Escape before the icon's pictures are listed closes the panel: no rows come.
TEST_F(FileInfoReading, EscapeBeforeAnIconIsListedClosesThePanel) {
  const FolderItemRef file = fixture("sample.ico");
  const GuardOn guard;
  FileInfoWindow* w = nullptr;
  ASSERT_NO_THROW(w = &FileInfoWindow::Show(file));
  QTest::keyClick(w, Qt::Key_Escape);
  // The window is still queried after its close, here and below, so closing must not destroy it at
  // once.
  EXPECT_TRUE(w->IsClosed());
  // Runs events until no request is left, so a late answer has had its chance to add rows. Checked
  // any sooner, the missing row would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([] { return PictureRequests::Shared().Pending() == 0; }, 30000));
  EXPECT_EQ(value(*w, "Dimensions:"), "<none>");
}

TEST_F(FileInfoReading, TheRowsStandUnderAnEmptyWellUntilThePreviewComes) {
  FolderItemRef photo = TaggedJpeg("harbour-slow-here.jpg", 300, 200, kCamera);
  FileInfoWindow& w = FileInfoWindow::Show(photo);
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.PreviewComing());
  EXPECT_EQ(w.Title(), "harbour-slow-here.jpg info");
  EXPECT_NE(std::find(w.Rows().begin(), w.Rows().end(),
                      std::pair<std::string, std::string>{"Dimensions:", "300 x 200"}),
            w.Rows().end());
  // The well is drawn where the picture will be: the rows stay where they are.
  ASSERT_TRUE(w.preview);
  // The layout is recorded while painting, so the canvas has to be grabbed before LastLayout() is
  // read.
  w.CGRectHelper1.grab();
  // Both values are copied, because the next paint renews the layout they are later compared with.
  const QRectF well = w.LastLayout().picture;
  const double firstRow = w.LastLayout().values.at(0).top();
  // The well already has the final proportions: a 300 x 200 photo gives a 256 x 171 preview, so
  // its size is known before the picture is read.
  EXPECT_EQ(well, FileInfoWindow::PreviewBounds(330, 256, 171));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.PreviewComing(); }, 30000));
  ASSERT_TRUE(w.preview);
  EXPECT_EQ(w.preview->Width(), 256);
  // Paints again with the real picture; equal positions mean that nothing jumps when it arrives.
  w.CGRectHelper1.grab();
  EXPECT_EQ(w.LastLayout().picture, well);
  EXPECT_EQ(w.LastLayout().values.at(0).top(), firstRow);
}

TEST_F(FileInfoReading, EscapeClosesThePanelAtOnceAndEndsItsRead) {
  FileInfoWindow& w = FileInfoWindow::Show(ImageFile("endless-hang-here.jpg", 300, 200));
  // The process ids are taken before the close, since afterwards there would be no telling which
  // helper was meant to end.
  const std::vector<pid_t> reading = helpersOnceOneLives();
  ASSERT_FALSE(reading.empty());
  EXPECT_TRUE(w.PreviewComing());
  w.CGRectHelper1.grab(); // a paint waits for nothing
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.IsClosed());
  EXPECT_TRUE(oneEnds(reading)) << "the read went on after the close";
}

// A file whose thumbnail cannot be made: the rows move up to where the well was.
TEST_F(FileInfoReading, APreviewThatCannotBeMadeLeavesNoWell) {
  FileInfoWindow& w = FileInfoWindow::Show(ImageFile("broken-crash-here.jpg", 300, 200));
  ASSERT_TRUE(w.preview);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.PreviewComing(); }, 30000));
  EXPECT_FALSE(w.preview);
  w.CGRectHelper1.grab();
  EXPECT_TRUE(w.LastLayout().picture.isEmpty());
  // With no picture the rows start at the very top, without the gap that otherwise separates them
  // from it.
  EXPECT_EQ(w.LastLayout().values.at(0).top(), 0);
}

} // namespace
