// Pictures with colour profiles, as ImageMagick writes them, decode to the
// colours ImageMagick's colour-managed decode gives; profiles that cannot be
// used leave the picture as if untagged and say why in the log; files of
// light show as sRGB's encoding of it.
#include <gtest/gtest.h>

#include <QRgba64>
#include <cctype>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <zlib.h>

#include "TestImages.h"
#include "platform/imageio/ColorTransform.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/JpegCodec.h"
#include "tests/support/ColorFixtures.h"
#include "tests/support/MeanDifference.h"

namespace K = ImagePropertyKeys;
using ColorFixtures::Magick;
using OtherTools::Scratch;

namespace {

// Null when the source cannot be opened as a picture, so callers test the result before they use
// it.
std::shared_ptr<ImageReader> Open(const std::string& path) {
  return ImageReader::Open(EncodedSource::FromFile(path));
}

// A file that does not open, or holds no picture, gives a null QImage instead of a crash.
// Format_RGB32 brings the result to 8 bits a channel without alpha, so decodes of different
// layouts can be compared pixel by pixel.
QImage Decoded(const std::string& path) {
  auto r = Open(path);
  if (!r || r->count() == 0)
    return {};
  return r->decode(0).view().convertToFormat(QImage::Format_RGB32);
}

// The name becomes the scratch file's name, so two different profiles under one name would
// overwrite each other. Tagged passes the picture's name, which gives "prophoto.png.icc" beside
// "prophoto.png".
std::string ProfilePath(const std::string& name, const std::string& bytes) {
  return ColorFixtures::Written(name + ".icc", bytes);
}

// rose: at twice its size, in sRGB, converted into the profile and tagged with it.
std::string Tagged(const std::string& name, const std::string& profile,
                   const std::vector<std::string>& extra = {}) {
  const std::string out = Scratch(name);
  // ImageMagick works through these in order. The picture starts without a profile, so the first
  // -profile merely states that its numbers are sRGB; the second then has a source to convert
  // from. Without the first, the second would only label the sRGB numbers with the new profile and
  // convert nothing.
  std::vector<std::string> args = {"rose:",
                                   "-resize",
                                   "200%",
                                   "-profile",
                                   ColorFixtures::SRGBPath(),
                                   "-profile",
                                   ProfilePath(name, profile)};
  // The extras come after the conversion and before the output name, so settings such as -quality
  // and -depth act on the file as it is written.
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back(out);
  // An empty path means the tool failed. Callers pass it on and the test reports it.
  return Magick(args) ? out : std::string();
}

// The same bytes with exiv2's changes.
std::string Edited(const std::string& from, const std::string& name,
                   const std::function<void(Exiv2::Image&)>& edit) {
  const std::string out = Scratch(name);
  // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
  QFile::remove(QString::fromStdString(out));
  if (!QFile::copy(QString::fromStdString(from), QString::fromStdString(out)))
    return {};
  auto image = Exiv2::ImageFactory::open(out);
  // writeMetadata writes the metadata the image object holds, so the file's own must be read
  // before the edit or it would be lost.
  image->readMetadata();
  edit(*image);
  image->writeMetadata();
  return out;
}

// A PNG chunk with its length and check sum.
std::string Chunk(const char* type, const std::string& data) {
  std::string c;
  auto be32 = [&c](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
      c.push_back(char(v >> s & 0xFF));
  };
  // The length counts the data alone, while the check sum further down covers the type and the
  // data but not the length. A chunk is thus 12 bytes longer than its data.
  be32(uint32_t(data.size()));
  const std::string body = std::string(type, 4) + data;
  c += body;
  be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
  return c;
}

// PNG stores gamma and chromaticities as whole numbers of 1/100000, big-endian: 0.3457 becomes
// 34570, the bytes 00 00 87 0A. Rounding matters, since the product in floating point can fall
// just under the whole number and a plain cast would lose one.
std::string Be32s(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) {
    const uint32_t n = uint32_t(std::lround(v * 100000));
    for (int shift = 24; shift >= 0; shift -= 8)
      s.push_back(char(n >> shift & 0xFF));
  }
  return s;
}

