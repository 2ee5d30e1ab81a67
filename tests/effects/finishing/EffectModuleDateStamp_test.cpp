#include "effects/finishing/EffectModuleDateStamp.h"

#include <gtest/gtest.h>

#include "foundation_bridge/CFString.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "metadata/CGImageProperties.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/framework/FontList.h"
#include "platform/framework/Graphics.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

std::shared_ptr<EffectModuleDateStamp> makeStamp() {
  auto m = std::make_shared<EffectModuleDateStamp>();
  m->Constructor(nullptr);
  m->ResetSettings();
  return m;
}

// A document whose original carries an EXIF date text (or no EXIF group).
class DatedDocument : public IDocument {
public:
  explicit DatedDocument(const char* dateText) {
    properties = std::make_shared<CGImageProperties>();
    if (!dateText)
      return;
    CGIPEXIFPtr exif = properties->EXIF(true);
    CFString value(dateText);
    exif->SetValue(std::make_shared<CFString>(
                       CFNamedConstantString("kCGImagePropertyExifDateTimeOriginal"), true),
                   value.Handle());
  }
  void GeneratePreviews(int32_t, int32_t) override {}
  void ResetPreviews() override {}
  bool isValid() const override { return true; }
  int32_t Width() const override { return 0; }
  int32_t Height() const override { return 0; }
  std::shared_ptr<CGImageProperties> OriginalMetaData() override {
    ++reads;
    return properties;
  }
  CGImagePropertiesPtr properties;
  int reads = 0;
};

PictureRef render(EffectModuleDateStamp& m, const PictureRef& p, const IDocumentRef& doc,
                  double scale = 1.0) {
  ProcessorContainer c;
  c.picture = p;
  c.scale = scale;
  c.Document = doc;
  m.Apply(c);
  return c.picture;
}

// Sample points of the seven bars of a figure cell at left x, top t, half size W, thickness T.
std::array<std::pair<int, int>, 7> barCentres(int x, int t, int W, int T) {
  return {{{x + W / 2, t + T / 2},
           {x + W - T / 2 - 1, t + W / 2},
           {x + W / 2, t + W},
           {x + W - T / 2 - 1, t + W + W / 2},
           {x + W / 2, t + 2 * W - T / 2 - 1},
           {x + T / 2, t + W + W / 2},
           {x + T / 2, t + W / 2}}};
}

// The bars of the cell that the drawing lit, as a mask.
int litBars(const PictureRef& p, int x, int t, int W, int T) {
  int mask = 0;
  const auto centres = barCentres(x, t, W, T);
  for (int bit = 0; bit < 7; ++bit)
    if (red(At(p, centres[static_cast<size_t>(bit)].first,
               centres[static_cast<size_t>(bit)].second)) > 128)
      mask |= 1 << bit;
  return mask;
}

bool blank(const PictureRef& p, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (At(p, x, y) != makePixel(0, 0, 0))
        return false;
  return true;
}

enum Bar { Top = 1, UR = 2, Mid = 4, LR = 8, Bottom = 16, LL = 32, UL = 64 };

} // namespace

TEST(EffectModuleDateStamp, IdentityRowsAndTheirMenus) {
  auto m = makeStamp();
  EXPECT_EQ(m->ID, "275E5B99-A3CF-A87E-1D9B-F521F5286AB9");
  EXPECT_EQ(m->Name, "Date Stamp");
  ASSERT_EQ(m->ControlCount(), 3);
  EXPECT_EQ(m->Control(0)->Caption, "Style:");
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kPopupMenu);
  const MenuItemRef styles = m->Control(0)->Menu;
  ASSERT_EQ(styles->Count(), 2 + FontCount());
  EXPECT_EQ(styles->Item(0)->Text, "LCD");
  EXPECT_TRUE(styles->Item(0)->Checked);
  EXPECT_EQ(styles->Item(1)->Text, "-");
  for (int i = 0; i < FontCount(); ++i)
    EXPECT_EQ(styles->Item(2 + i)->Text, Font(i));
  EXPECT_EQ(m->Control(1)->Caption, "Layout:");
  const MenuItemRef layouts = m->Control(1)->Menu;
  ASSERT_EQ(layouts->Count(), 4);
  const Date now;
  const char* forms[] = {"LCD (", "Short (", "Abbreviated (", "Long ("};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(layouts->Item(i)->Text, forms[i] + EffectModuleDateStamp::DateText(now, i) + ")");
    EXPECT_FALSE(layouts->Item(i)->Checked);
  }
  EXPECT_EQ(m->Control(2)->Caption, "Color:");
  EXPECT_EQ(m->Control(2)->Type, EffectModuleControl::kColorWell);
}

