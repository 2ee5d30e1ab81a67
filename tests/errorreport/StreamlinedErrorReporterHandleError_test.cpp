// The error dialog and the error report file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ErrorReporterTestSupport.h"

namespace {

using SER = StreamlinedErrorReporter;

// An exception with a stack of our choosing.
class StackedError : public RuntimeException {
public:
  // Message and number go to the base class. The stack is taken by value and moved in, so a caller
  // can pass a temporary list.
  StackedError(const std::string& message, int number, std::vector<std::string> stack)
      : RuntimeException(message, number), stack_(std::move(stack)) {}
  // Hands back the given list, so the report's frame lines and the location named in the dialog
  // are known beforehand.
  std::vector<std::string> Stack() const override { return stack_; }

private:
  std::vector<std::string> stack_;
};

const char kReportName[] = "Plumora Duvida Error Report.txt";

// Builds the whole expected file text for one error. The time is fixed, so only the GMT offset in
// the header, the error text and the enhancer warning vary. An empty errorText still leaves its
// two surrounding line ends, which gives two blank lines before "Hardware:".
std::string reportOf(const std::string& header, const std::string& errorText, bool ape) {
  return "## Error Report created and written to disk at 2024-03-05 09:05:03 (" + header +
         ") ##\n" + (ape ? "!! UNSANITY HAXIES ARE IN MEMORY SPACE !!\n" : "") +
         "Plumora Duvida 1.0\n"
         "36 MB (21408 obj)\n"
         "\n" +
         errorText +
         "\n"
         "Hardware: Model(1,1), 2.4 GHz, 4 GB\n"
         "Graphics: Chipset (256 MB)\n"
         "Debian GNU/Linux 12 (bookworm) (6.1.0), Quicktime: \n"
         "Language: English, Europe/Berlin\n"
         "\n\n";
}

class HandleError : public ::testing::Test {
protected:
  StackedError error{"Bad thing", 7, {"Frame::zero + 1", "Frame::one + 2", "Frame::two + 3"}};
  // What the error above yields once the checkpoint is "Writing data section". The CheckPoint line
  // appears only if the test sets that step before calling HandleError.
  const std::string errorText = "Message: (7) Bad thing\n"
                                "CheckPoint: Writing data section\n"
                                "Frame::zero + 1\nFrame::one + 2\nFrame::two + 3\n";
  // Declared before the reporter, so it is built first and destroyed last.
  ReporterSandbox sandbox;
  FixedFacts reporter;
};

TEST_F(HandleError, WritesTheReportAndAsksWhatToDo) {
  SER::CheckPoint("Writing data section");
  reporter.HandleError(error);
  EXPECT_EQ(sandbox.DesktopFile(kReportName), reportOf("+1.00", errorText, false));
  // Comparing with an optional that holds false also proves that the value was set; an empty
  // optional would fail.
  EXPECT_EQ(sandbox.app.autoQuit, std::optional<bool>(false));
  ASSERT_EQ(sandbox.dialogs.size(), 1u);
  const MessageDialog& d = sandbox.dialogs[0];
  EXPECT_EQ(d.Title, "Plumora Duvida");
  EXPECT_EQ(d.Message, "Plumora Duvida Encountered an error");
  EXPECT_EQ(d.Icon, MessageDialog::GraphicCaution);
  EXPECT_EQ(d.ActionButton.Caption, "Send Report");
  EXPECT_TRUE(d.CancelButton.Visible);
  EXPECT_EQ(d.CancelButton.Caption, "Ignore");
  EXPECT_TRUE(d.AlternateActionButton.Visible);
  EXPECT_EQ(d.AlternateActionButton.Caption, "Quit Plumora Duvida");
  // The first stack entry is quoted as the place of the error and the second is named as its
  // caller.
  EXPECT_EQ(d.Explanation,
            "\"Frame::zero + 1\" occured in Frame::one + 2. Please send this error report to "
            "Kelvanto along with an explanation of what you were doing at the time the error "
            "occurred.\n\nSending an Error Report requires an active internet connection.");
  // Ignore: nothing is sent and the checkpoint stays.
  EXPECT_TRUE(sandbox.previews.empty());
  EXPECT_TRUE(sandbox.opened.empty());
  EXPECT_EQ(SER::CheckPoint(), "Writing data section");
}

struct ZoneCase {
  int secondsEast;
  const char* header;
};

class HandleErrorZones : public HandleError, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(HandleErrorZones, TheHeaderGivesTheOffsetFromGMT) {
  const int east = GetParam().secondsEast;
  // The offset is captured by value because the clock is read later, inside HandleError.
  SER::SetClockForTesting(
      [east] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3), Qt::OffsetFromUTC, east); });
  // No message, number 0, no stack and no checkpoint give an empty error text, so the header is
  // all that differs between the cases.
  reporter.HandleError(StackedError("", 0, {}));
  EXPECT_EQ(sandbox.DesktopFile(kReportName), reportOf(GetParam().header, "", false));
}

// The offset is written in decimal hours, not hours and minutes: 19800 seconds are 5.5 hours,
// hence "+5.50" and not "+5.30".
INSTANTIATE_TEST_SUITE_P(Offsets, HandleErrorZones,
                         ::testing::Values(ZoneCase{3600, "+1.00"}, ZoneCase{19800, "+5.50"},
                                           ZoneCase{-18000, "-5.00"}, ZoneCase{0, "+0.00"}));