// A ProPhoto picture whose PNG says so only by its chromaticity and gamma chunks.
std::string ChromaticitiesPng() {
  // Removing the profile with +profile leaves the pixel numbers as they are, still ProPhoto's. The
  // excluded chunks keep ImageMagick from stating a colour space of its own, so the two chunks put
  // in below are the sole statement. cHRM takes the white point first, then red, green and blue,
  // each as x and y.
  const std::string tagged = Tagged("chrm-source.png", ColorFixtures::ProPhoto());
  const std::string bare = Scratch("chrm-bare.png");
  if (tagged.empty() ||
      !Magick({tagged, "+profile", "*", "-define",
               "png:exclude-chunk=iCCP,sRGB,gAMA,cHRM,bKGD,tIME,tEXt,zTXt,vpAg,oFFs,pHYs", bare}))
    return {};
  std::string bytes = TestImages::ReadFile(bare);
  // After the signature and IHDR (8 + 25 bytes).
  bytes.insert(33, Chunk("gAMA", Be32s({1 / 1.8})) +
                       Chunk("cHRM", Be32s({0.3457, 0.3585, 0.7347, 0.2653, 0.1596, 0.8404, 0.0366,
                                            0.0001})));
  return ColorFixtures::Written("chrm.png", bytes);
}

// One row of the table. The makers are plain function pointers, so lambdas without captures fit,
// and the tools run when a test calls them, not while the table is set up.
struct Tagging {
  // Also the test's name, so it must be unique and hold just letters, digits or underscores. A
  // name that starts with "Cmyk" lets the test be skipped when Ghostscript's profile is absent.
  const char* name;
  // Makes the file; empty when the tools could not.
  std::string (*make)();
  // The file ImageMagick decodes for the reference (its own profile reader
  // lacks the file's kind): empty for the file itself.
  std::string (*reference)();
  const char* profileName; // nullptr: none stated
};

// A Photoshop file with the profile as its first image resource.
std::string WithPsdProfile(std::string psd, const std::string& icc) {
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
  };
  // Each byte goes through uint8_t first: where char is signed, a byte of 0x80 or more would
  // otherwise spread its sign over the higher bits.
  auto read32 = [&psd](std::size_t at) {
    return uint32_t(uint8_t(psd[at])) << 24 | uint32_t(uint8_t(psd[at + 1])) << 16 |
           uint32_t(uint8_t(psd[at + 2])) << 8 | uint8_t(psd[at + 3]);
  };
  // The least a file needs for the reads below: a 26-byte header, the 4-byte length of the colour
  // mode data and the 4-byte length of the image resources.
  if (psd.size() < 34)
    return {};
  // Where the resource section's length field stands, after the header and the colour mode data.
  // With no colour mode data that is 26 + 4 + 0 = 30.
  const std::size_t resources = 26 + 4 + read32(26);
  // A resource is its signature, its number (0x040F is the ICC profile), a name, a size and the
  // data. The last two zeros are an empty name padded to an even length. The explicit 4 keeps
  // those zeros, at which a plain literal would end.
  std::string block = "8BIM" + std::string("\x04\x0F\0\0", 4) + be32(uint32_t(icc.size())) + icc;
  // Resources are padded to an even length. The pad byte is not in the resource's own size but
  // does count in the section's: a profile of 501 bytes makes a block of 513, padded to 514.
  if (block.size() % 2)
    block.push_back('\0');
  const std::string length = be32(read32(resources) + uint32_t(block.size()));
  // The old length field is replaced, the new block comes first and the resources already there
  // follow it unchanged.
  return psd.substr(0, resources) + length + block + psd.substr(resources + 4);
}

