#include "platform/framework/MessageDialog.h"

#include <gtest/gtest.h>

#include "platform/framework/MsgBox.h"

namespace {

class MessageDialogTest : public ::testing::Test {
protected:
  void TearDown() override { SetMessageDialogSinkForTesting(nullptr); }
};

TEST_F(MessageDialogTest, StartsAsANoteWithOnlyItsDefaultOKButton) {
  MessageDialog d;
  EXPECT_EQ(d.Icon, MessageDialog::GraphicNote);
  EXPECT_EQ(d.ActionButton.Caption, "OK");
  EXPECT_TRUE(d.ActionButton.Visible);
  EXPECT_TRUE(d.ActionButton.Default);
  EXPECT_FALSE(d.CancelButton.Visible);
  EXPECT_TRUE(d.CancelButton.Cancel);
  EXPECT_FALSE(d.AlternateActionButton.Visible);
}

TEST_F(MessageDialogTest, AnswersTheButtonTheUserPressed) {
  std::string answer;
  SetMessageDialogSinkForTesting([&](MessageDialog& d) {
    if (answer == "cancel")
      d.Press(d.CancelButton);
    else if (answer == "alternate")
      d.Press(d.AlternateActionButton);
  });
  MessageDialog d;
  d.CancelButton.Visible = d.AlternateActionButton.Visible = true;
  EXPECT_EQ(d.ShowModal(), &d.ActionButton);
  answer = "cancel";
  EXPECT_EQ(d.ShowModal(), &d.CancelButton);
  answer = "alternate";
  EXPECT_EQ(d.ShowModalWithin(nullptr), &d.AlternateActionButton);
  answer = "";
  EXPECT_EQ(d.ShowModal(), &d.ActionButton) << "each showing starts unanswered";
}

TEST_F(MessageDialogTest, AMessageBoxIsAOneButtonDialogWithoutAnIcon) {
  std::vector<MessageDialog> shown;
  SetMessageDialogSinkForTesting([&](MessageDialog& d) { shown.push_back(d); });
  MsgBox("Saved.");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Message, "Saved.");
  EXPECT_EQ(shown[0].Icon, MessageDialog::GraphicNone);
  EXPECT_FALSE(shown[0].CancelButton.Visible);
  EXPECT_FALSE(shown[0].AlternateActionButton.Visible);
}

TEST_F(MessageDialogTest, ATestThatAnswersGetsTheButtonItReturned) {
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
  SetMessageDialogAnswerForTesting([](const MessageDialog&) { return nullptr; });
  EXPECT_EQ(d.ShowModal(), &d.ActionButton) << "no button answers the action button";
}

} // namespace
