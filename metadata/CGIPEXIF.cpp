/*
 * Reads and writes single EXIF entries as C++ values, and turns key and value pairs into labels
 * and texts for display. The accessors find an entry by the name of its constant and leave the
 * conversion between stored object and C++ type to ImagePropertyAccess. MakeReadable works apart
 * from them: it unwraps the value, finds the key's row in kKeyRules, puts the row's label in place
 * of the key and rewrites the value as the row's Rule says. The code tables feed those rows, so a
 * new key or code is a table entry, while a new kind of conversion needs a Rule and a case in the
 * switch.
 */
#include "metadata/CGIPEXIF.h"

#include <unordered_map>

#include "metadata/CGImageProperties.h"
#include "metadata/ImagePropertyAccess.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Text.h"

namespace IPA = ImagePropertyAccess;

// Goes through the data helpers, as DeviceSettingDescription does, while UserComment uses the text
// helpers. A getter and its setter must stay on the same kind, so that one reads what the other
// stored.
std::string CGIPEXIF::MakerNote() const {
  return IPA::DataText(IPA::Get(*this, "kCGImagePropertyExifMakerNote", false));
}
void CGIPEXIF::MakerNote(const std::string& v) {
  IPA::SetDataText(*this, "kCGImagePropertyExifMakerNote", v);
}
std::string CGIPEXIF::DeviceSettingDescription() const {
  return IPA::DataText(IPA::Get(*this, "kCGImagePropertyExifDeviceSettingDescription", false));
}
void CGIPEXIF::DeviceSettingDescription(const std::string& v) {
  IPA::SetDataText(*this, "kCGImagePropertyExifDeviceSettingDescription", v);
}
std::string CGIPEXIF::UserComment() const {
  return IPA::Text(IPA::Get(*this, "kCGImagePropertyExifUserComment", false));
}
void CGIPEXIF::UserComment(const std::string& v) {
  IPA::SetText(*this, "kCGImagePropertyExifUserComment", v);
}

// The ratings are a list, and the first item alone counts: 400 and 800 give 400. A missing or
// empty list and a first item that is no number give 0, so callers should take 0 as "unknown".
int32_t CGIPEXIF::ISO() const {
  CollectionRef ratings = IPA::List(IPA::Get(*this, "kCGImagePropertyExifISOSpeedRatings", false));
  if (!ratings || ratings->Count() < 1)
    return 0;
  // Items count from 1, which is why an empty list has to be turned away before this.
  const Variant first = ratings->Item(1);
  return first.IsNumeric() ? first.IntegerValue() : 0;
}

float CGIPEXIF::ExposureTime() const {
  return IPA::Single(IPA::Get(*this, "kCGImagePropertyExifExposureTime", false));
}
float CGIPEXIF::FNumber() const {
  return IPA::Single(IPA::Get(*this, "kCGImagePropertyExifFNumber", false));
}
// An APEX exponent, not a time: 8 stands for 1/256 s. ExposureTime has the seconds.
float CGIPEXIF::ShutterSpeed() const {
  return IPA::Single(IPA::Get(*this, "kCGImagePropertyExifShutterSpeedValue", false));
}
float CGIPEXIF::Aperture() const {
  return IPA::Single(IPA::Get(*this, "kCGImagePropertyExifApertureValue", false));
}
// Passes true to IPA::Get, as the 35 mm focal length does, where the other getters here pass
// false. Keep the difference when one getter is modelled on another.
float CGIPEXIF::ExposureBias() const {
  return IPA::Single(IPA::Get(*this, "kCGImagePropertyExifExposureBiasValue", true));
}
float CGIPEXIF::FocalLengthIn35mm() const {
  return IPA::Single(IPA::Get(*this, "kCGImagePropertyExifFocalLenIn35mmFilm", true));
}
void CGIPEXIF::FocalLengthIn35mm(float v) {
  IPA::SetSingle(*this, "kCGImagePropertyExifFocalLenIn35mmFilm", v);
}
float CGIPEXIF::FocalLength() const {
  // The key is tested first, so a missing focal length gives 0 without any conversion.
  CFStringPtr key = IPA::Key("kCGImagePropertyExifFocalLength");
  return HasKey(key) ? IPA::Single(GetValue(key)) : 0;
}