// rose: tagged with Ghostscript's CMYK profile, as in Tagged; empty without it.
std::string CmykTagged(const std::string& name, const std::vector<std::string>& extra = {}) {
  const std::string cmyk = ColorFixtures::Ghostscript("default_cmyk.icc");
  return cmyk.empty() ? std::string() : Tagged(name, cmyk, extra);
}

// Both decodes round their own conversions.
constexpr double kTolerance = 1;

// Serves as maker and as reference in several rows. Each call writes the same file again at the
// same path.
std::string ProPhotoPng() {
  return Tagged("prophoto.png", ColorFixtures::ProPhoto());
}

const Tagging kTaggings[] = {
    {"ProPhotoJpeg",
     [] {
       return Tagged("prophoto.jpg", ColorFixtures::ProPhoto(), {"-quality", "95"});
     },
     nullptr, "ProPhoto RGB test profile"},
    {"AdobeJpeg",
     [] {
       return Tagged("adobe.jpg", IccProfile::AdobeRGB(), {"-quality", "95"});
     },
     nullptr, "Adobe RGB (1998)"},
    {"ProPhotoPng", ProPhotoPng, nullptr, "ProPhoto RGB test profile"},
    {"ProPhotoTiff", [] { return Tagged("prophoto.tif", ColorFixtures::ProPhoto()); }, nullptr,
     "ProPhoto RGB test profile"},
    {"ProPhotoTiff16",
     [] {
       return Tagged("prophoto16.tif", ColorFixtures::ProPhoto(), {"-depth", "16"});
     },
     nullptr, "ProPhoto RGB test profile"},
    {"ProPhotoPsd", [] { return Tagged("prophoto.psd", ColorFixtures::ProPhoto()); }, nullptr,
     "ProPhoto RGB test profile"},
    {"ProPhotoBmp",
     [] {
       // BMP is lossless, so the PNG it was made from holds the same pixel numbers and can stand
       // as the reference. The BMP: prefix fixes the format whatever the file's name.
       const std::string png = ProPhotoPng(), bmp = Scratch("prophoto.bmp");
       return !png.empty() && Magick({png, "BMP:" + bmp}) ? bmp : std::string();
     },
     ProPhotoPng, "ProPhoto RGB test profile"},
    {"ProPhotoJpeg2000",
     [] {
       // The profile is stripped without a conversion, so the plain file keeps ProPhoto numbers
       // until exiv2 adds the profile that explains them.
       const std::string png = ProPhotoPng(), plain = Scratch("prophoto-plain.jp2");
       if (png.empty() || !Magick({png, "+profile", "*", "-quality", "100", plain}))
         return std::string();
       // ImageMagick writes no profile into JPEG 2000; exiv2 puts it in the colour box.
       return Edited(plain, "prophoto.jp2", [](Exiv2::Image& image) {
         const std::string& icc = ColorFixtures::ProPhoto();
         Exiv2::DataBuf buf(reinterpret_cast<const Exiv2::byte*>(icc.data()), long(icc.size()));
         image.setIccProfile(buf);
       });
     },
     ProPhotoPng, "ProPhoto RGB test profile"},
    {"CmykJpeg",
     [] {
       return CmykTagged("cmyk.jpg", {"-quality", "95"});
     },
     nullptr, nullptr},
    {"CmykTiff", [] { return CmykTagged("cmyk.tif"); }, nullptr, nullptr},
    {"CmykTiff16",
     [] {
       return CmykTagged("cmyk16.tif", {"-depth", "16"});
     },
     nullptr, nullptr},
    // OpenImageIO would read the run-length coded one, without its profile.
    {"CmykPsd",
     [] {
       return CmykTagged("cmyk.psd", {"-compress", "RLE"});
     },
     nullptr, nullptr},
    {"CmykPsdZip",
     [] {
       return CmykTagged("cmyk-zip.psd", {"-compress", "Zip"});
     },
     nullptr, nullptr},
    // A grey flattened image read here, its layers Deflate-coded (ImageMagick
    // writes no grey profile into it: the profile's resource put in).
    {"GrayPsdZip",
     [] {
       const std::string plain = Scratch("gray-plain.psd");
       if (!Magick({"rose:", "-resize", "200%", "-colorspace", "gray", "-compress", "Zip", plain}))
         return std::string();
       QFile f(QString::fromStdString(plain));
       if (!f.open(QIODevice::ReadOnly))
         return std::string();
       return ColorFixtures::Written(
           "gray.psd", WithPsdProfile(f.readAll().toStdString(), ColorFixtures::Gray(1.8)));
     },
     nullptr, "Grey test profile"},
    {"GrayJpeg",
     [] {
       const std::string out = Scratch("gray.jpg");
       return Magick({"rose:", "-resize", "200%", "-colorspace", "gray", "-profile",
                      ProfilePath("gray18", ColorFixtures::Gray(1.8)), "-quality", "95", out})
                  ? out
                  : std::string();
     },
     nullptr, "Grey test profile"},
    {"PngChromaticities", ChromaticitiesPng, ProPhotoPng, nullptr},
    {"ExifAdobeRgb",
     [] {
       // This file is also the reference, which the row's last function names without making it.
       // It therefore exists only once make() has run.
       const std::string tagged =
           Tagged("exif-source.jpg", IccProfile::AdobeRGB(), {"-quality", "95"});
       if (tagged.empty())
         return std::string();
       return Edited(tagged, "exif-adobe.jpg", [](Exiv2::Image& image) {
         image.clearIccProfile();
         // ColorSpace 0xFFFF means uncalibrated and says nothing of which space it is; the
         // interoperability index R03 is what marks Adobe RGB. With the ICC profile gone, these
         // two entries alone carry the colour space.
         image.exifData()["Exif.Photo.ColorSpace"] = uint16_t(0xFFFF);
         image.exifData()["Exif.Iop.InteroperabilityIndex"] = "R03";
       });
     },
     [] { return Scratch("exif-source.jpg"); }, "Adobe RGB (1998)"},
};

