#include "platform/imageio/EncapsulatedPostScript.h"

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <thread>
#include <unistd.h>

#include "platform/framework/FileAccess.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/shell/Programs.h"

namespace EncapsulatedPostScript {

namespace {

// The largest page drawn: its sides and its pixels at 72 pixels per inch.
constexpr double kMaxSide = 32767;
constexpr double kMaxArea = double(1 << 28);
// What Ghostscript may take and write.
constexpr uint64_t kMemoryBytes = uint64_t(2) << 30;
constexpr uint64_t kOutputBytes = uint64_t(1) << 30;
// Pages drawn lately, and files that failed, by the bytes they were drawn
// from: a file is opened for its size and then for its pixels.
constexpr std::size_t kKeptPages = 4;
constexpr std::size_t kLargestKeptFile = 16 << 20;

// A failure stands for the rest of the open that met it (the same thread,
// moments later), not for other threads' or later opens, which draw again.
constexpr double kFailureKeptMicroseconds = 5e6;

struct Kept {
  std::string bytes;
  std::string png; // empty: the draw failed for why
  std::string why;
  std::thread::id thread;
  double failedAt = 0;
};

std::atomic<int> timeLimitSeconds{30};

std::mutex& keptMutex() {
  static std::mutex m;
  return m;
}

std::deque<Kept>& kept() {
  static std::deque<Kept> k;
  return k;
}

uint32_t le32(const std::string& b, std::size_t at) {
  const auto* d = reinterpret_cast<const uint8_t*>(b.data()) + at;
  return uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16 | uint32_t(d[3]) << 24;
}

// The PostScript of the file: behind the binary header of a DOS EPS file,
// else all of it; empty when that header points outside the file.
std::string_view postScriptOf(const std::string& bytes) {
  if (bytes.rfind("\xC5\xD0\xD3\xC6", 0) != 0)
    return bytes;
  if (bytes.size() < 30)
    return {};
  const uint64_t at = le32(bytes, 4), length = le32(bytes, 8);
  if (at > bytes.size() || length > bytes.size() - at)
    return {};
  return std::string_view(bytes).substr(std::size_t(at), std::size_t(length));
}

// A PostScript number as its scanner reads one: an integer or a real
// ("-5", "10.", ".5", "1e3") or a radix number ("16#FF"); false for any
// other token.
bool numberOf(std::string_view token, double& v) {
  const std::size_t hash = token.find('#');
  if (hash != std::string_view::npos) {
    int base = 0;
    for (const char c : token.substr(0, hash)) {
      if (!std::isdigit(static_cast<unsigned char>(c)) || base > 36)
        return false;
      base = base * 10 + (c - '0');
    }
    if (base < 2 || base > 36 || hash + 1 == token.size())
      return false;
    v = 0;
    for (const char c : token.substr(hash + 1)) {
      const int digit = std::isdigit(static_cast<unsigned char>(c))   ? c - '0'
                        : std::isalpha(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                      : base;
      if (digit >= base)
        return false;
      v = v * base + digit;
    }
    return true;
  }
  std::size_t at = token.empty() || (token[0] != '+' && token[0] != '-') ? 0 : 1;
  std::size_t digits = 0;
  for (; at < token.size() && std::isdigit(static_cast<unsigned char>(token[at])); ++at)
    ++digits;
  if (at < token.size() && token[at] == '.')
    for (++at; at < token.size() && std::isdigit(static_cast<unsigned char>(token[at])); ++at)
      ++digits;
  if (digits == 0)
    return false;
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-'))
      ++at;
    const std::size_t exponent = at;
    while (at < token.size() && std::isdigit(static_cast<unsigned char>(token[at])))
      ++at;
    if (at == exponent)
      return false;
  }
  if (at != token.size())
    return false;
  v = std::strtod(std::string(token).c_str(), nullptr);
  return true;
}

// The four numbers after a bounding box comment's key, read from the rest of
// the comment's line as Ghostscript reads them; false for "(atend)" or
// anything else that is not four finite numbers. Only what the numbers take
// is read, however long the line.
bool boxOf(std::string_view text, std::size_t at, double v[4]) {
  std::string_view rest = text.substr(std::min(at, text.size()));
  constexpr std::string_view blanks(" \t\0", 3), ends(" \t\0()<>[]{}/%\r\n\f", 16);
  for (int i = 0; i < 4; ++i) {
    const std::size_t start = std::min(rest.find_first_not_of(blanks), rest.size());
    rest.remove_prefix(start);
    const std::size_t length = std::min(rest.find_first_of(ends), rest.size());
    if (length == 0 || !numberOf(rest.substr(0, length), v[i]) || !std::isfinite(v[i]))
      return false;
    rest.remove_prefix(length);
  }
  return true;
}

// Whether a bounding box comment anywhere in the text (those Ghostscript
// reads are among them) states a page larger than the program draws.
bool statesHugePage(std::string_view text) {
  for (const char* key : {"%%BoundingBox:", "%%HiResBoundingBox:"}) {
    for (std::size_t at = text.find(key); at != std::string_view::npos;
         at = text.find(key, at + 1)) {
      double v[4];
      if (!boxOf(text, at + std::strlen(key), v))
        continue; // "(atend)": the box follows at the end
      const double w = std::fabs(v[2] - v[0]), h = std::fabs(v[3] - v[1]);
      if (w > kMaxSide || h > kMaxSide || w * h > kMaxArea)
        return true;
    }
  }
  return false;
}

// The PostScript as Ghostscript gets it: a first line that names no EPS
// version ("%!PS-Adobe-2.0") is given one, as readers of such files take it.
std::string asEps(std::string_view postScript) {
  constexpr std::string_view adobe = "%!PS-Adobe-";
  const std::size_t lineEnd = postScript.find_first_of("\r\n");
  const std::string_view first = postScript.substr(0, lineEnd);
  if (postScript.substr(0, adobe.size()) != adobe || first.find("EPSF-") != std::string_view::npos)
    return std::string(postScript);
  return "%!PS-Adobe-3.0 EPSF-3.0" + std::string(lineEnd == std::string_view::npos
                                                     ? std::string_view("\n")
                                                     : postScript.substr(lineEnd));
}

bool writeFile(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += std::size_t(n);
  }
  return ::close(fd) == 0;
}

// Ghostscript's own report of why it stopped ("/undefined in nosuchop").
std::string errorOf(const std::string& output) {
  const std::size_t at = output.find("Error: ");
  if (at == std::string::npos)
    return {};
  const std::size_t start = at + 7;
  const std::size_t end = output.find_first_of("\r\n", start);
  return output.substr(
      start, std::min<std::size_t>((end == std::string::npos ? output.size() : end) - start, 120));
}

std::string draw(std::string_view postScript, std::string& why) {
  const std::string gs = Programs::Find("gs");
  if (gs.empty()) {
    why = "Ghostscript, which draws EPS files, is not installed";
    return {};
  }
  // Ghostscript's safe mode still lets a file delete and write files in the
  // temporary folder, so it gets one of its own, empty, removed afterwards.
  const FolderItemRef temporary = SpecialFolder::Temporary();
  QTemporaryDir scratch(
      temporary ? QString::fromStdString((temporary->path() / "ghostscript-XXXXXX").string())
                : QString());
  const std::string folder = scratch.path().toStdString();
  if (!temporary || !scratch.isValid() || !writeFile(folder + "/page.eps", asEps(postScript))) {
    why = "there is no room for a temporary copy of it";
    return {};
  }
  const int seconds = TimeLimitSeconds();
  Programs::Limits limits;
  limits.time = std::chrono::seconds(seconds);
  limits.keepWindowsPainted = true;
  limits.memoryBytes = kMemoryBytes;
  limits.fileBytes = kOutputBytes;
  // Names relative to its folder: nothing of the file's own name or path
  // reaches the command line, and no name there reads as an option.
  limits.workingDirectory = folder;
  for (const char* name : {"TMPDIR", "TEMP", "TMP"})
    limits.environment[name] = folder;
  limits.unsetEnvironment = {"GS_OPTIONS"};
  const Programs::Result r = Programs::Run(
      gs,
      {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOPROMPT", "-dEPSCrop", "-sPAPERSIZE=a4",
       "-dFirstPage=1", "-dLastPage=1", "-sDEVICE=png16m", "-r72", "-dTextAlphaBits=4",
       "-dGraphicsAlphaBits=4", "-sOutputFile=page.png", "-f", "page.eps"},
      limits);
  if (!r.started) {
    why = "Ghostscript, which draws EPS files, cannot be started";
    return {};
  }
  if (r.timedOut) {
    why = "Ghostscript did not finish drawing it within " + std::to_string(seconds) + " seconds";
    System::DebugLog("Ghostscript did not finish drawing an EPS file in time");
    return {};
  }
  if (r.exitCode != 0) {
    const std::string error = errorOf(r.output);
    why = "Ghostscript could not draw it" + (error.empty() ? std::string() : ": " + error);
    return {};
  }
  std::optional<std::string> png = FileAccess::ReadRegular(folder + "/page.png", kOutputBytes);
  if (!png || png->empty()) {
    why = "Ghostscript drew no page of it";
    return {};
  }
  return std::move(*png);
}

} // namespace

