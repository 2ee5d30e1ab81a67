// Files of every type and variant the program reads, as other projects'
// tools write them (ImageMagick, libvips, libtiff's tools, netpbm, the
// codecs' own tools, Ghostscript), made where each case runs: each opens on
// the editor's road (its pixels decoded in a helper process) and on the
// browser's thumbnail road, at its size and with the pixels the writer's own
// decode gives (or the pixels it was written from), so that no bound of a
// reader refuses a valid file unseen.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "foundation_bridge/CoreFoundation.h"
#include "tests/support/MeanDifference.h"
#include "tests/support/OtherTools.h"
#include "thumbnails/HelperDecoder.h"
#include "thumbnails/PictureRoad.h"
#include "thumbnails/ThumbnailHelper.h"
#include "thumbnails/ThumbnailJob.h"

namespace {

// The pictures the files are written from, 64x48 (made once for each test):
// photo.png (RGB: gradients and a disc), photo16.png (the
// same at 16 bits), ramp.png and ramp16.png (the photo, its alpha running
// from opaque at the left to clear at the right), grey.png and grey16.png,
// bw.png (black and white, 8-bit grey), few.png (16 colours, RGB); some of
// them as netpbm's files too (photo.ppm, photo16.ppm, grey.pgm, bw.pbm,
// few.ppm); and the profiles $a98 (Adobe RGB), $srgb and $cmyk.
constexpr const char* kSources = R"(
set -euo pipefail
export MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1
convert -size 64x48 gradient:'rgb(230,40,20)-rgb(20,60,220)' \
  \( -size 48x64 gradient:white-black -rotate 90 \) -compose multiply -composite \
  -fill yellow -draw 'circle 32,24 32,10' -depth 16 PNG48:photo16.png
convert photo16.png \( +clone -depth 8 -write PNG24:photo.png +delete \) \
  \( +clone \( -size 48x64 gradient:white-black -rotate -90 \) -alpha off \
     -compose CopyOpacity -composite -write PNG64:ramp16.png -depth 8 -write PNG32:ramp.png \
     +delete \) \
  \( +clone -colorspace gray -write PNG:grey16.png -depth 8 -write PNG:grey.png +delete \) \
  \( +clone -colorspace gray -threshold 50% -depth 8 -write PNG:bw.png +delete \) \
  \( +clone -depth 8 +dither -colors 16 -write PNG24:few.png -write few.ppm +delete \) \
  \( +clone -write photo16.ppm -depth 8 -write photo.ppm +delete \) \
  \( +clone -colorspace gray -depth 8 -write grey.pgm -threshold 50% -write bw.pbm +delete \) null:
)";

constexpr const char* kProfiles = R"(set -euo pipefail
export MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1
icc=/usr/share/color/icc/ghostscript
a98=$icc/a98.icc srgb=$icc/srgb.icc cmyk=$icc/default_cmyk.icc
)";

struct ValidFile {
  const char* name;  // the file, in the case's folder
  const char* write; // shell commands that write it there from the sources
  // A source picture's name, or shell commands that write expected.png:
  // what the writer's own decoder makes of the file.
  const char* expected;
  // The largest difference of a channel (0-255), colour and alpha alike,
  // from the expected picture on the editor's road.
  int tolerance;
  // Why the program does not read it as its writer does yet; null when it does.
  const char* knownFault = nullptr;
};

// The largest difference of a channel between two straight-alpha pictures of
// one size: of their colours over black, and of their alpha.
int LargestStraightDifference(const QImage& ours, const QImage& theirs) {
  int worst = LargestDifference(OtherTools::OverBlack(ours), OtherTools::OverBlack(theirs));
  for (int y = 0; y < ours.height(); ++y) {
    const auto* s = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
    const auto* t = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
    for (int x = 0; x < ours.width(); ++x)
      worst = std::max(worst, std::abs(qAlpha(s[x]) - qAlpha(t[x])));
  }
  return worst;
}

// The editor's picture as straight-alpha pixels: its colour (over black)
// divided by the coverage its mask keeps.
QImage Straight(const Picture& picture) {
  QImage out = picture.image().convertToFormat(QImage::Format_ARGB32);
  if (!picture.HasMask())
    return out;
  const QImage mask = const_cast<Picture&>(picture).Mask(false)->image();
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int a = 255 - qRed(m[x]);
      auto divided = [a](int v) { return a == 0 ? 0 : std::min(255, (v * 255 + a / 2) / a); };
      row[x] = qRgba(divided(qRed(row[x])), divided(qGreen(row[x])), divided(qBlue(row[x])), a);
    }
  }
  return out;
}