TEST(EffectModuleDateStamp, FourLayoutsOfTheDate) {
  struct Case {
    Date date;
    int layout;
    std::string text;
  } cases[] = {
      {Date(2009, 3, 5), 0, "09  3  5"},
      {Date(2026, 12, 19), 0, "26 12 19"},
      {Date(2009, 3, 5), 1, Date(2009, 3, 5).ShortDate()},
      {Date(2009, 3, 5), 2, Date(2009, 3, 5).AbbreviatedDate()},
      {Date(2009, 3, 5), 3, Date(2009, 3, 5).LongDate()},
      {Date(2009, 3, 5), 4, ""},
      {Date(2009, 3, 5), -1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EffectModuleDateStamp::DateText(c.date, c.layout), c.text) << c.layout;
  EXPECT_EQ(EffectModuleDateStamp::DateText(Date(2009, 3, 5), 0).size(), 8u);
}

TEST(EffectModuleDateStamp, SevenSegmentTable) {
  struct Case {
    const char* ch;
    int lit;
  } cases[] = {{"0", Top | UR | LR | Bottom | LL | UL},
               {"1", UR | LR},
               {"2", Top | UR | Mid | Bottom | LL},
               {"3", Top | UR | Mid | LR | Bottom},
               {"4", UR | Mid | LR | UL},
               {"5", Top | Mid | LR | Bottom | UL},
               {"6", Top | Mid | LR | Bottom | LL | UL},
               {"7", Top | UR | LR},
               {"8", 127},
               {"9", Top | UR | Mid | LR | Bottom | UL},
               {"a", Top | UR | Mid | LR | LL | UL},
               {"b", Mid | LR | Bottom | LL | UL},
               {"c", Mid | Bottom | LL},
               {"d", UR | Mid | LR | Bottom | LL},
               {"e", Top | Mid | Bottom | LL | UL},
               {"f", Top | Mid | LL | UL},
               {"g", Top | UR | Mid | LR | Bottom | UL},
               {"h", Mid | LR | LL | UL},
               {"i", UR | LR},
               {"j", Top | UR | LR | Bottom | LL},
               {"k", UR | Mid | LR | LL | UL},
               {"l", Bottom | LL | UL},
               {"m", Mid | LR | LL},
               {"n", Mid | LR | LL},
               {"o", Mid | LR | Bottom | LL},
               {"p", Top | UR | Mid | LL | UL},
               {"q", Top | UR | Mid | LR | UL},
               {"r", Mid | LL},
               {"s", Top | Mid | LR | Bottom | UL},
               {"t", Mid | Bottom | LL | UL},
               {"u", LR | Bottom | LL},
               {"v", LR | Bottom | LL},
               {"w", LR | Bottom | LL},
               {"x", UR | Mid | LR | LL | UL},
               {"y", UR | Mid | LR | Bottom | UL},
               {"z", Top | UR | Mid | Bottom | LL},
               {"N", Mid | LR | LL},
               {"D", UR | Mid | LR | Bottom | LL},
               {" ", 0},
               {"/", 0},
               {".", 0},
               {":", 0},
               {"-", 0},
               {"é", 0}};
  auto m = makeStamp();
  const int size = 40, W = 20, T = 5;
  for (const Case& c : cases) {
    EXPECT_EQ(EffectModuleDateStamp::SegmentMask(c.ch), c.lit) << c.ch;
    // Drawn, each lit bar shows and every other stays dark.
    auto p = Flat(40, 60, makePixel(0, 0, 0));
    {
      AdvancedGraphicsRef g = AdvancedGraphicsModule::AdvancedGraphics(p->graphics());
      g->SetStrokeColor(Color(0, 0, 0), 0);
      g->SetFillColor(Color(255, 255, 255), 1);
      m->DrawLCDText(*g, c.ch, 10, 50, size);
      g->Close();
    }
    EXPECT_EQ(litBars(p, 10, 10, W, T), c.lit) << c.ch;
    // The cell's two hollows stay dark.
    EXPECT_EQ(At(p, 10 + W / 2, 10 + W / 2), makePixel(0, 0, 0)) << c.ch;
    EXPECT_EQ(At(p, 10 + W / 2, 10 + W + W / 2), makePixel(0, 0, 0)) << c.ch;
  }
}

TEST(EffectModuleDateStamp, FiguresAreSpacedAtOneAndThreeQuarterCells) {
  auto m = makeStamp();
  auto p = Flat(200, 60, makePixel(0, 0, 0));
  {
    AdvancedGraphicsRef g = AdvancedGraphicsModule::AdvancedGraphics(p->graphics());
    g->SetFillColor(Color(255, 255, 255), 1);
    g->SetStrokeColor(Color(0, 0, 0), 0);
    m->DrawLCDText(*g, "8 8", 10, 50, 40);
    g->Close();
  }
  EXPECT_EQ(litBars(p, 10, 10, 20, 5), 127);
  EXPECT_TRUE(blank(p, 31, 0, 80, 60)) << "the space leaves a blank cell and its gap";
  EXPECT_EQ(litBars(p, 80, 10, 20, 5), 127); // 10 + 35 + 35
  EXPECT_TRUE(blank(p, 0, 0, 200, 10)) << "nothing above y - size";
}

TEST(EffectModuleDateStamp, StampsTheExifDateInTheBottomRightCorner) {
  auto m = makeStamp();
  m->StampColor = Color(255, 255, 255);
  auto doc = std::make_shared<DatedDocument>("2009:03:05 10:11:12");
  auto p = render(*m, Flat(400, 100, makePixel(0, 0, 0)), doc);
  ASSERT_TRUE(m->myDate);
  EXPECT_EQ(*m->myDate, Date(2009, 3, 5, 10, 11, 12));
  // "09  3  5" and two spaces: ten cells of pitch 26.25 from x0 = int(400 - 10 x 26.25).
  const int s = 30, W = 15, T = 3, t = 100 - 2 * s;
  const int cells[] = {137, 163, 189, 215, 241, 267, 293, 319, 345, 371};
  const int want[] = {123, 95, 0, 0, 31, 0, 0, 93, 0, 0};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(litBars(p, cells[i], t, W, T), want[i]) << "cell " << i;
  EXPECT_TRUE(blank(p, 0, 0, 400, t)) << "nothing above the figures";
  EXPECT_TRUE(blank(p, 0, 0, 137, 100)) << "nothing left of the first figure";
  EXPECT_TRUE(blank(p, 319 + W + 1, 0, 400, 100)) << "the trailing spaces stay blank";
  // The date is kept: the next render does not look again, and the layout items show it.
  render(*m, Flat(400, 100, makePixel(0, 0, 0)), doc);
  EXPECT_EQ(doc->reads, 1);
  EXPECT_EQ(m->Control(1)->Menu->Item(0)->Text, "LCD (09  3  5)");
  EXPECT_EQ(m->Control(1)->Menu->Item(3)->Text,
            "Long (" + Date(2009, 3, 5, 10, 11, 12).LongDate() + ")");
}

TEST(EffectModuleDateStamp, ScreensTheStampColourOntoThePhoto) {
  auto m = makeStamp(); // red after the reset
  EXPECT_EQ(m->StampColor, Color(255, 0, 0));
  auto p = render(*m, Flat(400, 100, makePixel(100, 100, 100)),
                  std::make_shared<DatedDocument>("2009:03:05 10:11:12"));
  // The top bar of the first figure: 1 - (1 - stamp) x (1 - photo) per channel.
  const Pixel32 lit = At(p, 137 + 7, 40 + 1);
  EXPECT_EQ(red(lit), 255);
  EXPECT_NEAR(green(lit), 100, 1);
  EXPECT_NEAR(blue(lit), 100, 1);
}

TEST(EffectModuleDateStamp, WithoutADateSaysSo) {
  auto m = makeStamp();
  m->StampColor = Color(255, 255, 255);
  struct Case {
    const char* name;
    IDocumentRef doc;
  } cases[] = {{"no document", nullptr},
               {"no EXIF group", std::make_shared<DatedDocument>(nullptr)}};
  for (const Case& c : cases) {
    auto p = render(*m, Flat(800, 100, makePixel(0, 0, 0)), c.doc);
    EXPECT_FALSE(m->myDate) << c.name;
    // "No Date For Picture" and two spaces, 21 cells: x0 = int(800 - 21 x 26.25) = 248.
    const int t = 40, W = 15, T = 3;
    int x = 248;
    const std::string text = "No Date For Picture  ";
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(litBars(p, x, t, W, T), EffectModuleDateStamp::SegmentMask(text.substr(i, 1)))
          << c.name << " cell " << i;
      x = static_cast<int>(x + W + 0.75 * W);
    }
  }
  // Every render looks again while no date is found.
  auto doc = std::make_shared<DatedDocument>(nullptr);
  render(*m, Flat(50, 50, 0), doc);
  render(*m, Flat(50, 50, 0), doc);
  EXPECT_EQ(doc->reads, 2);
}

