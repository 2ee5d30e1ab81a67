// The report form: the address of the maker's form with the report and the
// facts of the computer in its query, shown to the user before it is opened.
#include "errorreport/StreamlinedErrorReporter.h"

#include <QUrl>

#include "errorreport/IErrorReporterApp.h"
#include "errorreport/ReportPreview.h"
#include "platform/corefoundation/CarbonCore.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/framework/URLComponent.h"

namespace {

// Addresses longer than this are cut short by browsers and servers.
constexpr size_t kMaxAddressBytes = 8000;

// Any value other than 0 and 1 counts as a crash report, not just 2.
const char* typeName(int32_t type) {
  switch (type) {
  case 0:
    return "Error Report";
  case 1:
    return "Feedback";
  default:
    return "Crash Report";
  }
}

// A failed query gives 0, so the form still receives the key with the value "0".
int32_t gestalt(OSType selector) {
  SInt32 v = 0;
  return Gestalt(selector, &v) == noErr ? v : 0;
}

// One key of the query and the pieces of its value, each encoded on its own.
struct Field {
  std::string key;
  std::vector<std::string> pieces;
};

std::string encoded(const Field& f) {
  std::string out;
  for (const std::string& p : f.pieces)
    out += EncodeURLComponent(p);
  return out;
}

// Keys go in as they are, so they must need no encoding; only the values are encoded. The form's
// address must not carry a query already, because the first field brings the "?".
std::string address(const std::string& form, const std::vector<Field>& fields) {
  std::string out = form;
  for (size_t i = 0; i < fields.size(); ++i)
    out += (i == 0 ? "?" : "&") + fields[i].key + "=" + encoded(fields[i]);
  return out;
}

// The line that ends a shortened value; an error report's also names the report file.
std::string leftOutNote(int count, bool inReportFile) {
  // Only error reports name the file, because HandleError has written the whole text there before
  // it calls Send. The count is filled in before the path, so the path itself is never searched
  // for "<count>".
  if (!inReportFile)
    return Localization::ReplacePlaceholder(StreamlinedErrorReporter::kLeftOut(), "<count>",
                                            std::to_string(count));
  const FolderItemRef report = StreamlinedErrorReporter::ErrorReportFile();
  const std::string file = report ? report->NativePath() : "";
  return Localization::ReplacePlaceholder(
      Localization::ReplacePlaceholder(StreamlinedErrorReporter::kLeftOutOfErrorReport(), "<count>",
                                       std::to_string(count)),
      "<file>", file);
}

// The first limit characters of text, and a line saying how many were left out.
std::string shortened(const std::string& text, int limit) {
  // The note comes on top of the limit: 5200 characters with a limit of 5120 keep 5120 and add a
  // line saying 80 were left out.
  const int length = Len(text);
  if (length <= limit)
    return text;
  return Left(text, limit) + "\n" + leftOutNote(length - limit, false);
}

} // namespace