class TaggedFile : public ::testing::TestWithParam<Tagging> {};

TEST_P(TaggedFile, DecodesAsImageMagickManagesItsColours) {
  const Tagging& c = GetParam();
  // Must run before c.reference(), which may name a file that this call writes.
  const std::string path = c.make();
  // A missing file is excused only for a Cmyk row on a machine without the profile. If the profile
  // is there and the tools still fail, the assertion below fails the test.
  if (path.empty() && std::string(c.name).rfind("Cmyk", 0) == 0 &&
      ColorFixtures::Ghostscript("default_cmyk.icc").empty()) {
    GTEST_SKIP() << "Ghostscript's CMYK profile is not installed";
  }
  ASSERT_FALSE(path.empty()) << "the tools made no file";
  auto r = Open(path);
  ASSERT_TRUE(r && r->count() > 0);
  const PixelBuffer pixels = r->decode(0);
  ASSERT_FALSE(pixels.isNull()) << r->failureAt(0);
  const QImage ours = pixels.view().convertToFormat(QImage::Format_RGB32);
  const QImage magick = ColorFixtures::ManagedDecode(c.reference ? c.reference() : path);
  ASSERT_FALSE(magick.isNull());
  EXPECT_LE(MeanDifference(ours, magick.convertToFormat(QImage::Format_RGB32)), kTolerance);
  const PropertyValue p = r->propertiesAt(0);
  // Rows without a stated name leave the property unchecked.
  if (c.profileName) {
    EXPECT_EQ(p.string(K::ProfileName), c.profileName);
  }
}

std::string TaggingName(const ::testing::TestParamInfo<Tagging>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Files, TaggedFile, ::testing::ValuesIn(kTaggings), TaggingName);

