#include "platform/corefoundation/CarbonCore.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QSysInfo>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/corefoundation/CFString.h"
#include "platform/framework/SystemFiles.h"

namespace {

// Milliseconds when no GUI is running (the usual desktop default).
constexpr int kDefaultDoubleClickMs = 400;

bool accountOf(std::string& name, std::string& gecos) {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(static_cast<size_t>(size > 0 ? size : 16384));
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found) return false;
  name = pw.pw_name ? pw.pw_name : "";
  gecos = pw.pw_gecos ? pw.pw_gecos : "";
  return true;
}

// Part n (0-based) of a version of dot-separated numbers ("22.04"); a part
// the version lacks is 0. False for no version or one that is not numbers.
bool versionPart(const std::string& version, int n, long& value) {
  if (version.empty()) return false;
  std::vector<long> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = version.find('.', start);
    const std::string field =
        version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (field.empty() || field.size() > 9 ||
        field.find_first_not_of("0123456789") != std::string::npos)
      return false;
    parts.push_back(std::stol(field));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  value = n < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(n)] : 0;
  return true;
}

} // namespace

CFStringRef CSCopyUserName(Boolean useShortName) {
  std::string name, gecos;
  if (!accountOf(name, gecos)) {
    const char* env = getenv("USER");
    name = env ? env : "";
  }
  std::string full = gecos.substr(0, gecos.find(','));
  return CFStringCreateWithUTF8String(useShortName || full.empty() ? name : full, true);
}

CFStringRef CSCopyMachineName() {
  return CFStringCreateWithUTF8String(QSysInfo::machineHostName().toStdString(), true);
}

UInt32 GetDblTime() {
  int ms = kDefaultDoubleClickMs;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    ms = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  return static_cast<UInt32>((ms * 60 + 500) / 1000);
}

namespace {
SInt32 systemVersion = 0x1070;
} // namespace

void SetSystemVersionForTesting(SInt32 version) { systemVersion = version ? version : 0x1070; }

OSStatus Gestalt(SelectorType selector, SInt32* response) {
  if (!response) return gestaltUndefSelectorErr;
  if (selector == 0x73797376) { // 'sysv'
    *response = systemVersion;
    return noErr;
  }
  // 'sys1', 'sys2', 'sys3'
  if (selector < 0x73797331 || selector > 0x73797333) return gestaltUndefSelectorErr;
  const int part = static_cast<int>(selector - 0x73797331);
  long value = 0;
  if (!versionPart(SystemFiles::OSReleaseValue("VERSION_ID"), part, value))
    return gestaltUndefSelectorErr;
  *response = static_cast<SInt32>(value);
  return noErr;
}

OSStatus AHRegisterHelpBookWithURL(CFURLRef) { return kAHInternalErr; }

OSStatus AHGotoPage(CFStringRef, CFStringRef, CFStringRef) { return kAHInternalErr; }