bool StreamlinedErrorReporter::isSecure(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

std::string StreamlinedErrorReporter::formURL(const std::string& language) {
  return Localization::Text("StreamlinedErrorReporter.formURL",
                            app().URLApplicationPublisher() + "contact/reportForm.php", language);
}

void StreamlinedErrorReporter::SendFeedback(const std::string& text) {
  Send(1, text);
}

void StreamlinedErrorReporter::Send(int32_t type, const std::string& text) {
  send(type, text, 0);
}

std::string StreamlinedErrorReporter::plainValue(const std::string& text) {
  std::string out = text;
  if (const size_t quote = out.find('"'); quote != std::string::npos)
    out.erase(quote, 1);
  // The home folder's path tells who the user is: it leaves as "~".
  const std::string home = SpecialFolder::UserHome()->NativePath();
  // An empty home path would be found at every position without moving on, so the loop would not
  // end; "/" would turn every slash into "~".
  if (home.size() <= 1)
    return out;
  std::string result;
  size_t at = 0;
  while (true) {
    const size_t found = out.find(home, at);
    if (found == std::string::npos)
      break;
    const size_t after = found + home.size();
    // The match must end where the folder's name ends. With the home "/home/ann", "/home/ann/x"
    // becomes "~/x", but "/home/anna/x" stays, since its next character continues the name.
    const bool whole = after == out.size() || out[after] == '/' ||
                       !(std::isalnum(static_cast<unsigned char>(out[after])) ||
                         out[after] == '.' || out[after] == '-' || out[after] == '_');
    result += out.substr(at, found - at) + (whole ? "~" : home);
    at = after;
  }
  return result + out.substr(at);
}

// Cleaning comes before encoding: once percent-encoded, neither the quotation mark nor the home
// path would be found.
std::string StreamlinedErrorReporter::prepText(const std::string& text) {
  return EncodeURLComponent(plainValue(text));
}

void StreamlinedErrorReporter::send(int32_t type, const std::string& text, int leftOut) {
  // Checked before any facts are gathered or shown, so a refused address ends the call without a
  // preview.
  const std::string form = formURL();
  if (!isSecure(form)) {
    System::DebugLog("The report form's address is not a secure web address (https): nothing "
                     "was sent.");
    return;
  }
  const int32_t major = gestalt(0x73797331), minor = gestalt(0x73797332),
                update = gestalt(0x73797333); // 'sys1', 'sys2', 'sys3'
  const std::string build = std::to_string(app().Build());

  std::vector<Field> fields;
  // Each piece is cleaned by itself and so loses its own first quotation mark. Code that replaces
  // pieces later must call plainValue itself, as the shortening below does.
  auto add = [&](const std::string& key, std::vector<std::string> pieces) {
    for (std::string& p : pieces)
      p = plainValue(p);
    fields.push_back({key, std::move(pieces)});
  };
  add("type", {typeName(type)});
  add("id", {Format(System::Microseconds(), "0")});
  // The report's value when n of its characters are kept.
  const int length = Len(text);
  // The count in the note joins what is cut here with what the caller had already cut. A crash log
  // of 6000 characters arrives as 5120 with leftOut 880; keeping 4000 gives 5120 - 4000 + 880 =
  // 2000.
  auto report = [&](int n) {
    const int cut = length - n + leftOut;
    return "\n" + Left(text, n) + (cut > 0 ? "\n" + leftOutNote(cut, type == 0) : "") + "\n";
  };
  // Zero stands for "no report field". That works because "type" and "id" already hold the first
  // two places, so a report is never at index 0; keep them ahead of it.
  size_t reportAt = 0;
  if (!text.empty()) {
    reportAt = fields.size();
    add("errorReport", {report(length)});
  }
  add("hw", {HardwareSummary()});
  add("gc", {GraphicsCardInfo()});
  add("ss", {systemVersion()});
  add("lg", {userLanguage() + ", " + userLocation()});
  add("an", {ApplicationFixedName});
  add("ab", {build});
  add("appVersion",
      {app().ShortVersion() + " (" + build + ") " + WhoMadeThis(app().ExecutableFile())});
  add("appUsage", {memoryUsage(), " " + runningTime()});
  add("processor", {processorBreed()});
  add("m", {std::to_string(major)});
  add("n", {std::to_string(minor)});
  add("b", {std::to_string(update)});
  // Shortened by its own fixed limit, because the search below takes characters from the report
  // alone.
  if (const std::string extra = app().ExtraAppInfo(); !extra.empty())
    add("aei", {shortened(extra, kMaxSentCharacters)});
  if (IsAPEinstalled())
    add("unsanity", {"true"});

  // Too long an address is cut short on its way: the report gives way, and says so.
  if (reportAt > 0 && address(form, fields).size() > kMaxAddressBytes) {
    // Binary search for the most characters that fit; the full length has just proved too long, so
    // hi starts one below it. The middle is rounded up, or lo = 4 and hi = 5 would try 4 forever.
    // With length 10 and room for 6, it tries 5 (fits), 7 (too long) and 6 (fits).
    int lo = 0, hi = length - 1;
    while (lo < hi) {
      const int mid = lo + (hi - lo + 1) / 2;
      fields[reportAt].pieces = {plainValue(report(mid))};
      if (address(form, fields).size() <= kMaxAddressBytes)
        lo = mid;
      else
        hi = mid - 1;
    }
    // The last length tried may have been one that was too long, so the value is built again for
    // the one found.
    fields[reportAt].pieces = {plainValue(report(lo))};
  }

  // The preview takes the same cleaned and shortened pieces that the address encodes. Any change
  // to the fields must come before this point, or the user would agree to something other than
  // what is sent.
  Fields shown;
  for (const Field& f : fields) {
    std::string value;
    for (const std::string& p : f.pieces)
      value += p;
    shown.emplace_back(f.key, value);
  }
  if (!askToSend(shown))
    return;
  ShowURL(address(form, fields));
}

bool StreamlinedErrorReporter::askToSend(const Fields& fields) {
  return ReportPreview::Ask(
      "Plumora Duvida",
      Localization::ReplacePlaceholder(kPreviewMessage(), "<appPublisher>", "Kelvanto"), fields,
      SendReport(), kPreviewCancel());
}

std::string StreamlinedErrorReporter::updateString() {
  const std::string base = app().URLApplicationPublisher() + "update.php?";
  // Only builds the address and opens nothing. Each value passes through prepText on its own, so
  // that an "&" or "=" inside one cannot split the query.
  return base + "appName=" + prepText(ApplicationFixedName) +
         "&appBuild=" + prepText(std::to_string(app().Build())) +
         "&processor=" + prepText(processorBreed()) +
         "&m=" + prepText(std::to_string(gestalt(0x73797331))) +
         "&n=" + prepText(std::to_string(gestalt(0x73797332))) +
         "&b=" + prepText(std::to_string(gestalt(0x73797333)));
}
