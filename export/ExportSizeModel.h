// The target size of an export as the "Image Dimensions" group keeps it: the
// source size, the target in pixels, the width, height and resolution texts
// of the fields in one of four units, the presets and the size lines of the
// information label. Inches and millimetres are print sizes at the
// resolution, so every figure the group shows is of the pixels written.
// Plain values, no widgets: the dialog mirrors its fields here and writes
// back what this gives. Any thread, one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/Pair.h"

class ExportSizeModel {
public:
  enum Unit : int32_t { kNoUnit = -1, kPixels = 0, kPercent = 1, kInches = 2, kMillimeters = 3 };

  // One row of the preset popup; a row without a size is the separator or
  // "Original Size". A paper row's size is in points, 72 to the inch, and
  // becomes pixels at the resolution.
  struct Preset {
    std::string Text;
    bool HasSize = false;
    double Width = 0;
    double Height = 0;
    bool Separator = false;
    bool Paper = false;
  };
  // Rows 0 to 11 with sizes, the separator, then "Original Size".
  static const std::vector<Preset>& Presets();
  static constexpr int32_t kOriginalSizeRow = 13;
  // "pixels", "percent", "inches", "mm".
  static std::vector<std::string> UnitTexts();

  // A target past these counts as one whose side is under a pixel.
  static constexpr int64_t kMaxSide = 30000;
  static constexpr int64_t kMaxPixels = 250000000;

  // Nil until Aim.
  PairRef OriginalSize;
  PairRef currentSize;
  int32_t Unit = kPixels;
  bool ScaleProportionally = true;
  std::string WidthText;
  std::string HeightText;
  std::string ResolutionText;
  std::string NewDimensionsString;

  // Source and target width x height, the fields in pixels and the resolution.
  void Aim(int32_t width, int32_t height, int32_t resolution);
  // The preset of the row (Presets' index) with the check box as it is,
  // then the field refresh; separator and out-of-range rows change nothing.
  void ApplyPreset(int32_t row);
  // Writes the fields from currentSize in the unit, then reads them back.
  void RefreshFields();
  // Reads the fields into currentSize and builds NewDimensionsString; after
  // a change of the resolution alone, a print size keeps its fields and
  // gets the pixels it makes.
  void ReadFields();
  // The user typed text into the width (or height) field: the other field
  // follows the source's proportion while ScaleProportionally is on, then
  // the fields are read.
  void WidthTyped(const std::string& text);
  void HeightTyped(const std::string& text);
  // Exchanges the two field texts and reads them.
  void Swap();

  // The target in whole pixels (fractions dropped); 0 without a target.
  int32_t TargetWidth() const;
  int32_t TargetHeight() const;
  // Whether a picture can be made at the target: both sides at least one
  // pixel, none past kMaxSide, the whole within kMaxPixels.
  bool TargetUsable() const;
  static bool Usable(int64_t width, int64_t height);

  // Field texts in the system's number format, and their reading (the
  // number at the start of the text, 0 when there is none).
  static std::string FormatNumber(double value, const char* pattern);
  static std::string PlainNumber(float value);
  static double ReadNumber(const std::string& text);
  // A fraction made whole pixels: dropped, guarded.
  static int32_t Whole(double value);

private:
  void typed(bool width, const std::string& text);
  // Pixels per inch of the resolution text; 0 for none.
  double resolution() const;
  double sourceWidth() const;
  double sourceHeight() const;
};
