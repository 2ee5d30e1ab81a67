/*
 * Converts between a target size in pixels and the texts of the fields. RefreshFields writes the
 * texts from currentSize and ends in ReadFields, which computes currentSize again from those
 * texts, so the target follows the figures shown, rounding included. ApplyPreset enters by the
 * first, typing and Swap by the second. Aim has to come before them, since presets and reads do
 * nothing without a source size.
 */
#include "export/ExportSizeModel.h"

#include <QLocale>
#include <cmath>

#include "app/menus/Captions.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Text.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// Replaces the first dot only, so 1.25 becomes "1,25" where the system writes a comma. ReadNumber
// undoes this.
std::string localDecimal(std::string text) {
  const QString point = QLocale::system().decimalPoint();
  if (point != QStringLiteral("."))
    if (auto dot = text.find('.'); dot != std::string::npos)
      text.replace(dot, 1, point.toStdString());
  return text;
}

} // namespace

const std::vector<ExportSizeModel::Preset>& ExportSizeModel::Presets() {
  static const std::vector<Preset> presets = [] {
    const std::string mp = SharedZevevadOzevaru::kMegaPixel();
    const std::string inch = "\"";
    // The order is part of the interface: ApplyPreset takes the index, and kOriginalSizeRow is 13.
    // Paper sizes are in points, so the width of A4 is 210 / 25.4 x 72 = 595.28.
    return std::vector<Preset>{
        {"iPhone (480 x 320)", true, 480, 320},
        {"SVGA (800 x 600)", true, 800, 600},
        {"1 " + mp + " (1280 x 800)", true, 1280, 800},
        {"2 " + mp + " (1600 x 1200)", true, 1600, 1200},
        {"HDTV (1920 x 1080)", true, 1920, 1080},
        {"4 " + mp + " (2288 x 1712)", true, 2288, 1712},
        {"A4 (210mm x 297mm)", true, 595.2755905511812, 841.8897637795276, false, true},
        {"US Letter (8.5" + inch + " x 11" + inch + ")", true, 612, 792, false, true},
        {"8 " + mp + " (3264 x 2448)", true, 3264, 2448},
        {"Super A3 (13" + inch + " x 19" + inch + ")", true, 936, 1368, false, true},
        {"A1 (594mm x 841mm)", true, 1683.7795275590552, 2383.9370078740158, false, true},
        {"14 " + mp + " (4500 x 3375)", true, 4500, 3375},
        {"", false, 0, 0, true},
        {"Original Size", false, 0, 0},
    };
  }();
  return presets;
}

std::vector<std::string> ExportSizeModel::UnitTexts() {
  return {Lowercase(Captions::kPixels()), Lowercase(Captions::kPercent()),
          Lowercase(Captions::kInches()), Lowercase(Captions::kMillimeters())};
}

std::string ExportSizeModel::FormatNumber(double value, const char* pattern) {
  return localDecimal(Format(value, pattern));
}

// Group separators are removed because ReadNumber translates only the decimal point when it reads
// the text back.
std::string ExportSizeModel::PlainNumber(float value) {
  return QLocale::system()
      .toString(static_cast<double>(value), 'g', QLocale::FloatingPointShortest)
      .remove(QLocale::system().groupSeparator())
      .toStdString();
}

double ExportSizeModel::ReadNumber(const std::string& text) {
  std::string plain = text;
  const std::string point = QLocale::system().decimalPoint().toStdString();
  if (point != ".")
    if (auto at = plain.find(point); at != std::string::npos)
      plain.replace(at, point.size(), ".");
  const double v = Val(plain);
  return std::isfinite(v) ? v : 0;
}

int32_t ExportSizeModel::Whole(double value) {
  return SafeInt(value);
}

double ExportSizeModel::resolution() const {
  const double r = ReadNumber(ResolutionText);
  return r > 0 ? r : 0;
}

double ExportSizeModel::sourceWidth() const {
  return OriginalSize ? OriginalSize->Left.DoubleValue() : 0;
}

double ExportSizeModel::sourceHeight() const {
  return OriginalSize ? OriginalSize->Right.DoubleValue() : 0;
}

// The texts written are pixels whatever Unit holds, so they fit kPixels. NewDimensionsString keeps
// its old text until ReadFields runs.
void ExportSizeModel::Aim(int32_t width, int32_t height, int32_t resolution) {
  OriginalSize = Pair::Create(Variant(width), Variant(height));
  currentSize =
      Pair::Create(Variant(static_cast<double>(width)), Variant(static_cast<double>(height)));
  WidthText = Str(width);
  HeightText = Str(height);
  ResolutionText = Str(resolution);
}

void ExportSizeModel::ApplyPreset(int32_t row) {
  const auto& presets = Presets();
  if (row < 0 || row >= static_cast<int32_t>(presets.size()) || presets[row].Separator ||
      !OriginalSize)
    return;
  const Preset& p = presets[static_cast<size_t>(row)];
  // The source size is the starting value, and a row without a size keeps it; that is how
  // "Original Size" works.
  int32_t w = OriginalSize->Left.IntegerValue();
  int32_t h = OriginalSize->Right.IntegerValue();
  // A4 at 300 pixels per inch is 595.28 x 300 / 72, or 2480 whole pixels wide. Without a
  // resolution a paper row comes out as zero.
  const double k = p.Paper ? resolution() / kPointsPerInch : 1;
  const double pw = p.Width * k, ph = p.Height * k;
  if (p.HasSize && ScaleProportionally) {
    const double sw = sourceWidth(), sh = sourceHeight();
    // Fits the source inside the preset: the width sets the scale unless the height would then be
    // too large. A 2000 x 3000 source in 800 x 600 starts at 0.4, which makes 1200 high, so the
    // scale becomes 600 / 3000 = 0.2 and the target 400 x 600.
    double s = sw != 0 ? pw / sw : 0;
    if (ph < sh * s)
      s = sh != 0 ? ph / sh : 0;
    w = Whole(sw * s);
    h = Whole(sh * s);
  } else if (p.HasSize) {
    w = Whole(pw);
    h = Whole(ph);
  }
  currentSize = Pair::Create(Variant(static_cast<double>(w)), Variant(static_cast<double>(h)));
  RefreshFields();
}