int TimeLimitSeconds() {
  return timeLimitSeconds.load();
}

void SetTimeLimitSecondsForTesting(int seconds) {
  timeLimitSeconds.store(seconds);
}

bool Available() {
  return !Programs::Find("gs").empty();
}

bool PageSize(const EncodedSource& source, int& width, int& height, std::string& why) {
  const std::string_view postScript = postScriptOf(source.bytes());
  // Ghostscript crops to the first box its header comments state that it
  // can read, one in fractions before it; the header ends at the end of the
  // comments, the prolog or the setup, wherever that is. A box after it, or
  // one left to the end, is not read, and the page is its paper's.
  double box[4];
  int taken = 0; // 1: a whole box, 2: one in fractions
  for (std::size_t at = 0; at < postScript.size() && taken < 2;) {
    const std::size_t end = std::min(postScript.find_first_of("\r\n\f", at), postScript.size());
    const std::string_view line = postScript.substr(at, end - at);
    at = end + 1;
    const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
    const std::string_view comment = line.substr(start);
    if (comment.rfind("%%", 0) != 0)
      continue;
    if (comment.rfind("%%EndComments", 0) == 0 || comment.rfind("%%BeginProlog", 0) == 0 ||
        comment.rfind("%%BeginSetup", 0) == 0)
      break;
    for (const auto& [key, kind] :
         {std::pair<std::string_view, int>{"%%BoundingBox:", 1}, {"%%HiResBoundingBox:", 2}}) {
      double read[4];
      if (taken < kind && comment.rfind(key, 0) == 0 && boxOf(comment, key.size(), read)) {
        std::copy(read, read + 4, box);
        taken = kind;
      }
    }
  }
  if (taken == 0) {
    width = 595;
    height = 842;
    return true;
  }
  const double w = box[2] - box[0], h = box[3] - box[1];
  if (!(w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxArea)) {
    why = w > 0 && h > 0 ? "the file's EPS page is larger than this program opens"
                         : "the file's EPS page is empty";
    return false;
  }
  width = std::max(1, int(std::floor(w + 0.5)));
  height = std::max(1, int(std::floor(h + 0.5)));
  return true;
}

