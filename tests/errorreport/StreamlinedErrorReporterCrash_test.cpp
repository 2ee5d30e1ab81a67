// Crash detection at start-up, the crash logs of the fatal-signal handler
// and the cleaning of a crash log.
#include <QProcess>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ErrorReporterTestSupport.h"
#include "platform/framework/Date.h"
#include "platform/shell/CrashLogWriter.h"

namespace fs = std::filesystem;

namespace {

using SER = StreamlinedErrorReporter;

// PD_TEST_FIXTURES must be set in the environment before these tests run, since its value is used
// without a check.
std::string fixture(const std::string& name) {
  return std::string(std::getenv("PD_TEST_FIXTURES")) + "/errorreport/" + name;
}

// This process's start time as the kernel gives it.
std::string startOf(pid_t pid) {
  // The second field of the stat line is the command name in parentheses, which may itself hold
  // spaces and parentheses. Searching for the last closing one and skipping two characters lands
  // on field 3, the state. The loop then counts from 3 and stops with field 22, the start time, in
  // hand.
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {
  }
  return field;
}

// Shared ground of the crash tests: a sandbox, a reporter with fixed facts, and helpers for the
// mark file and the crash logs. The sandbox is declared first, so its hooks are in place before
// the reporter is built and stay until the reporter is gone.
class CrashDetector : public ::testing::Test {
protected:
  std::string markPath() const { return sandbox.Path("state/plumora-duvida/crashDector"); }
  std::string mark() const { return ReadFile(markPath()); }
  // A mark is the process id, a space, the start time and a newline. The start time tells a run
  // apart from a later process that was given the same id.
  std::string myMark() const { return std::to_string(getpid()) + " " + startOf(getpid()) + "\n"; }
  std::string crashLog(const std::string& name, const std::string& text) const {
    const std::string path = sandbox.Path("state/plumora-duvida/crash-reports/" + name);
    WriteFile(path, text);
    return path;
  }
  ReporterSandbox sandbox;
  FixedFacts reporter;
};

TEST_F(CrashDetector, AFirstStartMarksTheRunAndAskNothing) {
  reporter.CrashDetectorInstall();
  EXPECT_EQ(mark(), myMark());
  EXPECT_TRUE(sandbox.dialogs.empty());
  EXPECT_FALSE(SER::CheckPointLogging);
  EXPECT_EQ(SER::CheckPoint(), "");
}

// A FIFO in the mark's place holds up no start: it counts as no mark and
// the run's own mark takes its place.
TEST_F(CrashDetector, AFifoAsTheMarkHoldsNothingUp) {
  // mkfifo does not create missing folders, so the state folder has to exist first.
  fs::create_directories(fs::path(markPath()).parent_path());
  ASSERT_EQ(::mkfifo(markPath().c_str(), 0600), 0);
  ::alarm(60); // a read that waits on the FIFO ends the program
  reporter.CrashDetectorInstall();
  ::alarm(0);
  EXPECT_EQ(mark(), myMark());
  EXPECT_TRUE(sandbox.dialogs.empty());
}

TEST_F(CrashDetector, ACleanQuitRemovesTheMark) {
  reporter.CrashDetectorInstall();
  reporter.CrashDetectorRemove();
  EXPECT_FALSE(fs::exists(markPath()));
  // The log is put down after the mark has gone, so a crash log alone must not raise the dialog.
  // It takes a mark left behind to start the search.
  crashLog("Plumora Duvida_2024-03-05-080503_1.crash", ReadFile(fixture("full.crash")));
  reporter.CrashDetectorInstall();
  EXPECT_TRUE(sandbox.dialogs.empty());
}

TEST_F(CrashDetector, AMarkLeftBehindFindsTheLogAndOffersIt) {
  WriteFile(markPath(), std::to_string(getpid()) + " 1\n"); // this pid, another start: gone
  crashLog("Plumora Duvida_2024-03-05-080503_1.crash", ReadFile(fixture("full.crash")));
  reporter.CrashDetectorInstall();
  ASSERT_EQ(sandbox.dialogs.size(), 1u);
  const MessageDialog& d = sandbox.dialogs[0];
  EXPECT_EQ(d.Title, "Plumora Duvida");
  EXPECT_EQ(d.Icon, MessageDialog::GraphicQuestion);
  EXPECT_EQ(d.Message, "Plumora Duvida crashed or was force quite last time it was used.");
  EXPECT_EQ(d.Explanation, "Plumora Duvida has detected that it crashed or was force quit last "
                           "time it was used. If the application crashed please click on \"Send "
                           "Report\" to send the crash report to Kelvanto.");
  EXPECT_EQ(d.ActionButton.Caption, "Send Report");
  EXPECT_EQ(d.CancelButton.Caption, "Ignore");
  EXPECT_TRUE(d.CancelButton.Visible);
  EXPECT_FALSE(d.AlternateActionButton.Visible);
  // The sandbox presses cancel unless told otherwise, so the report is offered but no address is
  // opened.
  EXPECT_TRUE(sandbox.opened.empty());
  // The first checkpoint was not logged, the later ones were; this run is watched.
  EXPECT_TRUE(SER::CheckPointLogging);
  EXPECT_EQ(SER::CheckPoint(), "");
  const std::string log = sandbox.DesktopFile("Plumora Duvida.log");
  EXPECT_EQ(log.find("Searching for Crash Log"), std::string::npos);
  EXPECT_NE(log.find("Plumora Duvida believes it crashed last time it was used. Searching for a "
                     "crash log...\n"),
            std::string::npos);
  EXPECT_NE(log.find("Found log file, showing dialog and preparing to send back.\n"),
            std::string::npos);
  EXPECT_EQ(mark(), myMark());
}

// Follows a long log from the file to the opened address. The form keeps the first 5120 bytes of
// the cleaned text and says how many were dropped: a cleaned report of 6000 bytes would end in
// "[880 characters left out]".
TEST_F(CrashDetector, SendReportSendsTheCleanedLogCutAndMarked) {
  WriteFile(markPath(), std::to_string(getpid()) + " 1\n");
  std::string log = ReadFile(fixture("full.crash"));
  // Frames enough to make the cleaned report longer than the form keeps.
  std::string frames;
  for (int i = 0; i < 200; ++i)
    frames += "2   com.kelvanto.plumoraduvida    \t0x0000000100012345 Frame::deep + 42\n";
  // Replacing zero characters inserts the frames in front of the blank line before Thread 1. The
  // last frame's newline is cut off because that blank line already brings one. The 200 frames of
  // 71 bytes add 14200 bytes before cleaning.
  log.replace(log.find("\n\nThread 1:"), 0, "\n" + frames.substr(0, frames.size() - 1));
  const std::string path = crashLog("Plumora Duvida_2024-03-05-080503_1.crash", log);
  sandbox.press = "action";
  reporter.CrashDetectorInstall();
  ASSERT_EQ(sandbox.opened.size(), 1u);
  const SER::Fields sent = DecodedQuery(sandbox.opened[0]);
  EXPECT_EQ(sent[0].second, "Crash Report");
  const std::string cleaned = reporter.CleanReport(FolderItem::FromPath(path));
  // Guards the test itself: with a shorter report nothing would be cut, and the subtraction below
  // would wrap around.
  ASSERT_GT(cleaned.size(), 5120u);
  EXPECT_EQ(sent[2].second, "\n" + cleaned.substr(0, 5120) + "\n[" +
                                std::to_string(cleaned.size() - 5120) + " characters left out]\n");
}

// With ape set, the dialog gains a third button and a different message. Pressing that button
// opens the support page, whose address is the application's site followed by a fixed path, and
// sends no report.
TEST_F(CrashDetector, WithApplicationEnhancerTheDialogOffersRemovalInfo) {
  WriteFile(markPath(), std::to_string(getpid()) + " 1\n");
  crashLog("Plumora Duvida_2024-03-05-080503_1.crash", ReadFile(fixture("full.crash")));
  reporter.ape = true;
  sandbox.press = "alternate";
  reporter.CrashDetectorInstall();
  ASSERT_EQ(sandbox.dialogs.size(), 1u);
  const MessageDialog& d = sandbox.dialogs[0];
  EXPECT_TRUE(d.AlternateActionButton.Visible);
  EXPECT_EQ(d.AlternateActionButton.Caption, "Removal Info...");
  EXPECT_EQ(d.Message, "WARNING unsanity haxies have been detcted on this computer, if Plumora "
                       "Duvida continues to crash then un-install all unsanity haxies.");
  EXPECT_EQ(d.Explanation.find("<"), std::string::npos);
  // A search from the end limited to position 0 matches only at the start, so this checks how the
  // text begins. The same idiom is used for the other prefix checks.
  EXPECT_EQ(d.Explanation.rfind("Plumora Duvida has detected that it crashed", 0), 0u);
  EXPECT_EQ(sandbox.opened,
            std::vector<std::string>{"https://www.kelvanto.example/support/unsaneProblems.php"});
}

// Same steps as with the https site, but the publisher's address is plain http. The dialog still
// appears and the button is still pressed, yet nothing may be opened.
TEST_F(CrashDetector, AnInsecureSupportPageIsNotOpened) {
  WriteFile(markPath(), std::to_string(getpid()) + " 1\n");
  crashLog("Plumora Duvida_2024-03-05-080503_1.crash", ReadFile(fixture("full.crash")));
  reporter.ape = true;
  sandbox.press = "alternate";
  sandbox.app.site = "http://www.kelvanto.example/";
  reporter.CrashDetectorInstall();
  EXPECT_EQ(sandbox.dialogs.size(), 1u);
  EXPECT_TRUE(sandbox.opened.empty());
}

TEST_F(CrashDetector, AMarkLeftBehindWithoutALogAsksNothingButLogsTheRun) {
  WriteFile(markPath(), std::to_string(getpid()) + " 1\n");
  // The only log belongs to another program, so the search comes up empty. The run still counts as
  // following a crash: checkpoint logging goes on and the old mark is replaced.
  crashLog("Other Program_2024-03-05-080503_1.crash", ReadFile(fixture("full.crash")));
  reporter.CrashDetectorInstall();
  EXPECT_TRUE(sandbox.dialogs.empty());
  EXPECT_TRUE(SER::CheckPointLogging);
  EXPECT_EQ(mark(), myMark());
}

TEST_F(CrashDetector, ALiveCopysMarkIsNoCrash) {
  // The parent process is alive during the test, so its id with its real start time stands for a
  // second running copy. A log is present as well, to show that the live mark is what keeps the
  // dialog away.
  const pid_t parent = getppid();
  const std::string theirs = std::to_string(parent) + " " + startOf(parent) + "\n";
  WriteFile(markPath(), theirs);
  crashLog("Plumora Duvida_2024-03-05-080503_1.crash", ReadFile(fixture("full.crash")));
  reporter.CrashDetectorInstall();
  EXPECT_TRUE(sandbox.dialogs.empty());
  EXPECT_FALSE(SER::CheckPointLogging);
  // The mark names another process, so removing this run's mark must leave it in place. Otherwise
  // the other copy would lose its own crash detection.
  reporter.CrashDetectorRemove();
  EXPECT_EQ(mark(), theirs);
}

TEST_F(CrashDetector, TheNewestLogWithTheProductNameIsOffered) {
  WriteFile(markPath(), std::to_string(getpid()) + " 1\n");
  // Listed last and older; listed first and newer; newest of all but another program's.
  const std::string older = crashLog("Plumora Duvida_z.crash", "Crashed Thread: 0\nolder\n");
  // Dating this file back to 2020 makes it the oldest, although its name sorts after the other
  // matching one. A choice made by name or by listing order could then pick the wrong log.
  FolderItem::FromPath(older)->ModificationDate(Date(2020, 1, 1));
  crashLog("Plumora Duvida_a.crash", "Crashed Thread: 0\nnewer\n");
  crashLog("Zeta_Plumora.crash", "Crashed Thread: 0\nnot ours\n");
  sandbox.press = "action";
  reporter.CrashDetectorInstall();
  ASSERT_EQ(sandbox.opened.size(), 1u);
  // The third pair of the query carries the report, which opens with a newline and then the name
  // of the log it came from.
  EXPECT_EQ(DecodedQuery(sandbox.opened[0])[2].second.rfind("\nReport: Plumora Duvida_a.crash", 0),
            0u);
}

TEST_F(CrashDetector, TheSignalHandlerLeavesALogThatCleansIntoAReport) {
  QProcess helper;
  helper.setProgram(PD_CRASH_HELPER);
  // The helper is given this process's current environment, so that its state folder is the
  // sandbox's and its log lands where the test looks.
  helper.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  helper.start();
  ASSERT_TRUE(helper.waitForFinished(30000));
  // The handler writes its log but must still let the signal end the process. A normal exit would
  // hide the crash from whoever started the program.
  EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);
  std::vector<fs::path> logs;
  for (const auto& e : fs::directory_iterator(sandbox.Path("state/plumora-duvida/crash-reports")))
    logs.push_back(e.path());
  ASSERT_EQ(logs.size(), 1u);
  const std::string name = logs[0].filename().string();
  EXPECT_EQ(name.rfind("Plumora Duvida_", 0), 0u);
  EXPECT_NE(name.find(".crash"), std::string::npos);