// Writes each file in a folder of its own beside the sources, then opens it
// on the editor's road (decoded in a fresh helper, as the editor's open does)
// and on the browser's (a thumbnail helper, kept from one file to the next).
void ExpectEachOpens(std::span<const ValidFile> files) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // PD_KEEP_VALID_FILES=1 keeps the files, with the editor's picture of each
  // beside them (ours.png), for a look.
  const bool keep = std::getenv("PD_KEEP_VALID_FILES") != nullptr;
  dir.setAutoRemove(!keep);
  if (keep)
    std::fprintf(stderr, "the files are in %s\n", qPrintable(dir.path()));
  std::string printed;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sources")));
  ASSERT_TRUE(OtherTools::Shell(dir.filePath(QStringLiteral("sources")), kSources, printed))
      << "the sources: " << printed;
  const std::shared_ptr<HelperDecoder> decoder = HelperDecoder::Install({});
  ThumbnailHelper thumbnails;
  auto opens = [&](const ValidFile& c) {
    const QString folder = dir.filePath(QString::fromUtf8(c.name) + ".case");
    const std::string expected = c.expected;
    const bool source = expected.find(' ') == std::string::npos;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(c.name) + ".case"));
    std::string prelude = kProfiles;
    prelude.append("f=").append(c.name).append("\n");
    if (!OtherTools::Shell(folder, prelude + "ln -s ../sources/* .\n" + c.write, printed)) {
      ADD_FAILURE() << "the writer failed: " << printed;
      return;
    }
    if (!source && !OtherTools::Shell(folder, prelude + expected, printed)) {
      ADD_FAILURE() << "the writer's decoder failed: " << printed;
      return;
    }
    const QImage theirs =
        QImage(QDir(folder).filePath(QString::fromStdString(source ? expected : "expected.png")))
            .convertToFormat(QImage::Format_ARGB32);
    if (theirs.isNull()) {
      ADD_FAILURE() << "no expected picture";
      return;
    }
    const std::string path = QDir(folder).filePath(QString::fromUtf8(c.name)).toStdString();
    {
      const PictureRoad road(PictureRoad::Opening());
      std::string why;
      const PictureRef picture =
          CoreFoundation::OpenPictureUsingNSImage(std::make_shared<FolderItem>(path), false, &why);
      EXPECT_TRUE(picture) << "the editor refuses it: " << why;
      if (picture) {
        const QImage ours = Straight(*picture);
        if (keep)
          ours.save(QDir(folder).filePath(QStringLiteral("ours.png")));
        EXPECT_EQ(ours.size(), theirs.size()) << "the editor's picture";
        if (ours.size() == theirs.size()) {
          EXPECT_LE(LargestStraightDifference(ours, theirs), c.tolerance) << "the editor's picture";
        }
      }
    }
    const std::atomic<bool> stop{false};
    constexpr int kSide = 128;
    const ThumbnailHelper::Reply reply =
        thumbnails.Make(path, kSide, std::chrono::seconds(60), stop, ThumbnailHelper::kPacked);
    EXPECT_EQ(reply.outcome, ThumbnailHelper::Outcome::kMade)
        << "the browser's thumbnail: " << reply.failure;
    const QImage thumbnail = reply.packed.isEmpty()
                                 ? reply.image
                                 : ThumbnailJob::Unpack(reply.packed, reply.packedSize.width(),
                                                        reply.packedSize.height());
    if (thumbnail.isNull())
      return;
    // Shrunk to fit the side, never enlarged.
    const QSize shown = theirs.width() <= kSide && theirs.height() <= kSide
                            ? theirs.size()
                            : theirs.size().scaled(QSize(kSide, kSide), Qt::KeepAspectRatio);
    EXPECT_LE(std::abs(thumbnail.width() - shown.width()), 1) << "the browser's thumbnail";
    EXPECT_LE(std::abs(thumbnail.height() - shown.height()), 1) << "the browser's thumbnail";
    const QImage scaled =
        theirs.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Packing costs the JPEG's error, shrinking that of another filter.
    EXPECT_LE(MeanDifference(OtherTools::OverBlack(thumbnail), OtherTools::OverBlack(scaled)),
              c.tolerance + 6.0)
        << "the browser's thumbnail";
  };
  for (const ValidFile& c : files) {
    SCOPED_TRACE(c.name);
    if (!c.knownFault) {
      opens(c);
      continue;
    }
    // A known fault is told, not failed, until it is mended.
    ::testing::TestPartResultArray failures;
    {
      const ::testing::ScopedFakeTestPartResultReporter intercept(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      opens(c);
    }
    if (failures.size() == 0)
      ADD_FAILURE() << "it opens now: its mark of a known fault (" << c.knownFault << ") is to go";
    else
      std::fprintf(stderr, "%s: a known fault: %s\n", c.name, c.knownFault);
  }
  HelperDecoder::Uninstall();
}

// The writers' decodes, to PNG.
#define DJPEG "djpeg $f | pnmtopng >expected.png"
#define MAGICK "convert \"$f[0]\" PNG32:expected.png"
#define MAGICK_SRGB                                                                                \
  "convert \"$f[0]\" -profile /usr/share/color/icc/ghostscript/srgb.icc PNG32:expected.png"
#define MAGICK_TO_SRGB "convert \"$f[0]\" -colorspace sRGB PNG32:expected.png"
#define LIBTIFF "tiff2rgba -c none $f rgba.tif && convert rgba.tif PNG32:expected.png"
#define VIPS "vips copy $f expected.png"
#define OPENJPEG "opj_decompress -i $f -o expected.png >/dev/null"
#define GHOSTSCRIPT                                                                                \
  "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r72 -dTextAlphaBits=4 "              \
  "-dGraphicsAlphaBits=4 -sOutputFile=expected.png $f"
#define GHOSTSCRIPT_PDF                                                                            \
  "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -sOutputFile=expected.png $f"
// A flat picture of 3000x2000, whose coded data is as short as its coding makes it.
#define FLAT "convert -size 3000x2000 xc:'rgb(200,120,60)' flat.ppm && "
#define FLAT_EXPECTED "convert -size 3000x2000 xc:'rgb(200,120,60)' PNG24:expected.png"
// p.psd with the colour mode of its header set to mode.
#define PSD_MODE(mode)                                                                             \
  "python3 -c \"import sys; b=bytearray(open('p.psd','rb').read()); b[25]=" #mode "; "             \
  "sys.stdout.buffer.write(b)\" >$f"

