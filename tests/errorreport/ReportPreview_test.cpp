// The window that shows a report before it is sent.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "errorreport/ReportPreview.h"

namespace {

TEST(ReportPreview, ListsEveryKeyAndValueInOrder) {
  ReportPreview p("Plumora Duvida", "What is sent",
                  {{"type", "Feedback"}, {"errorReport", "\nline <1>\nline 2\n"}}, "Send Report",
                  "Cancel");
  EXPECT_EQ(p.Title(), "Plumora Duvida");
  EXPECT_EQ(p.SendButton.text(), "Send Report");
  EXPECT_EQ(p.CancelButton.text(), "Cancel");
  const QString shown = p.ShownText();
  const qsizetype type = shown.indexOf("type"), report = shown.indexOf("errorReport");
  EXPECT_GE(type, 0);
  // A missing key gives -1, which is never greater than the position of "Feedback", so this check
  // covers both presence and order.
  EXPECT_GT(report, shown.indexOf("Feedback"));
  // The angle brackets have to come out as typed, which shows that values are treated as plain
  // text and not as markup.
  EXPECT_TRUE(shown.contains("line <1>\nline 2"));
}

// The message is 400 letters without a space, so there is no word boundary at which to wrap it.
// That makes it a hard case for the layout at minimum width.
TEST(ReportPreview, NothingOverlapsAtTheSmallestSize) {
  ReportPreview p("Plumora Duvida", std::string(400, 'x'), {{"type", "Feedback"}}, "Send Report",
                  "Cancel");
  p.resize(p.MinWidth(), p.MinHeight());
  p.show();
  // QRect's bottom and right are the last pixel inside the rectangle, so widgets that merely touch
  // still pass the comparisons below.
  const QRect area = p.FieldsArea.geometry();
  EXPECT_GT(area.height(), 0);
  EXPECT_LE(p.MessageText.geometry().bottom(), area.top());
  EXPECT_LE(area.bottom(), p.SendButton.geometry().top());
  EXPECT_LE(p.CancelButton.geometry().right(), p.SendButton.geometry().left());
  EXPECT_LE(p.SendButton.geometry().right(), p.width());
}

// The preview shown while Ask waits, nil when none is.
ReportPreview* shownPreview() {
  // Ask creates its window itself and gives the test no pointer to it, so the window has to be
  // looked up among the application's top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ReportPreview*>(w); p && p->isVisible())
      return p;
  return nullptr;
}

struct AskCase {
  bool send;
};

class ReportPreviewAsk : public ::testing::TestWithParam<AskCase> {};

TEST_P(ReportPreviewAsk, WaitsForTheUsersAnswer) {
  bool wasModal = false;
  // Ask does not return until the user answers, so the click must be queued beforehand. The zero
  // timer fires once Ask runs its event loop, when the window is already up.
  QTimer::singleShot(0, [&] {
    ReportPreview* p = shownPreview();
    ASSERT_NE(p, nullptr);
    wasModal = p->isModal();
    (GetParam().send ? p->SendButton : p->CancelButton).click();
  });
  EXPECT_EQ(ReportPreview::Ask("Plumora Duvida", "What is sent", {{"type", "Feedback"}},
                               "Send Report", "Cancel"),
            GetParam().send);
  EXPECT_TRUE(wasModal);
  // Once Ask has returned, no visible preview may be left, whichever button was clicked.
  EXPECT_EQ(shownPreview(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReportPreviewAsk,
                         ::testing::Values(AskCase{true}, AskCase{false}));

// The ways in which a user can end the preview. Return has to act like the send button, while
// Escape and the close box have to act like cancel.
enum class Way { SendButton, CancelButton, Return, Escape, CloseBox };

struct AnswerCase {
  Way way;
  bool sent;
};

class ReportPreviewAnswers : public ::testing::TestWithParam<AnswerCase> {};

// Drives the window directly, without Ask, so that Sent can be read after it has closed. Each way
// has to hide the window, and only the expected value of Sent differs.
TEST_P(ReportPreviewAnswers, OnlySendReportSends) {
  ReportPreview p("Plumora Duvida", "What is sent", {{"type", "Feedback"}}, "Send Report",
                  "Cancel");
  p.show();
  switch (GetParam().way) {
  case Way::SendButton:
    p.SendButton.click();
    break;
  case Way::CancelButton:
    p.CancelButton.click();
    break;
  case Way::Return:
    QTest::keyClick(&p, Qt::Key_Return);
    break;
  case Way::Escape:
    QTest::keyClick(&p, Qt::Key_Escape);
    break;
  case Way::CloseBox:
    p.Close();
    break;
  }
  EXPECT_EQ(p.Sent(), GetParam().sent);
  EXPECT_FALSE(p.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, ReportPreviewAnswers,
                         ::testing::Values(AnswerCase{Way::SendButton, true},
                                           AnswerCase{Way::CancelButton, false},
                                           AnswerCase{Way::Return, true},
                                           AnswerCase{Way::Escape, false},
                                           AnswerCase{Way::CloseBox, false}));

} // namespace
