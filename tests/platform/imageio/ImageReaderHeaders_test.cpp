// The facts of files whose codec decodes (or paints) pictures as it opens a
// file, read from their headers instead: what the reader's open reports of
// JPEG 2000 and GIF files is what OpenImageIO's plug-in says of them once it
// has decoded them, for files of other writers of every variant; and opening
// large files of those kinds, a run-length coded BMP and a Photoshop file
// with a thumbnail, costs the program their bytes, no decoder's pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/imageio/GifHeader.h"
#include "platform/imageio/ImageReader.h"
#include "platform/imageio/Jpeg2000Header.h"
#include "platform/imageio/OiioCodec.h"
#include "platform/imageio/TgaHeader.h"
#include "tests/support/OtherTools.h"
#include "tests/support/PeakMemory.h"

namespace {

constexpr uint64_t kMB = uint64_t(1) << 20;
using Infos = std::vector<OiioCodec::ImageInfo>;

const uint8_t* Data(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data());
}

std::string Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The keys of a dictionary and its groups, for a message.
std::string Keys(const PropertyValue& p) {
  std::string out;
  for (const PropertyValue::Entry& e : p.dict()) {
    out += e.key;
    if (e.value.isDict())
      out += "{" + Keys(e.value) + "}";
    else if (!e.value.text().empty())
      out += "=" + e.value.text();
    else if (e.value.isNumber())
      out += "=" + std::to_string(e.value.integerValue());
    out += " ";
  }
  return out;
}

void ExpectSame(const std::vector<OiioCodec::ImageInfo>& ours,
                const std::vector<OiioCodec::ImageInfo>& theirs) {
  ASSERT_EQ(ours.size(), theirs.size()) << "images";
  for (std::size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    const OiioCodec::ImageInfo &a = ours[i], &b = theirs[i];
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.channels, b.channels);
    EXPECT_EQ(a.bitsPerSample, b.bitsPerSample);
    EXPECT_EQ(a.isFloat, b.isFloat);
    EXPECT_EQ(a.hasAlpha, b.hasAlpha);
    EXPECT_EQ(a.reduced, b.reduced);
    EXPECT_EQ(int(a.layout), int(b.layout));
    EXPECT_TRUE(a.properties == b.properties)
        << "ours: " << Keys(a.properties) << "\ntheirs: " << Keys(b.properties);
    EXPECT_EQ(a.icc, b.icc) << "the profile";
  }
}

// Pictures the files are written from: photo.png (64x48 RGB), photo16.png,
// ramp.png (its alpha running from opaque to clear), grey.pgm, odd.png
// (63x47), few.png (16 colours) and bw.png; the sRGB profile as $srgb.
constexpr const char* kSources = R"(set -euo pipefail
export MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1
srgb=/usr/share/color/icc/ghostscript/srgb.icc
if [ ! -e photo.png ]; then
  convert -size 64x48 gradient:'rgb(230,40,20)-rgb(20,60,220)' \
    -fill yellow -draw 'circle 32,24 32,10' -depth 16 PNG48:photo16.png
  convert photo16.png -depth 8 PNG24:photo.png
  convert photo.png \( -size 48x64 gradient:white-black -rotate -90 \) -alpha off \
    -compose CopyOpacity -composite PNG32:ramp.png
  convert photo.png -colorspace gray -depth 8 grey.pgm
  convert photo.png -resize 63x47! PNG24:odd.png
  convert photo.png +dither -colors 16 PNG24:few.png
  convert photo.png -colorspace gray -threshold 50% -depth 8 PNG:bw.png
fi
)";

struct HeaderCase {
  const char* name;  // the file
  const char* write; // shell commands that write it ($f) from the sources
};

