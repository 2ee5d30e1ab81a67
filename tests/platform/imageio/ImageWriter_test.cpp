/*
 * Drives ImageWriter from pixels and a property dictionary to encoded bytes, then checks those
 * bytes through ImageReader or, for PICT, PDF and the JPEG 2000 header box, by looking into them
 * directly. SaveProperties and Encode supply the usual input and the one-image path: Create with
 * an image count, addImage, then finalize. That order matters, since finishing with fewer images
 * than were announced has to fail. The tests for refused and failed saves go through
 * finalizeToFile instead, because they are about what is left on the disk.
 */
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

#include "TestImages.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/ImageWriter.h"
#include "platform/imageio/Jp2Resolution.h"
#include "platform/imageio/PackBits.h"
#include "tests/support/ScratchDisk.h"

namespace K = ImagePropertyKeys;
using namespace TestImages;

namespace {

// The dictionary most tests save with. Its values are distinctive, so a reader's default is
// unlikely to pass for a value that was kept: 300 dpi and orientation 6 rather than 1. group()
// hands back a reference into p, so the three texts set through it are already in the dictionary
// when it is returned.
PropertyValue SaveProperties() {
  PropertyValue p = PropertyValue::MakeDict();
  p.set(K::DPIWidth, PropertyValue::Int32(300));
  p.set(K::DPIHeight, PropertyValue::Int32(300));
  p.set(K::Orientation, PropertyValue::Int32(6));
  p.set(K::LossyCompressionQuality, PropertyValue::Float32(0.9f));
  PropertyValue& tiff = p.group(K::TIFFGroup);
  tiff.set(K::TIFFArtist, PropertyValue::String("Ann Artist"));
  tiff.set(K::TIFFCopyright, PropertyValue::String("(c) 2024 Ann"));
  tiff.set(K::TIFFSoftware, PropertyValue::String("Plumora Duvida 1.0"));
  return p;
}

// Encodes one image in memory. A type Create refuses gives an empty string, and a failed addImage
// or finalize is recorded without stopping the test, since gtest's ASSERT macros cannot be used in
// a function that returns a value. Callers that go on to read the bytes therefore assert first
// that they are not empty, or rely on the reads failing.
std::string Encode(const std::string& uti, const PixelBuffer& px, const PropertyValue& props) {
  auto w = ImageWriter::Create(uti, 1);
  if (!w)
    return {};
  EXPECT_TRUE(w->addImage(px, props));
  std::string out;
  EXPECT_TRUE(w->finalize(out)) << uti << ": " << w->lastError();
  return out;
}

// One type and what is expected to survive in it. A false flag means the property is not checked
// for that type, not that it must be missing.
struct RoundTrip {
  const char* uti;
  bool dpi;
  bool orientation;
  bool artist;
  bool copyright;
  bool software;
  int tolerance; // per channel, for the lossy formats
};

class WriteAndReadBack : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WriteAndReadBack, KeepsPixelsResolutionOrientationAndTexts) {
  const RoundTrip& c = GetParam();
  const PixelBuffer px = Quadrants(40, 30);
  const std::string bytes = Encode(c.uti, px, SaveProperties());
  ASSERT_FALSE(bytes.empty());
  auto r = ImageReader::Open(EncodedSource::FromBytes(bytes));
  // The reader gets bytes without a file name, so the type has to be recognised from the content
  // alone.
  EXPECT_EQ(r->typeIdentifier(), c.uti);
  ASSERT_EQ(r->count(), 1);
  const PropertyValue p = r->propertiesAt(0);
  // Orientation 6 stands for a quarter turn, yet the size stays 40 by 30: the writer stores the
  // pixels as given and records the turn only as a property.
  EXPECT_EQ(p.number(K::PixelWidth).value_or(0), 40);
  EXPECT_EQ(p.number(K::PixelHeight).value_or(0), 30);
  if (c.dpi) {
    EXPECT_EQ(p.number(K::DPIWidth).value_or(0), 300);
    EXPECT_EQ(p.number(K::DPIHeight).value_or(0), 300);
  }
  if (c.orientation) {
    EXPECT_EQ(p.number(K::Orientation).value_or(0), 6);
  }
  // Types without a TIFF group give null here. The checks below then compare with an empty text,
  // which fails the expectation instead of dereferencing null.
  const PropertyValue* tiff = p.find(K::TIFFGroup);
  if (c.artist) {
    EXPECT_EQ(tiff ? tiff->string(K::TIFFArtist) : "", "Ann Artist");
  }
  if (c.copyright) {
    EXPECT_EQ(tiff ? tiff->string(K::TIFFCopyright) : "", "(c) 2024 Ann");
  }
  if (c.software) {
    EXPECT_EQ(tiff ? tiff->string(K::TIFFSoftware) : "", "Plumora Duvida 1.0");
  }
  const PixelBuffer back = r->decode(0);
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.width(), 40);
  EXPECT_EQ(back.height(), 30);
  // One point in each quadrant, 15 pixels from the vertical split and 10 from the horizontal one,
  // so that a lossy codec's ringing along the colour edges stays out of the comparison.
  for (auto [x, y] : {std::pair{5, 5}, {35, 5}, {5, 25}, {35, 25}})
    EXPECT_TRUE(Near(ColorAt(back, x, y), ColorAt(px, x, y), c.tolerance))
        << std::hex << ColorAt(back, x, y) << " at " << std::dec << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    EveryReadableWritableType, WriteAndReadBack,
    ::testing::Values(RoundTrip{"public.jpeg", true, true, true, true, true, 24},
                      RoundTrip{"public.png", true, true, true, true, true, 0},
                      RoundTrip{"public.tiff", true, true, true, true, true, 0},
                      RoundTrip{"public.jpeg-2000", true, true, true, true, true, 24},
                      RoundTrip{"com.adobe.photoshop-image", true, true, true, true, true, 0},
                      RoundTrip{"com.ilm.openexr-image", true, true, true, true, true, 2},
                      RoundTrip{"com.microsoft.bmp", true, false, false, false, false, 0},
                      RoundTrip{"com.truevision.tga-image", false, false, true, false, false, 0},
                      RoundTrip{"com.sgi.sgi-image", false, false, false, false, false, 0},
                      RoundTrip{"com.compuserve.gif", false, false, false, false, false, 8}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in a parameter's name, so
      // "public.jpeg-2000" becomes "public_jpeg_2000". The names must also stay distinct after the
      // replacement.
      std::string name = info.param.uti;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return name;
    });