TEST(EffectModuleDateStamp, FontStyleEndsFourSpacesFromTheEdge) {
  auto m = makeStamp();
  m->StampColor = Color(255, 255, 255);
  m->ControlValue(0, Variant(2)); // the first font
  ASSERT_GT(FontCount(), 0);
  EXPECT_EQ(m->Style, 1);
  EXPECT_EQ(m->TypeFace, Font(0));
  EXPECT_EQ(m->ControlValue(0).StringValue(), Font(0));
  auto p = render(*m, Flat(600, 100, makePixel(0, 0, 0)), nullptr);
  EXPECT_FALSE(blank(p, 0, 40, 600, 75)) << "the text is drawn about its baseline at h - s";
  PictureRef scratch = Picture::Create(10, 10);
  Graphics& measure = scratch->graphics();
  measure.TextFont = m->TypeFace;
  measure.TextSize = 30;
  const int spaces = static_cast<int>(measure.StringWidth("    "));
  EXPECT_TRUE(blank(p, 600 - spaces + 1, 0, 600, 100));
}

TEST(EffectModuleDateStamp, NothingVisibleForOtherStylesLayoutsOrTinyStamps) {
  auto doc = std::make_shared<DatedDocument>("2009:03:05 10:11:12");
  struct Case {
    int style, layout;
    double scale;
  } cases[] = {{2, 0, 1.0}, {-1, 0, 1.0}, {0, 7, 1.0}, {0, 0, 0.2}};
  for (const Case& c : cases) {
    auto m = makeStamp();
    m->StampColor = Color(255, 255, 255);
    m->Style = c.style;
    m->Layout = c.layout;
    auto p = render(*m, Flat(300, 100, makePixel(0, 0, 0)), doc, c.scale);
    EXPECT_TRUE(blank(p, 0, 0, 300, 100)) << c.style << " " << c.layout << " " << c.scale;
  }
}