// PNG: every depth of grey, colour and palette, alpha and transparency
// chunks, interlacing, colour spaces, and flat pictures at Deflate's best.
const ValidFile kPng[] = {

    {"grey1.png", "convert bw.png -define png:color-type=0 -define png:bit-depth=1 $f", "bw.png",
     0},
    {"grey2.png", "convert grey.png -depth 2 -define png:color-type=0 -define png:bit-depth=2 $f",
     MAGICK, 0},
    {"grey4.png", "pamdepth 15 grey.pgm | pnmtopng >$f", "pngtopam $f | pnmtopng >expected.png", 0},
    {"grey8.png", "vips pngsave grey.png $f", "grey.png", 0},
    {"grey16.png", "convert grey16.png -define png:color-type=0 $f", "grey16.png", 0},
    {"grey8-trns.png", "pnmtopng -transparent 'rgb:ec/ec/ec' grey.pgm >$f", MAGICK, 0},
    {"grey-alpha8.png", "convert ramp.png -colorspace gray -define png:color-type=4 $f", MAGICK, 0},
    {"grey-alpha16.png", "convert ramp16.png -colorspace gray -define png:color-type=4 $f", MAGICK,
     1},
    {"rgb8.png", "vips pngsave photo.png $f --compression 9", "photo.png", 0},
    {"rgb16.png", "pnmtopng photo16.ppm >$f", "photo16.png", 0},
    {"rgb8-trns.png", "pnmtopng -transparent '#ffff00' photo.ppm >$f", MAGICK, 0},
    {"rgba8.png", "vips pngsave ramp.png $f", "ramp.png", 0},
    {"rgba16.png", "convert ramp16.png PNG64:$f", "ramp16.png", 1},
    {"palette1.png", "convert bw.png -define png:color-type=3 -define png:bit-depth=1 $f", "bw.png",
     0},
    {"palette2.png",
     "convert few.png +dither -colors 4 -define png:color-type=3 "
     "-define png:bit-depth=2 $f",
     MAGICK, 0},
    {"palette4.png", "vips pngsave few.png $f --palette --bitdepth 4", VIPS, 0},
    {"palette8.png", "convert photo.png PNG8:$f", MAGICK, 0},
    {"palette8-trns.png", "vips pngsave ramp.png $f --palette", VIPS, 0},
    {"palette8-binary-trns.png", "convert ramp.png -channel A -threshold 50% +channel PNG8:$f",
     MAGICK, 0},
    {"grey1-interlaced.png", "convert bw.png -interlace PNG -define png:bit-depth=1 $f", "bw.png",
     0},
    {"palette4-interlaced.png",
     "convert few.png -interlace PNG -define png:color-type=3 "
     "-define png:bit-depth=4 $f",
     "few.png", 0},
    {"rgb8-interlaced.png", "vips pngsave photo.png $f --interlace", "photo.png", 0},
    {"rgba16-interlaced.png", "convert ramp16.png -interlace PNG PNG64:$f", "ramp16.png", 1},
    {"srgb-chunk.png", "pnmtopng -srgbintent perceptual photo.ppm >$f", "photo.png", 0},
    // Adobe RGB pixels, converted by ImageMagick's Little CMS.
    {"adobe-rgb.png", "convert photo.png -profile $a98 $f", MAGICK_SRGB, 1},
    // Linear pixels: ImageMagick states their gamma, and converts them to sRGB.
    {"linear.png", "convert photo.png -colorspace RGB $f",
     "convert $f -colorspace sRGB PNG24:expected.png", 1},
    {"linear-grey.png", "convert grey.png -colorspace RGB -define png:color-type=0 $f",
     "convert $f -colorspace sRGB PNG24:expected.png", 1},
    {"flat-rgb8.png",
     "convert -size 3000x2000 xc:'rgb(200,120,60)' -quality 95 "
     "PNG24:$f",
     FLAT_EXPECTED, 0},
    {"flat-rgba16.png", "convert -size 3000x2000 xc:'rgba(255,0,80,0.5)' -depth 16 PNG64:$f",
     MAGICK, 0}};
TEST(ValidFiles, Png) {
  ExpectEachOpens(kPng);
}

// JPEG: libjpeg-turbo's own tools in every sampling and coding, with restart
// markers, grey, RGB and CMYK pixels, profiles, orientations (libvips writes
// them), and flat pictures coded as short as each coding makes them.
const ValidFile kJpeg[] = {

    {"baseline-420.jpg", "cjpeg -quality 90 photo.ppm >$f", DJPEG, 1},
    {"baseline-444.jpg", "cjpeg -sample 1x1 photo.ppm >$f", DJPEG, 1},
    {"baseline-422.jpg", "cjpeg -sample 2x1 photo.ppm >$f", DJPEG, 1},
    {"baseline-440.jpg", "cjpeg -sample 1x2 photo.ppm >$f", DJPEG, 1},
    {"baseline-411.jpg", "cjpeg -sample 4x1 photo.ppm >$f", DJPEG, 1},
    {"progressive.jpg", "cjpeg -progressive photo.ppm >$f", DJPEG, 1},
    {"optimized.jpg", "cjpeg -optimize photo.ppm >$f", DJPEG, 1},
    {"arithmetic.jpg", "cjpeg -arithmetic photo.ppm >$f", DJPEG, 1},
    {"progressive-arithmetic.jpg", "cjpeg -progressive -arithmetic photo.ppm >$f", DJPEG, 1},
    {"restart-rows.jpg", "cjpeg -restart 1 photo.ppm >$f", DJPEG, 1},
    {"restart-blocks.jpg", "cjpeg -restart 3B photo.ppm >$f", DJPEG, 1},
    {"grey.jpg", "cjpeg grey.pgm >$f", DJPEG, 1},
    {"rgb.jpg", "cjpeg -rgb photo.ppm >$f", DJPEG, 1},
    {"magick.jpg", "convert photo.png -quality 85 -sampling-factor 2x2 $f", DJPEG, 1},
    {"vips.jpg", "vips jpegsave photo.png $f --Q 80 --optimize-coding --interlace", DJPEG, 1},
    // Inks without a profile: ImageMagick's own conversion.
    {"cmyk.jpg", "convert photo.png -colorspace CMYK -quality 95 $f", MAGICK_TO_SRGB, 6},
    {"cmyk-profile.jpg", "convert photo.png -profile $srgb -profile $cmyk -quality 95 $f",
     MAGICK_SRGB, 6},
    {"adobe-rgb.jpg", "convert photo.png -profile $a98 -quality 95 $f", MAGICK_SRGB, 3},
    {"orientation2.jpg", "convert photo.png -orient TopRight o.tif && vips jpegsave o.tif $f",
     "convert $f -auto-orient PNG24:expected.png", 1},
    {"orientation3.jpg", "convert photo.png -orient BottomRight o.tif && vips jpegsave o.tif $f",
     "convert $f -auto-orient PNG24:expected.png", 1},
    {"orientation4.jpg", "convert photo.png -orient BottomLeft o.tif && vips jpegsave o.tif $f",
     "convert $f -auto-orient PNG24:expected.png", 1},
    {"orientation5.jpg", "convert photo.png -orient LeftTop o.tif && vips jpegsave o.tif $f",
     "convert $f -auto-orient PNG24:expected.png", 1},
    {"orientation6.jpg", "convert photo.png -orient RightTop o.tif && vips jpegsave o.tif $f",
     "convert $f -auto-orient PNG24:expected.png", 1},
    {"orientation7.jpg", "convert photo.png -orient RightBottom o.tif && vips jpegsave o.tif $f",
     "convert $f -auto-orient PNG24:expected.png", 1},
    {"orientation8.jpg", "convert photo.png -orient LeftBottom o.tif && vips jpegsave o.tif $f",
     "convert $f -auto-orient PNG24:expected.png", 1},
    {"flat-baseline.jpg", FLAT "cjpeg -optimize flat.ppm >$f", FLAT_EXPECTED, 1},
    {"flat-progressive.jpg", FLAT "cjpeg -progressive -optimize flat.ppm >$f", FLAT_EXPECTED, 1},
    {"flat-arithmetic.jpg", FLAT "cjpeg -arithmetic flat.ppm >$f", FLAT_EXPECTED, 1}};