TEST(ImageReaderColor, AProPhotoRedIsTheSrgbRedItWasMadeFrom) {
  const std::string profile = ProfilePath("red-prophoto", ColorFixtures::ProPhoto());
  // JPEG's own loss moves a saturated colour by a few steps.
  for (const auto& [type, tolerance] : {std::pair{"jpg", 5}, {"png", 1}, {"tif", 1}}) {
    SCOPED_TRACE(type);
    const std::string path = Scratch(std::string("red.") + type);
    ASSERT_TRUE(Magick({"-size", "64x48", "xc:rgb(220,40,40)", "-profile",
                        ColorFixtures::SRGBPath(), "-profile", profile, "-quality", "95", path}));
    auto r = Open(path);
    const PixelBuffer px = r->decode(0);
    ASSERT_FALSE(px.isNull());
    const QRgb magick = ColorFixtures::ManagedDecode(path).pixel(32, 24);
    // The thumbnail road too, from the shrunk decode.
    ImageReader::ThumbnailOptions o;
    // 64x48 shrunk to a longest side of 16 is 16x12, so (8, 6) is the middle of the thumbnail as
    // (32, 24) is of the picture.
    o.maxPixelSize = 16;
    o.fromImageAlways = true;
    for (const QRgb c : {px.view().pixel(32, 24), r->thumbnail(0, o).view().pixel(8, 6)}) {
      EXPECT_NEAR(qRed(c), 220, tolerance);
      EXPECT_NEAR(qGreen(c), 40, tolerance);
      EXPECT_NEAR(qBlue(c), 40, tolerance);
      EXPECT_NEAR(qRed(c), qRed(magick), 1);
      EXPECT_NEAR(qGreen(c), qGreen(magick), 1);
      EXPECT_NEAR(qBlue(c), qBlue(magick), 1);
    }
  }
}

TEST(ImageReaderColor, SixteenBitPicturesAreConvertedAtSixteenBits) {
  const std::string path = Scratch("gradient16.tif");
  ASSERT_TRUE(Magick({"-size", "256x64", "gradient:rgb(250,20,20)-rgb(20,60,240)", "-depth", "16",
                      "-profile", ColorFixtures::SRGBPath(), "-profile",
                      ProfilePath("gradient-prophoto", ColorFixtures::ProPhoto()), path}));
  auto r = Open(path);
  const PixelBuffer px = r->decode(0);
  // Without this, a decode that dropped to 8 bits would show up merely as a larger mean error.
  ASSERT_EQ(PixelBuffer::BitsPerComponent(px.layout()), 16);
  const QImage ours = px.view();
  // The exact conversion of the file's numbers, in floating point.
  const std::string rawPath = Scratch("gradient16-raw.png");
  // The profile is removed without a conversion, so this PNG carries the file's own ProPhoto
  // numbers. PNG48 forces 16 bits a channel.
  ASSERT_TRUE(Magick({path, "+profile", "*", "-depth", "16", "PNG48:" + rawPath}));
  const QImage raw(QString::fromStdString(rawPath));
  ASSERT_EQ(raw.size(), ours.size());
  const std::string& pro = ColorFixtures::ProPhoto();
  cmsHPROFILE in = cmsOpenProfileFromMem(pro.data(), cmsUInt32Number(pro.size()));
  cmsHPROFILE out = cmsCreate_sRGBProfile();
  // Doubles in and out, and no optimisation, keep Little CMS from replacing the calculation with
  // precomputed tables, whose error would blur the reference.
  cmsHTRANSFORM exact = cmsCreateTransform(in, TYPE_RGB_DBL, out, TYPE_RGB_DBL, INTENT_PERCEPTUAL,
                                           cmsFLAGS_NOOPTIMIZE);
  // Summed over three channels and averaged at the end. Rounding to 8 bits would be off by up to
  // about 128 of 65535 and by about 64 on average, so the limit of 16 tells a true 16-bit
  // conversion from an 8-bit one.
  double sum = 0;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) {
      const QRgba64 a = ours.pixelColor(x, y).rgba64(), b = raw.pixelColor(x, y).rgba64();
      double rgb[3] = {b.red() / 65535.0, b.green() / 65535.0, b.blue() / 65535.0}, want[3];
      cmsDoTransform(exact, rgb, want, 1);
      const int got[3] = {a.red(), a.green(), a.blue()};
      // The floating-point transform can give values outside 0 to 1 for colours sRGB cannot hold,
      // while the decoded pixels cannot leave that range.
      for (int c = 0; c < 3; ++c)
        sum += std::fabs(got[c] - std::clamp(want[c], 0.0, 1.0) * 65535);
    }
  cmsDeleteTransform(exact);
  cmsCloseProfile(in);
  cmsCloseProfile(out);
  // Well under one step of 8 bits (257 at 16 bits).
  EXPECT_LT(sum / (3.0 * ours.width() * ours.height()), 16);
}

