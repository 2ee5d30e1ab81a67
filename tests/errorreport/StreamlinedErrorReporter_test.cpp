// Checkpoints, the checkpoint log and the statistics line.
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <time.h>

#include "ErrorReporterTestSupport.h"
#include "platform/framework/Runtime.h"
#include "platform/framework/System.h"

namespace {

using SER = StreamlinedErrorReporter;

class Checkpoints : public ::testing::Test {
protected:
  std::string log() const { return sandbox.DesktopFile("Plumora Duvida.log"); }
  // Formats the date with the default locale of the running process, so the expected log lines do
  // not depend on one machine's settings.
  std::string shortDate() const {
    return QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat).toStdString();
  }
  ReporterSandbox sandbox;
};

TEST_F(Checkpoints, WithLoggingOffOnlyTheCurrentStepChanges) {
  SER::CheckPoint("Init Cocoa");
  EXPECT_EQ(SER::CheckPoint(), "Init Cocoa");
  // Looks for the file itself, since an empty log would also read as an empty string.
  EXPECT_FALSE(std::filesystem::exists(sandbox.Path("home/Desktop/Plumora Duvida.log")));
  SER::CheckPoint("");
  EXPECT_EQ(SER::CheckPoint(), "");
}

TEST_F(Checkpoints, AnObserverSeesEveryCheckpointSet) {
  std::vector<std::string> seen;
  SER::SetCheckPointObserverForTesting([&](const std::string& t) { seen.push_back(t); });
  SER::CheckPoint("Preparing to save");
  SER::CheckPoint("");
  // The observer writes to a local list, so it is removed before that list goes away. The
  // checkpoint after it shows that nothing more is recorded, while clearing a step did count as
  // one.
  SER::SetCheckPointObserverForTesting(nullptr);
  SER::CheckPoint("Init Cocoa");
  EXPECT_EQ(seen, (std::vector<std::string>{"Preparing to save", ""}));
}

TEST_F(Checkpoints, WithLoggingOnEachStepIsAppendedWithItsTime) {
  SER::CheckPointLogging = true;
  SER::CheckPoint("Init Cocoa");
  EXPECT_EQ(log(), shortDate() + " 09:05:03 Init Cocoa\n");
  // Clearing the step adds no line to the log, and the trailing blank of the next text is kept.
  SER::CheckPoint("");
  SER::CheckPoint("Preparing to open 0 files ");
  EXPECT_EQ(log(), shortDate() + " 09:05:03 Init Cocoa\n" + shortDate() +
                       " 09:05:03 Preparing to open 0 files \n");
}

TEST_F(Checkpoints, WithTheTimesVariableEachStepIsPrintedWithItsTime) {
  testing::internal::CaptureStderr();
  // This step comes before the variable is set and the last one after it is removed. Neither may
  // be printed, so the variable has to be looked up at each checkpoint.
  SER::CheckPoint("Init Cocoa");
  ::setenv(SER::kTimesVariable, "1", 1);
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  // Seconds and nanoseconds of the monotonic clock, brought to the milliseconds that the printed
  // line uses.
  const double before = t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  SER::CheckPoint("Showing the mainwindow");
  SER::CheckPoint("");
  ::unsetenv(SER::kTimesVariable);
  SER::CheckPoint("Register Apple Help");
  const std::string out = testing::internal::GetCapturedStderr();
  double ms = 0;
  char text[64] = {};
  // The pattern reads at most 63 characters up to the line end, which leaves room for the
  // terminator in the array of 64.
  ASSERT_EQ(std::sscanf(out.c_str(), "checkpoint %lf %63[^\n]", &ms, text), 2) << out;
  EXPECT_STREQ(text, "Showing the mainwindow");
  // Printed to the thousandth of a millisecond, rounded.
  EXPECT_GE(ms, before - 0.0005);
  EXPECT_LT(ms, before + 60000);
  // Four checkpoints were set during the capture, but only the one with a text and the variable
  // present prints a line.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_FALSE(std::filesystem::exists(sandbox.Path("home/Desktop/Plumora Duvida.log")));
}

TEST_F(Checkpoints, AnUnwritableLogRaisesNothingAndWarnsOnce) {
  // No desktop, and the state folder's place taken by a file.
  std::filesystem::remove_all(sandbox.Path("home/Desktop"));
  WriteFile(sandbox.Path("state"), "not a folder");
  SER::CheckPointLogging = true;
  EXPECT_NO_THROW(SER::CheckPoint("Register Apple Help"));
  // The current step is kept even though its log line could not be written.
  EXPECT_EQ(SER::CheckPoint(), "Register Apple Help");
  EXPECT_EQ(sandbox.log.size(), 1u);
}

TEST_F(Checkpoints, WithoutADesktopTheLogGoesToTheStateFolder) {
  std::filesystem::remove_all(sandbox.Path("home/Desktop"));
  SER::CheckPointLogging = true;
  SER::CheckPoint("Show the about Box");
  EXPECT_EQ(ReadFile(sandbox.Path("state/plumora-duvida/Plumora Duvida.log")),
            shortDate() + " 09:05:03 Show the about Box\n");
}

TEST_F(Checkpoints, StatLogReportsMemoryTimeIntervalAndObjects) {
  double micro = 5000000;
  System::SetMicrosecondsSourceForTesting([&] { return micro; });
  Runtime::SetSourcesForTesting([] { return uint64_t(37400000); }, [] { return int64_t(21408); });
  // The interval is measured from this shared value, so it is zeroed to make the first interval
  // equal the whole 5,000,000.
  SER::lastTicks = 0;
  SER::statLog("first");
  ASSERT_EQ(sandbox.log.size(), 1u);
  EXPECT_EQ(sandbox.log[0], "37,400,000  5,000,000/5,000,000  21408  first");
  micro = 5250000;
  SER::statLog("second");
  // 5,250,000 less the 5,000,000 of the previous call gives the interval of 250,000.
  EXPECT_EQ(sandbox.log[1], "37,400,000  5,250,000/250,000  21408  second");

  // With logging on the line becomes the checkpoint, dated in the log; the
  // pattern writes nothing for an interval of 0.
  SER::CheckPointLogging = true;
  // The time source has not moved since the second call, so the interval is 0 and nothing follows
  // the slash.
  SER::statLog("third");
  EXPECT_EQ(SER::CheckPoint(), "37,400,000  5,250,000/  21408  third");
  EXPECT_EQ(log(), shortDate() + " 09:05:03 37,400,000  5,250,000/  21408  third\n");
}

} // namespace
