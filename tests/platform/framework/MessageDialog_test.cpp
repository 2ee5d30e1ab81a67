/*
 * Runs the message dialog in two ways. In most tests a hook replaces the user: ShowModal hands the
 * dialog to it, and the button it presses or returns becomes the answer, with the action button
 * standing in when it names none. The wrapping test sets no hook, so a real QMessageBox opens and
 * a queued timer measures and closes it. The hooks outlast the dialog they answer, which is why
 * the fixture clears the sink after each test.
 */
#include "platform/framework/MessageDialog.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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
  // Captures answer by reference, so this one sink serves all four showings. An empty answer
  // presses nothing.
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
  // The showing before this one was answered with the alternate button. Getting the action button
  // now shows that an old press is not carried over.
  answer = "";
  EXPECT_EQ(d.ShowModal(), &d.ActionButton) << "each showing starts unanswered";
}

TEST_F(MessageDialogTest, ALongWordWrapsWithinTheScreenAndShowsWhole) {
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  int shownWidth = 0;
  std::vector<std::pair<int, int>> labels; // each text's width and the width it needs
  QString shownText;
  // Has to be queued before ShowModal, which blocks until the box closes. The timer fires inside
  // the box's own event loop, and done(0) is what lets ShowModal return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownWidth = box->width();
    shownText = box->text();
    // Qt's own object names for the two labels in a message box. A label that is not found is
    // skipped here and caught by the size check of 2 below.
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"})
      if (auto* label = box->findChild<QLabel*>(name))
        labels.emplace_back(label->width(), label->minimumSizeHint().width());
    box->done(0);
  });
  MessageDialog d;
  // 300 letters without a space offer no ordinary place to wrap.
  d.Message = "\"" + std::string(300, 'N') + "\" is now added to the Layouts";
  d.Explanation = "The layout \"" + std::string(300, 'N') + "\" was added.";
  d.ShowModal();
  EXPECT_GT(shownWidth, 0);
  EXPECT_LE(shownWidth, screen);
  ASSERT_EQ(labels.size(), 2u);
  for (const auto& [width, needed] : labels)
    EXPECT_LE(needed, width) << "a text cut off at the box's edge";
  // Only invisible break opportunities were added.
  EXPECT_EQ(shownText.remove(QChar(0x200B)).toStdString(), d.Message);
}

TEST_F(MessageDialogTest, AMessageBoxIsAOneButtonDialogWithoutAnIcon) {
  std::vector<MessageDialog> shown;
  // Keeps copies, since the dialog MsgBox shows need not exist any more when the checks run.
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
  // Compares addresses, so the hook must be given this very dialog and not a copy of it.
  EXPECT_EQ(d.ShowModal(), &d.AlternateActionButton);
  EXPECT_EQ(seen, std::vector<std::string>{"Plumora Duvida|Quit"});
  SetMessageDialogAnswerForTesting([](const MessageDialog&) { return nullptr; });
  EXPECT_EQ(d.ShowModal(), &d.ActionButton) << "no button answers the action button";
}

} // namespace
