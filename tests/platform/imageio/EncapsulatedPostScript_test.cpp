// EPS files through the system image reader: sized from their header without
// drawing, drawn by Ghostscript to their bounding box on white for their
// pixels, Ghostscript run safely, and every refusal saying why.
#include "platform/imageio/EncapsulatedPostScript.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <thread>

#include "TestImages.h"
#include "platform/framework/System.h"
#include "platform/imageio/ImageReader.h"
#include "platform/shell/Programs.h"
#include "tests/support/EnvScope.h"
#include "tests/support/StandInPrograms.h"

using namespace TestImages;

namespace {

// A 20 x 10 page at the box's corner: its left half red, the rest not drawn.
std::string Page(const std::string& box = "0 0 20 10", int x = 0, int y = 0,
                 const std::string& extra = "", const std::string& comments = "") {
  return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: " + box + "\n" + comments + "%%EndComments\n" +
         extra + "1 0 0 setrgbcolor " + std::to_string(x) + " " + std::to_string(y) +
         " 10 10 rectfill\nshowpage\n%%EOF\n";
}

std::string LE32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i)
    out[std::size_t(i)] = char(v >> (8 * i) & 0xFF);
  return out;
}

// The PostScript behind the binary header of a DOS EPS file, with a preview
// section of junk before it.
std::string DosEps(const std::string& postScript, uint32_t offset = 40) {
  std::string out =
      "\xC5\xD0\xD3\xC6" + LE32(offset) + LE32(uint32_t(postScript.size())) + std::string(18, '\0');
  out += std::string(offset - out.size(), 'j');
  return out + postScript;
}

void ExpectThePage(const std::shared_ptr<ImageReader>& r) {
  ASSERT_TRUE(r);
  EXPECT_EQ(r->typeIdentifier(), "com.adobe.encapsulated-postscript");
  ASSERT_EQ(r->count(), 1) << r->failureAt(0);
  ASSERT_TRUE(r->headerAt(0));
  EXPECT_EQ(r->headerAt(0)->width, 20);
  EXPECT_EQ(r->headerAt(0)->height, 10);
  const PixelBuffer px = r->decode(0);
  ASSERT_FALSE(px.isNull()) << r->failureAt(0);
  EXPECT_EQ(px.width(), 20);
  EXPECT_TRUE(Near(ColorAt(px, 4, 5), 0xFF0000, 8)) << std::hex << ColorAt(px, 4, 5);
  EXPECT_EQ(ColorAt(px, 15, 5), 0xFFFFFFu) << "what is not drawn is white";
}

