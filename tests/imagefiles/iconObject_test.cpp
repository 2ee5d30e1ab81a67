#include "imagefiles/iconObject.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "IconBytes.h"
#include "ImageFiles.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/PictureFile.h"
#include "platform/framework/System.h"
#include "tests/support/SamePicture.h"

using namespace IconBytes;
using namespace ImageFiles;

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// The store's own operations, for the tests of its rules.
class TestIcon : public iconObject {
public:
  using iconObject::RetrieveData;
  using iconObject::StoreData;
  int count() const { return DataStorage->Count(); }
};

// The fixtures' pictures: quadrants red, green / blue, white; masks white
// (transparent) top left, 127 top right (alpha 128) or black where the
// format has only on and off.
void expectQuadrants(const PictureRef& p, int n, int topRightMask, int tolerance = 0) {
  ASSERT_TRUE(p);
  ASSERT_EQ(p->Width(), n);
  ASSERT_EQ(p->Height(), n);
  const int a = 1, b = n - 2;
  EXPECT_TRUE(Near(ColourAt(*p, b, a), kGreen, tolerance)) << std::hex << ColourAt(*p, b, a);
  EXPECT_TRUE(Near(ColourAt(*p, a, b), kBlue, tolerance)) << std::hex << ColourAt(*p, a, b);
  EXPECT_TRUE(Near(ColourAt(*p, b, b), kWhite, tolerance)) << std::hex << ColourAt(*p, b, b);
  ASSERT_TRUE(p->HasMask());
  EXPECT_NEAR(MaskAt(*p, a, a), 255, tolerance);
  EXPECT_NEAR(MaskAt(*p, b, a), topRightMask, tolerance);
  EXPECT_NEAR(MaskAt(*p, a, b), 0, tolerance);
  EXPECT_NEAR(MaskAt(*p, b, b), 0, tolerance);
}

std::shared_ptr<TestIcon> openBytes(const std::string& bytes) {
  auto icon = std::make_shared<TestIcon>();
  icon->OpenAsIcon(nullptr, Block(bytes));
  return icon;
}

// Run-length data of count pixels of one value: runs of 130 and a tail.
std::string plane(int count, int v) {
  std::string out;
  while (count > 0) {
    const int run = std::min(count, 130);
    out += run >= 3 ? std::string{char(run + 125), char(v)}
                    : std::string{char(run - 1)} + std::string(run, char(v));
    count -= run;
  }
  return out;
}

std::string constantPlanes(int n, int r, int g, int b) {
  return plane(n * n, r) + plane(n * n, g) + plane(n * n, b);
}

} // namespace

// --- Fixture files -------------------------------------------------------------

TEST(IcnsReader, ReadsEveryEntryKindOfTheFixture) {
  auto icon = openBytes(Fixture("sample.icns"));
  EXPECT_FALSE(icon->Error);
  EXPECT_EQ(icon->FileFormat, 1);
  expectQuadrants(icon->Small(), 16, 127); // is32 runs + s8mk
  EXPECT_EQ(ColourAt(*icon->Small(), 1, 1), kRed);
  expectQuadrants(icon->Large(), 32, 127);         // raw ARGB
  expectQuadrants(icon->Huge(), 48, 127);          // runs after four zeros + h8mk
  expectQuadrants(icon->Thumbnail(), 16, 127, 12); // JPEG 2000 at its own size
  expectQuadrants(icon->HiRes256(), 8, 127);       // PNG at its own size
  EXPECT_EQ(icon->Tiny(), nullptr);
  EXPECT_EQ(icon->HiRes512(), nullptr);
}

TEST(IcnsReader, ReadsAFileItem) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("x.icns").toStdString();
  std::ofstream(path, std::ios::binary) << Fixture("sample.icns");
  auto icon = iconObject::Create(FolderItem::FromPath(path));
  EXPECT_FALSE(icon->Error);
  EXPECT_EQ(icon->FileFormat, 1);
  expectQuadrants(icon->Large(), 32, 127);
}