// JPEG 2000: OpenJPEG's tool in every layout of its components (grey,
// colour, alpha, 12 and 16 bits, sampled components, origins away from the
// grid's, tiles), a bare codestream, ImageMagick's and libvips' files, a
// profile in the colour box (after one of a method OpenJPEG passes over),
// and a palette with its mapping.
const HeaderCase kJpeg2000[] = {
    {"lossless.jp2", "opj_compress -i photo.png -o $f"},
    {"grey.jp2", "opj_compress -i grey.pgm -o $f"},
    {"grey12.jp2", "pamdepth 4095 grey.pgm >g.pgm && opj_compress -i g.pgm -o $f"},
    {"rgb16.jp2", "opj_compress -i photo16.png -o $f"},
    {"rgba.jp2", "opj_compress -i ramp.png -o $f"},
    {"sampled.jp2", "opj_compress -i odd.png -o $f -s 2,2"},
    {"chroma-sampled.jp2",
     "python3 -c \"import sys; sys.stdout.buffer.write(bytes(range(256))*50)\" >p.raw && "
     "head -c $((63*47 + 2*32*24)) p.raw >q.raw && "
     "opj_compress -i q.raw -o $f -F 63,47,3,8,u@1x1:2x2:2x2 -mct 0"},
    {"origin.jp2", "opj_compress -i odd.png -o $f -d 5,3 -t 16,16 -T 2,1 -n 3"},
    {"tiles.jp2", "opj_compress -i photo.png -o $f -t 32,32 -n 3"},
    {"codestream.j2k", "opj_compress -i photo.png -o $f"},
    {"magick.jp2", "convert photo.png -quality 40 $f"},
    {"vips.jp2", "vips jp2ksave photo.png $f --lossless"},
    {"profile.jp2",
     "opj_compress -i photo.png -o p.jp2 && python3 - p.jp2 $srgb >$f <<'EOF'\n"
     "import struct, sys\n"
     "b = open(sys.argv[1], 'rb').read(); icc = open(sys.argv[2], 'rb').read()\n"
     "def box(t, d): return struct.pack('>I', 8 + len(d)) + t + d\n"
     "h = b.index(b'jp2h') - 4; n = struct.unpack('>I', b[h:h + 4])[0]\n"
     "inner = b[h + 8:h + n]; c = inner.index(b'colr') - 4\n"
     "m = struct.unpack('>I', inner[c:c + 4])[0]\n"
     "colr = box(b'colr', b'\\x03\\x00\\x00' + icc) + box(b'colr', b'\\x02\\x00\\x00' + icc)\n"
     "inner = inner[:c] + colr + inner[c + m:]\n"
     "sys.stdout.buffer.write(b[:h] + box(b'jp2h', inner) + b[h + n:])\n"
     "EOF"},
    {"palette.jp2", "opj_compress -i grey.pgm -o p.jp2 && python3 - p.jp2 >$f <<'EOF'\n"
                    "import struct, sys\n"
                    "b = open(sys.argv[1], 'rb').read()\n"
                    "def box(t, d): return struct.pack('>I', 8 + len(d)) + t + d\n"
                    "h = b.index(b'jp2h') - 4; n = struct.unpack('>I', b[h:h + 4])[0]\n"
                    "pclr = struct.pack('>HB', 256, 3) + bytes([7, 7, 4]) + "
                    "b''.join(bytes([i, 255 - i, i // 17]) for i in range(256))\n"
                    "cmap = b''.join(struct.pack('>HBB', 0, 1, i) for i in range(3))\n"
                    "inner = b[h + 8:h + n] + box(b'pclr', pclr) + box(b'cmap', cmap)\n"
                    "sys.stdout.buffer.write(b[:h] + box(b'jp2h', inner) + b[h + n:])\n"
                    "EOF"},
};

// GIF: ImageMagick's, gifsicle's, libvips' and netpbm's files, interlaced,
// transparent, the older version, comments (one longer than a block), loop
// counts, frames of their own palettes and sizes, many frames, and files cut
// short within a frame's data or its blocks.
const HeaderCase kGif[] = {
    {"few.gif", "convert few.png $f"},
    {"bw.gif", "convert bw.png $f"},
    {"interlaced.gif", "convert few.png -interlace GIF $f"},
    {"transparent.gif", "convert ramp.png -channel A -threshold 50% +channel $f"},
    {"gif87.gif", "convert few.png GIF87:$f"},
    {"comment.gif", "convert few.png a.gif && gifsicle --comment 'a comment' a.gif >$f"},
    {"long-comment.gif", "convert few.png a.gif && "
                         "gifsicle --comment \"$(printf 'word %.0s' $(seq 1 100))end\" a.gif >$f"},
    {"animated.gif", "convert -delay 10 few.png bw.png photo.png -loop 0 $f"},
    {"three-loops.gif", "convert -delay 10 few.png bw.png -loop 3 $f"},
    {"optimized.gif", "convert -delay 10 few.png bw.png few.png a.gif && gifsicle -O3 a.gif >$f"},
    {"gifsicle-comments.gif", "convert -delay 10 few.png bw.png a.gif && "
                              "gifsicle a.gif --comment 'first' '#0' --comment 'second' '#1' >$f"},
    {"smaller-frame.gif", "convert few.png -crop 32x24+8+8 -repage 64x48+8+8 $f"},
    {"many-frames.gif",
     "convert -delay 5 $(for i in $(seq 0 19); do echo few.png bw.png; done) $f"},
    {"vips.gif", "vips gifsave few.png $f"},
    {"netpbm.gif", "pngtopam few.png | pamtogif >$f"},
    {"cut-in-a-frame.gif",
     "convert -delay 10 few.png photo.png bw.png a.gif && head -c $(( $(stat -c %s a.gif) - 200 )) "
     "a.gif >$f"},
    {"cut-in-its-blocks.gif",
     "convert -delay 10 few.png bw.png -loop 0 a.gif && python3 - a.gif >$f <<'EOF'\n"
     "import sys\n"
     "b = open(sys.argv[1], 'rb').read()\n"
     "second = b.index(b'\\x21\\xf9', b.index(b'\\x2c') + 10)\n"
     "sys.stdout.buffer.write(b[:second + 4])\n"
     "EOF"},
};

