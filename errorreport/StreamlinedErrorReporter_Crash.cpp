// Crash detection: a mark that a run is in progress, kept in the program's
// state folder as the process id and start time of that run, and the
// crash logs that the fatal-signal handler of the platform writes.
#include "errorreport/StreamlinedErrorReporter.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "errorreport/IErrorReporterApp.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/shell/CrashLogWriter.h"

namespace {

// Enough for any crash log; a larger file is read only this far.
constexpr size_t kMaxLogBytes = 1 << 20;
// A crash log file larger than this is none of the platform's.
constexpr uint64_t kMaxLogFileBytes = 64 << 20;
// The run mark is one line.
constexpr uint64_t kMaxMarkBytes = 256;

// One run of the program: its process id and its start time since boot.
struct Run {
  long pid = 0;
  unsigned long long start = 0;
  bool operator==(const Run&) const = default;
};

// The start time of a running process; nothing when it does not run.
std::optional<unsigned long long> startTime(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name in parentheses may hold blanks; the fields after it are plain.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos)
    return std::nullopt;
  std::istringstream rest(stat.substr(close + 1));
  std::vector<std::string> f{std::istream_iterator<std::string>(rest),
                             std::istream_iterator<std::string>()};
  // After the name: state is field 3, starttime field 22.
  if (f.size() < 20)
    return std::nullopt;
  return std::strtoull(f[19].c_str(), nullptr, 10);
}

Run thisRun() {
  return {static_cast<long>(getpid()), startTime(getpid()).value_or(0)};
}

FolderItemRef markFile() {
  return SpecialFolder::ApplicationState()->Child("crashDector");
}

std::optional<Run> readMark() {
  // Only a regular file, read without waiting: a FIFO of the mark's name
  // would hold up the start.
  const std::optional<std::string> text =
      FileAccess::ReadRegular(markFile()->NativePath(), kMaxMarkBytes);
  std::istringstream in(text.value_or(""));
  Run r;
  if (!(in >> r.pid >> r.start) || r.pid <= 0)
    return std::nullopt;
  return r;
}

bool isRunning(const Run& r) {
  return startTime(r.pid) == r.start;
}

void writeMark(const Run& r) {
  const FolderItemRef mark = markFile();
  std::error_code ec;
  std::filesystem::create_directories(mark->path().parent_path(), ec);
  const std::filesystem::path temporary = mark->path().string() + ".new";
  if (!FileAccess::WriteRegular(temporary.string(),
                                std::to_string(r.pid) + " " + std::to_string(r.start) + "\n",
                                false)) {
    System::DebugLog("Unable to write the run mark " + mark->NativePath() + ": " +
                     FileAccess::LastFailure());
    return;
  }
  std::filesystem::rename(temporary, mark->path(), ec);
  if (ec)
    System::DebugLog("Unable to write the run mark " + mark->NativePath());
}

// The newest crash log of the program: the first listed of the latest.
FolderItemRef newestCrashLog(const std::string& product) {
  const FolderItemRef folder = CrashLogWriter::Folder();
  FolderItemRef found;
  std::optional<Date> foundDate;
  if (!folder || !folder->Directory())
    return nullptr;
  for (int i = 1, n = folder->Count(); i <= n; ++i) {
    FolderItemRef item = folder->Item(i);
    if (!item || item->Name().find(product) == std::string::npos)
      continue;
    const std::optional<Date> date = item->CreationDate();
    if (!found || (date && (!foundDate || *date > *foundDate))) {
      found = item;
      foundDate = date;
    }
  }
  return found;
}

} // namespace

void StreamlinedErrorReporter::CrashDetectorInstall() {
  const Run me = thisRun();
  const std::optional<Run> mark = readMark();
  if (!mark) {
    writeMark(me);
  } else if (*mark != me && !isRunning(*mark)) {
    // The run that left the mark did not quit cleanly.
    CheckPoint("Searching for Crash Log");
    CheckPointLogging = true;
    CheckPoint(std::string(kProduct) +
               " believes it crashed last time it was used. Searching for a crash log...");
    if (FolderItemRef log = newestCrashLog(kProduct)) {
      CheckPoint("Found log file, showing dialog and preparing to send back.");
      MessageDialog d;
      d.Title = kProduct;
      d.Icon = MessageDialog::GraphicQuestion;
      if (IsAPEinstalled()) {
        d.Message = Replace(CrashMessageTextWithAPE(), "<appName>", kProduct);
        d.Explanation = ReplaceAll(CrashexplainationWithAPE(), "<appName>", kProduct);
        d.AlternateActionButton.Visible = true;
        d.AlternateActionButton.Caption = "Removal Info...";
      } else {
        d.Message = Replace(CrashMessageText(), "<appName>", kProduct);
        d.Explanation = ReplaceAll(CrashExplaination(), "<appName>", kProduct);
      }
      d.Explanation += " " + ReplaceAll(SendReportAvailable(), "<appPublisher>", kPublisher);
      d.ActionButton.Caption = SendReport();
      d.CancelButton.Caption = CloseDialog();
      d.CancelButton.Visible = true;
      const MessageDialogButton* b = d.ShowModal();
      if (b == &d.ActionButton) {
        const std::string report = CleanReport(log);
        const int length = Len(report);
        send(2, Left(report, kMaxSentCharacters),
             length > kMaxSentCharacters ? length - kMaxSentCharacters : 0);
      } else if (b == &d.AlternateActionButton) {
        const std::string page = app().URLApplicationPublisher() + "support/unsaneProblems.php";
        if (isSecure(page))
          ShowURL(page);
        else
          System::DebugLog("The support page's address is not a secure web address (https).");
      }
    }
    // This run is watched in its turn.
    writeMark(me);
  }
  CheckPoint("");
}