TEST(EffectModuleDateStamp, ControlRows) {
  auto m = makeStamp();
  EXPECT_EQ(m->ControlValue(0).StringValue(), "LCD");
  m->ControlValue(1, Variant(2));
  EXPECT_EQ(m->Layout, 2);
  EXPECT_EQ(m->ControlValue(1).StringValue(), m->Control(1)->Menu->Item(2)->Text);
  m->ControlValue(1, Variant(EffectModuleControl::kNoChoice));
  EXPECT_EQ(m->Layout, 2) << "a dismissed menu changes nothing";
  m->ControlValue(0, Variant(0));
  EXPECT_EQ(m->Style, 0);
  m->ControlValue(0, Variant(100000)); // no such item
  EXPECT_EQ(m->Style, 0);
  m->ControlValue(2, Color(1, 2, 3));
  EXPECT_EQ(m->ControlValue(2).ColorValue(), Color(1, 2, 3));
  EXPECT_TRUE(m->ControlValue(3).IsNull());
}

TEST(EffectModuleDateStamp, SettingsKeepTheColourAndForgetNoDateOnLoad) {
  auto m = makeStamp();
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"Style", "Layout", "TypeFace", "StampColor"}));
  m->Style = 1;
  m->Layout = 3;
  m->TypeFace = "Courier";
  m->StampColor = Color(0, 128, 255);
  m->myDate = Date(2001, 2, 3);
  auto other = makeStamp();
  other->myDate = Date(1999, 1, 1);
  other->Settings(m->Settings());
  EXPECT_EQ(other->Style, 1);
  EXPECT_EQ(other->Layout, 3);
  EXPECT_EQ(other->TypeFace, "Courier");
  EXPECT_EQ(other->StampColor, Color(0, 128, 255)) << "the colour travels with the settings";
  EXPECT_EQ(*other->myDate, Date(1999, 1, 1)) << "a load keeps the date found";
  // Missing keys (in any letter case) load the reset values.
  auto d = Dictionary::Create();
  d->Value("typeface", "Futura");
  other->Settings(d);
  EXPECT_EQ(other->Style, 0);
  EXPECT_EQ(other->Layout, 0);
  EXPECT_EQ(other->TypeFace, "Futura");
  EXPECT_EQ(other->StampColor, Color(255, 0, 0));
  other->ResetSettings();
  EXPECT_FALSE(other->myDate);
  EXPECT_EQ(other->TypeFace, "Lucinda Grande");
}