TEST(ImageWriter, PictHasVersionTwoHeaderResolutionAndPackedDirectPixels) {
  const PixelBuffer px = Quadrants(40, 30);
  const std::string b = Encode("com.apple.pict", px, SaveProperties());
  ASSERT_GT(b.size(), 600u);
  // PICT numbers are big-endian. The uint8_t casts matter where char is signed: the byte 0xFF
  // would otherwise widen to -1 and set every higher bit, spoiling 0x02FF, for instance.
  auto be16 = [&](std::size_t at) { return unsigned(uint8_t(b[at]) << 8 | uint8_t(b[at + 1])); };
  auto be32 = [&](std::size_t at) { return be16(at) << 16 | be16(at + 2); };
  // A PICT file starts with 512 bytes that are not part of the picture; the offsets below count
  // from the picture itself.
  const std::size_t pic = 512;
  EXPECT_EQ(be16(pic + 6), 30u); // frame bottom
  EXPECT_EQ(be16(pic + 8), 40u); // frame right
  EXPECT_EQ(be16(pic + 10), 0x0011u);
  EXPECT_EQ(be16(pic + 12), 0x02FFu);
  EXPECT_EQ(be16(pic + 14), 0x0C00u);
  EXPECT_EQ(be16(pic + 16), 0xFFFEu);
  // The resolution is 16.16 fixed point, so 300 dpi sits in the upper half: bytes 01 2C 00 00.
  EXPECT_EQ(be32(pic + 20), 300u << 16); // horizontal resolution
  // The header opcode's data ends at pic + 40. The clip opcode takes 2 bytes and its rectangular
  // region 10, which puts the pixel opcode at pic + 52.
  const std::size_t op = pic + 40 + 2 + 10;
  ASSERT_EQ(be16(op), 0x009Au);
  // Skips the opcode and the 4-byte base address that precedes the pixel map of a direct-pixel
  // opcode.
  const std::size_t pm = op + 2 + 4;
  // 40 pixels of 4 bytes make 160. The top bit marks a pixel map as opposed to a one-bit bitmap.
  EXPECT_EQ(be16(pm), 0x8000u | 160u); // row bytes
  EXPECT_EQ(be16(pm + 12), 4u);        // pack type
  EXPECT_EQ(be16(pm + 26), 16u);       // RGB direct
  EXPECT_EQ(be16(pm + 28), 32u);       // pixel size
  EXPECT_EQ(be16(pm + 30), 3u);        // components
  // Past the 46 bytes of the pixel map come the source and destination rectangles, 8 bytes each,
  // and the 2-byte transfer mode; the first packed row follows.
  std::size_t at = pm + 46 + 8 + 8 + 2;
  // The packed length is a single byte because the row is no longer than 250 bytes; wider pictures
  // use two bytes here, and this read would have to change with them.
  const unsigned packed = uint8_t(b[at++]);
  const std::size_t end = at + packed;
  // With three components the row is unpacked as whole planes, red then green then blue, 40 bytes
  // each: 120 bytes rather than the 160 of the row bytes. Green at column 39 is thus at 40 + 39.
  uint8_t row[120] = {};
  EXPECT_EQ(PackBits::Decode(reinterpret_cast<const uint8_t*>(b.data()), end, at, row, 120), 120u);
  EXPECT_EQ(row[0], 255);       // red plane, left half
  EXPECT_EQ(row[39], 0);        // red plane, right half (green)
  EXPECT_EQ(row[40 + 39], 255); // green plane, right half
  // The end-of-picture opcode must be the last thing in the file.
  EXPECT_EQ(be16(b.size() - 2), 0x00FFu);
}

