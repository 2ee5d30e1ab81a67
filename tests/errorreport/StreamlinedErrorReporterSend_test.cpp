// The report form's address, the preview the user sees before it is opened,
// and the update query address.
#include <gtest/gtest.h>

#include "ErrorReporterTestSupport.h"

namespace {

using SER = StreamlinedErrorReporter;

const char kForm[] = "https://www.kelvanto.example/contact/reportForm.php";
// The percent-encoded fields that follow the identifier or the error report. It starts with "&",
// so it can be joined directly to either.
const char kTail[] = "&hw=Model%281%2C1%29%2C%202.4%20GHz%2C%204%20GB"
                     "&gc=Chipset%20%28256%20MB%29"
                     "&ss=Debian%20GNU%2FLinux%2012%20%28bookworm%29%20%286.1.0%29"
                     "&lg=English%2C%20Europe%2FBerlin"
                     "&an=Plumora%20Duvida"
                     "&ab=1234"
                     "&appVersion=1.0%20%281234%29%20unidentified"
                     "&appUsage=36%20MB%20%2821408%20obj%29%201%3A0"
                     "&processor=X86"
                     "&m=12&n=4&b=0";

class ReportForm : public ::testing::Test {
protected:
  // The members are already built when this body runs, so the sandbox can take the file.
  // VERSION_ID "12.4" is the source of "m=12&n=4" in the expected tail.
  ReportForm() {
    sandbox.SystemFile("etc/os-release", "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12.4\"\n");
    SER::init("Plumora Duvida");
  }
  // The latest address, or an empty string if none was opened, so that a failed send shows up as a
  // mismatch and not as an access to an empty list.
  std::string opened() const { return sandbox.opened.empty() ? "" : sandbox.opened.back(); }
  ReporterSandbox sandbox;
  FixedFacts reporter;
};

TEST_F(ReportForm, FeedbackWithoutTextHasNoErrorReport) {
  reporter.SendFeedback("");
  EXPECT_EQ(opened(), std::string(kForm) + "?type=Feedback&id=123456789" + kTail);
}

TEST_F(ReportForm, AReportOfOneLetterIsWrappedInLineEndings) {
  reporter.Send(0, "x");
  // Kind 0 is sent as "Error Report"; each "%0A" is a line end added around the text.
  EXPECT_EQ(opened(),
            std::string(kForm) + "?type=Error%20Report&id=123456789&errorReport=%0Ax%0A" + kTail);
}

TEST_F(ReportForm, EmptyFactsKeepTheirKeys) {
  reporter.hardware = "";
  reporter.graphics = "";
  reporter.Send(2, "");
  // Unlike an empty error report, whose key disappears, empty hardware and graphics keep "hw=" and
  // "gc=" with nothing behind them.
  EXPECT_NE(opened().find("?type=Crash%20Report&id=123456789&hw=&gc=&ss="), std::string::npos);
}

TEST_F(ReportForm, OnlyTheFirstQuotationMarkIsRemoved) {
  EXPECT_EQ(reporter.prepText("\"quoted\" text"), "quoted%22%20text");
  reporter.Send(1, "say \"hi\"");
  // The first quotation mark goes wherever it stands, here in the middle: say "hi" becomes say hi"
  // and the remaining mark is encoded as %22.
  EXPECT_NE(opened().find("&errorReport=%0Asay%20hi%22%0A&hw="), std::string::npos);
}

TEST_F(ReportForm, ExtraInformationIsCutAndMarked) {
  sandbox.app.extraAppInfo = std::string(6000, 'a');
  reporter.SendFeedback("");
  const std::string sent = opened();
  // Of 6000 characters 5120 are kept, so the note, on a line of its own, counts 880 left out.
  const std::string aei =
      "&aei=" + std::string(5120, 'a') + "%0A%5B880%20characters%20left%20out%5D";
  // Without this check a shorter address would make the unsigned subtraction below wrap round.
  ASSERT_GE(sent.size(), aei.size());
  EXPECT_EQ(sent.substr(sent.size() - aei.size()), aei);
}

TEST_F(ReportForm, ApplicationEnhancerEndsTheAddress) {
  reporter.ape = true;
  reporter.SendFeedback("");
  EXPECT_EQ(opened(),
            std::string(kForm) + "?type=Feedback&id=123456789" + kTail + "&unsanity=true");
}

TEST_F(ReportForm, ThePreviewShowsExactlyWhatIsSent) {
  sandbox.app.extraAppInfo = "extra \"info\"";
  reporter.ape = true;
  reporter.Send(0, "Message: (7) Bad thing\nCheckPoint: Init Cocoa\n");
  ASSERT_EQ(sandbox.previews.size(), 1u);
  ASSERT_EQ(sandbox.opened.size(), 1u);
  // The preview holds plain values, so the opened address is decoded before the two are compared.
  EXPECT_EQ(sandbox.previews[0], DecodedQuery(sandbox.opened[0]));
  std::vector<std::string> keys;
  for (const auto& f : sandbox.previews[0])
    keys.push_back(f.first);
  // With error text, extra information and the enhancer all present, this is the full order of the
  // keys. Other tests here pick fields by their index in it.
  EXPECT_EQ(keys, (std::vector<std::string>{"type", "id", "errorReport", "hw", "gc", "ss", "lg",
                                            "an", "ab", "appVersion", "appUsage", "processor", "m",
                                            "n", "b", "aei", "unsanity"}));
  // Index 15 is "aei"; it loses its first quotation mark just as the error text does.
  EXPECT_EQ(sandbox.previews[0][15].second, "extra info\"");
}

TEST_F(ReportForm, CancelInThePreviewOpensNothing) {
  sandbox.sendInPreview = false;
  reporter.Send(0, "x");
  EXPECT_EQ(sandbox.previews.size(), 1u);
  EXPECT_TRUE(sandbox.opened.empty());
}

TEST_F(ReportForm, TheHomeFolderLeavesAsTilde) {
  const std::string home = sandbox.Path("home");
  reporter.system = "Linux " + home + "/lib";
  // Three cases: the home path before a slash, a different folder whose name merely begins with
  // the same path, and the home path at the very end of the text. Only the first and the last
  // become "~".
  reporter.Send(0, "open " + home + "/Pictures/a.jpg and " + home + "s/b.jpg and " + home);
  const SER::Fields sent = DecodedQuery(opened());
  EXPECT_EQ(sent[2].second, "\nopen ~/Pictures/a.jpg and " + home + "s/b.jpg and ~\n");
  // Index 5 is "ss", so the replacement reaches the system description as well as the error text.
  EXPECT_EQ(sent[5].second, "Linux ~/lib");
}

TEST_F(ReportForm, ALongErrorReportIsShortenedToFitAndSaysSo) {
  std::string text;
  for (int i = 0; text.size() < 20000; ++i)
    text += "Frame::number" + std::to_string(i) + " + 12\n";
  reporter.Send(0, text);
  const std::string sent = opened();
  EXPECT_LE(sent.size(), 8000u);
  // The lower bound shows that the text is cut only as far as needed to bring the encoded address
  // within 8000 characters.
  EXPECT_GT(sent.size(), 7900u);
  const std::string report = DecodedQuery(sent)[2].second;
  const size_t note = report.rfind("\n[");
  ASSERT_NE(note, std::string::npos);
  // The report opens with an added line end, so the kept text starts at 1 and runs up to the note.
  // It must be an unchanged beginning of the original.
  const std::string kept = report.substr(1, note - 1);
  EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
  // The count refers to characters of the plain text, not of its longer encoded form.
  EXPECT_EQ(report.substr(note),
            "\n[" + std::to_string(text.size() - kept.size()) +
                " characters left out; the whole report is in ~/Desktop/Plumora Duvida Error "
                "Report.txt]\n");
  EXPECT_EQ(sandbox.previews.back()[2].second, report);
}

struct SiteCase {
  const char* site;
};

class ReportFormSites : public ReportForm, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(ReportFormSites, OnlyASecureAddressIsOpened) {
  sandbox.app.site = GetParam().site;
  reporter.SendFeedback("hello");
  EXPECT_TRUE(sandbox.previews.empty());
  EXPECT_TRUE(sandbox.opened.empty());
  EXPECT_EQ(sandbox.log.size(), 1u);
}

// Other schemes, an empty site and an https address without a host are all refused before the
// preview, with one log entry.
INSTANTIATE_TEST_SUITE_P(Insecure, ReportFormSites,
                         ::testing::Values(SiteCase{"http://www.kelvanto.example/"}, SiteCase{""},
                                           SiteCase{"ftp://kelvanto.example/"},
                                           SiteCase{"https:///nohost/"}));

TEST_F(ReportForm, UpdateStringOpensNothing) {
  EXPECT_EQ(reporter.updateString(), "https://www.kelvanto.example/update.php?appName=Plumora%20"
                                     "Duvida&appBuild=1234&processor=X86&m=12&n=4&b=0");
  EXPECT_TRUE(sandbox.opened.empty());
}

} // namespace