TEST_F(HandleError, ApplicationEnhancerIsWarnedOfTwice) {
  reporter.ape = true;
  SER::CheckPoint("Writing data section");
  reporter.HandleError(error);
  // One warning stands inside the error text, between checkpoint and stack. The other comes from
  // reportOf's last argument and stands directly under the header.
  const std::string warned = "Message: (7) Bad thing\n"
                             "CheckPoint: Writing data section\n"
                             "!! UNSANITY HAXIES ARE IN MEMORY SPACE !!\n"
                             "Frame::zero + 1\nFrame::one + 2\nFrame::two + 3\n";
  EXPECT_EQ(sandbox.DesktopFile(kReportName), reportOf("+1.00", warned, true));
}

TEST_F(HandleError, GarbageInTheStackIsLeftOutAndLeavesTheLocationEmpty) {
  // An entry of 300 characters that begins with a control character.
  const std::string garbage = std::string(1, '\x07') + std::string(299, 'x');
  StackedError e("", 0, {garbage, "Frame::one + 2"});
  reporter.HandleError(e);
  EXPECT_EQ(sandbox.DesktopFile(kReportName), reportOf("+1.00", "Frame::one + 2\n", false));
  ASSERT_EQ(sandbox.dialogs.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // dropped entry leaves its place empty; the second entry does not move up to become the
  // location.
  EXPECT_EQ(sandbox.dialogs[0].Explanation.rfind("\"\" occured in Frame::one + 2. Please", 0), 0u);
}

TEST_F(HandleError, AStackOfOneEntryNamesNoCaller) {
  StackedError e("", 0, {"Frame::zero + 1"});
  reporter.HandleError(e);
  // With no second entry the caller is blank, which leaves "in ." in the sentence.
  EXPECT_EQ(sandbox.dialogs[0].Explanation.rfind("\"Frame::zero + 1\" occured in . Please", 0), 0u);
}

TEST_F(HandleError, NumberZeroWithAMessageStillGivesTheMessageLine) {
  // The message alone is enough for the line. It is left out when the text is empty and the number
  // is 0, as in the zone cases.
  reporter.HandleError(StackedError("Only words", 0, {}));
  EXPECT_EQ(sandbox.DesktopFile(kReportName),
            reportOf("+1.00", "Message: (0) Only words\n", false));
}

TEST_F(HandleError, TwoErrorsAppendTwoReports) {
  SER::CheckPoint("Writing data section");
  reporter.HandleError(error);
  // Clearing the step keeps the CheckPoint line out of the second report.
  SER::CheckPoint("");
  reporter.HandleError(StackedError("Other", 2, {}));
  EXPECT_EQ(sandbox.DesktopFile(kReportName),
            reportOf("+1.00", errorText, false) + reportOf("+1.00", "Message: (2) Other\n", false));
}

TEST_F(HandleError, AReportFileThatCannotBeWrittenStillLeavesTheChoice) {
  // With the desktop gone and a plain file where the state folder belongs, the report has neither
  // place to go to.
  std::filesystem::remove_all(sandbox.Path("home/Desktop"));
  WriteFile(sandbox.Path("state"), "not a folder");
  EXPECT_NO_THROW(reporter.HandleError(error));
  EXPECT_EQ(sandbox.dialogs.size(), 1u);
  EXPECT_EQ(sandbox.log.size(), 1u);
}

TEST_F(HandleError, SendReportSendsTheErrorTextAsAnErrorReport) {
  SER::CheckPoint("Writing data section");
  sandbox.press = "action";
  reporter.HandleError(error);
  ASSERT_EQ(sandbox.opened.size(), 1u);
  const SER::Fields sent = DecodedQuery(sandbox.opened[0]);
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], SER::Fields::value_type("type", "Error Report"));
  // The field adds a line end on both sides. The error text already ends in one, so the value
  // closes with two.
  EXPECT_EQ(sent[2], SER::Fields::value_type("errorReport", "\n" + errorText + "\n"));
}

TEST_F(HandleError, QuitCancelledWhileSavingKeepsTheProgramRunning) {
  sandbox.press = "alternate";
  // A false answer from saving calls off the quit. Reaching the next expectation at all shows that
  // the process was not ended.
  sandbox.app.onSave = [] { return false; };
  reporter.HandleError(error);
  EXPECT_EQ(sandbox.app.saveOffers, 1);
}

TEST_F(HandleError, QuitOffersToSaveThenEndsWithStatus173) {
  sandbox.press = "alternate";
  const std::string saved = sandbox.Path("saved");
  // The save happens in the child process, whose memory the parent cannot see, so a file carries
  // the proof back.
  sandbox.app.onSave = [saved] {
    WriteFile(saved, "the changed document");
    return true;
  };
  // Quitting ends the process, so it is done in a child and the test run survives.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    reporter.HandleError(error);
    // A status other than 173 makes a return from HandleError visible, and _exit keeps the child
    // from running the remaining tests.
    _exit(1); // not reached when the program quits
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status has a meaning only after a normal exit; death by a signal stops the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 173);
  EXPECT_EQ(ReadFile(saved), "the changed document");
  EXPECT_FALSE(sandbox.DesktopFile(kReportName).empty());
}

} // namespace