TEST(ImageWriter, PdfCarriesTheTextsAndOnePagePerImage) {
  auto w = ImageWriter::Create("com.adobe.pdf", 2);
  ASSERT_TRUE(w);
  const PixelBuffer px = Quadrants(40, 30);
  EXPECT_TRUE(w->addImage(px, SaveProperties()));
  EXPECT_TRUE(w->addImage(px, SaveProperties()));
  std::string out;
  ASSERT_TRUE(w->finalize(out)) << w->lastError();
  EXPECT_EQ(out.rfind("%PDF-", 0), 0u);
  EXPECT_NE(out.find("Plumora Duvida 1.0"), std::string::npos);
  EXPECT_NE(out.find("Ann Artist"), std::string::npos);
  EXPECT_NE(out.find("(c) 2024 Ann"), std::string::npos);
  // Counts page objects by the character after "/Type /Page", whichever separator the PDF library
  // uses. Searching for the bare text would also count the "/Type /Pages" node of the page tree
  // and give 3 or more instead of 2.
  std::size_t pages = 0;
  for (std::size_t at = 0; (at = out.find("/Type /Page\n", at)) != std::string::npos; ++at)
    ++pages;
  for (std::size_t at = 0; (at = out.find("/Type /Page\r", at)) != std::string::npos; ++at)
    ++pages;
  for (std::size_t at = 0; (at = out.find("/Type /Page ", at)) != std::string::npos; ++at)
    ++pages;
  for (std::size_t at = 0; (at = out.find("/Type /Page/", at)) != std::string::npos; ++at)
    ++pages;
  EXPECT_EQ(pages, 2u);
}