TEST(EncapsulatedPostScript, PagesAreDrawnToTheirBoundingBoxOnWhite) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a plain EPS file", Page()},
      {"a box away from the origin", Page("300 400 320 410", 300, 400)},
      {"a box in fractions",
       Page("0 0 20 10", 0, 0, "", "%%HiResBoundingBox: 0.2 0.1 19.9 10.1\n")},
      {"PostScript that prints to its output", Page("0 0 20 10", 0, 0, "(noise) print flush\n")},
      {"a DOS EPS file", DosEps(Page())},
      // Older headers name no EPS version; such files often leave out showpage.
      {"an old header without showpage", "%!PS-Adobe-2.0\n%%BoundingBox: 0 0 20 10\n%%EndComments\n"
                                         "1 0 0 setrgbcolor 0 0 10 10 rectfill\n%%EOF\n"},
      {"an old header with showpage", "%!PS-Adobe-2.0" + Page().substr(Page().find('\n'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectThePage(ImageReader::Open(EncodedSource::FromBytes(c.bytes)));
  }
}

TEST(EncapsulatedPostScript, GhostscriptRunsInItsSafeModeOnACopyWhateverTheFileIsCalled) {
  const std::string gs = Programs::Find("gs");
  ASSERT_FALSE(gs.empty()) << "scripts/install-deps installs Ghostscript";
  // What a user's settings could hand Ghostscript is kept away from it.
  EnvScope options("GS_OPTIONS", "-dNOSAFER");
  StandInPrograms programs;
  programs.Install("gs", "[ -z \"${GS_OPTIONS+set}\" ] || exit 9\nexec " + gs + " \"$@\"");
  const std::string path = TempPath("-dNOSAFER -sOutputFile=x.eps");
  // A page of its own: one drawn before is not drawn again.
  std::ofstream(path, std::ios::binary) << Page("0 0 20 10", 0, 0, "% a file with an odd name\n");
  ExpectThePage(ImageReader::Open(EncodedSource::FromFile(path)));
  ASSERT_EQ(programs.Calls("gs").size(), 1u);
  const std::vector<std::string> args = programs.Calls("gs").back();
  for (const char* needed : {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop"})
    EXPECT_NE(std::find(args.begin(), args.end(), needed), args.end()) << needed;
  ASSERT_GE(args.size(), 2u);
  EXPECT_EQ(args[args.size() - 2], "-f");
  EXPECT_EQ(args.back(), "page.eps") << "its own copy, by a name of its own";
  for (const std::string& a : args)
    EXPECT_EQ(a.find("NOSAFER"), std::string::npos) << a;
}

TEST(EncapsulatedPostScript, WhatCannotBeDrawnSaysWhyAndHugePagesNeverReachGhostscript) {
  const std::string gs = Programs::Find("gs");
  ASSERT_FALSE(gs.empty());
  StandInPrograms programs;
  programs.Install("gs", "exec " + gs + " \"$@\"");
  const struct {
    const char* what;
    std::string bytes;
    bool drawn; // handed to Ghostscript
    const char* failure;
  } cases[] = {
      {"an unknown operator", Page("0 0 20 10", 0, 0, "nosuchoperator\n"), true,
       "Ghostscript could not draw it: /undefined in nosuchoperator"},
      {"a huge box", Page("0 0 100000 100000"), false,
       "the file's EPS page is larger than this program opens"},
      {"a huge box at the end",
       "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\n%%EndComments\nshowpage\n%%Trailer\n"
       "%%BoundingBox: 0 0 40000 40000\n%%EOF\n",
       false, "the file's EPS page is larger than this program opens"},
      {"a huge box in fractions", Page("0 0 20 10", 0, 0, "", "%%HiResBoundingBox: 0 0 20 1e9\n"),
       false, "the file's EPS page is larger than this program opens"},
      {"a huge box in radix numbers", Page("0 0 16#FFFF 16#FFFF"), false,
       "the file's EPS page is larger than this program opens"},
      {"a huge box after 300 blanks", Page(std::string(300, ' ') + "0 0 40000 40000"), false,
       "the file's EPS page is larger than this program opens"},
      {"a huge box after 100 kB of comments",
       "%!PS-Adobe-3.0 EPSF-3.0\n" + std::string(100 << 10, '%') +
           "\n%%BoundingBox: 0 0 40000 40000\nshowpage\n" + std::string(100 << 10, '%') + "\n",
       false, "the file's EPS page is larger than this program opens"},
      {"a DOS header pointing outside", DosEps(Page()).substr(0, 60), false,
       "the file's EPS data is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = programs.Calls("gs").size();
    auto r = ImageReader::Open(EncodedSource::FromBytes(c.bytes));
    EXPECT_EQ(r->typeIdentifier(), "com.adobe.encapsulated-postscript");
    EXPECT_TRUE(r->decode(0).isNull());
    EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
    EXPECT_EQ(r->failureAt(0), c.failure);
    EXPECT_EQ(programs.Calls("gs").size(), before + (c.drawn ? 1 : 0));
  }
}

// Pages within the reader's limits open whatever their size, where Qt's own
// bound on a decoded picture once called them damaged.
TEST(EncapsulatedPostScript, LargePagesWithinTheLimitsOpen) {
  const struct { int width, height; } cases[] = {{12000, 3000}, {16384, 2200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
    const std::string box = "0 0 " + std::to_string(c.width) + " " + std::to_string(c.height);
    auto r = ImageReader::Open(EncodedSource::FromBytes(Page(box)));
    ASSERT_EQ(r->count(), 1) << r->failureAt(0);
    const PixelBuffer px = r->decode(0);
    ASSERT_FALSE(px.isNull()) << r->failureAt(0);
    EXPECT_EQ(px.width(), c.width);
    EXPECT_EQ(px.height(), c.height);
    EXPECT_TRUE(Near(ColorAt(px, 4, c.height - 5), 0xFF0000, 8));
    EXPECT_EQ(ColorAt(px, c.width / 2, c.height / 2), 0xFFFFFFu);
  }
}

// PostScript that never ends: Ghostscript is stopped at the limit the
// message names, once for the file however often it is opened for the same
// request, and the GUI thread's loop goes on meanwhile.
TEST(EncapsulatedPostScript, ADrawThatNeverEndsStopsAtItsLimitOnceAndTheWindowsGoOn) {
  const std::string gs = Programs::Find("gs");
  ASSERT_FALSE(gs.empty());
  StandInPrograms programs;
  programs.Install("gs", "exec " + gs + " \"$@\"");
  const int before = EncapsulatedPostScript::TimeLimitSeconds();
  EXPECT_EQ(before, 30);
  EncapsulatedPostScript::SetTimeLimitSecondsForTesting(2);
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
  tick.start(50);
  const std::string bytes = Page("0 0 20 10", 0, 0, "{ 1 pop } loop\n");
  // Its size and report come from its header: nothing is drawn for them.
  auto first = ImageReader::Open(EncodedSource::FromBytes(bytes));
  auto second = ImageReader::Open(EncodedSource::FromBytes(bytes));
  ASSERT_TRUE(first->headerAt(0));
  EXPECT_EQ(first->headerAt(0)->width, 20);
  EXPECT_EQ(first->statusAt(0), ImageReader::StatusComplete);
  EXPECT_TRUE(programs.Calls("gs").empty()) << "drawn for its header";
  QElapsedTimer clock;
  clock.start();
  // Decoded twice for one open (a picture made and drawn), as the editor does.
  EXPECT_TRUE(first->decode(0).isNull());
  EXPECT_TRUE(second->decode(0).isNull());
  const qint64 took = clock.elapsed();
  EncapsulatedPostScript::SetTimeLimitSecondsForTesting(before);
  for (const auto& r : {first, second}) {
    EXPECT_EQ(r->statusAt(0), ImageReader::StatusInvalidData);
    EXPECT_EQ(r->failureAt(0), "Ghostscript did not finish drawing it within 2 seconds");
  }
  EXPECT_EQ(programs.Calls("gs").size(), 1u) << "a failed draw is remembered";
  EXPECT_GE(took, 2000);
  EXPECT_LT(took, 3500) << "one draw's limit in all";
  EXPECT_GE(ticks, 20) << "the GUI loop ran while Ghostscript drew";

  // Another thread's open, and a later open, are requests of their own.
  EncapsulatedPostScript::SetTimeLimitSecondsForTesting(1);
  std::thread([&bytes] {
    auto r = ImageReader::Open(EncodedSource::FromBytes(bytes));
    EXPECT_TRUE(r->decode(0).isNull());
    EXPECT_EQ(r->failureAt(0), "Ghostscript did not finish drawing it within 1 seconds");
  }).join();
  EXPECT_EQ(programs.Calls("gs").size(), 2u);
  const double now = System::Microseconds();
  System::SetMicrosecondsSourceForTesting([now] { return now + 60e6; });
  ImageReader::Open(EncodedSource::FromBytes(bytes))->decode(0);
  System::SetMicrosecondsSourceForTesting(nullptr);
  EncapsulatedPostScript::SetTimeLimitSecondsForTesting(before);
  EXPECT_EQ(programs.Calls("gs").size(), 3u);
}

// The size a header states is the size Ghostscript draws the page at: the
// box in fractions before the whole one, rounded as it rounds, the first box
// of the header comments it can read, its numbers as PostScript reads them,
// and its paper (A4) without one.
TEST(EncapsulatedPostScript, TheHeadersSizeIsTheSizeGhostscriptDraws) {
  const auto eps = [](const std::string& comments, const std::string& afterComments = "") {
    return "%!PS-Adobe-3.0 EPSF-3.0\n" + comments + "%%EndComments\n" + afterComments +
           "1 0 0 setrgbcolor 0 0 10 10 rectfill\nshowpage\n%%EOF\n";
  };
  const struct {
    const char* what;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"a box", eps("%%BoundingBox: 0 0 40 20\n"), 40, 20},
      {"a box away from the origin", eps("%%BoundingBox: -5 -5 33 17\n"), 38, 22},
      {"a box in fractions after the whole one",
       eps("%%BoundingBox: 0 0 40 20\n%%HiResBoundingBox: 0 0 30.2 10.7\n"), 30, 11},
      {"a box in fractions before it",
       eps("%%HiResBoundingBox: 0 0 30.2 10.7\n%%BoundingBox: 0 0 40 20\n"), 30, 11},
      {"halves rounded up", eps("%%BoundingBox: 10.5 3 50 21\n"), 40, 18},
      {"the first of two boxes", eps("%%BoundingBox: 0 0 40 20\n%%BoundingBox: 0 0 80 60\n"), 40,
       20},
      {"a box left to the end",
       eps("%%BoundingBox: (atend)\n", "%%Trailer\n%%BoundingBox: 0 0 33 44\n"), 595, 842},
      {"a box after the comments", eps("", "%%BoundingBox: 0 0 40 20\n"), 595, 842},
      {"radix numbers", eps("%%BoundingBox: 0 0 16#28 8#24\n"), 40, 20},
      {"zeros before the numbers", eps("%%BoundingBox: 000 0 00000000000000000040 0020\n"), 40, 20},
      {"signs and exponents", eps("%%BoundingBox: +0 -0 4e1 .2E2\n"), 40, 20},
      {"blanks and tabs", eps("%%BoundingBox:" + std::string(300, ' ') + "0\t0 40 20\n"), 40, 20},
      {"a box on the line after its key", eps("%%BoundingBox:\n0 0 40 20\n"), 595, 842},
      {"a box that is not four numbers before one that is",
       eps("%%BoundingBox: 0 0 foo\n%%BoundingBox: 0 0 40 20\n"), 40, 20},
      {"a box in fractions that is not four numbers",
       eps("%%BoundingBox: 0 0 40 20\n%%HiResBoundingBox: 0 0 30.2\n"), 40, 20},
      {"a box after 100 kB of comments without their end",
       "%!PS-Adobe-3.0 EPSF-3.0\n" + std::string(100 << 10, '%') +
           "\n%%BoundingBox: 0 0 40 20\n1 0 0 setrgbcolor 0 0 10 10 rectfill\nshowpage\n",
       40, 20},
      {"a box after the prolog's start",
       "%!PS-Adobe-3.0 EPSF-3.0\n%%BeginProlog\n%%BoundingBox: 0 0 40 20\nshowpage\n", 595, 842},
      {"no box", eps(""), 595, 842},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = ImageReader::Open(EncodedSource::FromBytes(c.bytes));
    ASSERT_TRUE(r->headerAt(0)) << r->failureAt(0);
    EXPECT_EQ(r->headerAt(0)->width, c.width);
    EXPECT_EQ(r->headerAt(0)->height, c.height);
    const PixelBuffer px = r->decode(0);
    ASSERT_FALSE(px.isNull()) << r->failureAt(0);
    EXPECT_EQ(px.width(), c.width);
    EXPECT_EQ(px.height(), c.height);
    // Ghostscript's own page, before it is put on the header's.
    std::string why;
    const std::string png =
        EncapsulatedPostScript::RenderPNG(*EncodedSource::FromBytes(c.bytes), why);
    const QImage drawn =
        QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
    EXPECT_EQ(drawn.width(), c.width) << why;
    EXPECT_EQ(drawn.height(), c.height);
  }
  auto empty = ImageReader::Open(EncodedSource::FromBytes(eps("%%BoundingBox: 40 20 0 0\n")));
  EXPECT_EQ(empty->statusAt(0), ImageReader::StatusInvalidData);
  EXPECT_EQ(empty->failureAt(0), "the file's EPS page is empty");
}

TEST(EncapsulatedPostScript, WithoutGhostscriptTheReasonSaysSo) {
  StandInPrograms nothing; // PATH holds no program
  EXPECT_FALSE(EncapsulatedPostScript::Available());
  auto r = ImageReader::Open(EncodedSource::FromBytes(Page()));
  EXPECT_EQ(r->typeIdentifier(), "com.adobe.encapsulated-postscript");
  EXPECT_EQ(r->statusAt(0), ImageReader::StatusUnknownType);
  EXPECT_EQ(r->failureAt(0), "Ghostscript, which draws EPS files, is not installed");
}

} // namespace