TEST(IcoReader, ReadsEveryBitmapDepthAndPng) {
  auto icon = openBytes(Fixture("sample.ico"));
  EXPECT_FALSE(icon->Error) << icon->ErrorMessage;
  EXPECT_EQ(icon->FileFormat, 2);
  // 4-bit and 8-bit entries: palette colours, AND mask on or off.
  expectQuadrants(icon->Small(), 16, 0);
  EXPECT_EQ(ColourAt(*icon->Small(), 1, 1), kRed);
  expectQuadrants(icon->Huge(), 48, 0);
  // 32-bit: alpha becomes the mask (alpha 128 gives grey 127).
  expectQuadrants(icon->Large(), 32, 127);
  // 1-bit: set bits are white, the rest keeps the new picture's black, no mask.
  PictureRef mono = icon->WindowsToolBar();
  ASSERT_TRUE(mono);
  EXPECT_EQ(ColourAt(*mono, 22, 22), kWhite);
  EXPECT_EQ(ColourAt(*mono, 1, 1), 0u);
  EXPECT_EQ(ColourAt(*mono, 22, 1), 0u);
  EXPECT_FALSE(mono->HasMask());
  expectQuadrants(icon->HiRes256(), 256, 127);
}

TEST(IcoReader, ReadsTwentyFourBitEntries) {
  auto icon = openBytes(Fixture("truecolor.ico"));
  EXPECT_FALSE(icon->Error);
  expectQuadrants(icon->Small(), 16, 0);
  EXPECT_EQ(ColourAt(*icon->Small(), 1, 1), kRed);
}

// Cut anywhere, a file gives only whole pictures: each one that is there
// equals the one of the complete file.
TEST(IconReaders, TruncatedFilesGiveOnlyWholePictures) {
  for (const char* name : {"sample.icns", "sample.ico", "truecolor.ico"}) {
    const std::string full = Fixture(name);
    auto whole = openBytes(full);
    for (size_t cut = 0; cut < full.size(); cut += 97) {
      auto part = openBytes(full.substr(0, cut));
      for (int size : {12, 16, 24, 32, 48, 128, 256, 512}) {
        PictureRef got = part->RetrieveData(size);
        if (!got)
          continue;
        PictureRef want = whole->RetrieveData(size);
        ASSERT_TRUE(want) << name << " cut " << cut << " size " << size;
        ASSERT_EQ(got->Width(), want->Width());
        EXPECT_EQ(got->image(), want->image()) << name << " cut " << cut << " size " << size;
      }
    }
  }
}

// --- The icns reader -------------------------------------------------------------

TEST(IcnsReader, ShortOrMissingSourcesAreUnableToOpen) {
  LogCapture log;
  auto icon = openBytes(Fixture("sample.icns"));
  ASSERT_TRUE(icon->Large());
  icon->OpenAsIcon(nullptr, Block(std::string(15, 'i')));
  EXPECT_TRUE(icon->Error);
  EXPECT_EQ(icon->ErrorMessage, "Unable to open the file");
  EXPECT_TRUE(icon->Large()) << "the store keeps what it held";
  EXPECT_EQ(icon->FileFormat, 1);
  icon->OpenAsIcon(nullptr, nullptr);
  EXPECT_TRUE(icon->Error);
  icon->OpenAsIcon(FolderItem::FromPath("/nonexistent/x.icns"), nullptr);
  EXPECT_EQ(icon->ErrorMessage, "Unable to open the file");
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.back(), "Unable to opent the file");
}

TEST(IcnsReader, UnknownBytesAreNotUnderstood) {
  auto icon = openBytes(Fixture("sample.icns"));
  icon->OpenAsIcon(nullptr, Block("GIF89a" + std::string(20, '\0')));
  EXPECT_TRUE(icon->Error);
  EXPECT_EQ(icon->ErrorMessage, "Don't understand the format of this file.");
  EXPECT_EQ(icon->FileFormat, 0);
  EXPECT_EQ(icon->Operator_Convert(), nullptr);
  EXPECT_EQ(icon->BestIcon(16), nullptr);
}