  const std::string report = reporter.CleanReport(FolderItem::FromPath(logs[0].string()));
  EXPECT_EQ(report.rfind("Report: " + name + "\n\nDate/Time:", 0), 0u) << report;
  EXPECT_NE(report.find("\nOS Version:"), std::string::npos);
  EXPECT_NE(report.find("\nReport Version:  1\n"), std::string::npos);
  EXPECT_NE(report.find(std::string(PD_CRASH_HELPER) + "  1.0 (1)  "), std::string::npos);
  // The helper writes through a null pointer, so the faulting address is zero and the page is not
  // mapped.
  EXPECT_NE(report.find("\nSIGSEGV  SEGV_MAPERR at 0x0000000000000000\n"), std::string::npos);
  const size_t thread = report.find("\n\nThread 0 Crashed:\n");
  ASSERT_NE(thread, std::string::npos) << report;
  const size_t plugins = report.find("\n\nThird Party Plugins: \n");
  ASSERT_NE(plugins, std::string::npos);
  // The heading searched for above is 20 characters long with its newlines, so the slice starts at
  // the first frame and stops before the plug-in section.
  const std::string frames = report.substr(thread + 20, plugins - thread - 20);
  EXPECT_EQ(frames.find("0x"), std::string::npos) << frames;
  // The crash site first: the helper's own code, each frame named by its function.
  EXPECT_EQ(frames.rfind(fs::path(PD_CRASH_HELPER).filename().string(), 0), 0u) << frames;
  // Function names stay mangled in the log. This is crash(int volatile*) inside an unnamed
  // namespace, and the helper keeps it out of line so that it has a frame to be found.
  EXPECT_NE(frames.find("\t_ZN12_GLOBAL__N_15crashEPVi"), std::string::npos) << frames;
  EXPECT_NE(frames.find("\tmain + "), std::string::npos) << frames;
  EXPECT_EQ(report.substr(report.size() - 4), "\nEND");
}

