// "Date Stamp": prints the date the photo was taken into its bottom-right
// corner, as seven-segment LCD figures screened onto the photo or as text in
// a chosen font. The date is the original photo's EXIF date; a photo without
// one gets "No Date For Picture".
#pragma once

#include <optional>
#include <string>

#include "engine/TabledModule.h"
#include "graphics/AdvancedGraphics.h"
#include "platform/framework/Color.h"
#include "platform/framework/Date.h"
#include "platform/framework/Localization.h"

class plumoraProcessorLite;

class EffectModuleDateStamp : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "275E5B99-A3CF-A87E-1D9B-F521F5286AB9";
  static PD_LOCALIZED(EffectModuleDateStampName, "EffectModuleDateStamp.EffectModuleDateStampName",
                      "Date Stamp");
  static PD_LOCALIZED(kStyle, "EffectModuleDateStamp.kStyle", "Style:");
  static PD_LOCALIZED(kLayout, "EffectModuleDateStamp.kLayout", "Layout:");
  static PD_LOCALIZED(kDisplayLCD, "EffectModuleDateStamp.kDisplayLCD", "LCD (<example>)");
  static PD_LOCALIZED(kDisplayShort, "EffectModuleDateStamp.kDisplayShort", "Short (<example>)");
  static PD_LOCALIZED(kDisplayAbbreviated, "EffectModuleDateStamp.kDisplayAbbreviated",
                      "Abbreviated (<example>)");
  static PD_LOCALIZED(kDisplayLong, "EffectModuleDateStamp.kDisplayLong", "Long (<example>)");
  static PD_LOCALIZED(kDateNotFound, "EffectModuleDateStamp.kDateNotFound", "No Date For Picture");

  // The first item of the Style popup.
  static constexpr const char* kLCDStyle = "LCD";
  static constexpr const char* kDefaultTypeFace = "Lucinda Grande";

  enum : int32_t { kStyleLCD = 0, kStyleFont = 1 };
  enum : int32_t { kLayoutLCD = 0, kLayoutShort, kLayoutAbbreviated, kLayoutLong };

  EffectModuleDateStamp();
  // The framework construction, then the processor is kept.
  void Constructor(plumoraProcessorLite* processor);

  int32_t Style = 0;
  // The picture's date once found; not a setting.
  std::optional<Date> myDate;
  std::string TypeFace = kDefaultTypeFace;
  int32_t Layout = 0;
  Color StampColor = Color(255, 0, 0);
  plumoraProcessorLite* myProcessor = nullptr;

  // Draws text as seven-segment figures on g with the colours and blend mode
  // g already has: x is the first figure's left edge, y - size the figures'
  // top edge, size the stamp size; top-left pixel coordinates.
  void DrawLCDText(AdvancedGraphics& g, const std::string& text, int32_t x, int32_t y,
                   int32_t size);

  // The segments a character lights (bit 0 top, 1 upper right, 2 middle, 3
  // lower right, 4 bottom, 5 lower left, 6 upper left); 0 for a character
  // without figure. Letters are found without regard to case.
  static int32_t SegmentMask(const std::string& character);
  // The date in a layout's form: 0 the LCD form "yy mm dd" in 8 characters,
  // 1 short, 2 abbreviated, 3 long; "" for any other layout.
  static std::string DateText(const Date& date, int32_t layout);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return EffectModuleDateStampName(); }
  void init() override;
  void settingsReset() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

private:
  void findDate(const ProcessorContainer& container);
  // The Layout popup's item texts, each with its example in the date's form.
  void describeLayouts(const Date& date);
};