TEST(ValidFiles, Jpeg) {
  ExpectEachOpens(kJpeg);
}

// TIFF: every compression (with and without prediction), strips, tiles and
// planes, depths from 1 bit to floats, palettes, alpha both ways, inks,
// profiles, byte orders, pages and orientations, and flat pictures coded as
// short as each coding makes them.
const ValidFile kTiff[] = {

    {"none.tif", "convert photo.png -compress None $f", "photo.png", 0},
    {"lzw.tif", "vips tiffsave photo.png $f --compression lzw", "photo.png", 0},
    {"lzw-predictor.tif", "vips tiffsave photo.png $f --compression lzw --predictor horizontal",
     "photo.png", 0},
    {"deflate.tif", "pamtotiff -flate photo.ppm >$f", "photo.png", 0},
    {"deflate-predictor.tif", "convert photo.png p.tif && tiffcp -c zip:2 p.tif $f", "photo.png",
     0},
    {"deflate16-predictor.tif", "convert photo16.png p.tif && tiffcp -c zip:2 p.tif $f",
     "photo16.png", 0},
    {"packbits.tif", "pamtotiff -packbits photo.ppm >$f", "photo.png", 0},
    {"jpeg-ycbcr.tif", "vips tiffsave photo.png $f --compression jpeg --Q 90", LIBTIFF, 1},
    {"jpeg-rgb.tif", "convert photo.png p.tif && tiffcp -c jpeg:r:90 p.tif $f", LIBTIFF, 1},
    {"tiles-lzw.tif", "convert photo.png p.tif && tiffcp -t -w 16 -l 16 -c lzw p.tif $f",
     "photo.png", 0},
    {"tiles-deflate.tif",
     "vips tiffsave photo.png $f --tile --tile-width 32 --tile-height 32 "
     "--compression deflate",
     "photo.png", 0},
    {"tiles-jpeg.tif",
     "vips tiffsave photo.png $f --tile --tile-width 16 --tile-height 16 "
     "--compression jpeg",
     LIBTIFF, 1},
    {"planes.tif", "convert photo.png p.tif && tiffcp -p separate -c lzw p.tif $f", "photo.png", 0},
    {"planes16.tif", "convert photo16.png -interlace plane $f", "photo16.png", 0},
    {"group4.tif", "convert bw.png -compress Group4 $f", "bw.png", 0},
    {"group3-2d.tif", "convert bw.png -compress Group4 p.tif && tiffcp -c g3:2d p.tif $f", "bw.png",
     0},
    {"bilevel.tif", "pamtotiff bw.pbm >$f", "bw.png", 0},
    {"grey4.tif", "convert grey.png -depth 4 $f", MAGICK, 0},
    {"grey8.tif", "vips tiffsave grey.png $f --compression deflate", "grey.png", 0},
    {"grey16.tif", "convert grey16.png -compress LZW $f", "grey16.png", 0},
    {"grey-alpha8.tif", "convert ramp.png -colorspace gray -define tiff:alpha=unassociated $f",
     MAGICK, 0},
    {"grey-alpha4.tif",
     "convert ramp.png -colorspace gray -depth 4 -define tiff:alpha=unassociated $f", MAGICK, 0},
    {"grey-alpha2.tif",
     "convert ramp.png -colorspace gray -depth 2 -define tiff:alpha=unassociated $f", MAGICK, 0},
    {"rgba4.tif", "convert ramp.png -depth 4 -define tiff:alpha=unassociated $f", MAGICK, 0},
    {"palette8.tif", "convert photo.png -type palette -compress LZW $f", MAGICK, 0},
    {"palette4.tif", "convert few.png -type palette -depth 4 $f", MAGICK, 0},
    {"rgba8.tif", "vips tiffsave ramp.png $f --compression lzw", "ramp.png", 0},
    {"rgba8-associated.tif", "convert ramp.png -define tiff:alpha=associated $f", MAGICK, 1},
    {"rgba16-associated.tif", "convert ramp16.png -define tiff:alpha=associated -compress Zip $f",
     MAGICK, 1},
    {"float32.tif", "convert photo.png -depth 32 -define quantum:format=floating-point $f",
     "photo.png", 1},
    {"float32-predictor.tif",
     "convert photo.png -depth 32 -define quantum:format=floating-point p.tif && "
     "tiffcp -c zip:3 p.tif $f",
     "photo.png", 1},
    {"half.tif", "vips tiffsave photo.png $f", "photo.png", 0},
    // Inks without a profile: ImageMagick's own conversion.
    {"cmyk8.tif", "convert photo.png -colorspace CMYK $f", MAGICK_TO_SRGB, 1},
    {"cmyk16.tif", "convert photo16.png -colorspace CMYK -compress LZW $f", MAGICK_TO_SRGB, 1},
    {"adobe-rgb.tif", "convert photo.png -profile $a98 $f", MAGICK_SRGB, 1},
    // CIELab, converted by ImageMagick: 8-bit a and b in whole units, which
    // dark saturated colours magnify (its mean difference is under 1).
    {"lab8.tif", "convert photo.png -colorspace Lab $f", MAGICK_TO_SRGB, 17},
    {"lab16.tif", "convert photo16.png -colorspace Lab -compress Zip $f", MAGICK_TO_SRGB, 5},
    {"big-endian.tif", "convert photo16.png -endian MSB -compress Zip $f", "photo16.png", 0},
    {"bigtiff.tif", "vips tiffsave photo.png $f --bigtiff --compression lzw", "photo.png", 0},
    {"pyramid.tif", "vips tiffsave photo.png $f --pyramid --tile --tile-width 16 --tile-height 16",
     "photo.png", 0},
    {"pages.tif", "convert photo.png grey.png ramp.png $f", "photo.png", 0},
    {"orientation6.tif", "convert photo.png -orient RightTop $f",
     "convert $f -auto-orient PNG24:expected.png", 0},
    {"orientation8.tif", "convert photo.png -orient LeftBottom $f",
     "convert $f -auto-orient PNG24:expected.png", 0},
    {"flat-lzw.tif", FLAT "pamtotiff -lzw flat.ppm >$f", FLAT_EXPECTED, 0},
    {"flat-deflate-predictor.tif",
     FLAT "pamtotiff flat.ppm >p.tif && tiffcp -c zip:2 -r 2000 p.tif $f", FLAT_EXPECTED, 0},
    {"flat-packbits.tif", FLAT "pamtotiff -packbits flat.ppm >$f", FLAT_EXPECTED, 0},
    {"flat-jpeg.tif", FLAT "vips tiffsave flat.ppm $f --compression jpeg", FLAT_EXPECTED, 1},
    {"flat-tiles-deflate.tif",
     FLAT "vips tiffsave flat.ppm $f --tile --compression deflate --level 9", FLAT_EXPECTED, 0},
    {"flat-group4.tif", "convert -size 3000x2000 xc:white -compress Group4 $f",
     "convert -size 3000x2000 xc:white PNG24:expected.png", 0}};