TEST(IcnsReader, AHeaderOnlyFileIsEmpty) {
  auto icon = openBytes("icns" + BE32(16) + IcnsEntryBytes("is32", "", 8));
  EXPECT_FALSE(icon->Error);
  EXPECT_EQ(icon->FileFormat, 1);
  EXPECT_EQ(icon->count(), 0);
}

TEST(IcnsReader, ABadEntryLengthEndsTheReading) {
  const std::string mask(256, '\xFF');
  struct Case {
    const char* what;
    std::string bytes;
    bool smallStored, largeStored;
  } cases[] = {
      {"length 8",
       Icns({{"s8mk", mask}}).substr(0, 8 + 8 + 256) + IcnsEntryBytes("l8mk", "", 8) +
           IcnsEntryBytes("l8mk", std::string(1024, '\0'), 1032),
       true, false},
      {"past the end", Icns({{"s8mk", mask}}) + IcnsEntryBytes("l8mk", std::string(10, 0), 1032),
       true, false},
      {"negative", Icns({{"s8mk", mask}}) + IcnsEntryBytes("l8mk", std::string(1024, 0), -5), true,
       false},
      {"unknown between",
       Icns({{"s8mk", mask}, {"TOC ", "abcd"}, {"l8mk", std::string(1024, '\0')}}), true, true},
  };
  for (const Case& c : cases) {
    // The total length in the header covers whatever follows.
    std::string bytes = c.bytes;
    bytes.replace(4, 4, BE32(static_cast<uint32_t>(bytes.size())));
    auto icon = openBytes(bytes);
    EXPECT_FALSE(icon->Error) << c.what;
    EXPECT_EQ(icon->Small() != nullptr, c.smallStored) << c.what;
    EXPECT_EQ(icon->Large() != nullptr, c.largeStored) << c.what;
  }
}

TEST(IcnsReader, NoEntryStartsAtOrBeyondTheTotalLength) {
  const std::string first = IcnsEntryBytes("s8mk", std::string(256, 0), 264);
  const std::string second = IcnsEntryBytes("l8mk", std::string(1024, 0), 1032);
  auto icon = openBytes("icns" + BE32(8 + 264) + first + second);
  EXPECT_TRUE(icon->Small());
  EXPECT_FALSE(icon->Large());
}

TEST(IcnsReader, Ic06IsAFortyEightPixelEntry) {
  // The PNG of the fixture's 256 entry (its last), stored under ic06.
  const std::string fixture = Fixture("sample.icns");
  const size_t at = fixture.find("\x89PNG");
  ASSERT_NE(at, std::string::npos);
  auto icon = openBytes(Icns({{"ic06", fixture.substr(at)}}));
  expectQuadrants(icon->Huge(), 8, 127);
  EXPECT_FALSE(icon->Thumbnail());
}

TEST(IcnsReader, RunLengthControlBytes) {
  // Red plane: a control byte and its values, then green and blue as
  // single long runs; the red channel counts what the control byte gave.
  struct Case {
    std::string redRuns;
    int redPixels; // pixels of the 16 x 16 picture that got red 200
  } cases[] = {
      {std::string{char(128), char(200)}, 3},
      {std::string{char(255), char(200)}, 130},
      {std::string{char(0), char(200)}, 1},
      {std::string{char(127)} + std::string(128, char(200)), 128},
  };
  for (const Case& c : cases) {
    const std::string red = c.redRuns + plane(256 - c.redPixels, 10);
    auto icon = openBytes(Icns({{"is32", red + plane(256, 20) + plane(256, 30)}}));
    PictureRef p = icon->Small();
    ASSERT_TRUE(p) << c.redPixels;
    int count = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        count += (ColourAt(*p, x, y) >> 16) == 200;
    EXPECT_EQ(count, c.redPixels);
    EXPECT_EQ(ColourAt(*p, 15, 15), 0x0A141Eu);
    EXPECT_FALSE(p->HasMask());
  }
}