// The count is checked when the writer is created, before any pixels arrive: zero is refused even
// for a writable type, and more than one is accepted here only for TIFF.
TEST(ImageWriter, SeveralImagesIntoAOneImageTypeAreRefused) {
  EXPECT_FALSE(ImageWriter::Create("public.jpeg", 2));
  EXPECT_FALSE(ImageWriter::Create("public.png", 3));
  EXPECT_TRUE(ImageWriter::Create("public.tiff", 3));
  EXPECT_FALSE(ImageWriter::Create("public.jpeg", 0));
  EXPECT_FALSE(ImageWriter::Create("public.radiance", 1)); // read only
  EXPECT_FALSE(ImageWriter::Create("com.example.none", 1));
}

// Two ways to come up short: a null buffer, which addImage refuses and which does not count as the
// announced image, and one image added where two were promised.
TEST(ImageWriter, NullImageOrMissingImagesFailWithoutWritingAFile) {
  const std::string path = TempPath("refused.png");
  {
    auto w = ImageWriter::Create("public.png", 1);
    EXPECT_FALSE(w->addImage(PixelBuffer(), PropertyValue::MakeDict()));
    EXPECT_FALSE(w->finalizeToFile(path));
  }
  {
    auto w = ImageWriter::Create("public.tiff", 2);
    EXPECT_TRUE(w->addImage(Quadrants(8, 8), PropertyValue::MakeDict()));
    EXPECT_FALSE(w->finalizeToFile(path));
  }
  EXPECT_TRUE(ReadFile(path).empty());
}

TEST(ImageWriter, AFailedSaveLeavesAnExistingFileAlone) {
  const std::string path = TempPath("keep.png");
  auto good = ImageWriter::Create("public.png", 1);
  good->addImage(Quadrants(8, 8), PropertyValue::MakeDict());
  ASSERT_TRUE(good->finalizeToFile(path));
  const std::string before = ReadFile(path);
  // No image is added, so the save fails; the earlier file must then still be there byte for byte.
  auto bad = ImageWriter::Create("public.png", 1);
  EXPECT_FALSE(bad->finalizeToFile(path));
  EXPECT_EQ(ReadFile(path), before);
}