void StreamlinedErrorReporter::CrashDetectorRemove() {
  // A second copy's quit leaves the first copy's mark alone.
  const std::optional<Run> mark = readMark();
  if (mark && *mark != thisRun())
    return;
  std::error_code ec;
  std::filesystem::remove(markFile()->path(), ec);
  if (ec)
    System::DebugLog("Unable to remove the run mark " + markFile()->NativePath());
}

std::string StreamlinedErrorReporter::CleanReport(const FolderItemRef& file) {
  if (!file)
    return "Report file is NIL";
  const std::string path = file->NativePath();
  if (!file->Exists())
    return "The Crash Report doesn't exists at " + path;
  // Only a regular file, read without waiting through the bounded road.
  std::optional<std::string> read = FileAccess::ReadRegular(path, kMaxLogFileBytes);
  if (!read) {
    if (errno == EIO)
      return "An Error of type IOException occured while trying to read the crash report at " +
             path;
    return "Unable to open the crash report at " + path;
  }
  std::string log = std::move(*read);
  if (log.size() > kMaxLogBytes)
    log.resize(kMaxLogBytes);

  const std::string eol = "\n";
  std::string report = "Report: " + file->Name() + eol + eol;

  // Header scan, up to the "Crashed Thread" line.
  std::string pathValue, version, codeType, exceptionType, exceptionCodes;
  // Where the line after the "Crashed Thread" line starts.
  size_t at = 0;
  bool crashed = false;
  std::string crashedLine;
  for (const std::string& line : SplitB(log, "\n")) {
    at += line.size() + 1;
    const size_t colon = line.find(':');
    const std::string key = line.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : Trim(line.substr(colon + 1));
    if (key == "Crashed Thread") {
      crashed = true;
      crashedLine = line;
      break;
    }
    if (key == "Path")
      pathValue = value;
    else if (key == "Version")
      version = value;
    else if (key == "Code Type")
      codeType = value;
    else if (key == "Exception Type")
      exceptionType = value;
    else if (key == "Exception Codes")
      exceptionCodes = value;
    else if (key == "Date/Time" || key == "Report Version" || key == "OS Version")
      report += line + "\n";
  }
  if (!crashed)
    return report + "END";

  report += pathValue + "  " + version + "  " + codeType + eol;
  report += exceptionType + "  " + exceptionCodes + eol;

  // The crashed thread's block: from its heading to the first empty line.
  const size_t colon = crashedLine.find(':');
  std::string number = colon == std::string::npos ? "" : Trim(crashedLine.substr(colon + 1));
  number = number.substr(0, number.find(' '));
  const size_t afterCrashedLine = std::min(at, log.size());
  const size_t heading = log.find("Thread " + number + " Crashed:", afterCrashedLine);
  size_t blockEnd = afterCrashedLine;
  std::string block;
  if (heading != std::string::npos) {
    blockEnd = log.find("\n\n", heading);
    if (blockEnd == std::string::npos)
      blockEnd = log.size();
    block = log.substr(heading, blockEnd - heading);
    // A block that runs to the end of the log: its last line feed ends a line.
    if (!block.empty() && block.back() == '\n')
      block.pop_back();
  }
  const std::vector<std::string> frames = SplitB(block, "\n");
  report += eol + frames[0] + eol;
  for (size_t i = 1; i < frames.size(); ++i) {
    std::string frame = Trim(frames[i].size() > 2 ? frames[i].substr(2) : "");
    // Without the address, which differs from run to run: the address and the
    // blank after it go when a tab stands before it.
    if (const size_t p = frame.find("0x"); p != std::string::npos) {
      const size_t q = frame.find(' ', p == 0 ? 0 : p - 1);
      frame = frame.substr(0, p) + (q == std::string::npos ? "" : frame.substr(q + 1));
    }
    report += frame + eol;
  }

  report += eol + "Third Party Plugins: " + eol;
  size_t images = log.find("Binary Images:", blockEnd);
  if (images == std::string::npos)
    images = 0;
  for (const std::string& raw : SplitB(log.substr(images), "\n")) {
    std::string line = Trim(raw);
    if (line.find(" +") == std::string::npos || line.find("/Library/") == std::string::npos)
      continue;
    line = line.substr(line.find('+') + 1);
    if (const size_t lt = line.find('<'); lt != std::string::npos) {
      const size_t gt = line.find('>', lt);
      line.erase(lt, gt == std::string::npos ? std::string::npos : gt - lt + 1);
    }
    if (const size_t open = line.find('('); open != std::string::npos) {
      const size_t close = line.find(')', open);
      line.erase(open, close == std::string::npos ? std::string::npos : close - open + 2);
    }
    report += line + eol;
  }
  return report + "END";
}