TEST(IcnsReader, LeadingZerosOnlyArePassedOver) {
  const std::string planes = constantPlanes(16, 1, 2, 3);
  auto withZeros = openBytes(Icns({{"is32", std::string(4, '\0') + planes}}));
  ASSERT_TRUE(withZeros->Small());
  EXPECT_EQ(ColourAt(*withZeros->Small(), 5, 5), 0x010203u);
  // Data that does not begin with four zeros is decoded from its first byte.
  auto plain = openBytes(Icns({{"is32", planes}}));
  ASSERT_TRUE(plain->Small());
  EXPECT_EQ(ColourAt(*plain->Small(), 5, 5), 0x010203u);
}

TEST(IcnsReader, RunsThatDoNotFillThePicturesAreAFailure) {
  LogCapture log;
  const std::string planes = constantPlanes(16, 1, 2, 3);
  auto icon = openBytes(Icns({{"is32", planes.substr(0, planes.size() - 2)}}));
  EXPECT_EQ(icon->Small(), nullptr);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.back(), "Unable to decode the 16 pixel icon");
}

TEST(IcnsReader, RawArgbIsNotTakenForJpeg2000ByItsFirstFourBytes) {
  std::string argb;
  for (int i = 0; i < 256; ++i)
    argb += std::string{0, 0, 0, 12};
  auto icon = openBytes(Icns({{"is32", argb}}));
  PictureRef p = icon->Small();
  ASSERT_TRUE(p);
  EXPECT_EQ(ColourAt(*p, 3, 3), 0x00000Cu);
  EXPECT_EQ(MaskAt(*p, 3, 3), 255) << "alpha 0 is a white mask pixel";
}

TEST(IcnsReader, EncodedImagesThatDoNotDecodeReadAsNil) {
  const std::string fixture = Fixture("sample.icns");
  const size_t at = fixture.find("\x89PNG");
  auto icon = openBytes(Icns({{"ic08", fixture.substr(at, 40)}}));
  EXPECT_EQ(icon->HiRes256(), nullptr);
  EXPECT_EQ(icon->BestIcon(256), nullptr);
}

TEST(IcnsReader, MaskAndColourOrder) {
  const std::string colour = constantPlanes(16, 50, 60, 70);
  std::string mask(256, '\xFF');
  mask[0] = 0;
  // Colour then mask: the mask applies.
  auto icon = openBytes(Icns({{"is32", colour}, {"s8mk", mask}}));
  ASSERT_TRUE(icon->Small());
  EXPECT_EQ(MaskAt(*icon->Small(), 0, 0), 255);
  EXPECT_EQ(MaskAt(*icon->Small(), 1, 0), 0);
  // Mask then colour: the colour picture replaces the one that had the mask.
  icon = openBytes(Icns({{"s8mk", mask}, {"is32", colour}}));
  ASSERT_TRUE(icon->Small());
  EXPECT_FALSE(icon->Small()->HasMask());
  // A mask alone is drawn into a new picture.
  icon = openBytes(Icns({{"s8mk", mask}}));
  ASSERT_TRUE(icon->Small());
  EXPECT_EQ(ColourAt(*icon->Small(), 4, 4), 0u);
  EXPECT_EQ(MaskAt(*icon->Small(), 0, 0), 255);
  // A short mask is a damaged entry.
  icon = openBytes(Icns({{"is32", colour}, {"s8mk", mask.substr(0, 100)}}));
  EXPECT_EQ(icon->Small(), nullptr);
}

// --- The store -----------------------------------------------------------------

TEST(IconStore, AWholeImageStoredFirstStandsAlone) {
  TestIcon icon;
  const std::string colour = constantPlanes(16, 9, 9, 9);
  icon.StoreData(16, 1, 32, iconObject::kWholeImage, std::string(1024, '\x40'));
  icon.StoreData(16, 1, 32, iconObject::kRLEColor, colour);
  PictureRef p = icon.Small();
  ASSERT_TRUE(p);
  EXPECT_EQ(ColourAt(*p, 0, 0), 0x404040u);
  // Stored after colour entries, it is decoded last and wins.
  TestIcon later;
  later.StoreData(16, 1, 32, iconObject::kRLEColor, colour);
  later.StoreData(16, 1, 32, iconObject::kWholeImage, std::string(1024, '\x40'));
  ASSERT_TRUE(later.Small());
  EXPECT_EQ(ColourAt(*later.Small(), 0, 0), 0x404040u);
}