// A file the disk has no room for, or one a read-only disk refuses, is a
// failure with the system's reason, and nothing is left of it.
TEST(ImageWriter, AFileTheDiskRefusesFailsWithTheSystemsReasonAndLeavesNothing) {
  const struct {
    ScratchDisk::Kind kind;
    int error;
  } cases[] = {{ScratchDisk::Full, ENOSPC}, {ScratchDisk::ReadOnly, EROFS}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    QTemporaryDir dir;
    // Declared after the directory, so it is destroyed before the directory is removed.
    ScratchDisk disk(dir.path().toStdString(), c.kind);
    // Skipping returns from the whole test, so a machine that cannot provide the first kind of
    // disk does not try the second either.
    if (!disk.Available())
      GTEST_SKIP() << disk.Why();
    ASSERT_TRUE(disk.Spoil());
    const std::string path = dir.filePath("photo.png").toStdString();
    auto w = ImageWriter::Create("public.png", 1);
    ASSERT_TRUE(w->addImage(Quadrants(8, 8), PropertyValue::MakeDict()));
    EXPECT_FALSE(w->finalizeToFile(path));
    EXPECT_EQ(w->lastErrorNumber(), c.error) << w->lastError();
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST(ImageWriter, MultiPageTiffReadsBackEveryPageInOrder) {
  auto w = ImageWriter::Create("public.tiff", 3);
  // Width and resolution both grow with the page number, 10 pixels at 100 dpi up to 30 at 300, so
  // swapped pages or properties taken from a neighbouring page show up.
  for (int i = 1; i <= 3; ++i) {
    PropertyValue p = PropertyValue::MakeDict();
    p.set(K::DPIWidth, PropertyValue::Int32(100 * i));
    p.set(K::DPIHeight, PropertyValue::Int32(100 * i));
    ASSERT_TRUE(w->addImage(Quadrants(10 * i, 8), p));
  }
  std::string out;
  ASSERT_TRUE(w->finalize(out)) << w->lastError();
  auto r = ImageReader::Open(EncodedSource::FromBytes(out));
  ASSERT_EQ(r->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r->propertiesAt(i).number(K::PixelWidth).value_or(0), 10 * (i + 1));
    EXPECT_EQ(r->propertiesAt(i).number(K::DPIWidth).value_or(0), 100 * (i + 1));
    EXPECT_EQ(r->statusAt(i), ImageReader::StatusComplete);
    EXPECT_EQ(r->decode(i).width(), 10 * (i + 1));
  }
}

TEST(ImageWriter, ExifGpsAndIptcGroupsRoundTripThroughJpeg) {
  PropertyValue p = SaveProperties();
  p.group(K::ExifGroup).set("DateTimeOriginal", PropertyValue::String("2009:03:05 14:07:09"));
  // EXIF keeps this as a fraction; 0.004 is exactly 1/250, so it can return as the same double.
  // The latitude likewise splits evenly, 52.5 being 52 degrees 30 minutes.
  p.group(K::ExifGroup).set("ExposureTime", PropertyValue::Float64(0.004));
  p.group(K::ExifGroup)
      .set("ISOSpeedRatings", PropertyValue::MakeArray({PropertyValue::Int32(400)}));
  p.group(K::GPSGroup).set("Latitude", PropertyValue::Float64(52.5));
  p.group(K::GPSGroup).set("LatitudeRef", PropertyValue::String("N"));
  p.group(K::IPTCGroup)
      .set("Keywords",
           PropertyValue::MakeArray({PropertyValue::String("a"), PropertyValue::String("b")}));
  auto r = ImageReader::Open(EncodedSource::FromBytes(Encode("public.jpeg", Quadrants(16, 16), p)));
  const PropertyValue back = r->propertiesAt(0);
  const PropertyValue* exif = back.find(K::ExifGroup);
  ASSERT_TRUE(exif);
  EXPECT_EQ(exif->string("DateTimeOriginal"), "2009:03:05 14:07:09");
  EXPECT_DOUBLE_EQ(exif->number("ExposureTime").value_or(0), 0.004);
  EXPECT_EQ(*exif->find("ISOSpeedRatings"), PropertyValue::MakeArray({PropertyValue::Int32(400)}));
  EXPECT_DOUBLE_EQ(back.find(K::GPSGroup)->number("Latitude").value_or(0), 52.5);
  EXPECT_EQ(*back.find(K::IPTCGroup)->find("Keywords"),
            PropertyValue::MakeArray({PropertyValue::String("a"), PropertyValue::String("b")}));
}

TEST(ImageWriter, TheXmpPacketIsWrittenAndADamagedOneIsLeftOut) {
  const std::string packet =
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
      "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
      "xmlns:pdt='http://example.org/plumora-test/' pdt:Note='kept as it is'/>"
      "</rdf:RDF></x:xmpmeta>";
  for (const char* uti : {"public.jpeg", "public.png", "public.tiff"}) {
    SCOPED_TRACE(uti);
    PropertyValue p = SaveProperties();
    p.set(K::XMPPacket, PropertyValue::String(packet));
    auto r = ImageReader::Open(EncodedSource::FromBytes(Encode(uti, Quadrants(16, 16), p)));
    ASSERT_TRUE(r);
    // Kept in a named variable because find returns a pointer into the dictionary, which would
    // dangle if the temporary were gone by the next statement.
    const PropertyValue read = r->propertiesAt(0);
    const PropertyValue* back = read.find(K::XMPPacket);
    ASSERT_TRUE(back);
    EXPECT_NE(back->text().find("kept as it is"), std::string::npos);

    // Cut off in the middle of a tag, so it cannot be parsed. The save must still succeed and keep
    // the other metadata, which the artist check below confirms.
    p.set(K::XMPPacket, PropertyValue::String("<x:xmpmeta><rdf:RDF"));
    const std::string written = Encode(uti, Quadrants(16, 16), p);
    ASSERT_FALSE(written.empty());
    r = ImageReader::Open(EncodedSource::FromBytes(written));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->propertiesAt(0).find(K::XMPPacket));
    EXPECT_EQ(r->propertiesAt(0).find(K::TIFFGroup)->string(K::TIFFArtist), "Ann Artist");
  }
}