TEST(ValidFiles, Tiff) {
  ExpectEachOpens(kTiff);
}

// Photoshop: 8 and 16 bits of RGB, grey, inks, palettes, CIELab, duotones and
// bitmaps, alpha, every coding of the flattened image and the layers, flat
// and empty layers, large flat layers, profiles.
const ValidFile kPsd[] = {

    {"rgb8.psd", "convert photo.png $f", "photo.png", 0},
    {"rgb8-raw.psd", "convert photo.png -compress None $f", "photo.png", 0},
    {"rgb8-zip.psd", "convert photo.png -compress Zip $f", "photo.png", 0},
    {"rgb16.psd", "convert photo16.png $f", "photo16.png", 0},
    {"rgb16-zip.psd", "convert photo16.png -compress Zip $f", "photo16.png", 0},
    {"grey8.psd", "convert grey.png $f", "grey.png", 0},
    {"grey16.psd", "convert grey16.png -compress None $f", "grey16.png", 0},
    {"palette.psd", "convert few.png -type palette $f", "few.png", 0},
    // Inks without a profile: ImageMagick's own conversion; with one, its
    // Little CMS's at 16 bits (of Deflate-coded layers and run-length coded
    // ones alike, which OpenImageIO would read but turn into colours without
    // the profile).
    {"cmyk8.psd", "convert photo.png -colorspace CMYK $f", MAGICK_TO_SRGB, 1},
    {"cmyk16.psd", "convert photo16.png -colorspace CMYK $f", MAGICK_TO_SRGB, 1},
    {"cmyk8-rle.psd", "convert photo.png -colorspace CMYK -compress RLE $f", MAGICK_TO_SRGB, 1},
    {"cmyk-profile.psd", "convert photo.png -profile $srgb -profile $cmyk $f", MAGICK_SRGB, 2},
    {"cmyk-profile-rle.psd", "convert photo.png -profile $srgb -profile $cmyk -compress RLE $f",
     MAGICK_SRGB, 2},
    // ImageMagick writes CIELab pixels into an RGB file, and grey for a
    // duotone: the same files marked as Lab (16-bit too) and duotone. Lab
    // converted by ImageMagick, which takes 8-bit a* and b* half a unit from
    // Photoshop's 128 for 0: the photo's most saturated colours, outside
    // sRGB and clipped, magnify it (its mean difference is under 1).
    {"lab8.psd", "convert photo.png -colorspace Lab p.psd && " PSD_MODE(9), MAGICK_TO_SRGB, 19},
    {"lab16.psd", "convert photo16.png -colorspace Lab p.psd && " PSD_MODE(9), MAGICK_TO_SRGB, 3},
    {"duotone.psd", "convert grey.png p.psd && " PSD_MODE(8), "grey.png", 0},
    // A bitmap picture: netpbm's bits, whose set bits are black as a
    // Photoshop bitmap's, behind a header of the picture's size.
    {"bitmap.psd",
     "python3 -c \"import struct,sys; b=open('bw.pbm','rb').read().split(b'\\\\n',2)[2]; "
     "sys.stdout.buffer.write(b'8BPS'+struct.pack('>H6xHIIHH',1,1,48,64,1,0)+bytes(14)+b)\" >$f",
     "bw.png", 0},
    // ImageMagick reads their flattened image as matted with white: the
    // pixels they were written from instead.
    {"rgba8.psd", "convert ramp.png $f", "ramp.png", 0},
    {"rgba16.psd", "convert ramp16.png $f", "ramp16.png", 1},
    {"adobe-rgb.psd", "convert photo.png -profile $a98 $f", MAGICK_SRGB, 1},
    {"layers-rle.psd", "convert photo.png photo.png few.png $f", "photo.png", 0},
    {"layers-zip.psd", "convert photo.png photo.png few.png -compress Zip $f", "photo.png", 0},
    {"layers-raw16.psd", "convert photo16.png photo16.png -compress None $f", "photo16.png", 0},
    {"layers-flat-and-empty.psd",
     "convert photo.png \\( -size 64x48 xc:white \\) \\( -size 64x48 xc:none \\) "
     "photo.png $f",
     "photo.png", 0},
    // The same as layers at 8 and 16 bits: a photo, and a flat layer at
    // Deflate's best ratio (or run-length coding's).
    {"flat-layer-zip8.psd",
     "convert photo.png \\( photo.png \\) \\( -size 100x100 xc:white \\) "
     "-compress Zip $f",
     "photo.png", 0},
    {"flat-layer-zip16.psd",
     "convert photo.png -resize 600x400! p.png && convert p.png \\( p.png \\) "
     "\\( -size 600x400 xc:white \\) -depth 16 -compress Zip $f",
     "p.png", 0},
    {"large-flat-layer-zip16.psd",
     "convert photo.png -resize 3000x2000! p.png && convert p.png \\( p.png \\) "
     "\\( -size 3000x2000 xc:white \\) -depth 16 -compress Zip $f",
     "p.png", 0},
    {"large-flat-layer-rle16.psd",
     "convert photo.png -resize 3000x2000! p.png && convert p.png \\( p.png \\) "
     "\\( -size 3000x2000 xc:white \\) -depth 16 -compress RLE $f",
     "p.png", 0}};