TEST(IconStore, EntriesAreNotAddedToAPicture) {
  LogCapture log;
  TestIcon icon;
  icon.Small(Picture::Create(16, 16));
  PictureRef before = icon.Small();
  icon.StoreData(16, 1, 8, iconObject::kMask8, std::string(256, 0));
  EXPECT_EQ(icon.Small(), before);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Error Adding 16 of depth 8 of type 2 because there is something in "
                          "memory that shouldn't be!");
}

TEST(IconStore, ASizeIsDecodedOnce) {
  auto icon = openBytes(Fixture("sample.icns"));
  PictureRef first = icon->Large();
  EXPECT_EQ(icon->Large(), first);
  icon->Large(nullptr);
  EXPECT_EQ(icon->Large(), nullptr);
  EXPECT_NE(icon->BestIcon(32), nullptr) << "stretched from another size";
}

TEST(IconStore, BestIconChoosesTheSource) {
  auto pic = [](int n, uint32_t rgb) {
    PictureRef p = Picture::Create(n, n);
    p->image().fill(0xFF000000u | rgb);
    return p;
  };
  TestIcon icon;
  PictureRef small = pic(16, 0x100000), large = pic(32, 0x200000);
  icon.Small(small);
  icon.Large(large);
  EXPECT_EQ(icon.BestIcon(16), small);
  PictureRef twenty = icon.BestIcon(20);
  ASSERT_TRUE(twenty);
  EXPECT_EQ(twenty->Width(), 20);
  EXPECT_EQ(ColourAt(*twenty, 5, 5), 0x200000u);
  icon.WindowsToolBar(pic(24, 0x300000));
  EXPECT_EQ(ColourAt(*icon.BestIcon(20), 5, 5), 0x300000u);

  TestIcon two;
  two.Huge(pic(48, 0x400000));
  two.Thumbnail(pic(128, 0x500000));
  EXPECT_EQ(ColourAt(*two.BestIcon(64), 1, 1), 0x500000u);
  TestIcon enlarge;
  enlarge.Small(pic(16, 0x100000));
  enlarge.Huge(pic(48, 0x400000));
  EXPECT_EQ(ColourAt(*enlarge.BestIcon(64), 1, 1), 0x400000u);
  TestIcon huge;
  huge.HiRes512(pic(512, 0x600000));
  PictureRef big = huge.BestIcon(1000);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->Width(), 1000);
  EXPECT_EQ(TestIcon().BestIcon(16), nullptr);
}

TEST(IconStore, StretchingKeepsTransparencyAndTheSource) {
  TestIcon icon;
  PictureRef p = Picture::Create(32, 32);
  p->image().fill(0xFF804020u);
  PictureRef mask = p->Mask(true);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x)
      mask->scanLine(y)[x] = makePixel(255, 255, 255);
  const QImage pixelsBefore = p->image().copy();
  const QImage maskBefore = mask->image().copy();
  icon.Large(p);
  PictureRef out = icon.BestIcon(64);
  ASSERT_TRUE(out && out->HasMask());
  EXPECT_EQ(MaskAt(*out, 4, 30), 255);
  EXPECT_EQ(MaskAt(*out, 60, 30), 0);
  EXPECT_EQ(ColourAt(*out, 60, 30), 0x804020u);
  EXPECT_EQ(p->image(), pixelsBefore);
  EXPECT_EQ(p->Mask()->image(), maskBefore);
}