std::optional<Date> CGIPEXIF::OriginalDate() const {
  CFStringPtr key = IPA::Key("kCGImagePropertyExifDateTimeOriginal");
  // A missing key gives nullopt here and never reaches DateValue.
  return HasKey(key) ? IPA::DateValue(GetValue(key)) : std::nullopt;
}
void CGIPEXIF::OriginalDate(const std::optional<Date>& v) {
  IPA::SetDate(*this, "kCGImagePropertyExifDateTimeOriginal", v);
}

std::string CGIPEXIF::LensModel() const {
  return IPA::Text(IPA::Get(*this, "kCGImagePropertyExifLensModel", false));
}

// --- Readable texts -----------------------------------------------------------------

namespace {

// The tables are searched by value from the front, not indexed, so they need no filler for gaps
// such as the missing 6 in kSensingMethod, and their order is free. If a code stood twice, its
// first text would win.
struct Code {
  int32_t code;
  const char* text;
};

// Selects the case in MakeReadable that rewrites the value. Plain changes the label at most, and
// Codes is the one rule that reads codes, codeCount and otherText.
enum class Rule {
  Plain,
  Codes,
  ExposureTime,
  Flash,
  Millimetres,
  FirstNumber,
  SerialNumber,
  Colours,
  Components,
  LocalDate,
};

struct KeyRule {
  const char* key;
  const char* label; // null: the key stays
  Rule rule;
  const Code* codes;
  size_t codeCount;
  const char* otherText; // a text for any unlisted code; null leaves the value
};

// MakeReadable knows the colour space row by the address of this array, so another row that used
// it would get the "Other (n)" text as well.
constexpr Code kColorSpace[] = {{1, "sRGB"}, {65535, "Uncalibrated"}};
constexpr Code kFlashCompensation[] = {{0, "Off"},
                                       {1, "Auto"},
                                       {2, "On"},
                                       {3, "Red-eye reduction"},
                                       {4, "Slow-sync"},
                                       {5, "Red-eye reduction (Auto)"},
                                       {6, "Red-eye reduction (On)"},
                                       {16, "External flash"}};
constexpr Code kExposureProgram[] = {
    {0, "Not Defined"},       {1, "Manual"},           {2, "Normal Program"},
    {3, "Aperture priority"}, {4, "Shutter priority"}, {5, "Creative program"},
    {6, "Action program"},    {7, "Portrait mode"},    {8, "Landscape mode"}};
constexpr Code kMeteringMode[] = {{0, "Unknown"}, {1, "Average"},    {2, "Center Weighted Average"},
                                  {3, "Spot"},    {4, "Multi Spot"}, {5, "Pattern"},
                                  {6, "Partial"}, {255, "Other"}};
// The three escaped bytes are the UTF-8 form of an en dash. The space after them also ends the
// last hex escape, which would otherwise take in the digits that follow.
constexpr Code kLightSource[] = {{0, "Unknown"},
                                 {1, "Daylight"},
                                 {2, "Fluorescent"},
                                 {3, "Tungsten (incandescent light)"},
                                 {4, "Flash"},
                                 {9, "Fine Weather"},
                                 {10, "Cloudy Weather"},
                                 {11, "Shade"},
                                 {12, "Daylight Fluorescent (D 5700 - 7100K)"},
                                 {13, "Day white fluorescent (N 4600 - 5400K)"},
                                 {14, "Cool white fluorescent (W 3900 - 4500K)"},
                                 {15, "White fluorescent (WW 3200 \xE2\x80\x93 3700K)"},
                                 {17, "Standard Light A"},
                                 {18, "Standard Light B"},
                                 {19, "Standard Light C"},
                                 {20, "D55"},
                                 {21, "D65"},
                                 {22, "D75"},
                                 {23, "D50"},
                                 {24, "ISO studio tungsten"},
                                 {255, "other light source"}};
constexpr Code kSensingMethod[] = {{1, "Not Defined"},
                                   {2, "One-chip color area sensor"},
                                   {3, "Two-chip color area sensor"},
                                   {4, "Three-chip color area sensor"},
                                   {5, "Color sequential area sensor"},
                                   {7, "Trilinear Sensor"},
                                   {8, "Color sequential linear sensor"}};
constexpr Code kWhiteBalance[] = {{0, "Auto"}, {1, "Manual"}};
constexpr Code kSceneCaptureType[] = {
    {0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night Scene"}};
// Serves the Sharpness row too, so a changed text shows up under both keys.
constexpr Code kContrast[] = {{0, "Normal"}, {1, "Soft"}, {2, "Hard"}};
constexpr Code kSaturation[] = {{0, "Normal"}, {1, "Low saturation"}, {2, "High saturation"}};
constexpr Code kExposureMode[] = {
    {0, "Auto Exposure"}, {1, "Manual Exposure"}, {2, "Auto bracket"}};
constexpr Code kCustomRendered[] = {{1, "Custom"}, {0, "Normal"}};
// Lists just the inch; the otherText of its row turns every other code, such as 3, into "Metric".
constexpr Code kResolutionUnit[] = {{2, "Inch"}};
constexpr Code kSceneType[] = {{1, "Directly photographed image"}};
constexpr Code kFileSource[] = {
    {1, "Film Scanner"}, {2, "Reflection Print Scanner"}, {3, "Digital Camera"}};
constexpr Code kGainControl[] = {{0, "none"},
                                 {1, "Low gain up"},
                                 {2, "High gain up"},
                                 {3, "Low gain down"},
                                 {4, "High gain down"}};
constexpr Code kFocusMode[] = {{0, "One-shot AF"},  {1, "AI Servo AF"}, {2, "AI Focus AF"},
                               {3, "Manual Focus"}, {4, "Single"},      {5, "Continuous"},
                               {6, "Manual Focus"}, {16, "Pan Focus"}};
constexpr Code kStabilization[] = {{0, "Off"}, {1, "On"}, {2, "On, Shot Only"}, {3, "On, Panning"}};

// Gives the table and its length as two initialisers, so the count cannot drift from the array. It
// needs the array itself, since std::size does not accept a pointer.
#define PD_CODES(table) table, std::size(table)

// The keys are the bare names that MakeReadable receives, not the constant names the accessors
// use. No key occurs twice and the rows are reached through a map, so their order has no effect.
const KeyRule kKeyRules[] = {
    {"ExposureTime", "Exposure Time", Rule::ExposureTime, nullptr, 0, nullptr},
    {"MaxApertureValue", "Max Aperture", Rule::Plain, nullptr, 0, nullptr},
    {"ColorSpace", "Color Space", Rule::Codes, PD_CODES(kColorSpace), nullptr},
    {"FlashCompensation", nullptr, Rule::Codes, PD_CODES(kFlashCompensation), nullptr},
    {"Flash", nullptr, Rule::Flash, nullptr, 0, nullptr},
    {"ExposureProgram", "Exposure Program", Rule::Codes, PD_CODES(kExposureProgram), "Unknown"},
    {"MeteringMode", "Metering", Rule::Codes, PD_CODES(kMeteringMode), nullptr},
    {"LightSource", "Light Source", Rule::Codes, PD_CODES(kLightSource), nullptr},
    {"FocalLenIn35mmFilm", "35mmn Focal Length", Rule::Millimetres, nullptr, 0, nullptr},
    {"ISOSpeedRatings", "ISO", Rule::FirstNumber, nullptr, 0, nullptr},
    {"SensingMethod", "Sensing Method", Rule::Codes, PD_CODES(kSensingMethod), nullptr},
    {"WhiteBalance", "White Balance", Rule::Codes, PD_CODES(kWhiteBalance), nullptr},
    {"SceneCaptureType", "Scene Capture Type", Rule::Codes, PD_CODES(kSceneCaptureType), nullptr},
    {"Contrast", nullptr, Rule::Codes, PD_CODES(kContrast), nullptr},
    {"Saturation", nullptr, Rule::Codes, PD_CODES(kSaturation), nullptr},
    {"Sharpness", nullptr, Rule::Codes, PD_CODES(kContrast), nullptr},
    {"ExposureMode", "Exposure Mode", Rule::Codes, PD_CODES(kExposureMode), nullptr},
    {"DateTimeDigitized", "Digitized Date & Time", Rule::LocalDate, nullptr, 0, nullptr},
    {"DateTimeOriginal", "Original Date & Time", Rule::LocalDate, nullptr, 0, nullptr},
    {"FocalLength", "Focal Length", Rule::Plain, nullptr, 0, nullptr},
    {"FNumber", "F Number", Rule::Plain, nullptr, 0, nullptr},
    {"CompressedBitsPerPixel", "Compressed BPP", Rule::Plain, nullptr, 0, nullptr},
    {"PixelYDimension", "Height", Rule::Plain, nullptr, 0, nullptr},
    {"PixelXDimension", "Width", Rule::Plain, nullptr, 0, nullptr},
    {"CustomRendered", "Rendered", Rule::Codes, PD_CODES(kCustomRendered), nullptr},
    {"LensInfo", "Lens Info", Rule::Plain, nullptr, 0, nullptr},
    {"SerialNumber", "Serial Number", Rule::SerialNumber, nullptr, 0, nullptr},
    {"FocalPlaneResolutionUnit", "Resolution Unit", Rule::Codes, PD_CODES(kResolutionUnit),
     "Metric"},
    {"SceneType", "Scene Type", Rule::Codes, PD_CODES(kSceneType), nullptr},
    {"FileSource", "File Source", Rule::Codes, PD_CODES(kFileSource), nullptr},
    {"GainControl", "Gain Control", Rule::Codes, PD_CODES(kGainControl), nullptr},
    {"CFAPattern", nullptr, Rule::Colours, nullptr, 0, nullptr},
    {"ComponentsConfiguration", "Components Config.", Rule::Components, nullptr, 0, nullptr},
    {"ExposureBiasValue", "Exposure Bias", Rule::Plain, nullptr, 0, nullptr},
    {"FocusMode", "Focus Mode", Rule::Codes, PD_CODES(kFocusMode), nullptr},
    {"_ImageStabilization", "Stabilization", Rule::Codes, PD_CODES(kStabilization), nullptr},
};
#undef PD_CODES

// The framework's integer conversion of a plain value; 0 for what is no number.
int32_t integerOf(const Variant& v) {
  // A missing value or a text therefore counts as code 0 wherever a table or the flash bits are
  // consulted.
  return v.IsNumeric() ? v.IntegerValue() : 0;
}

// Spells out the low eight bits of the flash value, with higher bits ignored. 25 is 00011001: bit
// 0 gives "Flash Fired" and bits 4 and 3 give "Auto Mode", so the result is "Flash Fired, Auto
// Mode". 0 gives an empty text.
std::string flashText(int32_t value) {
  std::string bits;
  for (int b = 7; b >= 0; --b)
    bits += (static_cast<uint32_t>(value) >> b) & 1 ? '1' : '0';
  // bits[0] is bit 7, bits[7] bit 0.
  std::string text = bits[7] == '1' ? "Flash Fired" : "";
  // The comma depends on there being text already, so 16, where the flash did not fire, starts
  // directly with "Compulsory flash suppression".
  auto append = [&](const char* phrase) {
    if (!text.empty())
      text += ", ";
    text += phrase;
  };
  // Bits 2 and 1, the higher one first. 00 and 01 add nothing.
  const std::string strobe = bits.substr(5, 2);
  if (strobe == "10")
    append("Strobe return light not detected");
  else if (strobe == "11")
    append("Strobe return light detected");
  // Bits 4 and 3, again the higher one first; 00 adds nothing.
  const std::string mode = bits.substr(3, 2);
  if (mode == "01")
    append("Compulsory flash firing");
  else if (mode == "10")
    append("Compulsory flash suppression");
  else if (mode == "11")
    append("Auto Mode");
  if (bits[2] == '1')
    append("No flash function");
  if (bits[1] == '1')
    append("Red-eye reduction supported");
  return text;
}

// Joins the names of a list of codes without separators: 0, 1, 1, 2 with the colour names gives
// "RGGB". The count must be the length of names, as it is the sole bound on the index. A value
// that is no list gives an empty text.
std::string letters(const Variant& value, const char* const* names, int count) {
  std::string out;
  auto items = value.As<Collection>();
  if (!items)
    return out;
  for (int i = 1; i <= items->Count(); ++i) {
    const int32_t code = integerOf(items->Item(i));
    // Codes out of range and codes whose name is null are skipped, so the components 1, 2, 3, 0
    // give "YCbCr".
    if (code >= 0 && code < count && names[code])
      out += names[code];
  }
  return out;
}

} // namespace

// Changes key and value in place. A key without a row keeps its name and merely has its value
// unwrapped.
void CGIPEXIF::MakeReadable(CFStringPtr& key, Variant& value) {
  auto wrapper = value.As<CFType>();
  // Every rule below works on this plain Variant. A value that is no CFType wrapper becomes an
  // empty Variant here.
  value = wrapper ? CFType::CreateVariant(wrapper->Handle(), true) : Variant();
  // The panel asks for every key of every file: one lookup of the folded name.
  static const std::unordered_map<std::string, const KeyRule*> rules = [] {
    // Built once, on the first call. The pointers stay valid because kKeyRules has static storage,
    // and folding the names on both sides makes the match ignore case.
    std::unordered_map<std::string, const KeyRule*> byName;
    for (const KeyRule& r : kKeyRules)
      byName.emplace(FoldCase(r.key), &r);
    return byName;
  }();
  // Has to come before the label is set, because that replaces the key being looked up.
  const auto found = rules.find(FoldCase(key ? key->StringValue() : ""));
  if (found == rules.end())
    return;
  const KeyRule* rule = found->second;
  if (rule->label)
    key = std::make_shared<CFString>(rule->label);

  switch (rule->rule) {
  case Rule::Plain:
    break;
  case Rule::Codes: {
    // A listed code leaves the function with its text. An unlisted one keeps its number unless the
    // row is the colour space, where 2 becomes "Other (2)", or has an otherText.
    const int32_t code = integerOf(value);
    for (size_t i = 0; i < rule->codeCount; ++i)
      if (rule->codes[i].code == code) {
        value = std::string(rule->codes[i].text);
        return;
      }
    if (rule->codes == kColorSpace)
      value = "Other (" + Format(value.IsNumeric() ? value.DoubleValue() : 0, "0") + ")";
    else if (rule->otherText)
      value = std::string(rule->otherText);
    break;
  }
  case Rule::ExposureTime: {
    // The real value is compared with 1: 0.6 s is a fraction, 1 s and more
    // are plain; zero and negative times are shown as they are.
    const double seconds = value.IsNumeric() ? value.DoubleValue() : 0;
    // 0.004 s becomes "1/250". The bounds also keep zero out of the division.
    if (seconds > 0 && seconds < 1)
      value = "1/" + Format(1.0 / seconds, "#####");
    break;
  }
  case Rule::Flash:
    value = flashText(integerOf(value));
    break;
  case Rule::Millimetres:
    // Rounds to whole millimetres, 50 giving "50 mm"; a value that is no number shows as "0 mm".
    value = Format(value.IsNumeric() ? value.DoubleValue() : 0, "0") + " mm";
    break;
  case Rule::FirstNumber:
    // A list that starts with 200 becomes "200". An empty list, or a value that is no list, stays
    // as it is.
    if (auto items = value.As<Collection>(); items && items->Count() > 0) {
      const Variant first = items->Item(1);
      value = Format(first.IsNumeric() ? first.DoubleValue() : 0, "0");
    }
    break;
  case Rule::SerialNumber:
    // Works in double because a serial number may exceed the int32_t range of integerOf. A text
    // goes through Val first, and the result ends in a space.
    value = Format(value.IsNumeric() ? value.DoubleValue() : Val(value.StringValue()), "0") + " ";
    break;
  case Rule::Colours: {
    static const char* const names[] = {"R", "G", "B"};
    if (value.As<Collection>())
      value = letters(value, names, 3);
    break;
  }
  case Rule::Components: {
    // Code 0 means no component, so its name is null and letters passes over it.
    static const char* const names[] = {nullptr, "Y", "Cb", "Cr", "R", "G", "B"};
    if (value.As<Collection>())
      value = letters(value, names, 7);
    break;
  }
  case Rule::LocalDate:
    // Other types stay unconverted, since the date conversion starts from a text.
    if (value.Type() == Variant::TypeString)
      value =
          CGImageProperties::MetaDateToLocalDate(std::make_shared<CFString>(value.StringValue()));
    break;
  }
}
