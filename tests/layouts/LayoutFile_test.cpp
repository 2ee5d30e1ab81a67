/*
 * Layout text goes through CombinerLayout and the objects that come out are compared with values
 * worked out by hand. Load takes a file and goes through the file check first, while LoadText
 * takes the text itself, so the format cases need no file. The last two tests load the layouts in
 * the resources folder and draw them, checking previews, text fit and text scale. The dialog sink
 * and the layout host are global, so the scope objects DialogCapture and HostScope set them and
 * clear them again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <set>
#include <sys/stat.h>

#include "../imagefiles/ImageFiles.h"
#include "LayoutTestSupport.h"
#include "document/InternalFileTypes.h"
#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/OvalLayoutObject.h"
#include "layouts/RectLayoutObject.h"
#include "layouts/ShadowLayoutObject.h"
#include "layouts/TextLayoutObject.h"
#include "layouts/imageLayoutObject.h"
#include "platform/framework/Guid.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/Text.h"

namespace {

// The bytes are written as given, so line ends and a missing last line end reach the reader
// unchanged. The name counts too: Load checks its extension and the messages quote it.
FolderItemRef LayoutFile(const std::string& name, const std::string& text) {
  const std::string path = ImageFiles::TempPath(name);
  ImageFiles::WriteBytes(path, text);
  return FolderItem::FromPath(path);
}

// Every dialog shown while it lives.
struct DialogCapture {
  // The sink holds a pointer to this object, so a capture must stay where it was built and not be
  // copied.
  DialogCapture() {
    SetMessageDialogSinkForTesting([this](const MessageDialog& d) { shown.push_back(d.Message); });
  }
  // Without this the sink would push into a vector that is gone. It clears the sink instead of
  // putting an earlier one back, so captures can't be nested.
  ~DialogCapture() { SetMessageDialogSinkForTesting(nullptr); }
  std::vector<std::string> shown;
};

// Null means either that the index is past the end or that the object is of another kind, so one
// ASSERT_TRUE on the result covers both.
template <typename T> T* As(const CombinerLayout& l, size_t i) {
  return i < l.item.size() ? dynamic_cast<T*>(l.item[i].get()) : nullptr;
}

const char* kIncorrect = "The file \"<name>\" doesn't appear to contain the correct Plumora Duvida "
                         "Combiner Layouts data.";

std::string incorrect(const std::string& name) {
  return ReplaceAll(kIncorrect, "<name>", name);
}

} // namespace

TEST(LayoutFile, ReadsTheWorkedExample) {
  InternalFileTypes::_Initialize();
  // Boxes are in percent of the page and become fractions: 55,8,40,70 gives Left 0.55 and Height
  // 0.7. Tabs part the fields of an object, and an empty field keeps its place, as the empty shape
  // of the Image lines does.
  const std::string text = "KVPLcLay\n"
                           "Name: Two of a Kind\n"
                           "Description: Two photos side by side with a caption\n"
                           "PageOrientation: Landscape\n"
                           "CreatedDate: 2010-3-14-9-26-53\n"
                           "Rect: 0,0,100,100\tF5F0E6\tF5F0E6\t0\t0\t100\t0\n"
                           "Shadow: 6,9,40,70\t0.5\t0.5\t1\n"
                           "Image: 5,8,40,70\t\tFFFFFF\t1\t0\t100\n"
                           "Image: 55,8,40,70\t\tFFFFFF\t1\t0\t100\n"
                           "Text: 5,82,90,12\t333333\tHelvetica\t0\tSummer: the coast\t-5\t100\n";
  HostScope scope;
  CombinerLayout l;
  // The text has no ID line, so loading must leave the ID the layout already had.
  const std::string id = l.ID;
  ASSERT_TRUE(l.Load(LayoutFile("two.cLay", text)));
  EXPECT_EQ(l.Name, "Two of a Kind");
  EXPECT_EQ(l.Description, "Two photos side by side with a caption");
  EXPECT_EQ(l.PageOrientation, "Landscape");
  EXPECT_EQ(l.CreatedDate.SQLDateTime(), "2010-03-14 09:26:53");
  // There is no Creator line either. The name comes from the recording host, which is why
  // HostScope stands before the layout.
  EXPECT_EQ(l.Creator, "Ada Tester");
  EXPECT_EQ(l.ID, id);
  ASSERT_EQ(l.item.size(), 5u);

  auto* rect = As<RectLayoutObject>(l, 0);
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->Width, 1);
  EXPECT_EQ(rect->FillColor, Color(0xF5, 0xF0, 0xE6));
  EXPECT_EQ(rect->LineColor, Color(0xF5, 0xF0, 0xE6));
  EXPECT_FLOAT_EQ(rect->Alpha, 1);
  EXPECT_FLOAT_EQ(rect->Arc, 0);

  auto* shadow = As<ShadowLayoutObject>(l, 1);
  ASSERT_TRUE(shadow);
  EXPECT_FLOAT_EQ(shadow->Left, 0.06f);
  EXPECT_FLOAT_EQ(shadow->Top, 0.09f);
  // Shadow offsets and blur are percentages as well: 0.5 becomes 0.005 and 1 becomes 0.01.
  EXPECT_FLOAT_EQ(shadow->xOffset, 0.005f);
  EXPECT_FLOAT_EQ(shadow->yOffset, 0.005f);
  EXPECT_FLOAT_EQ(shadow->Blur, 0.01f);

  for (size_t i : {2u, 3u}) {
    auto* slot = As<imageLayoutObject>(l, i);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->Shape.empty());
    EXPECT_EQ(slot->LineColor, Color(255, 255, 255));
    EXPECT_FLOAT_EQ(slot->LineThickness, 0.01f);
    EXPECT_FLOAT_EQ(slot->Height, 0.7f);
  }
  EXPECT_FLOAT_EQ(As<imageLayoutObject>(l, 3)->Left, 0.55f);
  // Positions count image objects only. Item 3 is the second image after a rectangle and a shadow,
  // so its position is 1.
  EXPECT_EQ(l.imagePosition(l.item[3].get()), 1);

  auto* caption = As<TextLayoutObject>(l, 4);
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->FillColor, Color(0x33, 0x33, 0x33));
  EXPECT_EQ(caption->TextFont, "Helvetica");
  EXPECT_EQ(caption->TextSize, 0);
  EXPECT_EQ(caption->Text, "Summer: the coast");
  // Rotation stays in whole degrees and isn't divided by 100 like the box and the alpha.
  EXPECT_EQ(caption->Rotation, -5);
  EXPECT_FLOAT_EQ(caption->Top, 0.82f);
}

TEST(LayoutFile, ReadsEveryLineAsTheFormatSays) {
  struct Case {
    const char* what;
    std::string text; // without the type line
    std::function<void(const CombinerLayout&)> check;
  };
  const std::vector<Case> cases = {
      {"keys in other case", "name: Lower\nDESCRIPTION: upper",
       [](const CombinerLayout& l) {
         // Keys match in any case, while the values keep theirs.
         EXPECT_EQ(l.Name, "Lower");
         EXPECT_EQ(l.Description, "upper");
       }},
      {"a space before the colon", "Name : Spaced",
       [](const CombinerLayout& l) { EXPECT_EQ(l.Name, ""); }},
      {"colons in a value", "Description: a: b :c",
       [](const CombinerLayout& l) { EXPECT_EQ(l.Description, "a: b :c"); }},
      {"the second name wins", "Name: One\nName: Two",
       [](const CombinerLayout& l) { EXPECT_EQ(l.Name, "Two"); }},
      {"an empty image line", "Image:",
       [](const CombinerLayout& l) {
         // A line without fields still makes an object, with a box of zeros, and it takes an image
         // position like any other slot.
         ASSERT_EQ(l.item.size(), 1u);
         auto* slot = As<imageLayoutObject>(l, 0);
         ASSERT_TRUE(slot);
         EXPECT_EQ(slot->Width, 0);
         EXPECT_EQ(slot->Left, 0);
         EXPECT_EQ(l.imagePosition(slot), 0);
       }},
      {"a bare rectangle", "Rect: 10,20,30,40",
       [](const CombinerLayout& l) {
         auto* r = As<RectLayoutObject>(l, 0);
         ASSERT_TRUE(r);
         EXPECT_FLOAT_EQ(r->Top, 0.2f);
         // Fields that are absent read as zero or the default colour. That includes the alpha,
         // which is 0 here and not 1.
         EXPECT_EQ(r->FillColor, Color());
         EXPECT_EQ(r->LineColor, Color());
         EXPECT_EQ(r->LineThickness, 0);
         EXPECT_EQ(r->Rotation, 0);
         EXPECT_EQ(r->Alpha, 0);
         EXPECT_EQ(r->Arc, 0);
       }},
      {"a fraction of a degree and letters", "Oval: 0,0,1,1\tFFFFFF\t000000\tthick\t12.7\t50",
       [](const CombinerLayout& l) {
         auto* o = As<OvalLayoutObject>(l, 0);
         ASSERT_TRUE(o);
         // The fraction is cut off, not rounded: 12.7 gives 12. Letters where a number belongs
         // give 0.
         EXPECT_EQ(o->Rotation, 12);
         EXPECT_EQ(o->LineThickness, 0);
         EXPECT_FLOAT_EQ(o->Alpha, 0.5f);
       }},
      {"colours with a prefix", "Rect: 0,0,1,1\t#F5F0E6\t00F5F0E6",
       [](const CombinerLayout& l) {
         auto* r = As<RectLayoutObject>(l, 0);
         ASSERT_TRUE(r);
         // A leading # or a leading 00 pair is dropped, so both spellings give the same colour.
         EXPECT_EQ(r->FillColor, Color(0xF5, 0xF0, 0xE6));
         EXPECT_EQ(r->LineColor, Color(0xF5, 0xF0, 0xE6));
       }},
      {"a colour that is no colour", "Rect: 0,0,1,1\tF5F0GG\tAB",
       [](const CombinerLayout& l) {
         // Digits that aren't hexadecimal and a value that is too short both fall back to the
         // default colour, and the line is still read.
         EXPECT_EQ(As<RectLayoutObject>(l, 0)->FillColor, Color());
         EXPECT_EQ(As<RectLayoutObject>(l, 0)->LineColor, Color());
       }},
      {"a date of three parts", "CreatedDate: 2011-7-4",
       [](const CombinerLayout& l) {
         // Missing time parts count as zero, so the date stands at midnight.
         EXPECT_EQ(l.CreatedDate.SQLDateTime(), "2011-07-04 00:00:00");
       }},
      {"blank lines only", "\n\n   \n",
       [](const CombinerLayout& l) {
         // A line of spaces counts as blank too, and a file without content lines still loads.
         EXPECT_TRUE(l.item.empty());
         EXPECT_EQ(l.Name, "");
       }},
      {"lines ended by CR and CR LF", "Name: Mac\rImage: 1,2,3,4\r\nRect: 0,0,1,1",
       [](const CombinerLayout& l) {
         // A lone CR ends the name line and CR LF ends the image line, so both objects are found.
         // The last line needs no line end.
         EXPECT_EQ(l.Name, "Mac");
         EXPECT_EQ(l.item.size(), 2u);
       }},
      {"a text line keeps its spaces and colons",
       "Text: 0,0,50,50\t112233\tMonaco\t 12\t a: b \t90",
       [](const CombinerLayout& l) {
         auto* t = As<TextLayoutObject>(l, 0);
         ASSERT_TRUE(t);
         // The text field keeps the spaces at both ends, while the number field before it reads
         // past its leading space.
         EXPECT_EQ(t->Text, " a: b ");
         EXPECT_EQ(t->TextSize, 12);
         EXPECT_EQ(t->Rotation, 90);
         EXPECT_EQ(t->TextFont, "Monaco");
       }},
      {"numbers beyond range",
       "Rect: 1e999,-1e300,nan,inf\tFFFFFF\tFFFFFF\t1e300\t1e20\t1e41\t-1e41",
       [](const CombinerLayout& l) {
         auto* r = As<RectLayoutObject>(l, 0);
         ASSERT_TRUE(r);
         // Box values that don't fit a float, or aren't finite, become 0. Rotation is held at the
         // largest int32 instead. Alpha and arc are tested after their division: 1e41 / 100 is
         // 1e39, still above the float limit of about 3.4e38, so they become 0 too.
         EXPECT_EQ(r->Left, 0);
         EXPECT_EQ(r->Top, 0);
         EXPECT_EQ(r->Width, 0);
         EXPECT_EQ(r->LineThickness, 0);
         EXPECT_EQ(r->Rotation, std::numeric_limits<int32_t>::max());
         EXPECT_EQ(r->Alpha, 0);
         EXPECT_EQ(r->Arc, 0);
       }},
      {"values outside the page are kept", "Image: -10,150,200,-5",
       [](const CombinerLayout& l) {
         // Nothing is clamped to the page: -10 becomes -0.1, 150 becomes 1.5, and a height of -5
         // stays negative.
         EXPECT_FLOAT_EQ(l.item[0]->Left, -0.1f);
         EXPECT_FLOAT_EQ(l.item[0]->Top, 1.5f);
         EXPECT_FLOAT_EQ(l.item[0]->Height, -0.05f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombinerLayout l;
    // The type line is put in front here, so each case holds only the lines it is about.
    ASSERT_TRUE(l.LoadText("KVPLcLay\n" + c.text, "case.cLay"));
    c.check(l);
  }
}

TEST(LayoutFile, RefusesFilesWithoutTheTypeLine) {
  struct Case {
    const char* what;
    std::string text;
    bool read;
  } cases[] = {
      {"small letters", "kvplclay\nName: x", true},      {"the type line alone", "KVPLcLay", true},
      {"a space after it", "KVPLcLay \nName: x", false}, {"an empty file", "", false},
      {"another type", "KVPLbord\nName: x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombinerLayout l;
    // A known message shows both directions: a successful load must leave it alone and a refusal
    // must replace it.
    l.LastErrorMessage = "before";
    const size_t before = l.item.size();
    EXPECT_EQ(l.Load(LayoutFile("case.cLay", c.text)), c.read);
    EXPECT_EQ(l.LastErrorMessage, c.read ? "before" : incorrect("case.cLay"));
    EXPECT_EQ(l.item.size(), before);
  }
}

TEST(LayoutFile, TellsWhetherTheTextEndsInsideAnObjectLine) {
  const struct {
    const char* what;
    const char* text;
    // True only when the text stops without a line end in an object line that lacks fields.
    // "Image: 5,5" followed by a line end is short but finished, so it gives false, and so does a
    // cut Name line.
    bool inside;
  } cases[] = {
      {"cut after a field", "KVPLcLay\nText: 5,2,90,6\tEEEEEE\tMonaco\t", true},
      {"cut in the box", "KVPLcLay\nRect: 0,0,100,100\t1\t2\t0\t0\t100\t0\nImage: 5,10,2", true},
      {"a whole last line without a line end",
       "KVPLcLay\nRect: 0,0,100,100\t202020\t202020\t0\t0\t100\t0", false},
      {"a short line with its line end", "KVPLcLay\nImage: 5,5\n", false},
      {"a descriptive line without a line end", "KVPLcLay\nName: Contact Sh", false},
      {"the type line alone", "KVPLcLay", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CombinerLayout l;
    // The reader takes the line as it is; its caller decides.
    EXPECT_TRUE(l.LoadText(c.text, "case.cLay"));
    EXPECT_EQ(l.EndsInsideObject, c.inside);
  }
  CombinerLayout foreign;
  EXPECT_FALSE(foreign.LoadText("KVPLbord\nName: x", "case.cLay"));
  EXPECT_EQ(foreign.LastFailure, "it is not a layout file: its first line is not \"KVPLcLay\"");
}

TEST(LayoutFile, FilesThatCannotBeReadGiveTheirMessage) {
  InternalFileTypes::_Initialize();
  DialogCapture dialogs;
  // Refused by the file check: the dialog says why, the message stays.
  CombinerLayout missing;
  missing.LastErrorMessage = "before";
  // A missing file, a wrong extension and a null item are each refused with one dialog, which
  // makes the three counted below.
  EXPECT_FALSE(missing.Load(FolderItem::FromPath(ImageFiles::TempPath("nowhere.cLay"))));
  EXPECT_FALSE(missing.Load(LayoutFile("wrong.txt", "KVPLcLay\n")));
  EXPECT_FALSE(missing.Load(nullptr));
  EXPECT_EQ(missing.LastErrorMessage, "before");
  EXPECT_EQ(dialogs.shown.size(), 3u);

  // Passes the check but is no file to read: a pipe would block for ever.
  const std::string fifo = ImageFiles::TempPath("pipe.cLay");
  // mkfifo fails when the name already exists, so the folder must not hold a pipe from before.
  // 0600 lets the owner read and write, so permissions can't be the cause of the refusal.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  CombinerLayout l;
  EXPECT_FALSE(l.Load(FolderItem::FromPath(fifo)));
  EXPECT_EQ(l.LastErrorMessage,
            "Unable to open the file \"pipe.cLay\" to read its contents. Check permissions on the "
            "file, and make sure that other programs are not using it.");
  // LastErrorMessage has the general advice for the user, and LastFailure names the exact cause.
  EXPECT_EQ(l.LastFailure, "it is not a regular file (a device, pipe or socket)");
}

TEST(LayoutFile, EveryShippedLayoutReadsWholeAndRendersItsPreview) {
  InternalFileTypes::_Initialize();
  const QDir folder(
      QString::fromStdString(SourceResources()->Child("CombinerLayouts")->NativePath()));
  const QStringList files = folder.entryList({"*.cLay"}, QDir::Files);
  // An empty or wrong folder would let the loop below pass without checking anything.
  ASSERT_GE(files.size(), 6);
  // The flags gather over all files: the set as a whole must show every feature, not each single
  // layout.
  bool landscape = false, portrait = false, rounded = false, square = false, oval = false,
       fixedText = false, fittedText = false, shadow = false, turned = false;
  std::set<size_t> slotCounts;
  // The comparison is exact in case, which is stricter than the reader, so a misspelt key in a
  // layout shows up here.
  const std::vector<std::string> keys = {
      "Name",        "Creator", "ContactLink", "CreatedBy", "CreatedDate", "PageOrientation",
      "Description", "ID",      "Image",       "Rect",      "Oval",        "Text",
      "Shadow"};
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile f(folder.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    size_t objects = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const std::string key = lines[i].section(':', 0, 0).toStdString();
      EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << lines[i].toStdString();
      // Counts the object lines without the parser, so the comparison with l.item shows whether
      // one was dropped.
      objects +=
          key == "Image" || key == "Rect" || key == "Oval" || key == "Text" || key == "Shadow";
    }
    CombinerLayout l;
    ASSERT_TRUE(l.Load(FolderItem::FromPath(folder.filePath(name).toStdString())));
    EXPECT_FALSE(l.Name.empty());
    EXPECT_EQ(l.item.size(), objects);
    landscape |= TextEquals(l.PageOrientation, "Landscape");
    portrait |= TextEquals(l.PageOrientation, "Portrait");
    size_t slotCount = 0;
    for (const layoutObjectRef& o : l.item) {
      slotCount += dynamic_cast<imageLayoutObject*>(o.get()) != nullptr;
      // The conditional picks one of the two flags and the assignment sets it, so a rectangle
      // marks either rounded or square.
      if (auto* r = dynamic_cast<RectLayoutObject*>(o.get()))
        (r->Arc != 0 ? rounded : square) = true;
      oval |= dynamic_cast<OvalLayoutObject*>(o.get()) != nullptr;
      if (auto* t = dynamic_cast<TextLayoutObject*>(o.get()))
        (t->TextSize == 0 ? fittedText : fixedText) = true;
      shadow |= dynamic_cast<ShadowLayoutObject*>(o.get()) != nullptr;
      turned |= o->Rotation != 0;
    }
    slotCounts.insert(slotCount);
    PictureRef preview = l.Preview();
    // Counts the pixels that aren't white, leaving the alpha byte out. A preview has 128 x 96 =
    // 12288 pixels read, so more than 500 means about 4 percent are drawn on.
    int coloured = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 128; ++x)
        coloured += (preview->constScanLine(y)[x] & 0xFFFFFFu) != 0xFFFFFFu;
    EXPECT_GT(coloured, 500);
  }
  EXPECT_TRUE(landscape && portrait && rounded && square && oval && fixedText && fittedText &&
              shadow && turned);
  // The set is sorted, so its ends are the fewest and the most slots of any layout.
  EXPECT_EQ(*slotCounts.begin(), 1u);
  EXPECT_EQ(*slotCounts.rbegin(), 9u);
}

TEST(LayoutFile, ShippedTextsFitTheirBoxesAndKeepTheirShareOfThePage) {
  HostScope scope;
  InternalFileTypes::_Initialize();
  const QDir folder(
      QString::fromStdString(SourceResources()->Child("CombinerLayouts")->NativePath()));
  const QStringList files = folder.entryList({"*.cLay"}, QDir::Files);
  ASSERT_GE(files.size(), 6);
  // An A4 page less a quarter inch around, as the page preview, an export at
  // 300 pixels per inch and a print at 360 dots per inch draw it.
  struct Pass {
    const char* name;
    int resolution;
    // Multiplies the page area, which is measured at the resolution. One inch comes to 72 x 0.7 =
    // 50.4 pixels in the preview, 72 x 300 / 72 = 300 in the export and 360 in print.
    double scale;
  } passes[] = {{"preview", 72, 0.7}, {"export", 72, 300.0 / 72}, {"print", 360, 1}};
  for (const QString& name : files) {
    CombinerLayout l;
    ASSERT_TRUE(l.Load(FolderItem::FromPath(folder.filePath(name).toStdString())));
    // Per pass, the share of the page width each fixed text size takes.
    std::vector<std::vector<double>> shares;
    for (const Pass& pass : passes) {
      // The list is added even for a layout without fixed sizes, so shares has one entry per pass
      // and the preview is entry 0.
      shares.emplace_back();
      SCOPED_TRACE(name.toStdString() + " " + pass.name);
      auto setup = PrinterSetup::Create();
      setup->SetPageLayout(
          QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18)),
          pass.resolution);
      const CombinerLayout::PageArea area = l.PageSize(*setup);
      RecordedPage page(SafeInt(area.Width * pass.scale), SafeInt(area.Height * pass.scale));
      CombinerRenderingOptions o;
      o.hiRes = true;
      o.PageSetup = setup;
      l.Apply(page.g, Dictionary(), o);
      // The shapes come in drawing order. Matching them to the objects by n relies on each text
      // object drawing one StringShape, in item order.
      const auto drawn = page.shapes<StringShape>();
      size_t n = 0;
      for (const layoutObjectRef& object : l.item) {
        auto* text = dynamic_cast<TextLayoutObject*>(object.get());
        if (!text)
          continue;
        ASSERT_LT(n, drawn.size());
        const StringShape& shape = *drawn[n++].second;
        // Only measures text, so its own size doesn't matter.
        Picture probe(10, 10);
        probe.graphics().TextFont = shape.TextFont;
        probe.graphics().TextSize = shape.TextSize;
        SCOPED_TRACE(text->Text);
        // The whole text is measured as one line, so it must fit without wrapping. One pixel of
        // slack is allowed.
        EXPECT_LE(probe.graphics().StringWidth(text->Text), page.g.Width() * text->Width + 1);
        EXPECT_LE(probe.graphics().TextHeight(), page.g.Height() * text->Height + 1);
        // Size 0 is fitted to its box and has no fixed share to keep, so it is left out.
        if (text->TextSize != 0)
          shares.back().push_back(shape.TextSize / page.g.Width());
      }
    }
    for (const std::vector<double>& pass : shares) {
      // Equal lengths must hold before shares[0][i] is read. A size of 24 on a width of 600 is a
      // share of 0.04, so a width of 2400 needs 96, give or take 1 percent.
      ASSERT_EQ(pass.size(), shares[0].size());
      for (size_t i = 0; i < pass.size(); ++i)
        EXPECT_NEAR(pass[i], shares[0][i], shares[0][i] * 0.01) << name.toStdString();
    }
  }
}
