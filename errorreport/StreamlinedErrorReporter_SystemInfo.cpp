// The description of the computer that every report carries.
#include "errorreport/StreamlinedErrorReporter.h"

#include <array>
#include <cmath>

#include "platform/carbon/ScriptManager.h"
#include "platform/framework/Runtime.h"
#include "platform/framework/System.h"
#include "platform/framework/SystemFiles.h"
#include "platform/framework/Text.h"
#include "platform/shell/CodeSigning.h"
#include "platform/shell/SystemProfiler.h"

namespace {

// Both report text and signal: or2nd and HardwareBuildDate compare against this word to tell a
// failed lookup from a found value, so every lookup that fails has to return exactly this text.
const char kUnidentified[] = "unidentified";

// The fallback is passed as a function so that its lookup, another call to SystemProfiler::Report,
// runs only when the first one found nothing.
std::string or2nd(const std::string& first, const std::function<std::string()>& second) {
  return first == kUnidentified ? second() : first;
}

// Names of the platform's language codes 0 to 94 and 128 to 139.
const std::array<const char*, 95> kLanguages = {"English",
                                                "French",
                                                "German",
                                                "Italian",
                                                "Dutch",
                                                "Swedish",
                                                "Spanish",
                                                "Danish",
                                                "Portuguese",
                                                "Norwegian",
                                                "Hebrew",
                                                "Japanese",
                                                "Arabic",
                                                "Finnish",
                                                "Greek",
                                                "Icelandic",
                                                "Maltese",
                                                "Turkish",
                                                "Croation",
                                                "Traditional Chinese",
                                                "Urdu",
                                                "Hindi",
                                                "Thai",
                                                "Korean",
                                                "Lithuanian",
                                                "Polish",
                                                "Hungarian",
                                                "Estonian",
                                                "Latvian",
                                                "Lapponian",
                                                "Faroese",
                                                "Persian",
                                                "Russian",
                                                "Simplified Chinese",
                                                "Flemish",
                                                "Irish",
                                                "Albanian",
                                                "Romanian",
                                                "Czech",
                                                "Slovak",
                                                "Slovenian",
                                                "Yiddish",
                                                "Serbian",
                                                "Macedonian",
                                                "Bulgarian",
                                                "Ukrainian",
                                                "Belarusian",
                                                "Uzbek",
                                                "Kazakh",
                                                "Azerbaijan",
                                                "Azerbaijan Arabic",
                                                "Armenian",
                                                "Georgian",
                                                "Moldavian",
                                                "Kirghiz",
                                                "Tajik",
                                                "Turkmen",
                                                "Mongolian",
                                                "Mongolian Cyrillic",
                                                "Pashto",
                                                "Kurdish",
                                                "Kashmiri",
                                                "Sindhi",
                                                "Tibetan",
                                                "Nepali",
                                                "Sanskrit",
                                                "Marathi",
                                                "Bengali",
                                                "Assamese",
                                                "Gujarati",
                                                "Punjabi",
                                                "Oriya",
                                                "Malayalam",
                                                "Kannada",
                                                "Tamil",
                                                "Telugu",
                                                "Sinhalse",
                                                "Burmese",
                                                "Khmer",
                                                "Lao",
                                                "Vietnamese",
                                                "Indonesian",
                                                "Tagalog",
                                                "Malay Roman",
                                                "Malay Arabic",
                                                "Amharic",
                                                "Tigrinya",
                                                "Oromo",
                                                "Somali",
                                                "Swahili",
                                                "Kinyarwanda",
                                                "Rundi",
                                                "Chewa",
                                                "Malagasy",
                                                "Esperanto"};
// Index 0 stands for code 128, so userLanguage subtracts 128 before the lookup. The position is
// the code, which means a name can't be inserted or moved without shifting those after it.
const std::array<const char*, 12> kLanguagesFrom128 = {
    "Welsh",  "Basque", "Catalan", "Latin",   "Quechua",        "Guarani",
    "Aymara", "Tatar",  "Uighur",  "Dzongka", "Javanese Roman", "Sudanese Roman"};

} // namespace

// Looks a value up by its label: keeps the lines of the dataType report that contain key, then
// takes the text between the first and the second colon of what was kept. The match is
// case-sensitive and may fall anywhere in a line. Each call asks for the report again, so callers
// that need a value twice should hold on to it.
std::string StreamlinedErrorReporter::getProfileInfo(const std::string& key,
                                                     const std::string& dataType) {
  const std::string report = SystemProfiler::Report(dataType);
  std::string kept;
  for (const std::string& line : SplitB(report, "\n"))
    if (line.find(key) != std::string::npos)
      kept += line + "\n";
  std::string value;
  // With the single line "Model Name: MacBook Pro" kept, there is no second colon and the value is
  // " MacBook Pro" plus the newline added above. A value that holds a colon itself ends there.
  // Without any colon the value stays empty.
  if (const size_t first = kept.find(':'); first != std::string::npos) {
    const size_t second = kept.find(':', first + 1);
    value = kept.substr(first + 1,
                        second == std::string::npos ? std::string::npos : second - first - 1);
  }
  // Trimming removes the space after the colon and the trailing newline. An empty result becomes
  // the sentinel, so callers need no test for an empty string.
  value = Trim(value);
  return value.empty() ? kUnidentified : value;
}