TEST(ImageReaderColor, AnSrgbProfileChangesNothingAndMakesNoTransform) {
  const std::string plain = Scratch("plain.png"), tagged = Scratch("srgb-tagged.png");
  ASSERT_TRUE(Magick({"rose:", "+profile", "*", plain}));
  ASSERT_TRUE(Magick({"rose:", "-profile", ColorFixtures::SRGBPath(), tagged}));
  // Taken before both decodes, so a transform made for either picture would show in the count.
  const int made = ColorTransform::MadeCount();
  const QImage a = Decoded(plain), b = Decoded(tagged);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ColorTransform::MadeCount(), made);
}

// Messages of the log while the test runs.
std::mutex gLogMutex;
// The list of the Log now alive, or null when there is none; Collect drops messages then.
std::vector<std::string>* gLog = nullptr;
// Qt may call the handler from any thread that logs, so the lock keeps two messages from growing
// the list at once.
void Collect(QtMsgType, const QMessageLogContext&, const QString& text) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  if (gLog)
    gLog->push_back(text.toStdString());
}

// Catches Qt's messages from its construction to the end of its scope, also when an assertion
// leaves the test early. They do not reach the earlier handler meanwhile. There is one gLog, so
// two of these must not overlap.
struct Log {
  std::vector<std::string> lines;
  QtMessageHandler before;
  Log() {
    // Set before the handler goes in, so the first message already has a list; the destructor
    // undoes the two in reverse.
    gLog = &lines;
    before = qInstallMessageHandler(Collect);
  }
  ~Log() {
    qInstallMessageHandler(before);
    gLog = nullptr;
  }
};

uint32_t Be32(const std::string& s, std::size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
         uint32_t(uint8_t(s[at + 2])) << 8 | uint8_t(s[at + 3]);
}
// Overwrites four bytes in place. The string keeps its length, so the offsets in a profile's tag
// table stay right.
void SetBe32(std::string& s, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s[at + std::size_t(i)] = char(v >> (24 - 8 * i) & 0xFF);
}

struct BadProfile {
  const char* name;
  std::string (*bytes)();
  const char* reason; // a part of what the log says
};