bool Check(const EncodedSource& source, std::string& why) {
  why.clear();
  if (source.length() > kMaxFileBytes) {
    why = "the file is larger than an EPS file this program opens";
    return false;
  }
  const std::string_view postScript = postScriptOf(source.bytes());
  if (postScript.empty()) {
    why = "the file's EPS data is damaged";
    return false;
  }
  if (statesHugePage(postScript)) {
    why = "the file's EPS page is larger than this program opens";
    return false;
  }
  return true;
}

std::string RenderPNG(const EncodedSource& source, std::string& why) {
  if (!Check(source, why))
    return {};
  const std::string& bytes = source.bytes();
  const std::string_view postScript = postScriptOf(bytes);
  {
    std::lock_guard lock(keptMutex());
    const double now = System::Microseconds();
    for (const Kept& k : kept())
      if (k.bytes == bytes && (!k.png.empty() || (k.thread == std::this_thread::get_id() &&
                                                  now - k.failedAt < kFailureKeptMicroseconds))) {
        why = k.why;
        return k.png;
      }
  }
  std::string png = draw(postScript, why);
  if (bytes.size() <= kLargestKeptFile) {
    std::lock_guard lock(keptMutex());
    std::deque<Kept>& k = kept();
    // A file drawn again replaces what it gave before.
    k.erase(std::remove_if(k.begin(), k.end(), [&](const Kept& e) { return e.bytes == bytes; }),
            k.end());
    k.push_front({bytes, png, png.empty() ? why : std::string(), std::this_thread::get_id(),
                  System::Microseconds()});
    if (k.size() > kKeptPages)
      k.pop_back();
  }
  return png;
}

} // namespace EncapsulatedPostScript