// The value still carries the build in brackets when the profiler gives one; systemBuild cuts it
// out of this same text.
std::string StreamlinedErrorReporter::systemVersion() {
  return getProfileInfo("System Version", "SPSoftwareDataType");
}

std::string StreamlinedErrorReporter::systemBuild() {
  // From "macOS 10.15.7 (19H2)" this gives "19H2". The sentinel has no bracket, so an unknown
  // version gives an empty build rather than "unidentified".
  const std::string v = systemVersion();
  const size_t open = v.find('(');
  if (open == std::string::npos)
    return "";
  // Either kind of bracket ends the build, and without one it runs to the end of the text.
  const size_t end = v.find_first_of("()", open + 1);
  return v.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1);
}

// The profiler's label for the same fact may be "Model Name" or "Machine Name". The first is
// tried, then the second, and the sentinel comes back only when both fail. The next three lookups
// work the same way with their own pairs of labels.
std::string StreamlinedErrorReporter::ModelName() {
  return or2nd(getProfileInfo("Model Name", "SPHardwareDataType"),
               [this] { return getProfileInfo("Machine Name", "SPHardwareDataType"); });
}

std::string StreamlinedErrorReporter::ModelIdentifier() {
  return or2nd(getProfileInfo("Model Identifier", "SPHardwareDataType"),
               [this] { return getProfileInfo("Machine Identifier", "SPHardwareDataType"); });
}

std::string StreamlinedErrorReporter::processorModel() {
  return or2nd(getProfileInfo("Processor Name", "SPHardwareDataType"),
               [this] { return getProfileInfo("CPU Type", "SPHardwareDataType"); });
}

std::string StreamlinedErrorReporter::processorSpeed() {
  return or2nd(getProfileInfo("Processor Speed", "SPHardwareDataType"),
               [this] { return getProfileInfo("CPU Speed", "SPHardwareDataType"); });
}

std::string StreamlinedErrorReporter::memory() {
  return getProfileInfo("Memory", "SPHardwareDataType");
}

// Reads nothing from the machine, so no serial number enters the report from here.
// HardwareBuildDate tests for this word before it cuts characters out of the text.
std::string StreamlinedErrorReporter::SerialNumber() {
  return kUnidentified;
}

// Only the exact value "Yes" counts. A report without this line gives the sentinel and so false,
// which means false covers both "no" and "not known".
bool StreamlinedErrorReporter::Mode64Bit() {
  return getProfileInfo("64-bit Kernel and Extensions", "SPSoftwareDataType") == "Yes";
}

std::string StreamlinedErrorReporter::processorBreed() {
  return "X86";
}

std::string StreamlinedErrorReporter::quicktimeVersion() {
  return "";
}

std::string StreamlinedErrorReporter::HardwareSummary() {
  // Held in a variable because it is used three times below and each call would ask the profiler
  // again. Even so, one summary makes at least four profiler calls, one for each of its parts.
  const std::string id = ModelIdentifier();
  // Name "MacBook Pro", identifier "MacBookPro9,2", speed "2.5 GHz" and memory "8 GB" give
  // "MacBook Pro(9,2), 2.5 GHz, 8 GB". The length test keeps the unsigned subtraction from
  // wrapping on an identifier shorter than three characters.
  return ModelName() + "(" + (id.size() > 3 ? id.substr(id.size() - 3) : id) + "), " +
         processorSpeed() + ", " + memory();
}

std::string StreamlinedErrorReporter::HardwareBuildDate() {
  const std::string serial = SerialNumber();
  if (serial == kUnidentified)
    return kUnidentified;
  // substr throws when its start lies past the end, so a short serial gives empty pieces here
  // instead of an exception.
  auto at = [&](size_t i, size_t n) { return i < serial.size() ? serial.substr(i, n) : ""; };
  // Takes the third character, then the fourth and fifth: "AB123" gives "1,23".
  return at(2, 1) + "," + at(3, 2);
}