TEST(ImageWriter, JpegQualityChangesTheSize) {
  // A picture with gradients and an XOR pattern, since flat colour would compress to nearly the
  // same size at either quality. The largest products are 252, 189 and 252, so no channel spills
  // into the next.
  PixelBuffer px = PixelBuffer::Allocate(64, 64, PixelBuffer::Layout::BGRX8);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      reinterpret_cast<uint32_t*>(px.mutableRow(y))[x] =
          0xFF000000u | uint32_t(x * 4 << 16 | (x ^ y) * 3 << 8 | y * 4);
  PropertyValue low = PropertyValue::MakeDict(), high = PropertyValue::MakeDict();
  low.set(K::LossyCompressionQuality, PropertyValue::Float32(0.1f));
  high.set(K::LossyCompressionQuality, PropertyValue::Float32(1.0f));
  EXPECT_LT(Encode("public.jpeg", px, low).size(), Encode("public.jpeg", px, high).size());
  EXPECT_LT(Encode("public.jpeg-2000", px, low).size(),
            Encode("public.jpeg-2000", px, high).size());
}

TEST(ImageWriter, AlphaIsKeptUnlessTheDictionarySaysNone) {
  PixelBuffer px = PixelBuffer::Allocate(8, 8, PixelBuffer::Layout::BGRA8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      reinterpret_cast<uint32_t*>(px.mutableRow(y))[x] = 0x80FF0000u;
  PropertyValue opaque = PropertyValue::MakeDict();
  opaque.set(K::HasAlpha, PropertyValue::Bool(false));
  auto with = ImageReader::Open(
      EncodedSource::FromBytes(Encode("public.png", px, PropertyValue::MakeDict())));
  auto without = ImageReader::Open(EncodedSource::FromBytes(Encode("public.png", px, opaque)));
  EXPECT_TRUE(with->propertiesAt(0).find(K::HasAlpha));
  EXPECT_TRUE(with->decode(0).hasAlpha());
  // For an opaque file the key is absent altogether, not present as false.
  EXPECT_FALSE(without->propertiesAt(0).find(K::HasAlpha));
  EXPECT_FALSE(without->decode(0).hasAlpha());
}

} // namespace

TEST(ImageWriter, Jpeg2000CarriesItsResolutionInItsOwnHeaderBox) {
  // Without any metadata group, so that nothing but the header box can carry it.
  PropertyValue p = PropertyValue::MakeDict();
  // Different values for the two axes, so that exchanging them would be noticed.
  p.set(K::DPIWidth, PropertyValue::Int32(300));
  p.set(K::DPIHeight, PropertyValue::Int32(150));
  const std::string jp2 = Encode("public.jpeg-2000", Quadrants(40, 30), p);
  ASSERT_FALSE(jp2.empty());
  const auto* d = reinterpret_cast<const uint8_t*>(jp2.data());
  double x = 0, y = 0;
  ASSERT_TRUE(Jp2Resolution::Read(d, jp2.size(), x, y));
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 150);
  // The header box grew by the resolution box and still ends where the next begins.
  const std::size_t header = jp2.find("jp2h") - 4;
  // A box begins with its big-endian length, which counts the whole box, followed by its
  // four-letter type. Hence the step back of 4 from "jp2h" above, and the step forward of 4 below
  // to reach the next box's type.
  const uint32_t length = uint32_t(uint8_t(jp2[header])) << 24 | uint8_t(jp2[header + 1]) << 16 |
                          uint8_t(jp2[header + 2]) << 8 | uint8_t(jp2[header + 3]);
  EXPECT_EQ(jp2.substr(header + length + 4, 4), "jp2c");
  auto r = ImageReader::Open(EncodedSource::FromBytes(jp2));
  const PropertyValue back = r->propertiesAt(0);
  EXPECT_EQ(back.number(K::DPIWidth).value_or(0), 300);
  EXPECT_EQ(back.number(K::DPIHeight).value_or(0), 150);
  EXPECT_TRUE(Near(ColorAt(r->decode(0), 35, 5), 0x00FF00, 24));
}
