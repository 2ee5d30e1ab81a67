/*
 * Plays a user's visits to the window that asks for the preferred e-mail application. choose()
 * queues the user's steps and then runs the chooser, which returns true when a program was stored.
 * A listed program goes to the application object and the preferences. The last row leads to a
 * second page instead, where the typed name is sent as a feedback report and nothing is stored.
 */
#include "app/emailSelector.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "app/ServiceSettings.h"
#include "tests/app/AppTestSupport.h"

namespace {

class Chooser : public AppTest {
protected:
  // Runs what the user does once the chooser is up, and the chooser itself.
  bool choose(const std::function<void(emailSelector&)>& user) {
    emailSelector& w = emailSelector::Instance();
    // The timer fires only once an event loop runs, so it is set before the chooser starts its
    // own; in the reverse order nobody would dismiss the window. With &w as context the steps are
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, &w, [&w, user] { user(w); });
    return w.SelectemailApplication();
  }
};

TEST_F(Chooser, ReturnAtOnceStoresAppleMail) {
  app().usersEmailApp = "";
  // No row is clicked, so Return accepts the row that is checked when the chooser opens.
  EXPECT_TRUE(choose([](emailSelector& w) { QTest::keyClick(&w, Qt::Key_Return); }));
  EXPECT_EQ(app().usersEmailApp, "Mail");
  EXPECT_EQ(Preferences::Value("usersEmailApp", "").StringValue(), "Mail");
  // The file exists already, so the choice was synchronised and not just kept in memory.
  EXPECT_TRUE(temp("config/com.kelvanto.plumoraduvida.plist")->Exists());
}

TEST_F(Chooser, AListedProgramStoresItsNameNotItsCaption) {
  struct Pick {
    int index;
    const char* stored;
  };
  // The stored name can differ from the caption: row 2 reads "Bare Bones Mailsmith" but stores
  // "Mailsmith".
  for (const Pick p : {Pick{1, "Entourage"}, Pick{2, "Mailsmith"}, Pick{4, "GyazMail"}}) {
    EXPECT_TRUE(choose([p](emailSelector& w) {
      w.mailProgram[static_cast<size_t>(p.index)].click();
      w.SelectButton.click();
    }));
    EXPECT_EQ(app().usersEmailApp, p.stored);
  }
}

TEST_F(Chooser, NotListedTurnsTheTypedNameIntoAFeedbackRequest) {
  ServiceSettings::SetForTesting(std::map<std::string, std::string>{
      {ServiceSettings::kPublisherWebSite, "https://kv.example"}});
  app().usersEmailApp = "";
  const bool stored = choose([](emailSelector& w) {
    EXPECT_EQ(w.StaticText1.text().toStdString(),
              "Plumora Duvida needs to know which e-mail application is your preferred e-mail "
              "application before it can send e-mails.");
    w.mailProgram[5].click();
    // With the last row checked this button turns to the second page instead of ending the
    // chooser, and there it reads "Send".
    w.SelectButton.click();
    EXPECT_EQ(w.PagePanel1.currentIndex(), 1);
    EXPECT_EQ(w.focusWidget(), &w.EditField1);
    EXPECT_EQ(w.SelectButton.text(), "Send");
    EXPECT_FALSE(w.backButton.isHidden());
    EXPECT_EQ(w.StaticText2.text().left(36), "We're very sorry that Plumora Duvida");
    QTest::keyClicks(&w.EditField1, "Sylpheed");
    w.backButton.click();
    EXPECT_EQ(w.PagePanel1.currentIndex(), 0);
    EXPECT_TRUE(w.mailProgram[5].isChecked());
    // Going back keeps both the checked row and the typed name.
    EXPECT_EQ(w.EditField1.text(), "Sylpheed");
    EXPECT_EQ(w.SelectButton.text(), "Select");
    EXPECT_TRUE(w.backButton.isHidden());
    // The first click opens the second page again and the second one sends the report.
    w.SelectButton.click();
    w.SelectButton.click();
  });
  // False although the report went out, because no program was stored.
  EXPECT_FALSE(stored);
  EXPECT_EQ(app().usersEmailApp, "");
  // The reporter drops a report's first quotation mark.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reported(0, "type"), "Feedback");
  EXPECT_NE(reported(0, "errorReport")
                .find("My preferred e-mail application is Sylpheed\" and I would like "
                      "you to add support for it in the future. Thanks."),
            std::string::npos);
}

TEST_F(Chooser, AnEmptyNameIsSentAsItIs) {
  ServiceSettings::SetForTesting(std::map<std::string, std::string>{
      {ServiceSettings::kPublisherWebSite, "https://kv.example"}});
  EXPECT_FALSE(choose([](emailSelector& w) {
    w.mailProgram[5].click();
    w.SelectButton.click();
    w.SelectButton.click();
  }));
  ASSERT_EQ(reports.size(), 1u);
  // An empty name would stand between two quotation marks; the first is dropped, which leaves one
  // mark after "is ".
  EXPECT_NE(reported(0, "errorReport").find("is \" and"), std::string::npos);
}

TEST_F(Chooser, CancelOrTheCloseBoxStoreAndSendNothing) {
  app().usersEmailApp = "";
  EXPECT_FALSE(choose([](emailSelector& w) {
    // A row is checked before cancelling, so the test would notice a choice that was stored at the
    // click.
    w.mailProgram[3].click();
    w.cancelButton.click();
  }));
  EXPECT_FALSE(choose([](emailSelector& w) { w.Close(); }));
  EXPECT_FALSE(choose([](emailSelector& w) { QTest::keyClick(&w, Qt::Key_Escape); }));
  EXPECT_EQ(app().usersEmailApp, "");
  // The default "none" can come back only if the key was not written, not even with an empty text.
  EXPECT_EQ(Preferences::Value("usersEmailApp", "none").StringValue(), "none");
  EXPECT_TRUE(logLines.empty());
}

TEST_F(Chooser, EachShowingStartsAfresh) {
  // Leaves the second page, the last row and a typed letter behind, all of which must be gone at
  // the next showing.
  choose([](emailSelector& w) {
    w.mailProgram[5].click();
    w.SelectButton.click();
    QTest::keyClicks(&w.EditField1, "X");
    w.cancelButton.click();
  });
  choose([](emailSelector& w) {
    EXPECT_EQ(w.PagePanel1.currentIndex(), 0);
    EXPECT_TRUE(w.mailProgram[0].isChecked());
    EXPECT_EQ(w.EditField1.text(), "");
    EXPECT_FALSE(w.rvalue);
    w.cancelButton.click();
  });
}

TEST_F(Chooser, TheControlsLieWhereTheyBelong) {
  emailSelector& w = emailSelector::Instance();
  EXPECT_EQ(w.width(), 400);
  EXPECT_EQ(w.height(), 314);
  EXPECT_EQ(w.PagePanel1.geometry(), QRect(0, -2, 400, 264));
  // The last row ends at 226 + 20 = 246, inside the page panel, which reaches down to -2 + 264 =
  // 262. The buttons start at 274, and the right one ends 20 short of the window's edge.
  EXPECT_EQ(w.mailProgram[5].geometry(), QRect(107, 226, 187, 20));
  EXPECT_EQ(w.SelectButton.geometry(), QRect(290, 274, 90, 20));
  EXPECT_EQ(w.cancelButton.text(), "Cancel");
  EXPECT_EQ(w.StaticText3.text(), "Name:");
  EXPECT_EQ(w.mailProgram[2].text(), "Bare Bones Mailsmith");
  // The chooser is not run in this test, so no user step closes the window and the test does it
  // itself.
  w.Close();
}

} // namespace