std::string StreamlinedErrorReporter::GraphicsCardInfo() {
  std::string out = SystemProfiler::Report("SPDisplaysDataType");
  if (out.empty())
    return kUnidentified;
  // The pair has to be replaced before the lone carriage return. The other way round each "\r\n"
  // would become two newlines, and the split on blank lines below would take every line for a
  // block of its own.
  out = ReplaceAllB(ReplaceAllB(out, "\r\n", "\n"), "\r", "\n");
  std::string chipset, vram;
  for (const std::string& block : SplitB(out, "\n\n")) {
    // Only the block that names itself the main display is read, and the loop ends after the first
    // such block. If there is none, chipset and vram both stay empty.
    if (block.find("Main Display: Yes") == std::string::npos)
      continue;
    // Returns the rest of the line after label, or an empty string when the label isn't found at
    // or after from. next receives the end of that line, and is left untouched when the label is
    // missing.
    auto valueAfter = [&](const std::string& label, size_t from, size_t* next) {
      const size_t p = block.find(label, from);
      if (p == std::string::npos)
        return std::string();
      const size_t start = p + label.size();
      const size_t lineEnd = block.find('\n', start);
      if (next)
        *next = lineEnd == std::string::npos ? block.size() : lineEnd;
      return block.substr(start,
                          lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    };
    // Starts at 0 so that a block without a chipset line still has its memory searched for from
    // the beginning. Otherwise the search goes on from the end of the chipset line.
    size_t afterChipset = 0;
    chipset = valueAfter("Chipset Model: ", 0, &afterChipset);
    vram = valueAfter("VRAM (Total): ", afterChipset, nullptr);
    break;
  }
  return chipset + " (" + vram + ")";
}

std::string StreamlinedErrorReporter::userLanguage() {
  const long code = GetScriptVariable(smSystemScript, smScriptLang);
  // The negative test comes before the cast, since a negative code cast to size_t would become a
  // huge index.
  if (code >= 0 && code < static_cast<long>(kLanguages.size()))
    return kLanguages[static_cast<size_t>(code)];
  // With twelve names the last code accepted is 139. Code 130, for example, becomes index 2,
  // "Catalan".
  if (code >= 128 && code < 128 + static_cast<long>(kLanguagesFrom128.size()))
    return kLanguagesFrom128[static_cast<size_t>(code - 128)];
  // Reached for negative codes, for the gap from 95 to 127 and for codes from 140 up.
  return "";
}

std::string StreamlinedErrorReporter::memoryUsage() {
  // A megabyte is 1024 x 1024 bytes here, so 157286400 bytes are shown as 150 MB. The division is
  // done in double so that the rounding goes to the nearest megabyte instead of down.
  const double mb = std::round(static_cast<double>(Runtime::MemoryUsed()) / 1048576.0);
  return Format(mb, "0") + " MB (" + std::to_string(Runtime::ObjectCount()) + " obj)";
}

std::string StreamlinedErrorReporter::runningTime() {
  // Ticks come sixty to the second: 5430 ticks since appRunTime are 90.5 seconds, rounded to 91
  // and shown as "1:31".
  double seconds = std::round((System::Ticks() - appRunTime) / 60.0);
  // A tick count below appRunTime would give a negative time, and casting a non-finite double to
  // an integer is undefined, so both become zero first.
  if (!std::isfinite(seconds) || seconds < 0)
    seconds = 0;
  long long s = static_cast<long long>(seconds);
  long long minutes = s / 60;
  s -= minutes * 60;
  long long hours = minutes / 60;
  minutes -= hours * 60;
  const long long days = hours / 24;
  hours -= days * 24;
  auto n = [](long long v) { return std::to_string(v); };
  // Leading units that are zero are left out and the parts aren't padded: 3661 seconds give
  // "1:1:1", 59 give "59". The number of parts therefore tells which unit comes first.
  if (days > 0)
    return n(days) + ":" + n(hours) + ":" + n(minutes) + ":" + n(s);
  if (hours > 0)
    return n(hours) + ":" + n(minutes) + ":" + n(s);
  if (minutes > 0)
    return n(minutes) + ":" + n(s);
  return n(s);
}

bool StreamlinedErrorReporter::IsAPEinstalled() {
  const std::filesystem::path p =
      SystemFiles::Path("/Library/Frameworks/ApplicationEnhancer.framework");
  // The overload with an error code doesn't throw. A path that can't be examined counts as not
  // installed, which keeps a file error from interrupting the report.
  std::error_code ec;
  // The name is compared as well, so a path that Path hands back under another name isn't taken
  // for the framework.
  return std::filesystem::exists(p, ec) && p.filename() == "ApplicationEnhancer.framework";
}

// The item passed in isn't looked at: the answer is the built-in key ID whatever the argument, or
// the sentinel when that ID is empty.
std::string StreamlinedErrorReporter::WhoMadeThis(const FolderItemRef&) {
  const std::string key = CodeSigning::BuiltInKeyID();
  return key.empty() ? kUnidentified : key;
}