// The offsets are those of an ICC profile: the stated size at 0, the colour space at 16, the
// number of tags at 128, and from 132 one entry of 12 bytes for each tag, holding signature,
// offset and size.
const BadProfile kBadProfiles[] = {
    {"CutShort", [] { return IccProfile::AdobeRGB().substr(0, 300); }, "cut short"},
    {"SizeBeyondItsEnd",
     [] {
       std::string p = IccProfile::AdobeRGB();
       SetBe32(p, 0, uint32_t(p.size() + 4096));
       return p;
     },
     "cut short"},
    {"TagBeyondItsEnd",
     [] {
       std::string p = IccProfile::AdobeRGB();
       // Byte 136 is the first tag's offset. The tag now starts 8 bytes before the end, so data
       // longer than 8 bytes runs past it.
       SetBe32(p, 128 + 4 + 4, uint32_t(p.size() - 8));
       return p;
     },
     "beyond its end"},
    {"HugeTagCount",
     [] {
       std::string p = IccProfile::AdobeRGB();
       // At 12 bytes an entry this count needs more than 32 bits can hold, so a bounds check done
       // in 32 bits would wrap.
       SetBe32(p, 128, 0x7FFFFFFF);
       return p;
     },
     "tags"},
    {"CmykProfileInAnRgbPicture",
     [] {
       // Without Ghostscript's profile a grey one takes its place. Either describes colours other
       // than RGB, so the reason expected in the log is the same.
       const std::string cmyk = ColorFixtures::Ghostscript("default_cmyk.icc");
       return cmyk.empty() ? ColorFixtures::Gray(2.2) : cmyk;
     },
     "the picture's are RGB"},
    {"NoTransformCanBeBuilt",
     [] {
       // Without its red curve the profile describes no conversion.
       std::string p = IccProfile::AdobeRGB();
       // Renames the tag and leaves its entry and data where they are. The sizes and offsets still
       // hold, so the failure comes when the transform is built.
       for (uint32_t i = 0, n = Be32(p, 128); i < n; ++i)
         if (p.compare(132 + i * 12, 4, "rTRC") == 0)
           p.replace(132 + i * 12, 4, "zzzz");
       return p;
     },
     "Little CMS"},
    {"NoProfileAtAll", [] { return std::string(600, 'x'); }, "no colour profile"},
    {"AColourSpaceNoOneKnows",
     [] {
       std::string p = IccProfile::AdobeRGB();
       SetBe32(p, 16, 0x80000000u);
       return p;
     },
     "other colours"},
};

class BadProfileTest : public ::testing::TestWithParam<BadProfile> {};

TEST_P(BadProfileTest, OpensAsUntaggedAndTheLogSaysWhy) {
  const BadProfile& c = GetParam();
  PixelBuffer px = PixelBuffer::Allocate(32, 24, PixelBuffer::Layout::BGRX8);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x)
      reinterpret_cast<uint32_t*>(px.mutableRow(y))[x] = qRgb(200, 40 + x * 4, 30 + y * 5);
  JpegCodec::EncodeOptions o;
  o.quality = 95;
  std::string plain, bad;
  // Encoded with the same options but before the profile is set, so the two files hold the same
  // picture and differ by the profile.
  ASSERT_TRUE(JpegCodec::Encode(px, o, plain));
  o.icc = c.bytes();
  ASSERT_TRUE(JpegCodec::Encode(px, o, bad));
  const std::string path = ColorFixtures::Written(std::string(c.name) + ".jpg", bad);
  // Starts after the files are made, so the count below covers just opening and decoding.
  Log log;
  auto r = Open(path);
  const PixelBuffer decoded = r->decode(0);
  ASSERT_FALSE(decoded.isNull());
  // Exact equality: a profile applied even in part would change some pixels.
  EXPECT_EQ(decoded.view(),
            JpegCodec::Decode(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()).view());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
  // Once per picture, not at every decode.
  r->decode(0);
  EXPECT_EQ(log.lines.size(), 1u);
}

std::string BadName(const ::testing::TestParamInfo<BadProfile>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Profiles, BadProfileTest, ::testing::ValuesIn(kBadProfiles), BadName);

TEST(ImageReaderColor, AProfileLargerThanTheLimitIsNotInflated) {
  // An iCCP chunk whose profile inflates past the limit: zeros compress well.
  const std::string bare = Scratch("huge-icc-bare.png");
  ASSERT_TRUE(Magick({"rose:", "+profile", "*", "-define", "png:exclude-chunk=all", bare}));
  std::string bytes = TestImages::ReadFile(bare);
  // Just past the limit once inflated, yet small in the file. The first 132 bytes, a true header
  // and tag count, and the corrected size field keep the profile from being refused as no profile
  // or as cut short.
  std::string huge(IccProfile::kMaxBytes + 4096, '\0');
  huge.replace(0, 132, IccProfile::SRGB().substr(0, 132));
  SetBe32(huge, 0, uint32_t(huge.size()));
  // compress reads packedSize as the room it has and returns in it the length it wrote, hence the
  // worst case first and the resize after.
  uLongf packedSize = compressBound(uLong(huge.size()));
  std::string packed(packedSize, '\0');
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                     reinterpret_cast<const Bytef*>(huge.data()), uLong(huge.size())),
            Z_OK);
  packed.resize(packedSize);
  // The chunk's data is a name, its ending zero, a zero for the compression method and the zlib
  // stream; the explicit 6 keeps both zeros. Offset 33 is right after IHDR, as iCCP has to come
  // before the pixel data.
  bytes.insert(33, Chunk("iCCP", std::string("huge\0\0", 6) + packed));
  const std::string path = ColorFixtures::Written("huge-icc.png", bytes);
  Log log;
  const QImage ours = Decoded(path);
  ASSERT_FALSE(ours.isNull());
  EXPECT_EQ(ours, Decoded(bare));
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines[0].find("larger than"), std::string::npos) << log.lines[0];
}