TEST_F(CrashDetector, OnlyTheTenNewestLogsAreKept) {
  const fs::path folder = sandbox.Path("state/plumora-duvida/crash-reports");
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 13; ++i) {
    const std::string path = crashLog("Plumora Duvida_" + std::to_string(100 + i) + ".crash", "x");
    // Sets the times explicitly, because files written in quick succession could share one. Log
    // 100 becomes 13 minutes old and log 112 one minute old, so the three oldest, 100 to 102, have
    // to go.
    fs::last_write_time(path, now - std::chrono::minutes(13 - i));
  }
  // Written last and therefore the newest, yet it is no crash log: it must neither be deleted nor
  // take up one of the ten places.
  crashLog("notes.txt", "kept");
  CrashLogWriter::KeepNewest(CrashLogWriter::kLogsKept);
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(folder))
    left.insert(e.path().filename().string());
  std::set<std::string> expected{"notes.txt"};
  for (int i = 3; i < 13; ++i)
    expected.insert("Plumora Duvida_" + std::to_string(100 + i) + ".crash");
  EXPECT_EQ(left, expected);
}

TEST_F(CrashDetector, ConnectingTheApplicationHandsItOverAndWatchesForCrashes) {
  // Clears the application that the sandbox connected, so that only ConnectApplication can supply
  // the version checked at the end.
  SER::SetApp(nullptr);
  sandbox.app.shortVersion = "2.5";
  // Works in a child process because the signal that tests the handler also ends the process. A
  // failed expectation in the child would not reach the parent's test result, so the parent judges
  // by the exit status and the files left behind.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    SER::ConnectApplication(sandbox.app);
    // Leaves an error report on the desktop before the crash, which shows that the reporter too
    // asks the newly connected application for its version.
    reporter.HandleError(RuntimeException("", 0));
    raise(SIGSEGV);
    // Unlike a return, _exit runs no destructors, so the child could not delete the sandbox folder
    // that the parent still has to read.
    _exit(1); // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  std::vector<fs::path> logs;
  for (const auto& e : fs::directory_iterator(sandbox.Path("state/plumora-duvida/crash-reports")))
    logs.push_back(e.path());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].filename().string().rfind("Plumora Duvida_", 0), 0u);
  // The version line joins the short version set above with the fake application's default build
  // number, 1234.
  EXPECT_NE(ReadFile(logs[0].string()).find("\nVersion:         2.5 (1234)\n"), std::string::npos);
  // The application's answers reach the reports.
  EXPECT_NE(sandbox.DesktopFile("Plumora Duvida Error Report.txt").find("\nPlumora Duvida 2.5\n"),
            std::string::npos);
}

