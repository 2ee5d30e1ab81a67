/*
 * Builds a throwaway environment for a test and takes it down again, with file helpers and a query
 * parser beside it. The constructor creates folders in a temporary directory, points the reporter
 * at the fake application and puts hooks in the place of clock, dialogs, preview, browser and log.
 * The hooks write into the sandbox's own vectors, which the tests read afterwards. They are
 * process-wide, so two sandboxes alive at once would take each other's place.
 */
#include "ErrorReporterTestSupport.h"

#include <QByteArray>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "errorreport/ReportPreview.h"
#include "platform/framework/Runtime.h"
#include "platform/framework/ShowURL.h"
#include "platform/framework/System.h"
#include "platform/framework/SystemFiles.h"

namespace fs = std::filesystem;

// The temporary directory is declared before the three environment members, so its path is ready
// when they are initialised.
ReporterSandbox::ReporterSandbox()
    : home_("HOME", dir.path().toStdString() + "/home"),
      state_("XDG_STATE_HOME", dir.path().toStdString() + "/state"),
      config_("XDG_CONFIG_HOME", dir.path().toStdString() + "/home/.config") {
  fs::create_directories(Path("home/Desktop"));
  fs::create_directories(Path("root"));
  SystemFiles::SetRootForTesting(Path("root"));
  StreamlinedErrorReporter::SetApp(&app);
  StreamlinedErrorReporter::SetClockForTesting(
      [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3), Qt::OffsetFromUTC, 3600); });
  System::SetMicrosecondsSourceForTesting([] { return 123456789.0; });
  // The hook returns the address of a button inside the dialog it was handed, not inside the
  // recorded copy, whose address changes when the vector grows. An unknown word in press counts as
  // cancel.
  SetMessageDialogAnswerForTesting([this](const MessageDialog& d) {
    dialogs.push_back(d);
    if (press == "action")
      return &d.ActionButton;
    if (press == "alternate")
      return &d.AlternateActionButton;
    return &d.CancelButton;
  });
  ReportPreview::SetAnswerForTesting([this](const StreamlinedErrorReporter::Fields& f) {
    previews.push_back(f);
    return sendInPreview;
  });
  SetShowURLHandlerForTesting([this](const std::string& a) { opened.push_back(a); });
  System::SetLogSinkForTesting([this](const std::string& l) { log.push_back(l); });
  StreamlinedErrorReporter::CheckPointLogging = false;
  StreamlinedErrorReporter::CheckPoint("");
}

// The hooks hold a pointer to this object, so they have to go before its members do. Tick and
// Runtime sources are cleared as well, though the constructor sets neither, because a test may
// have set them.
ReporterSandbox::~ReporterSandbox() {
  StreamlinedErrorReporter::CheckPointLogging = false;
  StreamlinedErrorReporter::CheckPoint("");
  StreamlinedErrorReporter::SetApp(nullptr);
  StreamlinedErrorReporter::SetClockForTesting(nullptr);
  System::SetMicrosecondsSourceForTesting(nullptr);
  System::SetTicksSourceForTesting(nullptr);
  System::SetLogSinkForTesting(nullptr);
  Runtime::SetSourcesForTesting(nullptr, nullptr);
  SetMessageDialogAnswerForTesting(nullptr);
  ReportPreview::SetAnswerForTesting(nullptr);
  SetShowURLHandlerForTesting(nullptr);
  SystemFiles::SetRootForTesting("");
}

std::string ReporterSandbox::Path(const std::string& relative) const {
  return dir.path().toStdString() + "/" + relative;
}

void ReporterSandbox::SystemFile(const std::string& relative, const std::string& bytes) const {
  WriteFile(Path("root/" + relative), bytes);
}

std::string ReporterSandbox::DesktopFile(const std::string& name) const {
  return ReadFile(Path("home/Desktop/" + name));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Splits before decoding, so an encoded %26 or %3D stays inside its value: "a?x=1%262&y=b" gives
// (x, 1&2) and (y, b). Keys are not decoded, and an address without a question mark gives no
// pairs.
StreamlinedErrorReporter::Fields DecodedQuery(const std::string& address) {
  StreamlinedErrorReporter::Fields out;
  const size_t q = address.find('?');
  if (q == std::string::npos)
    return out;
  const QByteArray query = QByteArray::fromStdString(address.substr(q + 1));
  for (const QByteArray& pair : query.split('&')) {
    const qsizetype eq = pair.indexOf('=');
    out.emplace_back(pair.left(eq).toStdString(),
                     QByteArray::fromPercentEncoding(pair.mid(eq + 1)).toStdString());
  }
  return out;
}
