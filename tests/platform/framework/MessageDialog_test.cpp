#include <gtest/gtest.h>

#include "platform/framework/MessageDialog.h"

namespace {

TEST(MessageDialog, TheTestAnswersWithOneOfItsButtons) {
  std::vector<std::string> seen;
  SetMessageDialogAnswerForTesting([&](const MessageDialog& d) {
    seen.push_back(d.Title + "|" + d.AlternateActionButton.Caption);
    return &d.AlternateActionButton;
  });
  MessageDialog d;
  d.Title = "Plumora Duvida";
  d.AlternateActionButton.Visible = true;
  d.AlternateActionButton.Caption = "Quit";
  EXPECT_EQ(d.ShowModal(), &d.AlternateActionButton);
  EXPECT_EQ(seen, std::vector<std::string>{"Plumora Duvida|Quit"});
  SetMessageDialogAnswerForTesting(nullptr);
}

TEST(MessageDialog, ASinkAnswersTheActionButton) {
  int shown = 0;
  SetMessageDialogSinkForTesting([&](const MessageDialog&) { ++shown; });
  MessageDialog d;
  EXPECT_EQ(d.ShowModalWithin(nullptr), &d.ActionButton);
  EXPECT_EQ(shown, 1);
  SetMessageDialogSinkForTesting(nullptr);
}

TEST(MessageDialog, HasTheFrameworksDefaults) {
  MessageDialog d;
  EXPECT_EQ(d.ActionButton.Caption, "OK");
  EXPECT_TRUE(d.ActionButton.Visible);
  EXPECT_FALSE(d.CancelButton.Visible);
  EXPECT_FALSE(d.AlternateActionButton.Visible);
}

} // namespace
