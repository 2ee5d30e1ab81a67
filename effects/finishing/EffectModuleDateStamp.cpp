#include "effects/finishing/EffectModuleDateStamp.h"

#include <array>
#include <map>

#include "engine/EffectModuleSharedConstants.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FontList.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

namespace {

// The layout items' constants, in popup order.
using Constant = std::string (*)(const std::string&);
const std::array<Constant, 4> kLayoutItems = {
    EffectModuleDateStamp::kDisplayLCD, EffectModuleDateStamp::kDisplayShort,
    EffectModuleDateStamp::kDisplayAbbreviated, EffectModuleDateStamp::kDisplayLong};

std::string layoutItem(int32_t layout, const Date& example) {
  return Localization::ReplacePlaceholder(kLayoutItems[static_cast<size_t>(layout)](""),
                                          "<example>",
                                          EffectModuleDateStamp::DateText(example, layout));
}

// A popup row's entry texts, from the menu the row was built with.
std::string itemText(const EffectModuleControlRef& row, int32_t index) {
  const MenuItemRef item = row && row->Menu ? row->Menu->Item(index) : nullptr;
  return item ? item->Text : std::string();
}

// Right-aligned in three characters.
std::string pad3(int value) {
  const std::string s = Str(value);
  return s.size() >= 3 ? s : std::string(3 - s.size(), ' ') + s;
}

} // namespace

EffectModuleDateStamp::EffectModuleDateStamp() {
  settings.Add("Style", &Style, 0, 0);
  settings.Add("Layout", &Layout, 0, 0);
  settings.Add("TypeFace", &TypeFace, kDefaultTypeFace, kDefaultTypeFace);
  settings.Add("StampColor", &StampColor, Color(255, 0, 0), Color(255, 0, 0));

  std::vector<SettingsTable::Caption> styles = {kLCDStyle, "-"};
  for (int i = 0; i < FontCount(); ++i)
    styles.emplace_back(Font(i).c_str());
  settings.Popup(
      kStyle, std::move(styles),
      {[this] { return Variant(Style == kStyleLCD ? itemText(Control(0), 0) : TypeFace); },
       [this](const Variant& v) {
         const int32_t index = v.IntegerValue();
         if (index == 0)
           Style = kStyleLCD;
         else if (MenuItemRef item = Control(0)->Menu->Item(index)) {
           Style = kStyleFont;
           TypeFace = item->Text;
         }
       }});

  const Date constructed;
  std::vector<SettingsTable::Caption> layouts;
  for (int32_t i = 0; i < static_cast<int32_t>(kLayoutItems.size()); ++i)
    layouts.emplace_back(layoutItem(i, constructed).c_str());
  settings.Popup(kLayout, std::move(layouts),
                 {[this] { return Variant(itemText(Control(1), Layout)); },
                  [this](const Variant& v) {
                    const int32_t index = v.IntegerValue();
                    if (index != EffectModuleControl::kNoChoice)
                      Layout = index;
                  }});
  settings.ColorWell(EffectModuleSharedConstants::kColor, SettingsTable::Direct(&StampColor));
}

void EffectModuleDateStamp::Constructor(plumoraProcessorLite* processor) {
  effectModule::Constructor();
  myProcessor = processor;
}

void EffectModuleDateStamp::init() {
  TabledModule::init();
  Control(0)->Menu->CheckOnly(0);
}

void EffectModuleDateStamp::settingsReset() {
  TabledModule::settingsReset();
  myDate.reset();
}

int32_t EffectModuleDateStamp::SegmentMask(const std::string& character) {
  static const std::map<std::string, int32_t> table = {
      {"0", 123}, {"1", 10},  {"2", 55},  {"3", 31},  {"4", 78},  {"5", 93},
      {"6", 125}, {"7", 11},  {"8", 127}, {"9", 95},  {"a", 111}, {"b", 124},
      {"c", 52},  {"d", 62},  {"e", 117}, {"f", 101}, {"g", 95},  {"h", 108},
      {"i", 10},  {"j", 59},  {"k", 110}, {"l", 112}, {"m", 44},  {"n", 44},
      {"o", 60},  {"p", 103}, {"q", 79},  {"r", 36},  {"s", 93},  {"t", 116},
      {"u", 56},  {"v", 56},  {"w", 56},  {"x", 110}, {"y", 94},  {"z", 55}};
  if (character.size() != 1)
    return 0;
  const auto found = table.find(Lowercase(character));
  return found == table.end() ? 0 : found->second;
}