TEST(IconStore, ConversionSkipsFortyEightAndTwelve) {
  TestIcon icon;
  icon.Huge(Picture::Create(48, 48));
  icon.Tiny(Picture::Create(12, 12));
  EXPECT_EQ(icon.Operator_Convert(), nullptr);
  PictureRef sixteen = Picture::Create(16, 16);
  icon.Small(sixteen);
  EXPECT_EQ(icon.Operator_Convert(), sixteen);
  PictureRef big = Picture::Create(256, 256);
  icon.HiRes256(big);
  EXPECT_EQ(icon.Operator_Convert(), big);
}

// --- The ico reader --------------------------------------------------------------

namespace {

// A 32 x 32 32-bit entry of one colour and alpha.
std::string bitmap32(int w, int h, uint32_t rgb, int a) {
  std::string out = BitmapHeader(w, 2 * h, 32);
  for (int i = 0; i < w * h; ++i)
    out += std::string{char(rgb), char(rgb >> 8), char(rgb >> 16), char(a)};
  return out;
}

// A 4-bit entry whose pixels all use palette index 1.
std::string bitmap4(int n, uint32_t rgb) {
  std::string out = BitmapHeader(n, 2 * n, 4);
  out += std::string(4, '\0');
  out += std::string{char(rgb), char(rgb >> 8), char(rgb >> 16), 0};
  out += std::string(4 * 14, '\0');
  const int row = ((n * 4 + 31) / 32) * 4;
  out += std::string(row * n, '\x11');
  out += std::string(((n + 31) / 32) * 4 * n, '\0');
  return out;
}

} // namespace

TEST(IcoReader, LaterEntriesOfOneWidthWin) {
  auto icon = openBytes(Ico({{bitmap4(32, 0x112233), 16}, {bitmap32(32, 32, 0x445566, 255)}}));
  ASSERT_TRUE(icon->Large());
  EXPECT_EQ(ColourAt(*icon->Large(), 3, 3), 0x445566u);
  icon = openBytes(Ico({{bitmap32(32, 32, 0x445566, 255)}, {bitmap4(32, 0x112233), 16}}));
  EXPECT_EQ(ColourAt(*icon->Large(), 3, 3), 0x112233u);
}

TEST(IcoReader, AlphaBecomesTheMask) {
  for (int a : {0, 128, 255}) {
    auto icon = openBytes(Ico({{bitmap32(16, 16, 0x102030, a)}}));
    ASSERT_TRUE(icon->Small());
    EXPECT_EQ(MaskAt(*icon->Small(), 7, 7), 255 - a);
  }
}

TEST(IcoReader, EntriesThatGiveNoPicture) {
  struct Case {
    const char* what;
    std::vector<IcoEntry> entries;
  } cases[] = {
      {"width 64", {{bitmap32(64, 64, 0x10, 255)}}},
      {"header size 12", {{LE32(12) + bitmap32(16, 16, 0x10, 255).substr(4)}}},
      {"offset beyond the data", {{bitmap32(16, 16, 0x10, 255), 0, 100000}}},
      {"size beyond the data", {{bitmap32(16, 16, 0x10, 255), 0, -1, 5000}}},
      {"planes longer than the entry", {{bitmap32(16, 16, 0x10, 255).substr(0, 500)}}},
      {"huge width", {{BitmapHeader(0x7FFFFFFF, 32, 32) + std::string(64, '\0')}}},
      {"zero height", {{BitmapHeader(16, 1, 32) + std::string(64, '\0')}}},
      {"16-bit", {{BitmapHeader(16, 32, 16) + std::string(16 * 16 * 2 + 64, '\0')}}},
      {"undecodable png", {{"\x89PNG\r\n\x1a\n" + std::string(40, 'x')}}},
  };
  for (const Case& c : cases) {
    auto icon = openBytes(Ico(c.entries));
    EXPECT_FALSE(icon->Error) << c.what;
    for (int size : {16, 32, 64})
      EXPECT_EQ(icon->BestIcon(size), nullptr) << c.what << " " << size;
  }
}

TEST(IcoReader, ABlankPictureNeverReplacesAGoodOne) {
  auto icon = openBytes(Ico({{bitmap32(32, 32, 0x445566, 255)},
                             {BitmapHeader(32, 64, 16) + std::string(32 * 32 * 2 + 128, '\0')}}));
  ASSERT_TRUE(icon->Large());
  EXPECT_EQ(ColourAt(*icon->Large(), 3, 3), 0x445566u);
}