TEST(ValidFiles, Psd) {
  ExpectEachOpens(kPsd);
}

// GIF: palettes of every size, interlaced, transparent, the older version,
// animations (their first frame, smaller than the screen too), and the
// files of libvips, gifsicle and netpbm.
const ValidFile kGif[] = {

    {"few.gif", "convert few.png $f", "few.png", 0},
    {"two.gif", "convert bw.png $f", "bw.png", 0},
    {"dithered.gif", "convert photo.png $f", MAGICK, 0},
    {"interlaced.gif", "convert few.png -interlace GIF $f", "few.png", 0},
    {"transparent.gif", "convert ramp.png -channel A -threshold 50% +channel $f", MAGICK, 0},
    {"gif87.gif", "convert few.png GIF87:$f", "few.png", 0},
    {"animated.gif", "convert -delay 10 few.png bw.png -loop 0 $f", "few.png", 0},
    {"animated-optimized.gif",
     "convert -delay 10 few.png bw.png few.png a.gif && gifsicle -O3 a.gif >$f", "few.png", 0},
    {"frame-smaller-than-screen.gif", "convert few.png -crop 32x24+8+8 -repage 64x48+8+8 $f",
     "convert $f -coalesce PNG32:expected.png", 0},
    {"interlaced-gifsicle.gif", "convert few.png a.gif && gifsicle -i a.gif >$f", "few.png", 0},
    {"vips.gif", "vips gifsave few.png $f", "few.png", 0},
    {"netpbm.gif", "pamtogif few.ppm >$f", "few.png", 0},
    {"flat.gif", "convert -size 3000x2000 xc:'rgb(200,120,60)' $f", FLAT_EXPECTED, 0}};
TEST(ValidFiles, Gif) {
  ExpectEachOpens(kGif);
}

// BMP: 1 to 32 bits a pixel, run-length coding, bit fields, the OS/2 and
// Windows 2 headers, rows top-down.
const ValidFile kBmp[] = {

    {"bits1.bmp", "ppmtobmp -bpp 1 bw.pbm >$f", "bw.png", 0},
    {"bits4.bmp", "ppmtobmp -bpp 4 few.ppm >$f", "few.png", 0},
    {"bits8.bmp", "convert few.png -type palette BMP3:$f", "few.png", 0},
    {"rle8.bmp", "convert few.png -type palette -compress RLE BMP3:$f", "few.png", 0},
    {"rgb565.bmp", "convert photo.png -define bmp:subtype=RGB565 $f", MAGICK, 0},
    {"rgb555.bmp", "convert photo.png -define bmp:subtype=RGB555 $f", MAGICK, 0},
    {"bits24.bmp", "convert photo.png BMP3:$f", "photo.png", 0},
    {"netpbm24.bmp", "ppmtobmp photo.ppm >$f", "photo.png", 0},
    {"alpha32.bmp", "convert ramp.png $f", "ramp.png", 0},
    {"os2-24.bmp", "ppmtobmp -os2 photo.ppm >$f", "photo.png", 0},
    {"os2-8.bmp", "ppmtobmp -os2 -bpp 8 few.ppm >$f", "few.png", 0},
    {"windows2.bmp", "convert few.png BMP2:$f", "few.png", 0},
    // ImageMagick's rows, turned top-down as the header's negative height says.
    {"top-down.bmp",
     "convert photo.png BMP3:p.bmp && python3 -c \"import struct,sys; "
     "b=open('p.bmp','rb').read(); o=struct.unpack('<I',b[10:14])[0]; "
     "rows=[b[o+i*192:o+i*192+192] for i in range(48)]; "
     "sys.stdout.buffer.write(b[:22]+struct.pack('<i',-48)+b[26:o]+"
     "b''.join(rows[::-1]))\" >$f",
     "photo.png", 0}};