std::string EffectModuleDateStamp::DateText(const Date& date, int32_t layout) {
  switch (layout) {
  case kLayoutLCD:
    return Right(Str(date.Year()), 2) + pad3(date.Month()) + pad3(date.Day());
  case kLayoutShort:
    return date.ShortDate();
  case kLayoutAbbreviated:
    return date.AbbreviatedDate();
  case kLayoutLong:
    return date.LongDate();
  default:
    return std::string();
  }
}

void EffectModuleDateStamp::DrawLCDText(AdvancedGraphics& g, const std::string& text, int32_t x,
                                        int32_t y, int32_t size) {
  const int32_t t = y - size, W = size / 2, T = W / 4;
  const int n = Len(text);
  for (int i = 1; i <= n; ++i) {
    const int32_t mask = SegmentMask(Mid(text, i, 1));
    // Each bar's corners in drawing order; entry 0 of the list is not used.
    const std::array<std::vector<int32_t>, 7> bars = {{
        {0, x, t, x + W, t, x + W - T, t + T, x + T, t + T},
        {0, x + W, t, x + W, t + W, x + W - T, t + W - T, x + W - T, t + T},
        {},
        {0, x + W, t + W, x + W, t + 2 * W, x + W - T, t + 2 * W - T, x + W - T, t + W + T},
        {0, x, t + 2 * W, x + T, t + 2 * W - T, x + W - T, t + 2 * W - T, x + W, t + 2 * W},
        {0, x, t + W, x + T, t + W + T, x + T, t + 2 * W - T, x, t + 2 * W},
        {0, x, t, x + T, t + T, x + T, t + W - T, x, t + W},
    }};
    for (int bit = 0; bit < 7; ++bit) {
      if (!(mask & (1 << bit)))
        continue;
      if (bit == 2) {
        g.DrawRect(CoreGraphics::CGRectMake(static_cast<float>(x + T),
                                            static_cast<float>(t + W) - T / 2.0f,
                                            static_cast<float>(W - 2 * T), static_cast<float>(T)),
                   3);
      } else {
        std::vector<int32_t> points = bars[static_cast<size_t>(bit)];
        g.DrawPolygon(&points, 3);
      }
    }
    x = SafeInt(x + W + 0.75 * W);
  }
}

void EffectModuleDateStamp::describeLayouts(const Date& date) {
  const EffectModuleControlRef row = Control(1);
  for (int32_t i = 0; i < static_cast<int32_t>(kLayoutItems.size()); ++i)
    if (MenuItemRef item = row->Menu->Item(i))
      item->Text = layoutItem(i, date);
}

void EffectModuleDateStamp::findDate(const ProcessorContainer& c) {
  if (myDate || !c.Document)
    return;
  const CGImagePropertiesPtr properties = c.Document->OriginalMetaData();
  if (!properties)
    return;
  if (const CGIPEXIFPtr exif = properties->EXIF(false))
    myDate = exif->OriginalDate();
}

void EffectModuleDateStamp::ApplyEffect(PictureRef picture, double scale, ProcessorContainer& c) {
  Picture& p = Deref(picture);
  findDate(c);
  if (myDate)
    describeLayouts(*myDate);
  std::string text = myDate ? DateText(*myDate, Layout) : kDateNotFound();
  text += "  ";
  const int32_t s = SafeInt(30 * scale), h = p.Height();

  if (Style == kStyleLCD) {
    AdvancedGraphicsRef g = AdvancedGraphicsModule::AdvancedGraphics(p.graphics());
    g->SetStrokeColor(Color(0, 0, 0), 0.0f);
    g->SetFillColor(StampColor, 1.0f);
    g->BlendMode(2); // screen: 1 - (1 - stamp) x (1 - photo)
    const int32_t x0 = SafeInt(p.Width() - Len(text) * (s * 0.875));
    DrawLCDText(*g, text, x0, h - s, s);
    g->Close();
  } else if (Style == kStyleFont) {
    Graphics& g = p.graphics();
    g.ForeColor = StampColor;
    g.TextFont = TypeFace;
    g.TextSize = s;
    g.Bold = g.Italic = g.Underline = false;
    g.Transparency = 0;
    text += "  ";
    const int32_t x0 = SafeInt(g.Width() - g.StringWidth(text));
    g.DrawString(text, x0, h - s);
  }
}
