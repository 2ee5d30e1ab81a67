#include "platform/corefoundation/CarbonCore.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QSysInfo>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/corefoundation/CFString.h"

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
  return gestaltUndefSelectorErr;
}

OSStatus AHRegisterHelpBookWithURL(CFURLRef) { return kAHInternalErr; }

OSStatus AHGotoPage(CFStringRef, CFStringRef, CFStringRef) { return kAHInternalErr; }