TEST(ValidFiles, Bmp) {
  ExpectEachOpens(kBmp);
}

// TGA: raw and run-length coded colour, grey and colour-mapped pixels, alpha,
// both origins.
const ValidFile kTga[] = {

    {"rgb-raw.tga", "pamtotga -norle photo.ppm >$f", "photo.png", 0},
    {"rgb-rle.tga", "pamtotga photo.ppm >$f", "photo.png", 0},
    {"grey-raw.tga", "pamtotga -mono -norle grey.pgm >$f", "grey.png", 0},
    {"grey-rle.tga", "pamtotga -mono grey.pgm >$f", "grey.png", 0},
    {"mapped-raw.tga", "pamtotga -cmap -norle few.ppm >$f", "few.png", 0},
    {"mapped-rle.tga", "pamtotga -cmap few.ppm >$f", "few.png", 0},
    // ImageMagick 6 writes the top row first where the header says the bottom
    // comes first, and reads its files so (netpbm's tgatoppm reads them
    // upside down, as OpenImageIO does): its decode turned over.
    {"rgba-raw.tga", "convert ramp.png $f", "convert $f -flip PNG32:expected.png", 0},
    {"rgba-rle.tga", "convert ramp.png -compress RLE $f", "convert $f -flip PNG32:expected.png", 0},
    {"top-left.tga", "convert photo.png -orient TopLeft $f", "photo.png", 0},
    {"top-left-rle.tga", "convert ramp.png -orient TopLeft -compress RLE $f", "ramp.png", 0}};
TEST(ValidFiles, Tga) {
  ExpectEachOpens(kTga);
}

// SGI: raw and run-length coded, 8 and 16 bits, grey, RGB and RGBA.
const ValidFile kSgi[] = {

    {"rgb-rle.sgi", "convert photo.png -compress RLE $f", "photo.png", 0},
    {"rgb-raw.sgi", "convert photo.png -compress None $f", "photo.png", 0},
    {"rgb16.sgi", "convert photo16.png -compress RLE $f", "photo16.png", 0},
    {"rgba.sgi", "convert ramp.png -compress RLE $f", "ramp.png", 0},
    {"netpbm-rle.sgi", "pnmtosgi -rle photo.ppm >$f", "photo.png", 0},
    {"netpbm-grey.sgi", "pnmtosgi -verbatim grey.pgm >$f", "grey.png", 0}};
TEST(ValidFiles, Sgi) {
  ExpectEachOpens(kSgi);
}

// Radiance and OpenEXR: run-length coded and flat scanlines; half and full
// floats, every compression, tiles and levels (the tools of OpenEXR itself).
const ValidFile kHighDynamicRange[] = {

    {"magick.hdr", "convert photo.png $f", MAGICK, 1},
    {"vips.hdr", "vips radsave photo.png $f", MAGICK, 1},
    {"narrow.hdr", "convert photo.png -resize 6x48! $f", MAGICK, 1},
    {"half.exr", "convert photo.png $f", MAGICK, 1},
    {"rgba.exr", "convert ramp.png $f", MAGICK, 1},
    {"zip.exr", "convert photo.png p.exr && exrmaketiled -z zip p.exr $f", MAGICK, 1},
    {"piz.exr", "convert photo.png p.exr && exrmaketiled -z piz p.exr $f", MAGICK, 1},
    {"pxr24.exr", "convert photo.png p.exr && exrmaketiled -z pxr24 p.exr $f", MAGICK, 1},
    {"b44.exr", "convert photo.png p.exr && exrmaketiled -z b44 p.exr $f", MAGICK, 1},
    {"dwaa.exr", "convert photo.png p.exr && exrmaketiled -z dwaa p.exr $f", MAGICK, 1},
    {"rle-tiles.exr", "convert photo.png p.exr && exrmaketiled -z rle -t 16 16 p.exr $f", MAGICK,
     1},
    {"mipmap.exr", "convert photo.png p.exr && exrmaketiled -m p.exr $f", MAGICK, 1}};
TEST(ValidFiles, HighDynamicRange) {
  ExpectEachOpens(kHighDynamicRange);
}

// JPEG 2000: OpenJPEG's own tool reversible and irreversible, in tiles,
// resolutions, progression orders, code blocks and precincts, with markers,
// grey, 16 bits and alpha, file and codestream; ImageMagick's and libvips'.
const ValidFile kJpeg2000[] = {

    {"lossless.jp2", "opj_compress -i photo.png -o $f >/dev/null", OPENJPEG, 0},
    {"lossy.jp2", "opj_compress -i photo.png -o $f -r 20 >/dev/null", OPENJPEG, 1},
    {"irreversible.jp2", "opj_compress -i photo.png -o $f -I -q 40 >/dev/null", OPENJPEG, 1},
    {"tiles.jp2", "opj_compress -i photo.png -o $f -t 32,32 -n 3 >/dev/null", OPENJPEG, 0},
    {"resolutions.jp2", "opj_compress -i photo.png -o $f -n 2 -p RLCP >/dev/null", OPENJPEG, 0},
    {"markers.jp2", "opj_compress -i photo.png -o $f -SOP -EPH -b 16,16 -c [32,32] >/dev/null",
     OPENJPEG, 0},
    {"codestream.j2k", "opj_compress -i photo.png -o $f -p CPRL >/dev/null", OPENJPEG, 0},
    {"grey.jp2", "opj_compress -i grey.pgm -o $f >/dev/null", OPENJPEG, 0},
    {"rgb16.jp2", "opj_compress -i photo16.png -o $f >/dev/null", OPENJPEG, 0},
    {"rgba.jp2", "opj_compress -i ramp.png -o $f >/dev/null", OPENJPEG, 0},
    {"magick.jp2", "convert photo.png -quality 40 $f", OPENJPEG, 1},
    {"vips.jp2", "vips jp2ksave photo.png $f --lossless", "photo.png", 0}};