void ExportSizeModel::RefreshFields() {
  if (!currentSize)
    return;
  const double w = currentSize->Left.DoubleValue();
  const double h = currentSize->Right.DoubleValue();
  const double r = resolution();
  const double iw = r != 0 ? w / r : 0, ih = r != 0 ? h / r : 0;
  switch (Unit) {
  case kPixels:
    WidthText = FormatNumber(w, "0");
    HeightText = FormatNumber(h, "0");
    break;
  case kPercent:
    WidthText = FormatNumber(sourceWidth() != 0 ? w / sourceWidth() * 100 : 0, "0");
    HeightText = FormatNumber(sourceHeight() != 0 ? h / sourceHeight() * 100 : 0, "0");
    break;
  case kInches:
    WidthText = FormatNumber(iw, "0.00");
    HeightText = FormatNumber(ih, "0.00");
    break;
  case kMillimeters:
    WidthText = FormatNumber(iw * kMillimetresPerInch, "0");
    HeightText = FormatNumber(ih * kMillimetresPerInch, "0");
    break;
  default:
    break;
  }
  // Reading back makes the target agree with the rounded texts: 1000 pixels at 300 per inch show
  // as "3.33", which then stands for about 999 pixels.
  ReadFields();
}

void ExportSizeModel::ReadFields() {
  if (!currentSize || !OriginalSize)
    return;
  const double w = ReadNumber(WidthText);
  const double h = ReadNumber(HeightText);
  const double sw = sourceWidth(), sh = sourceHeight();
  const double r = resolution();
  std::string text;
  auto setTarget = [this](double tw, double th) {
    currentSize = Pair::Create(Variant(tw), Variant(th));
  };
  // The pixels a print size makes, as they are written.
  auto printPixels = [&] { text = Str(TargetWidth()) + " x " + Str(TargetHeight()); };
  // The label shows what the fields don't: percentages of the source for pixel fields, pixels for
  // the other units.
  switch (Unit) {
  case kPixels:
    setTarget(w, h);
    text =
        FormatNumber(sw != 0 ? w / sw : 0, "0%") + " x " + FormatNumber(sh != 0 ? h / sh : 0, "0%");
    break;
  case kPercent:
    setTarget(sw * w / 100, sh * h / 100);
    text = FormatNumber(currentSize->Left.DoubleValue(), "0") + " x " +
           FormatNumber(currentSize->Right.DoubleValue(), "0");
    break;
  case kInches:
    setTarget(w * r, h * r);
    printPixels();
    break;
  case kMillimeters:
    setTarget(w / kMillimetresPerInch * r, h / kMillimetresPerInch * r);
    printPixels();
    break;
  default:
    break;
  }
  // With kNoUnit the target stays as it was and the label becomes empty.
  if (Unit >= kPixels && Unit <= kMillimeters) {
    const int32_t tw = TargetWidth(), th = TargetHeight();
    text += ", " + SharedZevevadOzevaru::AspectRatio(tw, th) + "\n" +
            SharedZevevadOzevaru::Megapixel(tw, th);
  }
  NewDimensionsString = text;
}

void ExportSizeModel::typed(bool width, const std::string& text) {
  (width ? WidthText : HeightText) = text;
  if (ScaleProportionally && OriginalSize) {
    std::string& other = width ? HeightText : WidthText;
    if (Unit == kPercent) {
      // The same percentage on both sides keeps the proportion, so no ratio is needed.
      other = text;
    } else {
      PairRef r = SharedZevevadOzevaru::AspectRatioAsPair(OriginalSize);
      const float from = static_cast<float>(width ? r->Left.DoubleValue() : r->Right.DoubleValue());
      const float to = static_cast<float>(width ? r->Right.DoubleValue() : r->Left.DoubleValue());
      // With a ratio of 3 to 2, typing a width of 1500 gives a factor of 500 and a height of 1000.
      // A zero side gives a factor of 0 instead of a division by zero.
      const float f = from != 0 ? static_cast<float>(ReadNumber(text)) / from : 0.0f;
      const float companion = f * to;
      other = Unit == kPixels ? FormatNumber(companion, "0") : PlainNumber(companion);
    }
  }
  ReadFields();
}

void ExportSizeModel::WidthTyped(const std::string& text) {
  typed(true, text);
}

void ExportSizeModel::HeightTyped(const std::string& text) {
  typed(false, text);
}

// Goes round typed, so the proportion isn't applied again even while ScaleProportionally is on.
void ExportSizeModel::Swap() {
  std::swap(WidthText, HeightText);
  ReadFields();
}

int32_t ExportSizeModel::TargetWidth() const {
  return currentSize ? Whole(currentSize->Left.DoubleValue()) : 0;
}

int32_t ExportSizeModel::TargetHeight() const {
  return currentSize ? Whole(currentSize->Right.DoubleValue()) : 0;
}

// The sides are tested first, which keeps the product at 900000000 or less, far from overflow.
// 20000 x 12500 is exactly kMaxPixels and still passes.
bool ExportSizeModel::Usable(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

bool ExportSizeModel::TargetUsable() const {
  return Usable(TargetWidth(), TargetHeight());
}