TEST(ImageReaderColor, ACmykJpegWithoutAProfileShowsAsBefore) {
  const std::string path = Scratch("cmyk-untagged.jpg");
  ASSERT_TRUE(Magick({"rose:", "-colorspace", "CMYK", "+profile", "*", path}));
  auto r = Open(path);
  const QImage ours = r->decode(0).view().convertToFormat(QImage::Format_RGB32);
  // What the inks leave of the paper, as other readers show them without a profile.
  EXPECT_LE(MeanDifference(
                ours, OtherTools::ImageMagickDecode(path).convertToFormat(QImage::Format_RGB32)),
            2);
}

// A Radiance file of one row of light, from 2^-12 to 4 in steps of half a
// stop, grey and coloured: each pixel a mantissa of each colour and their
// shared exponent.
std::string RadianceRow() {
  std::string pixels;
  int width = 0;
  for (int exponent = 116; exponent <= 131; ++exponent)
    for (int m : {128, 181}) {
      // A channel is its mantissa / 256 * 2^(exponent - 128): 128 with exponent 129 is light of 1.
      // The step from 128 to 181 is a factor of about 1.41, half a stop.
      pixels += {char(m), char(m), char(m), char(exponent)};
      pixels += {char(m), char(m / 2), char(m / 5), char(exponent)};
      width += 2;
    }
  // 16 exponents, 2 mantissas and 2 colours make a row of 64 pixels. They are stored flat; the row
  // begins with bytes of 128, so a reader does not take it for a run-length coded one, which
  // begins with 2, 2.
  return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X " + std::to_string(width) + "\n" + pixels;
}

// ImageMagick's conversion of a file of light to an 8-bit sRGB file, which
// encodes the light before it takes 8 bits of it.
QImage MagickSrgb(const std::string& path) {
  // Written beside the source under its full name, so light.hdr gives light.hdr.png. A failed
  // conversion gives a null image.
  const std::string png = path + ".png";
  return Magick({path, "PNG24:" + png}) ? QImage(QString::fromStdString(png)) : QImage();
}

// Files of light (Radiance's, OpenEXR's) show as sRGB's encoding of their
// light, within a level of ImageMagick's conversion of them to an 8-bit sRGB
// file, deep shadows too, light above 1 white.
TEST(ImageReaderColor, FilesOfLightShowAsImageMagickEncodesThemInSrgb) {
  const std::string hdr = ColorFixtures::Written("light.hdr", RadianceRow());
  const std::string ramp = Scratch("light-ramp.exr"), rose = Scratch("light-rose.exr");
  ASSERT_TRUE(Magick({"-size", "4x256", "gradient:white-black", ramp}));
  ASSERT_TRUE(Magick({"rose:", rose}));
  for (const std::string& path : {hdr, ramp, rose}) {
    SCOPED_TRACE(path);
    const QImage ours = Decoded(path);
    ASSERT_FALSE(ours.isNull()) << Open(path)->failureAt(0);
    // The largest difference, not the mean, in which a few wrong pixels in the deep shadows would
    // vanish.
    EXPECT_LE(LargestDifference(ours, MagickSrgb(path).convertToFormat(QImage::Format_RGB32)), 1);
  }
}

} // namespace