// TGA: netpbm's raw and run-length coded colour, grey and colour-mapped
// files, ImageMagick's with alpha (grey too) and both origins, and
// OpenImageIO's own with the texts of a version 2 extension area.
const HeaderCase kTga[] = {
    {"rgb-raw.tga", "pngtopam photo.png | pamtotga -norle >$f"},
    {"rgb-rle.tga", "pngtopam photo.png | pamtotga >$f"},
    {"grey-raw.tga", "pamtotga -mono -norle grey.pgm >$f"},
    {"grey-rle.tga", "pamtotga -mono grey.pgm >$f"},
    {"mapped-raw.tga", "pngtopam few.png | pamtotga -cmap -norle >$f"},
    {"mapped-rle.tga", "pngtopam few.png | pamtotga -cmap >$f"},
    {"rgba.tga", "convert ramp.png $f"},
    {"rgba-rle.tga", "convert ramp.png -compress RLE $f"},
    {"grey-alpha.tga", "convert ramp.png -colorspace gray $f"},
    {"top-left.tga", "convert photo.png -orient TopLeft $f"},
    {"texts.tga",
     "oiiotool photo.png --attrib Artist 'An Artist' --attrib ImageDescription 'Two words' "
     "--attrib DateTime '2021:02:03 04:05:06' --attrib Software 'A Tool' -o $f"},
    {"long-texts.tga",
     "oiiotool ramp.png --attrib ImageDescription \"$(printf 'x%.0s' $(seq 1 200))\" "
     "--attrib Artist \"$(printf 'y%.0s' $(seq 1 60))\" -o $f"},
};

class ImageReaderHeaders : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir();
    std::string printed;
    ASSERT_TRUE(OtherTools::Shell(folder_->path(), kSources, printed)) << printed;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // The file the case's commands write; empty when they fail.
  static std::string Made(const HeaderCase& c) {
    std::string printed;
    std::string commands = kSources;
    commands.append("f=").append(c.name).append("\n").append(c.write).append("\n");
    if (!OtherTools::Shell(folder_->path(), commands, printed)) {
      ADD_FAILURE() << "the writer failed: " << printed;
      return {};
    }
    return Bytes(QDir(folder_->path()).filePath(QString::fromUtf8(c.name)));
  }
  // Each case's file, read by ours (true when it reads it) and by the plug-in.
  template <std::size_t N, class Ours>
  static void ExpectDescribedAsThePlugIn(const HeaderCase (&cases)[N], const char* plugin,
                                         Ours ours) {
    for (const HeaderCase& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string bytes = Made(c);
      if (bytes.empty())
        continue;
      Infos read, theirs;
      ASSERT_TRUE(ours(bytes, read));
      ASSERT_TRUE(OiioCodec::Probe(*EncodedSource::FromBytes(bytes, c.name), plugin, 4096, theirs));
      ExpectSame(read, theirs);
    }
  }
  static inline QTemporaryDir* folder_ = nullptr;
};

TEST_F(ImageReaderHeaders, Jpeg2000FilesAreDescribedAsTheirPlugInDescribesThem) {
  ExpectDescribedAsThePlugIn(kJpeg2000, "jpeg2000", [](const std::string& b, Infos& ours) {
    ours.resize(1);
    return Jpeg2000Header::Read(Data(b), b.size(), ours[0]) == Jpeg2000Header::Verdict::kRead;
  });
}

TEST_F(ImageReaderHeaders, GifFramesAreDescribedAsTheirPlugInDescribesThem) {
  ExpectDescribedAsThePlugIn(kGif, "gif", [](const std::string& b, Infos& ours) {
    return GifHeader::Read(Data(b), b.size(), 4096, ours) == GifHeader::Verdict::kRead;
  });
}

TEST_F(ImageReaderHeaders, TgaFilesAreDescribedAsTheirPlugInDescribesThem) {
  ExpectDescribedAsThePlugIn(kTga, "targa", [](const std::string& b, Infos& ours) {
    ours.resize(1);
    return TgaHeader::Read(Data(b), b.size(), ours[0]);
  });
}