TEST(ValidFiles, Jpeg2000) {
  ExpectEachOpens(kJpeg2000);
}

// Icons: the largest picture, from Windows icons of BMP and PNG pictures and
// from Apple icons of every kind png2icns writes.
const ValidFile kIcons[] = {

    {"icotool.ico", "convert ramp.png -resize 48x48! i.png && icotool -c -o $f i.png",
     "icotool -x -o expected.png $f", 0},
    {"icotool-png.ico", "convert ramp.png -resize 48x48! i.png && icotool -c -r i.png -o $f",
     "icotool -x -o expected.png $f", 0},
    {"icotool-8.ico", "convert few.png -resize 32x32! i.png && icotool -c -b 8 -o $f i.png",
     "icotool -x -o expected.png $f", 0},
    {"magick.ico", "convert ramp.png -define icon:auto-resize=48,32,16 $f",
     "icotool -x -i 1 -o expected.png $f", 0},
    {"magick-256.ico", "convert ramp.png -resize 256x256! $f", "icotool -x -o expected.png $f", 0},
    {"netpbm.ico",
     "convert ramp.png -resize 48x48! i.png && pngtopam -alphapam i.png | pamtowinicon >$f",
     "icotool -x -o expected.png $f", 0},
    {"small.icns", "convert ramp.png -resize 32x32! i.png && png2icns $f i.png >/dev/null",
     "icns2png -x $f >/dev/null && mv small_32x32x32.png expected.png", 0},
    {"rle.icns", "convert ramp.png -resize 128x128! i.png && png2icns $f i.png >/dev/null",
     "icns2png -x $f >/dev/null && mv rle_128x128x32.png expected.png", 0},
    {"png.icns",
     "convert ramp.png -resize 32x32! i.png && convert ramp.png -resize 256x256! "
     "j.png && png2icns $f i.png j.png >/dev/null",
     "icns2png -x $f >/dev/null && mv png_256x256x32.png expected.png", 0}};
TEST(ValidFiles, Icons) {
  ExpectEachOpens(kIcons);
}

// Bitmaps of one bit: X bitmaps (X11's and X10's), MacPaint pictures.
const ValidFile kBitmaps[] = {
    {"magick.xbm", "convert bw.png $f", "bw.png", 0},
    {"x11.xbm", "pbmtoxbm bw.pbm >$f", "bw.png", 0},
    {"x10.xbm", "pbmtoxbm -x10 bw.pbm >$f", "bw.png", 0},
    {"netpbm.mac", "pbmtomacp bw.pbm >$f", "macptopbm $f | pnmtopng >expected.png", 0}};
TEST(ValidFiles, Bitmaps) {
  ExpectEachOpens(kBitmaps);
}

// PICT: ImageMagick's direct pixels, netpbm's palette.
const ValidFile kPict[] = {{"magick.pict", "convert photo.png $f", "photo.png", 0},
                           {"netpbm.pict", "ppmtopict few.ppm >$f", "few.png", 0}};
TEST(ValidFiles, Pict) {
  ExpectEachOpens(kPict);
}

// EPS and PDF: Ghostscript's drawing of vector pages, and raster pages of
// netpbm, compared with Ghostscript's drawing at 72 pixels an inch (vector
// edges anti-aliased alike but not the same).
const ValidFile kPostScriptAndPdf[] = {

    {"ghostscript.eps",
     "printf '%%!PS\\n0.9 0.2 0.1 setrgbcolor 20 30 80 50 rectfill\\n"
     "0.1 0.3 0.9 setrgbcolor 60 40 moveto 90 90 lineto 30 70 lineto fill\\n"
     "showpage\\n' >p.ps && gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=eps2write "
     "-sOutputFile=$f p.ps",
     GHOSTSCRIPT, 8},
    {"netpbm.eps", "pnmtops -nocenter -noturn -dpi 72 photo.ppm >$f", GHOSTSCRIPT, 2},
    {"netpbm-rle.eps", "pnmtops -nocenter -noturn -dpi 72 -rle grey.pgm >$f", GHOSTSCRIPT, 2},
    {"epsi-preview.eps", "pbmtoepsi bw.pbm >$f", GHOSTSCRIPT, 2},
    {"ghostscript.pdf",
     "printf '%%!PS\\n<< /PageSize [100 80] >> setpagedevice\\n"
     "0.9 0.2 0.1 setrgbcolor 10 10 50 40 rectfill\\nshowpage\\n' >p.ps && "
     "ps2pdf p.ps $f",
     GHOSTSCRIPT_PDF, 8},
    // ImageMagick's policy here forbids its PDF writer: netpbm's raster page,
    // through Ghostscript, losslessly and as JPEG.
    {"raster.pdf",
     "pnmtops -nocenter -noturn -dpi 72 photo.ppm >p.eps && gs -q -dSAFER -dBATCH -dNOPAUSE "
     "-dEPSCrop -sDEVICE=pdfwrite -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode "
     "-sOutputFile=$f p.eps",
     GHOSTSCRIPT_PDF, 2},
    {"raster-jpeg.pdf",
     "pnmtops -nocenter -noturn -dpi 72 photo.ppm >p.eps && gs -q -dSAFER -dBATCH -dNOPAUSE "
     "-dEPSCrop -sDEVICE=pdfwrite -sOutputFile=$f p.eps",
     GHOSTSCRIPT_PDF, 4},
    {"cairo.pdf",
     "pnmtops -nocenter -noturn -dpi 72 photo.ppm >p.eps && gs -q -dSAFER -dBATCH -dNOPAUSE "
     "-dEPSCrop -sDEVICE=pdfwrite -sOutputFile=p.pdf p.eps && pdftocairo -pdf p.pdf $f",
     GHOSTSCRIPT_PDF, 4}};
TEST(ValidFiles, PostScriptAndPdf) {
  ExpectEachOpens(kPostScriptAndPdf);
}

} // namespace
