/*
 * Checks what ImageReader reports and decodes, using a camera fixture on disk, files built with
 * the program's own ImageWriter, and files put together byte by byte. A typical test wraps the
 * bytes or a path in an EncodedSource, opens it, and then asks for the count, status, properties,
 * thumbnail, pixels or failure text. Writer tests go through Create, addImage and finalize first,
 * so a change in the writer can also make them fail. The parameterised suites run one body over a
 * table whose rows hold the expected result. Codec libraries that have been loaded stay a concern
 * of the whole process, which is why the plug-in test runs in a child process and the memory test
 * loads its codec before it measures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "TestImages.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/ImageWriter.h"
#include "platform/imageio/JpegCodec.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SamePixels.h"

namespace K = ImagePropertyKeys;
using namespace TestImages;
using Type = PropertyValue::Type;

namespace {

// The source is built on the path rather than on the bytes, so tests that call this take the
// reader's way through files on disk.
std::shared_ptr<ImageReader> Fixture(const std::string& name) {
  return ImageReader::Open(EncodedSource::FromFile(FixturePath(name)));
}

// A negative orientation leaves the tag out altogether. Other values are handed to the writer as
// given, even 0, 9 or 255, so that the tests can see how the reader treats a value out of range.
std::string Jpeg(const PixelBuffer& px, int orientation) {
  auto w = ImageWriter::Create("public.jpeg", 1);
  PropertyValue p = PropertyValue::MakeDict();
  if (orientation >= 0)
    p.group(K::TIFFGroup).set(K::Orientation, PropertyValue::Int32(orientation));
  // High quality keeps the flat quadrants close to their true colours, which the thumbnail tests
  // compare within a tolerance of 40.
  p.set(K::LossyCompressionQuality, PropertyValue::Float32(0.95f));
  w->addImage(px, p);
  std::string out;
  w->finalize(out);
  return out;
}

TEST(ImageReader, CameraFixtureHasTheKeysTypesAndGroupsOfTheSystemReader) {
  auto r = Fixture("camera.jpg");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->typeIdentifier(), "public.jpeg");
  ASSERT_EQ(r->count(), 1);
  const PropertyValue p = r->propertiesAt(0);
  // Width and height describe the stored rows. Orientation 6 asks for a quarter turn, yet the
  // sides stay 64 by 48 here and are swapped only in a thumbnail made with withTransform.
  EXPECT_EQ(*p.find(K::PixelWidth), PropertyValue::Int32(64));
  EXPECT_EQ(*p.find(K::PixelHeight), PropertyValue::Int32(48));
  EXPECT_EQ(*p.find(K::Depth), PropertyValue::Int32(8));
  EXPECT_EQ(p.string(K::ColorModel), "RGB");
  EXPECT_EQ(*p.find(K::Orientation), PropertyValue::Int32(6));
  EXPECT_EQ(p.number(K::DPIWidth).value_or(0), 240); // JFIF says only the aspect
  const PropertyValue* tiff = p.find("{TIFF}");
  ASSERT_TRUE(tiff);
  EXPECT_EQ(tiff->string("Make"), "Canon");
  EXPECT_EQ(tiff->string("Model"), "Canon EOS 40D");
  EXPECT_EQ(tiff->string("Artist"), "Ann Artist");
  EXPECT_EQ(*tiff->find("Orientation"), PropertyValue::Int32(6));
  EXPECT_EQ(*tiff->find("XResolution"), PropertyValue::Float64(240));
  const PropertyValue* exif = p.find("{Exif}");
  ASSERT_TRUE(exif);
  // A fraction in the file is given as its quotient: an exposure of 1/250 of a second reads as
  // 0.004.
  EXPECT_EQ(*exif->find("ExposureTime"), PropertyValue::Float64(0.004));
  EXPECT_EQ(*exif->find("FNumber"), PropertyValue::Float64(2.8));
  // A single sensitivity still comes as an array of one element, so code that reads this key must
  // not expect a bare number.
  EXPECT_EQ(*exif->find("ISOSpeedRatings"), PropertyValue::MakeArray({PropertyValue::Int32(200)}));
  // EXIF keeps its version as four digits, so 0231 comes out as the three numbers 2, 3 and 1.
  EXPECT_EQ(*exif->find("ExifVersion"),
            PropertyValue::MakeArray(
                {PropertyValue::Int32(2), PropertyValue::Int32(3), PropertyValue::Int32(1)}));
  EXPECT_EQ(exif->string("DateTimeOriginal"), "2009:03:05 14:07:09");
  EXPECT_EQ(exif->string("UserComment"), "Hello");
  EXPECT_EQ(exif->string("LensModel"), "EF50mm f/1.8");
  const PropertyValue* aux = p.find("{ExifAux}");
  ASSERT_TRUE(aux);
  EXPECT_EQ(aux->string("SerialNumber"), "12345");
  EXPECT_EQ(aux->string("LensModel"), "EF50mm f/1.8");
  const PropertyValue* gps = p.find("{GPS}");
  ASSERT_TRUE(gps);
  EXPECT_EQ(gps->string("LatitudeRef"), "N");
  EXPECT_DOUBLE_EQ(gps->number("Latitude").value_or(0), 52.5);
  EXPECT_DOUBLE_EQ(gps->number("Longitude").value_or(0), 1.26);
  EXPECT_EQ(gps->find("GPSVersion")->array().size(), 4u);
  const PropertyValue* iptc = p.find("{IPTC}");
  ASSERT_TRUE(iptc);
  EXPECT_EQ(*iptc->find("Keywords"), PropertyValue::MakeArray({PropertyValue::String("holiday"),
                                                               PropertyValue::String("beach")}));
  EXPECT_EQ(iptc->string("Caption/Abstract"), "A day out");
  const PropertyValue* jfif = p.find("{JFIF}");
  ASSERT_TRUE(jfif);
  // Only the type is checked: the flag must be a Bool and not a number, whichever value it has.
  EXPECT_EQ(jfif->find("IsProgressive")->type(), Type::Bool);
  // The exact length of camera.jpg in bytes, so replacing or re-saving the fixture means changing
  // this number too.
  EXPECT_EQ(r->fileProperties().number(K::FileSize).value_or(0), 3673);
}

// A camera that writes no XMP: its EXIF lens, serial and owner tags fill the
// lens group, which the file lacks.
TEST(ImageReader, ExifLensAndSerialTagsFillAMissingAuxGroup) {
  // Only the {Exif} group is filled in. The {ExifAux} group expected below therefore has to come
  // from these tags, some of them under another name: BodySerialNumber as SerialNumber,
  // CameraOwnerName as OwnerName and LensSpecification as LensInfo.
  PropertyValue p = PropertyValue::MakeDict();
  PropertyValue& exif = p.group("{Exif}");
  exif.set("LensModel", PropertyValue::String("EF50mm f/1.8 II"));
  exif.set("BodySerialNumber", PropertyValue::String("0123456789"));
  exif.set("LensSerialNumber", PropertyValue::String("000042"));
  exif.set("CameraOwnerName", PropertyValue::String("Ana Lima"));
  exif.set("LensSpecification",
           PropertyValue::MakeArray({PropertyValue::Float64(50), PropertyValue::Float64(50),
                                     PropertyValue::Float64(1.8), PropertyValue::Float64(1.8)}));
  auto w = ImageWriter::Create("public.jpeg", 1);
  w->addImage(Quadrants(8, 8), p);
  std::string bytes;
  ASSERT_TRUE(w->finalize(bytes));

  const PropertyValue read = ImageReader::Open(EncodedSource::FromBytes(bytes))->propertiesAt(0);
  const PropertyValue* e = read.find("{Exif}");
  const PropertyValue* aux = read.find("{ExifAux}");
  ASSERT_TRUE(e);
  ASSERT_TRUE(aux);
  EXPECT_EQ(aux->string("LensModel"), "EF50mm f/1.8 II");
  EXPECT_EQ(aux->string("SerialNumber"), "0123456789");
  EXPECT_EQ(aux->string("LensSerialNumber"), "000042");
  EXPECT_EQ(aux->string("OwnerName"), "Ana Lima");
  ASSERT_TRUE(e->find("LensSpecification"));
  ASSERT_TRUE(aux->find("LensInfo"));
  EXPECT_EQ(*aux->find("LensInfo"), *e->find("LensSpecification"));
  // Filling the lens group must copy the tag, not move it: the {Exif} group keeps its own
  // LensModel.
  EXPECT_EQ(e->string("LensModel"), "EF50mm f/1.8 II");
}

// The whitespace that keeps room to edit an XMP packet in place says
// nothing: a file reads the same with it or without it, and a file cut off
// inside the packet still opens.
TEST(ImageReader, XmpReadsTheSameWithOrWithoutItsPadding) {
  PropertyValue p = PropertyValue::MakeDict();
  p.group(K::IPTCGroup).set("StarRating", PropertyValue::Int32(4));
  auto w = ImageWriter::Create("public.jpeg", 1);
  w->addImage(Quadrants(8, 8), p);
  std::string padded;
  ASSERT_TRUE(w->finalize(padded));

  // The identifier that opens the payload of the XMP segment. The two bytes just before it are the
  // segment's length, which has to be mended once the padding is taken out.
  const std::size_t id = padded.find("http://ns.adobe.com/xap/1.0/");
  const std::size_t close = padded.find("<?xpacket end");
  ASSERT_NE(id, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  // Walks back from the closing marker over spaces and line ends, so keep is left just after the
  // last byte of the packet that says something. The range from keep to close is pure padding.
  std::size_t keep = close;
  while (padded[keep - 1] == ' ' || padded[keep - 1] == '\n')
    --keep;
  ASSERT_GE(close - keep, 256u) << "the writer no longer pads its packets";
  std::string bare = padded;
  bare.erase(keep, close - keep);
  // A JPEG segment's length is stored high byte first, and it drops by exactly the number of bytes
  // erased. A stored 0x0A10 with 0x0800 bytes of padding gone becomes 0x0210, written back as 02
  // and 10. With the old length left in place, the reader would look for the next marker too far
  // on. The erased range lies after id, so id still holds in bare.
  const std::size_t length = (static_cast<std::size_t>(static_cast<uint8_t>(bare[id - 2])) << 8 |
                              static_cast<uint8_t>(bare[id - 1])) -
                             (close - keep);
  bare[id - 2] = char(length >> 8);
  bare[id - 1] = char(length & 0xFF);

  const PropertyValue fromPadded =
      ImageReader::Open(EncodedSource::FromBytes(padded))->propertiesAt(0);
  const PropertyValue* iptc = fromPadded.find(K::IPTCGroup);
  ASSERT_TRUE(iptc);
  EXPECT_EQ(iptc->number("StarRating"), 4);
  // The whole property trees are compared, so neither the padding nor the shorter segment may
  // leave a trace in any group.
  EXPECT_EQ(fromPadded, ImageReader::Open(EncodedSource::FromBytes(bare))->propertiesAt(0));

  // The three cuts fall shortly after the identifier, ten bytes into the padding, and inside the
  // closing marker. Only a reader is asked for here; what it gives for such a file is left open.
  for (std::size_t cut : {id + 40, keep + 10, close + 5})
    EXPECT_TRUE(ImageReader::Open(EncodedSource::FromBytes(padded.substr(0, cut)))) << cut;
}

TEST(ImageReader, BytesInMemoryReadAsTheFileHoldingThem) {
  auto file = Fixture("camera.jpg");
  auto memory = ImageReader::Open(EncodedSource::FromBytes(ReadFile(FixturePath("camera.jpg"))));
  EXPECT_EQ(file->propertiesAt(0), memory->propertiesAt(0));
  const PixelBuffer a = file->decode(0), b = memory->decode(0);
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(ColorAt(a, 3, 3), ColorAt(b, 3, 3));
}

namespace {

// Noise that no encoder squeezes small, so that a file of it is larger than
// what a file source reads before anything is asked for.
PixelBuffer Noise(int width, int height) {
  // The unsigned multiplication wraps at 32 bits and the shift leaves 24 bits of colour under a
  // fixed top byte. At x = 1, y = 1 the product is 0x9E3779B1, so the pixel is 0xFF9E3779. The
  // pattern is the same on every run, which lets two separately built files be compared. Row 0 and
  // column 0 are black, as their product is 0.
  PixelBuffer noise = PixelBuffer::Allocate(width, height, PixelBuffer::Layout::BGRX8);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      reinterpret_cast<uint32_t*>(noise.mutableRow(y))[x] =
          0xFF000000u | uint32_t(x * y * 2654435761u >> 8);
  return noise;
}

// Gives the new pixels the camera fixture's properties, so that the reader has EXIF, GPS, IPTC and
// other groups to find in a file much larger than the fixture.
std::string TaggedJpeg(const PixelBuffer& px) {
  PropertyValue p = Fixture("camera.jpg")->propertiesAt(0);
  p.set(K::LossyCompressionQuality, PropertyValue::Float32(0.95f));
  auto w = ImageWriter::Create("public.jpeg", 1);
  w->addImage(px, p);
  std::string out;
  w->finalize(out);
  return out;
}

// The bytes are made by a function called in the test body, so no fixture is read and no image
// encoded while the tests are still being registered. The name also serves as the test's suffix
// and as the name of its temporary file.
struct FileCase {
  const char* name;
  std::string (*make)();
  bool headerAlone; // the reader opens it without reading the image data
};

} // namespace

// A file is read in parts until its pixels are asked for; what it gives must
// be what the same bytes in memory give.
class LargeJpegFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(LargeJpegFile, GivesWhatItsBytesInMemoryGive) {
  const std::string bytes = GetParam().make();
  // Guards the premise of the test: a file small enough to be read whole at the start would make
  // the hasBytes checks meaningless.
  ASSERT_GT(bytes.size(), std::size_t(64) << 10);
  const std::string path = TempPath(std::string(GetParam().name) + ".jpg");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is opened for reading.
  std::ofstream(path, std::ios::binary) << bytes;
  auto file = ImageReader::Open(EncodedSource::FromFile(path));
  auto memory = ImageReader::Open(EncodedSource::FromBytes(bytes));
  ASSERT_EQ(file->count(), 1);
  // hasBytes tells whether the whole file has been loaded. This must be asked before decode, which
  // loads it; for strayByte it is already true after Open.
  EXPECT_EQ(file->source()->hasBytes(), !GetParam().headerAlone);
  EXPECT_EQ(file->propertiesAt(0), memory->propertiesAt(0));
  EXPECT_EQ(file->fileProperties(), memory->fileProperties());
  EXPECT_EQ(file->statusAt(0), memory->statusAt(0));
  // Thumbnails, the file's own or reduced from the image, read no whole file.
  for (int bound : {16, 64}) {
    ImageReader::ThumbnailOptions o;
    o.maxPixelSize = bound;
    o.fromImageIfAbsent = true;
    o.withTransform = true;
    const PixelBuffer t = file->thumbnail(0, o);
    EXPECT_FALSE(t.isNull());
    EXPECT_TRUE(SamePixels(t, memory->thumbnail(0, o))) << bound;
    EXPECT_EQ(file->source()->hasBytes(), !GetParam().headerAlone);
  }
  // Decoding is the step that brings in the whole file, so it stays last: the checks above rely on
  // its not having happened yet. The lines after it confirm that the loaded bytes are the file's
  // own, with no part missing or doubled.
  EXPECT_TRUE(SamePixels(file->decode(0), memory->decode(0)));
  EXPECT_TRUE(file->source()->hasBytes());
  EXPECT_EQ(file->source()->bytes(), bytes);
}

namespace {

std::string plainTagged() {
  return TaggedJpeg(Noise(320, 240));
}
// Markers longer than the first part read of the file: an application
// segment no reader knows before the metadata.
std::string longHeader() {
  const std::string j = TaggedJpeg(Noise(320, 240));
  // The length field counts its own two bytes but not the marker: 40000 + 2 is 0x9C42, stored as
  // 9C 42. The segment takes 40004 bytes in all and goes in right after the two-byte start marker,
  // which pushes every later segment back by that much.
  const std::size_t payload = 40000;
  const std::string segment = std::string("\xFF\xEF") + char((payload + 2) >> 8) +
                              char((payload + 2) & 0xFF) + std::string(payload, 'c');
  return j.substr(0, 2) + segment + j.substr(2);
}
std::string cutShort() {
  // Larger than the other pictures, so that two thirds of the file is still over the 64 KiB the
  // test demands. The metadata stands at the front and survives the cut.
  const std::string j = TaggedJpeg(Noise(480, 360));
  return j.substr(0, j.size() * 2 / 3);
}
// Fill bytes before a marker, and a stray byte between two segments, which
// the full reading handles.
std::string fillBytes() {
  // JPEG allows a marker to be preceded by any number of 0xFF bytes. Three of them go between the
  // start marker and the first segment, and the table expects the header to be read past them
  // without loading the whole file.
  std::string j = TaggedJpeg(Noise(320, 240));
  return j.substr(0, 2) + "\xFF\xFF\xFF" + j.substr(2);
}
std::string strayByte() {
  std::string j = TaggedJpeg(Noise(320, 240));
  // The first segment's marker is at 2 and its length at 4. As the length counts from its own
  // first byte, 4 + length is where the next segment starts; a length of 16 gives 20. The zero put
  // there is no marker, and this is the one case in which opening already takes in the whole file.
  const std::size_t app0 = 4 + (std::size_t(uint8_t(j[4])) << 8 | uint8_t(j[5]));
  return j.substr(0, app0) + std::string(1, '\0') + j.substr(app0);
}

} // namespace

// GoogleTest takes letters, digits and underscores in these suffixes, so a new case needs a name
// of that kind.
INSTANTIATE_TEST_SUITE_P(Cases, LargeJpegFile,
                         ::testing::Values(FileCase{"tagged", plainTagged, true},
                                           FileCase{"longHeader", longHeader, true},
                                           FileCase{"cutShort", cutShort, true},
                                           FileCase{"fillBytes", fillBytes, true},
                                           FileCase{"strayByte", strayByte, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageReader, AFileHeaderLongerThanTheFirstPartIsReadOnToItsEnd) {
  const std::string j = longHeader();
  // The inserted segment alone is 40004 bytes, which puts the end of the header past 16 KiB. It
  // must still fall short of the file's size, as the image data comes after it.
  const std::size_t length =
      JpegCodec::HeaderLength(reinterpret_cast<const uint8_t*>(j.data()), j.size());
  EXPECT_GT(length, std::size_t(16) << 10);
  EXPECT_LT(length, j.size());
}

TEST(ImageReader, PixelsComeFromTheFileAsOpenedWhenAnotherTakesItsName) {
  // The two pictures differ in size as well as content, so pixels taken from the wrong file cannot
  // pass by chance.
  const std::string first = plainTagged(), second = TaggedJpeg(Noise(200, 100));
  const std::string path = TempPath("replaced.jpg"), other = TempPath("replacement.jpg");
  std::ofstream(path, std::ios::binary) << first;
  std::ofstream(other, std::ios::binary) << second;
  auto reader = ImageReader::Open(EncodedSource::FromFile(path));
  // On a POSIX system the rename gives the path to the second file, while a descriptor opened
  // earlier still reaches the first. The reader has to hold on to the file it opened; opening the
  // path again at decode time would yield the 200 by 100 picture.
  ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
  auto memory = ImageReader::Open(EncodedSource::FromBytes(first));
  EXPECT_TRUE(SamePixels(reader->decode(0), memory->decode(0)));
}

// The first four fields are the request and the last three the expected answer. Width and height
// are the sides after any turn, and maxPixelSize bounds the longer one.
struct ThumbCase {
  int maxPixelSize;
  bool ifAbsent;
  bool always;
  bool transform;
  int width, height;
  bool embedded; // the file's own (green) thumbnail was used
};

class CameraThumbnail : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(CameraThumbnail, ComesFromTheRightSourceAtTheRightSize) {
  const ThumbCase& c = GetParam();
  auto r = Fixture("camera.jpg");
  ImageReader::ThumbnailOptions o;
  o.maxPixelSize = c.maxPixelSize;
  o.fromImageIfAbsent = c.ifAbsent;
  o.fromImageAlways = c.always;
  o.withTransform = c.transform;
  const PixelBuffer t = r->thumbnail(0, o);
  ASSERT_FALSE(t.isNull());
  EXPECT_EQ(t.width(), c.width);
  EXPECT_EQ(t.height(), c.height);
  const uint32_t middle = ColorAt(t, t.width() / 2, t.height() / 2);
  // The middle pixel tells the sources apart: green within 40 a channel must appear exactly when
  // the embedded thumbnail is expected. The tolerance takes up JPEG and scaling errors.
  EXPECT_EQ(Near(middle, 0x00FF00, 40), c.embedded) << std::hex << middle;
}

// The fixture is 64 by 48 with orientation 6. A bound of 40 gives 40 by 30, as 48 * 40 / 64 = 30,
// and the turn makes that 30 by 40. In the last row the bound of 256 does not enlarge the 32 by 24
// thumbnail.
INSTANTIATE_TEST_SUITE_P(
    Options, CameraThumbnail,
    ::testing::Values(
        // The 32 by 24 thumbnail serves a bound it reaches.
        ThumbCase{16, true, false, false, 16, 12, true},
        ThumbCase{16, true, false, true, 12, 16, true},
        // A larger bound comes from the image itself, turned upright on request.
        ThumbCase{40, true, false, false, 40, 30, false},
        ThumbCase{40, true, false, true, 30, 40, false},
        ThumbCase{16, false, true, false, 16, 12, false},
        // Without leave to use the image, the file's own thumbnail, however small.
        ThumbCase{256, false, false, false, 32, 24, true}));

TEST(ImageReader, ThumbnailOfAFileWithoutOneNeedsLeaveToUseTheImage) {
  auto r = ImageReader::Open(EncodedSource::FromBytes(Jpeg(Quadrants(64, 48), -1)));
  ImageReader::ThumbnailOptions o;
  o.maxPixelSize = 32;
  // Refusal is a null buffer, and it must not stick: the same reader gives a thumbnail as soon as
  // the option below allows it.
  EXPECT_TRUE(r->thumbnail(0, o).isNull());
  o.fromImageIfAbsent = true;
  EXPECT_EQ(r->thumbnail(0, o).width(), 32);
}

struct OrientCase {
  int orientation;
  uint32_t topLeft; // colour at the upright thumbnail's top-left corner
  // True for orientations 5 to 8, which include a quarter turn and so exchange width and height.
  bool swapped;
};

class UprightThumbnail : public ::testing::TestWithParam<OrientCase> {};

TEST_P(UprightThumbnail, IsTurnedByTheStoredOrientationAndNoLargerThanAsked) {
  const OrientCase& c = GetParam();
  auto r = ImageReader::Open(EncodedSource::FromBytes(Jpeg(Quadrants(600, 400), c.orientation)));
  ImageReader::ThumbnailOptions o;
  o.maxPixelSize = 256;
  o.fromImageIfAbsent = true;
  o.withTransform = true;
  const PixelBuffer t = r->thumbnail(0, o);
  ASSERT_FALSE(t.isNull());
  // The longer side, 600, is brought to 256 and the shorter follows: 400 * 256 / 600 = 170.67,
  // rounded to 171. A size rounded down would fail here.
  EXPECT_EQ(t.width(), c.swapped ? 171 : 256);
  EXPECT_EQ(t.height(), c.swapped ? 256 : 171);
  // Sampled a little inside the corner, away from blurred edges. With orientation 6 the picture is
  // turned a quarter clockwise, which brings the stored bottom-left quadrant, blue, to the top
  // left; with 3, half a turn brings white there.
  EXPECT_TRUE(Near(ColorAt(t, 4, 4), c.topLeft, 40)) << std::hex << ColorAt(t, 4, 4);
}

// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
INSTANTIATE_TEST_SUITE_P(
    EveryOrientation, UprightThumbnail,
    ::testing::Values(OrientCase{1, 0xFF0000, false}, OrientCase{2, 0x00FF00, false},
                      OrientCase{3, 0xFFFFFF, false}, OrientCase{4, 0x0000FF, false},
                      OrientCase{5, 0xFF0000, true}, OrientCase{6, 0x0000FF, true},
                      OrientCase{7, 0xFFFFFF, true}, OrientCase{8, 0x00FF00, true},
                      // Out of range values read as upright.
                      OrientCase{0, 0xFF0000, false}, OrientCase{9, 0xFF0000, false}));

TEST(ImageReader, OrientationOutsideOneToEightReadsAsOne) {
  for (int stored : {0, 9, 255}) {
    auto r = ImageReader::Open(EncodedSource::FromBytes(Jpeg(Quadrants(8, 8), stored)));
    const PropertyValue p = r->propertiesAt(0);
    // The default of -1 keeps a missing key apart from one that was corrected to 1. Both the
    // top-level key and the one in the TIFF group must be corrected, so that callers get the same
    // answer from either.
    EXPECT_EQ(p.number(K::Orientation).value_or(-1), 1) << stored;
    EXPECT_EQ(p.find(K::TIFFGroup)->number(K::Orientation).value_or(-1), 1) << stored;
  }
}

TEST(ImageReader, UnknownBytesGiveAReaderWithoutImages) {
  // Open returns a reader even when nothing is recognised, so callers learn of the failure from
  // count, status and failureAt. Index 0 is out of range here, and asking for it gives null values
  // instead of a crash.
  auto r = ImageReader::Open(EncodedSource::FromBytes("just some text, not an image"));
  EXPECT_EQ(r->typeIdentifier(), "");
  EXPECT_EQ(r->count(), 0);
  EXPECT_EQ(r->status(), ImageReader::StatusUnknownType);
  EXPECT_TRUE(r->propertiesAt(0).isNull());
  EXPECT_TRUE(r->decode(0).isNull());
  EXPECT_EQ(r->failureAt(0), "the file is not an image of a kind this program reads");
}

TEST(ImageReader, WhatGivesNoImageSaysWhyInPlainWords) {
  // Entries with zero bytes pass an explicit length, since a string built from a bare literal ends
  // at the first zero. The 20 bytes of JPEG cannot hold the 2-byte start marker and a 19-byte
  // frame header for three components, so no picture size is known. The GIF states a canvas of
  // 65535 by 65535.
  const struct {
    const char* what;
    std::string bytes;
    const char* failure;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"PNM", "P5\n2 2\n255\n\x01\x02\x03\x04",
       "the file is in the PNM format, which this program does not read"},
      {"CUR", std::string("\0\0\2\0\1\0\x10\x10", 8),
       "the file is in the Windows cursor (CUR) format, which this program does not read"},
      {"a JPEG header cut short", Jpeg(Noise(16, 16), -1).substr(0, 20),
       "the file's JPEG data is damaged"},
      {"a GIF canvas too large", std::string("GIF89a\xFF\xFF\xFF\xFF", 10) + std::string(20, '\0'),
       "the file's GIF data is damaged, or it gives a picture larger than this program opens"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // No file name goes with the bytes, so the format named in the message has to be told from the
    // content.
    auto r = ImageReader::Open(EncodedSource::FromBytes(c.bytes));
    EXPECT_TRUE(r->decode(0).isNull());
    EXPECT_EQ(r->failureAt(0), c.failure);
  }
  // A whole image has no failure.
  auto whole = ImageReader::Open(EncodedSource::FromBytes(Jpeg(Noise(16, 16), -1)));
  EXPECT_FALSE(whole->decode(0).isNull());
  EXPECT_EQ(whole->failureAt(0), "");
}

TEST(ImageReader, FlashPixIsRecognisedButGivesNoImage) {
  // Just enough of an OLE compound file: a 512-byte header and one sector. The zeros elsewhere
  // make sector 0 the start of the directory.
  std::string ole(1024, '\0');
  const unsigned char sig[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(sig, sig + 8, ole.begin());
  ole[0x1E] = 9; // 512-byte sectors
  const unsigned char clsid[] = {0x00, 0x67, 0x61, 0x56, 0x54, 0xC1, 0xCE, 0x11,
                                 0x85, 0x53, 0x00, 0xAA, 0x00, 0xA1, 0xF9, 0x5B};
  // Sector 0 begins after the header, at 512, and the class identifier lies 0x50 bytes into the
  // first directory entry, the root. Together that is offset 592.
  std::copy(clsid, clsid + 16, ole.begin() + 512 + 0x50);
  auto r = ImageReader::Open(EncodedSource::FromBytes(ole));
  EXPECT_EQ(r->typeIdentifier(), "com.kodak.flashpix-image");
  // A recognised format without a decoder still counts one image, unlike unknown bytes, which
  // count none; the status is what marks it as unreadable.
  EXPECT_EQ(r->count(), 1);
  EXPECT_EQ(r->statusAt(0), ImageReader::StatusUnknownType);
  EXPECT_TRUE(r->decode(0).isNull());
  EXPECT_EQ(r->failureAt(0), "there is no FlashPix reader on this system");
}

TEST(ImageReader, TruncatedJpegIsIncompleteAndDamagedOneInvalid) {
  const std::string whole = Jpeg(Noise(256, 256), -1);
  // Half the file leaves the header whole and the image data short. Such a file is marked
  // incomplete but still gives a picture, so a null buffer is no test for truncation.
  auto cut = ImageReader::Open(EncodedSource::FromBytes(whole.substr(0, whole.size() / 2)));
  ASSERT_EQ(cut->count(), 1);
  EXPECT_EQ(cut->statusAt(0), ImageReader::StatusIncomplete);
  EXPECT_FALSE(cut->decode(0).isNull());
  auto damaged = ImageReader::Open(EncodedSource::FromBytes(whole.substr(0, 20)));
  EXPECT_EQ(damaged->typeIdentifier(), "public.jpeg");
  ASSERT_EQ(damaged->count(), 1);
  EXPECT_EQ(damaged->statusAt(0), ImageReader::StatusInvalidData);
  EXPECT_TRUE(damaged->decode(0).isNull());
  // An index past the last image is answered with a status as well, not treated as a programming
  // error.
  EXPECT_EQ(damaged->statusAt(1), ImageReader::StatusInvalidData);
}

TEST(ImageReader, DamagedPageOfATiffFailsAloneWithItsStatus) {
  auto w = ImageWriter::Create("public.tiff", 2);
  w->addImage(Quadrants(16, 16), PropertyValue::MakeDict());
  w->addImage(Quadrants(16, 16), PropertyValue::MakeDict());
  std::string tiff;
  ASSERT_TRUE(w->finalize(tiff));
  auto r = ImageReader::Open(EncodedSource::FromBytes(tiff));
  ASSERT_EQ(r->count(), 2);
  EXPECT_FALSE(r->decode(1).isNull());
  EXPECT_EQ(r->statusAt(1), ImageReader::StatusComplete);
}

} // namespace

namespace {

TEST(ImageReader, RadianceFilesReadAsFloatingPointSrgb) {
  // Flat RGBE pixels (rows narrower than 8 are never run-length coded) of
  // light 1, 0.5 and 0.25, which sRGB encodes as 1, 0.7354 and 0.5371.
  std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n";
  // Three mantissas share the exponent byte 0x81: a channel is its byte / 256 * 2^(129 - 128). So
  // 0x80 gives 1, 0x40 gives 0.5 and 0x20 gives 0.25.
  for (int i = 0; i < 4; ++i)
    hdr += std::string("\x80\x40\x20\x81", 4);
  auto r = ImageReader::Open(EncodedSource::FromBytes(hdr));
  EXPECT_EQ(r->typeIdentifier(), "public.radiance");
  ASSERT_EQ(r->count(), 1);
  const PropertyValue p = r->propertiesAt(0);
  EXPECT_TRUE(p.find(K::IsFloat) && p.find(K::IsFloat)->boolValue());
  const PixelBuffer px = r->decode(0);
  ASSERT_FALSE(px.isNull());
  EXPECT_EQ(px.layout(), PixelBuffer::Layout::RGBXF32);
  // Each pixel takes four floats, the fourth being unused, so this is the second pixel of the
  // second row. A wrong stride or pixel size would show here and not at the first pixel.
  const float* rgb = reinterpret_cast<const float*>(px.row(1)) + 4;
  EXPECT_NEAR(rgb[0], 1.0, 0.002);
  EXPECT_NEAR(rgb[1], 0.7354, 0.002);
  EXPECT_NEAR(rgb[2], 0.5371, 0.002);
}

TEST(ImageReader, EveryFrameOfAGifIsAnImage) {
  auto w = ImageWriter::Create("com.compuserve.gif", 3);
  ASSERT_TRUE(w);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(w->addImage(Quadrants(12, 10), PropertyValue::MakeDict()));
  std::string gif;
  ASSERT_TRUE(w->finalize(gif)) << w->lastError();
  auto r = ImageReader::Open(EncodedSource::FromBytes(gif));
  ASSERT_EQ(r->count(), 3);
  // The last frame is the one looked at, so a reader that counts three frames but serves just the
  // first is caught.
  EXPECT_TRUE(r->propertiesAt(2).find(K::IsIndexed));
  EXPECT_EQ(r->decode(2).width(), 12);
}

// Whether a shared library whose file name contains name is mapped into this process.
bool Mapped(const std::string& name) {
  // Linux lists each mapping of the process on a line that ends with the mapped file's path. Where
  // this file cannot be opened the loop does not run and the answer is false.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(name) != std::string::npos)
      return true;
  return false;
}

// A codec plug-in's libraries join the process only when a file first needs
// them; a JPEG goes through libjpeg alone. Each in a process of its own.
struct PluginCase {
  const char* library; // part of the mapped file's name
  const char* type;    // a format whose reading needs it
};

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix matters and
// should be kept.
class CodecPluginDeathTest : public ::testing::TestWithParam<PluginCase> {};

TEST_P(CodecPluginDeathTest, JoinsTheProcessWhenAFileFirstNeedsIt) {
  // This style starts the test program afresh for the child instead of just forking. A forked
  // child would inherit the libraries already mapped by the parent and fail at the first check.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const PluginCase c = GetParam();
  // The block runs in the child, whose assertions would not reach the parent, so it reports by
  // exit code. The order carries the meaning: not mapped at start, still not mapped after a JPEG,
  // mapped after the plug-in's format. As the file is both written and read before the last check,
  // either step may be what loads the library.
  EXPECT_EXIT(
      {
        auto fail = [](const char* why) {
          // The exit code does not tell which step failed; this text is what GoogleTest shows
          // beside it.
          std::fprintf(stderr, "%s\n", why);
          std::exit(1);
        };
        if (Mapped(c.library))
          fail("mapped at start");
        auto jpeg = ImageReader::Open(EncodedSource::FromBytes(Jpeg(Quadrants(8, 6), -1)));
        if (jpeg->decode(0).width() != 8 || Mapped(c.library))
          fail("a JPEG needed it");
        auto w = ImageWriter::Create(c.type, 1);
        std::string file;
        if (!w->addImage(Quadrants(8, 6), PropertyValue::MakeDict()) || !w->finalize(file))
          fail("no file written");
        const PixelBuffer px = ImageReader::Open(EncodedSource::FromBytes(file))->decode(0);
        if (px.isNull())
          fail("the file does not read");
        if (!Mapped(c.library))
          fail("not mapped after reading the file");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The library names are matched as substrings, so version suffixes do not matter, but renaming a
// library means changing its row.
INSTANTIATE_TEST_SUITE_P(Codecs, CodecPluginDeathTest,
                         ::testing::Values(PluginCase{"libOpenImageIO", "public.png"},
                                           PluginCase{"plumora-tiff-codec", "public.tiff"},
                                           PluginCase{"libQt6Pdf", "com.adobe.pdf"}));

} // namespace

TEST(ImageReader, ARunLengthBmpAsCommonToolsWriteItIsRead) {
  // 4 x 2, 8 bits a pixel, run-length coded with an end of line after every
  // row (the last one too) and the end of the picture: rows bottom up.
  const uint32_t palette[] = {0x000000, 0xFF0000, 0x00FF00};
  // A pair is a count and a palette index, so 04 01 is four pixels of entry 1. A count of 0 is an
  // escape: 00 00 ends the row and 00 01 ends the picture.
  const std::string data = std::string("\x04\x01\x00\x00", 4) +         // bottom row: 4 red
                           std::string("\x02\x02\x02\x00\x00\x00", 6) + // top: 2 green, 2 black
                           std::string("\x00\x01", 2);
  auto le = [](uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
      s.push_back(char((v >> (8 * i)) & 0xFF));
    return s;
  };
  // File header, information header and three palette entries of four bytes: 14 + 40 + 12 = 66.
  // With the 12 bytes of data the file is 78 bytes long.
  const uint32_t offset = 14 + 40 + 3 * 4;
  std::string bmp = "BM" + le(offset + uint32_t(data.size()), 4) + le(0, 4) + le(offset, 4);
  // In order: header size, width, height, planes, bits per pixel, coding (1 is 8-bit run-length),
  // data size, two resolutions, palette entries used, important entries. The count of 3 is needed
  // because 0 would mean a full palette of 256, and the data would be taken for colours.
  bmp += le(40, 4) + le(4, 4) + le(2, 4) + le(1, 2) + le(8, 2) + le(1, 4) +
         le(uint32_t(data.size()), 4) + le(2835, 4) + le(2835, 4) + le(3, 4) + le(0, 4);
  for (uint32_t c : palette)
    bmp += le(c, 4);
  bmp += data;
  auto r = ImageReader::Open(EncodedSource::FromBytes(bmp, "rle.bmp"));
  ASSERT_EQ(r->count(), 1);
  EXPECT_EQ(r->typeIdentifier(), "com.microsoft.bmp");
  EXPECT_EQ(r->statusAt(0), ImageReader::StatusComplete);
  const PixelBuffer px = r->decode(0);
  ASSERT_FALSE(px.isNull());
  EXPECT_EQ(px.width(), 4);
  EXPECT_EQ(px.height(), 2);
  // The buffer has the top row first, so row 0 holds the runs coded second and row 1 the four red
  // pixels coded first.
  EXPECT_EQ(ColorAt(px, 0, 0), 0x00FF00u);
  EXPECT_EQ(ColorAt(px, 3, 0), 0x000000u);
  EXPECT_EQ(ColorAt(px, 2, 1), 0xFF0000u);
}

namespace {

// Cut inside what the reader needs, a PNG decodes to nothing (and leaks
// nothing); cut inside its end chunk, the pixels are all there.
TEST(ImageReader, APngCutShortDecodesOnlyWhenItsImageDataIsWhole) {
  auto w = ImageWriter::Create("public.png", 1);
  w->addImage(Quadrants(64, 64), PropertyValue::MakeDict());
  std::string whole;
  ASSERT_TRUE(w->finalize(whole));
  // Both searches find a chunk's type, which follows its four length bytes. The chunk itself
  // therefore starts four bytes earlier than data or end.
  const std::size_t data = whole.find("IDAT"), end = whole.rfind("IEND");
  ASSERT_NE(data, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // The cuts follow from the PNG layout. 20 bytes are the signature, a length, a type and four of
  // the header's 13 bytes. data + 8 leaves four bytes of compressed pixels. end - 6 lies two bytes
  // before the end chunk, in the preceding check sum. end + 2 splits the name of the end chunk,
  // when all pixel data has already gone by.
  const struct {
    const char* where;
    std::size_t keep;
    bool decodes;
  } cases[] = {
      {"in the signature", 6, false},         {"in the header chunk", 20, false},
      {"in the image data", data + 8, false}, {"in the image data's check sum", end - 6, false},
      {"in the end chunk", end + 2, true},    {"whole", whole.size(), true},
  };
  for (const auto& c : cases) {
    auto r = ImageReader::Open(EncodedSource::FromBytes(whole.substr(0, c.keep)));
    EXPECT_EQ(!r->decode(0).isNull(), c.decodes) << c.where;
  }
}

} // namespace

namespace {

// The stated length is separate from the data so that a chunk can claim more than it holds. It is
// written high byte first: 0x7E000041 becomes 7E 00 00 41.
std::string PngChunk(const std::string& type, const std::string& data, uint32_t statedLength) {
  std::string c;
  for (int shift = 24; shift >= 0; shift -= 8)
    c += char(statedLength >> shift & 0xFF);
  return c + type + data + std::string(4, '\0'); // the check sum is not checked for text
}

// A text chunk that states a length far beyond the file's end is refused
// before the PNG library allocates for it; a text chunk that fits is read.
TEST(ImageReader, APngChunkLongerThanTheFileIsRefusedUnallocated) {
  auto w = ImageWriter::Create("public.png", 1);
  w->addImage(Quadrants(8, 8), PropertyValue::MakeDict());
  std::string plain;
  ASSERT_TRUE(w->finalize(plain));
  // The signature takes 8 bytes; the header chunk has 13 bytes of data and 12 of length, type and
  // check sum. Offset 33 is thus the first place where another chunk may go.
  const std::size_t afterHeader = 8 + 12 + 13;
  // The count of 23 covers the 21-character keyword, the zero that ends it and the byte for the
  // compression method. Without it the two zeros would be lost.
  const std::string text = std::string("Raw profile type exif\0\0", 23) + "x\x9c\x03\0\0\0\0\x01";
  const std::string fits = plain.substr(0, afterHeader) +
                           PngChunk("zTXt", text, uint32_t(text.size())) +
                           plain.substr(afterHeader);
  // The claim is almost 2 GiB but below the PNG limit of 2^31 - 1, so the limit alone does not
  // rule it out; the length has to be compared with what the file holds.
  const std::string claims =
      plain.substr(0, afterHeader) + PngChunk("zTXt", text, 0x7E000041) + plain.substr(afterHeader);

  // The codec is loaded first, so that only the chunk's allocation counts.
  auto good = ImageReader::Open(EncodedSource::FromBytes(fits));
  ASSERT_EQ(good->count(), 1);
  EXPECT_EQ(good->failureAt(0), "");
  EXPECT_FALSE(good->decode(0).isNull());

  const PeakMemory peak;
  auto r = ImageReader::Open(EncodedSource::FromBytes(claims));
  ASSERT_EQ(r->count(), 1);
  EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
  EXPECT_EQ(r->failureAt(0), "the file's PNG data is damaged");
  EXPECT_TRUE(r->decode(0).isNull());
  // The bound of 256 MiB leaves room for the reader's ordinary work, yet is far below the stated
  // length, so an allocation of that size that is counted in the peak breaks it.
  EXPECT_LT(peak.Rise(), uint64_t(256) << 20);
}

} // namespace

namespace {

// Lowest byte first, as BMP and TGA want it. A negative height passes as two's complement: -8000
// is 0xFFFFE0C0 and is written C0 E0 FF FF.
std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i)
    s.push_back(char((v >> (8 * i)) & 0xFF));
  return s;
}

// A BMP of width x height (top-down when height is negative) whose pixel data
// is data, with a grey palette where the depth has one; core gives the
// oldest header, of 16-bit sides and no coding.
std::string Bmp(int width, int height, int bits, uint32_t compression, const std::string& data,
                bool core = false) {
  // Depths up to 8 bits get a full palette, deeper ones none. An 8-bit file has its data at 14 +
  // 40 + 256 * 4 = 1078, a 24-bit one at 54, and a 24-bit one with the old header at 26.
  const uint32_t header = core ? 12 : 40, colours = bits <= 8 ? 1u << bits : 0;
  const uint32_t offset = 14 + header + colours * (core ? 3 : 4);
  std::string b =
      "BM" + Le(offset + uint32_t(data.size()), 4) + Le(0, 4) + Le(offset, 4) + Le(header, 4);
  // The old header has no field for the coding, so compression is ignored when core is set.
  if (core)
    b += Le(uint32_t(width), 2) + Le(uint32_t(height), 2) + Le(1, 2) + Le(uint32_t(bits), 2);
  else
    b += Le(uint32_t(width), 4) + Le(uint32_t(height), 4) + Le(1, 2) + Le(uint32_t(bits), 2) +
         Le(compression, 4) + Le(uint32_t(data.size()), 4) + Le(2835, 4) + Le(2835, 4) +
         Le(colours, 4) + Le(0, 4);
  // Entry i has the same value in each channel: entry 5 is 05 05 05 and a zero. The old header's
  // entries lack the fourth byte, which the offset above already allows for.
  for (uint32_t i = 0; i < colours; ++i)
    b += std::string(3, char(i)) + (core ? "" : std::string(1, '\0'));
  return b + data;
}

// The bytes of rows of a 24-bit BMP width pixels wide.
std::string BmpRows(int width, int rows) {
  // BMP rows are padded to a multiple of four bytes. 64 pixels are 1536 bits and give 192 bytes
  // with no padding; 5 pixels are 120 bits, or 15 bytes, and give 16.
  return std::string(std::size_t((width * 24 + 31) / 32 * 4) * std::size_t(rows), '\x80');
}

// A TGA of 24-bit pixels from the top, without an identifier or a colour map.
std::string Tga(int kind, int width, int height, const std::string& data) {
  // The header comes to 18 bytes. The nine zeros cover the colour map's description and the
  // picture's origin. Kind 2 is plain colour and kind 10 its run-length form.
  return std::string("\0\0", 2) + char(kind) + std::string(9, '\0') + Le(uint32_t(width), 2) +
         Le(uint32_t(height), 2) + "\x18\x20" + data;
}

// A TGA's run-length coded pixels: runs of 128 pixels of one grey.
std::string TgaRuns(int runs) {
  // The high bit of 0xFF marks a run and the low seven bits give its length less one, so 127 means
  // 128 pixels. One colour of three bytes follows. A 64 by 64 picture has 4096 pixels and needs 32
  // such runs.
  std::string data;
  for (int i = 0; i < runs; ++i)
    data += "\xFF\x80\x80\x80";
  return data;
}

std::string Radiance(int width, int height, const std::string& data) {
  return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
         std::to_string(width) + "\n" + data;
}

// Run-length coded Radiance scanlines of width pixels of one colour.
std::string RadianceLines(int width, int lines) {
  // Two bytes of 2 and the width, high byte first, announce a run-length scanline, whose four
  // components follow one after another. A run is 128 plus its length, at most 127, and then the
  // value. Width 300 splits into 127, 127 and 46, so a line takes 4 + 4 * 6 = 28 bytes.
  std::string line = {2, 2, char(width >> 8), char(width & 0xFF)};
  for (int component = 0; component < 4; ++component)
    for (int left = width; left > 0; left -= 127)
      line += {char(128 + std::min(left, 127)), char(0x80)};
  std::string all;
  for (int y = 0; y < lines; ++y)
    all += line;
  return all;
}

struct DataCase {
  const char* what;
  std::string bytes;
  // Handed over with the bytes: a TGA has no signature at its start, so the extension helps to
  // tell its kind.
  const char* name;
  bool refused; // as too short for its picture, before the picture is allocated
};

// A file whose header states a picture its data cannot hold (rows that are
// not there, too few runs) is refused before room is made for the picture;
// a picture whose file holds it, or holds at least half of it, opens, as
// does a run-length BMP whose runs may skip to its end.
TEST(ImageReader, PicturesAreCountedAgainstTheirFilesDataBeforeTheyAreAllocated) {
  // The partial pictures sit on both sides of one half. A whole 64 by 64 BMP has 64 * 192 = 12288
  // bytes of rows; 20 rows are 3840 and are refused, 40 rows are 7680 and open. The 1000 TGA runs
  // cover 128000 of 64 million pixels.
  const DataCase cases[] = {
      {"a BMP of 8000x8000 over 100 bytes", Bmp(8000, 8000, 24, 0, std::string(100, '\x80')),
       "x.bmp", true},
      {"a top-down BMP of 8000x8000 over 100 bytes",
       Bmp(8000, -8000, 24, 0, std::string(100, '\x80')), "x.bmp", true},
      {"an OS/2 BMP of 8000x8000 over 100 bytes",
       Bmp(8000, 8000, 24, 0, std::string(100, '\x80'), true), "x.bmp", true},
      {"a BMP of bit fields of 8000x8000 over 100 bytes",
       Bmp(8000, 8000, 32, 3, Le(0xFF0000, 4) + Le(0xFF00, 4) + Le(0xFF, 4) + std::string(100, 0)),
       "x.bmp", true},
      {"a BMP of 64x64 with 20 of its rows", Bmp(64, 64, 24, 0, BmpRows(64, 20)), "x.bmp", true},
      {"a BMP of 64x64 with 40 of its rows", Bmp(64, 64, 24, 0, BmpRows(64, 40)), "x.bmp", false},
      {"a whole BMP of 64x64", Bmp(64, 64, 24, 0, BmpRows(64, 64)), "x.bmp", false},
      {"a whole OS/2 BMP of 64x64", Bmp(64, 64, 24, 0, BmpRows(64, 64), true), "x.bmp", false},
      {"a run-length BMP of 8000x8000 that ends at once",
       Bmp(8000, 8000, 8, 1, std::string("\0\1", 2)), "x.bmp", false},
      {"a TGA of 8000x8000 over 100 bytes", Tga(2, 8000, 8000, std::string(100, '\x80')), "x.tga",
       true},
      {"a run-length TGA of 8000x8000 in 1000 runs of 128", Tga(10, 8000, 8000, TgaRuns(1000)),
       "x.tga", true},
      {"a whole TGA of 64x64", Tga(2, 64, 64, std::string(64 * 64 * 3, '\x80')), "x.tga", false},
      {"a whole run-length TGA of 64x64", Tga(10, 64, 64, TgaRuns(32)), "x.tga", false},
      {"a Radiance file of 8000x8000 over one scanline",
       Radiance(8000, 8000, RadianceLines(8000, 1)), "x.hdr", true},
      {"a whole run-length Radiance file of 300x64", Radiance(300, 64, RadianceLines(300, 64)),
       "x.hdr", false},
      {"a whole flat Radiance file of 4x4", Radiance(4, 4, std::string(4 * 4 * 4, '\x80')), "x.hdr",
       false},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, before the file is opened, so that a rise is charged to the case
    // that caused it.
    const PeakMemory peak;
    auto r = ImageReader::Open(EncodedSource::FromBytes(c.bytes, c.name));
    ASSERT_EQ(r->count(), 1);
    // Asked before any decode, as the refusal has to be known from opening and examining the file.
    const bool tooShort =
        r->failureAt(0).find("its data is too short for the picture") != std::string::npos;
    EXPECT_EQ(tooShort, c.refused) << r->failureAt(0);
    if (c.refused) {
      EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
      EXPECT_TRUE(r->decode(0).isNull());
      // At three bytes a pixel, 8000 by 8000 needs 192 million bytes, well over this bound of 64
      // MiB. Room made for the picture would therefore show.
      EXPECT_LT(peak.Rise(), uint64_t(64) << 20);
    } else if (r->headerAt(0) && r->headerAt(0)->width <= 300) {
      // Accepted pictures wider than 300 are not decoded here. The run-length BMP of 8000 by 8000
      // is rightly accepted, but its pixels would take hundreds of megabytes.
      EXPECT_FALSE(r->decode(0).isNull()) << r->failureAt(0);
    }
  }
}

} // namespace
