// The window that shows a report before it is sent.
#include <QPushButton>
#include <gtest/gtest.h>

#include "errorreport/ReportPreview.h"

namespace {

QPushButton* buttonNamed(QWidget& w, const QString& text) {
  for (QPushButton* b : w.findChildren<QPushButton*>())
    if (b->text() == text)
      return b;
  return nullptr;
}

TEST(ReportPreview, ListsEveryKeyAndValueInOrder) {
  ReportPreview p("Plumora Duvida", "What is sent",
                  {{"type", "Feedback"}, {"errorReport", "\nline <1>\nline 2\n"}}, "Send Report",
                  "Cancel");
  EXPECT_EQ(p.windowTitle(), "Plumora Duvida");
  const QString shown = p.ShownText();
  const qsizetype type = shown.indexOf("type"), report = shown.indexOf("errorReport");
  EXPECT_GE(type, 0);
  EXPECT_GT(report, shown.indexOf("Feedback"));
  EXPECT_TRUE(shown.contains("line <1>\nline 2"));
}

struct ButtonCase {
  const char* caption;
  int result;
};

class ReportPreviewButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ReportPreviewButtons, EachButtonAnswers) {
  ReportPreview p("Plumora Duvida", "What is sent", {{"type", "Feedback"}}, "Send Report",
                  "Cancel");
  p.show();
  QPushButton* b = buttonNamed(p, GetParam().caption);
  ASSERT_NE(b, nullptr);
  b->click();
  EXPECT_EQ(p.result(), GetParam().result);
  EXPECT_FALSE(p.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReportPreviewButtons,
                         ::testing::Values(ButtonCase{"Send Report", QDialog::Accepted},
                                           ButtonCase{"Cancel", QDialog::Rejected}));

} // namespace