// A contained decoder of every file, as the program has: the reader's open
// in the program reads only what it reports.
class EverythingElsewhere : public ImageReader::ContainedDecoder {
public:
  bool Contains(const ImageReader&) const override { return true; }
  PixelBuffer Decode(const ImageReader&, int, const ImageReader::ThumbnailOptions*,
                     ImageReader::Status& status, std::string& why) override {
    status = ImageReader::StatusInvalidData;
    why = "not decoded here";
    return {};
  }
  bool List(const ImageReader&, std::vector<Listed>&, ImageReader::Status& status,
            std::string& why) override {
    status = ImageReader::StatusInvalidData;
    why = "not listed here";
    return false;
  }
};

// 24 MP files whose codecs decode as they open them (a JPEG 2000 file, all of
// it; a GIF, each frame onto a whole canvas; a run-length coded BMP, its
// rows) and a small Photoshop file whose thumbnail states a picture of
// 12000 x 12000 (its plug-in decodes it): the reader's open in a program
// that decodes elsewhere costs their bytes, which it reads, and no more.
TEST_F(ImageReaderHeaders, OpeningAFileInTheProgramDecodesNothing) {
  const HeaderCase cases[] = {
      {"large.jp2", "convert -size 6000x4000 gradient:'rgb(230,40,20)-rgb(20,60,220)' p.ppm && "
                    "opj_compress -i p.ppm -o $f -r 40"},
      {"large.gif", "convert -size 6000x4000 xc:'rgb(200,120,60)' -fill blue "
                    "-draw 'circle 3000,2000 3000,500' a.gif && convert -delay 10 a.gif a.gif $f"},
      {"large-rle.bmp", "convert -size 6000x4000 xc:'rgb(200,120,60)' -fill blue "
                        "-draw 'circle 3000,2000 3000,500' -type palette -compress RLE BMP3:$f"},
      {"thumbnail.psd",
       "convert photo.png p.psd && convert -size 64x64 xc:gray -quality 50 t.jpg && "
       "python3 - p.psd t.jpg >$f <<'EOF'\n"
       "import struct, sys\n"
       "psd = open(sys.argv[1], 'rb').read(); jpg = bytearray(open(sys.argv[2], 'rb').read())\n"
       "i = 2\n"
       "while jpg[i + 1] not in (0xC0, 0xC1, 0xC2): i += 2 + (jpg[i + 2] << 8 | jpg[i + 3])\n"
       "jpg[i + 5:i + 9] = struct.pack('>HH', 12000, 12000)\n"
       "data = struct.pack('>IIIIIIHH', 1, 12000, 12000, 36000, 432000000, len(jpg), 24, 1) + jpg\n"
       "block = b'8BIM' + struct.pack('>H', 1036) + b'\\0\\0' + struct.pack('>I', len(data)) + "
       "data + b'\\0' * (len(data) % 2)\n"
       "at = 26 + 4 + struct.unpack('>I', psd[26:30])[0]\n"
       "n = struct.unpack('>I', psd[at:at + 4])[0]\n"
       "sys.stdout.buffer.write(psd[:at] + struct.pack('>I', n + len(block)) + "
       "psd[at + 4:at + 4 + n] + block + psd[at + 4 + n:])\n"
       "EOF"},
  };
  // The codecs' libraries are loaded ahead: they are no file's cost.
  for (const char* small : {"photo.png", "few.png"})
    ASSERT_TRUE(ImageReader::Open(EncodedSource::FromFile(
        QDir(folder_->path()).filePath(QString::fromUtf8(small)).toStdString())));
  ImageReader::SetContainedDecoder(std::make_shared<EverythingElsewhere>());
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (Made(c).empty())
      continue;
    const std::string path =
        QDir(folder_->path()).filePath(QString::fromUtf8(c.name)).toStdString();
    const uint64_t fileBytes = QFileInfo(QString::fromStdString(path)).size();
    const PeakMemory peak;
    const std::shared_ptr<ImageReader> r = ImageReader::Open(EncodedSource::FromFile(path));
    const uint64_t rise = peak.ResidentRise();
    ASSERT_TRUE(r);
    EXPECT_GE(r->count(), 1);
    EXPECT_EQ(r->status(), ImageReader::StatusComplete) << r->failureAt(0);
    EXPECT_LT(rise, fileBytes + 8 * kMB) << "the file is " << fileBytes / 1024 << " kB";
  }
  ImageReader::SetContainedDecoder(nullptr);
}

} // namespace