struct CleanCase {
  const char* log;
  const char* expected;
};

// CrashDetector is already a test class, so only the parameter interface is added here. Inheriting
// from TestWithParam would bring in a second Test base.
class CleanReportGolden : public CrashDetector, public ::testing::WithParamInterface<CleanCase> {};

// Compares the whole cleaned text byte for byte, so a change in spacing or in the order of
// sections fails here and the expected files have to change with it.
TEST_P(CleanReportGolden, MatchesTheFixture) {
  EXPECT_EQ(reporter.CleanReport(FolderItem::FromPath(fixture(GetParam().log))),
            ReadFile(fixture(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Logs, CleanReportGolden,
    ::testing::Values(CleanCase{"full.crash", "full.expected"},
                      CleanCase{"no-crashed-thread.crash", "no-crashed-thread.expected"},
                      CleanCase{"missing-keys.crash", "missing-keys.expected"}));

// CleanReport hands back a sentence instead of a report when there is nothing to read. The three
// cases are a null reference, a path that does not exist, and a folder, which exists but cannot be
// read as a file.
TEST_F(CrashDetector, CleanReportOfNothingSaysWhy) {
  EXPECT_EQ(reporter.CleanReport(nullptr), "Report file is NIL");
  const std::string gone = sandbox.Path("gone.crash");
  EXPECT_EQ(reporter.CleanReport(FolderItem::FromPath(gone)),
            "The Crash Report doesn't exists at " + gone);
  EXPECT_EQ(reporter.CleanReport(FolderItem::FromPath(sandbox.Path("home"))),
            "Unable to open the crash report at " + sandbox.Path("home"));
}

TEST_F(CrashDetector, CleanReportReadsOnlyTheFirstMebibyte) {
  const std::string path = sandbox.Path("big.crash");
  // The first line takes 15 bytes and the run of letters 1048576, so the limit falls inside that
  // run. The crashed-thread line lies beyond it and must not be seen, which is why the expected
  // report has no thread section.
  WriteFile(path, "Date/Time: now\n" + std::string(1 << 20, 'x') + "\nCrashed Thread: 0\n");
  EXPECT_EQ(reporter.CleanReport(FolderItem::FromPath(path)),
            "Report: big.crash\n\nDate/Time: now\nEND");
}

} // namespace