TEST(IcoReader, APaletteIndexBeyondThePaletteIsReported) {
  LogCapture log;
  auto icon = openBytes(Ico({{bitmap32(16, 16, 0x102030, 255)}, {bitmap4(32, 0x112233), 0}}));
  EXPECT_TRUE(icon->Error);
  EXPECT_EQ(icon->ErrorMessage, "An Error Occured While Reading The Icon");
  EXPECT_TRUE(icon->Small()) << "pictures read before the failure stay";
  EXPECT_FALSE(icon->Large());
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.back(), "An Error Occured While Reading The Icon");
}

TEST(IcoReader, NoEntriesIsAnEmptyIcon) {
  auto icon = openBytes(Ico({}) + std::string(20, '\0'));
  EXPECT_FALSE(icon->Error);
  EXPECT_EQ(icon->FileFormat, 2);
  EXPECT_EQ(icon->count(), 0);
  // A directory that claims more entries than the file holds.
  std::string claims = Ico({{bitmap32(16, 16, 0x102030, 255)}});
  claims.replace(4, 2, LE16(3000));
  icon = openBytes(claims);
  EXPECT_FALSE(icon->Error);
}

TEST(IcoReader, ANonSquareEntryIsReadAtItsHeight) {
  auto icon = openBytes(Ico({{bitmap32(32, 16, 0x778899, 255)}}));
  PictureRef p = icon->Large();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Height(), 16);
  EXPECT_EQ(ColourAt(*p, 31, 15), 0x778899u);
}

TEST(IcoReader, MaskRowsArePaddedToFourBytes) {
  // 24 x 24 4-bit: image rows of 12 bytes, mask rows of 3 bytes and 1 padding.
  std::string e = BitmapHeader(24, 48, 4);
  e += std::string(4, '\0') + std::string{char(0x30), char(0x20), char(0x10), 0} +
       std::string(56, '\0');
  e += std::string(12 * 24, '\x11');
  for (int y = 0; y < 24; ++y) // bottom row first: the top row (y = 23 here) is transparent
    e += y == 23 ? std::string{char(0xFF), char(0xFF), char(0xFF), char(0xAA)}
                 : std::string{char(0x80), 0, 0, char(0xFF)};
  auto icon = openBytes(Ico({{e, 16}}));
  PictureRef p = icon->WindowsToolBar();
  ASSERT_TRUE(p);
  EXPECT_EQ(ColourAt(*p, 5, 5), 0x102030u);
  EXPECT_EQ(MaskAt(*p, 23, 0), 255);
  EXPECT_EQ(MaskAt(*p, 0, 5), 255);
  EXPECT_EQ(MaskAt(*p, 1, 5), 0) << "the padding byte is not read as the next row";
}

namespace {} // namespace

// PNG entries, as icon families hold them, read as the image reader gives
// them, transparency as the mask.
TEST(IcnsReader, PngEntriesReadAsTheImageReaderGivesThem) {
  for (const auto& [format, name, layout] :
       {std::tuple{"PNG", "alpha.png", QImage::Format_ARGB32},
        std::tuple{"PNG", "opaque.png", QImage::Format_RGB32}}) {
    SCOPED_TRACE(name);
    QImage image(16, 16, layout);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        image.setPixelColor(x, y, QColor(x * 16, y * 16, 200, x == 0 ? 0 : 128 + y * 8));
    QTemporaryDir dir;
    const QString path = dir.path() + "/" + name;
    ASSERT_TRUE(image.save(path, format));
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto icon = openBytes(Icns({{"ic04", bytes}}));
    PictureRef entry = icon->BestIcon(16);
    PictureRef read = OpenAsPicture(*FolderItem::FromPath(path.toStdString()));
    ASSERT_TRUE(entry);
    ASSERT_TRUE(read);
    ExpectSamePicture(*entry, *read);
  }
}
