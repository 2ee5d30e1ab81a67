// The mouse reaches the window before its widgets, as on a screen: the
// native field follows a press from there.
#define QTEST_QPA_MOUSE_HANDLING
#include "uikit/controls/ifkSearchField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "platform/framework/MenuPresenter.h"
#include "tests/uikit/UikitTestSupport.h"

// The tests reach the control's internals only through these static methods, so a renamed member
// has to be followed in one place. The two cancel overloads differ: one reads the flag as it
// stands, the other goes through the control's own setter.
class ifkSearchFieldTestAccess {
public:
  static HIViewRef view(ifkSearchField& f) { return f.searchFieldRef; }
  static QLineEdit* fallback(ifkSearchField& f) { return f.MyEditField; }
  static bool focus(ifkSearchField& f) { return f.IhaveFocus; }
  static bool cancel(ifkSearchField& f) { return f.mCancelButton; }
  static void cancel(ifkSearchField& f, bool on) { f.CancelButton(on); }
  static MenuRef menu(ifkSearchField& f) { return f.menuRef; }
  static EventHandlerUPP callback() { return ifkSearchField::CallbackUPP; }
  static bool descriptive(ifkSearchField& f) { return f.displayingDescriptive; }
};

namespace {

using Access = ifkSearchFieldTestAccess;

// An event of the class and kind sent to the native field's handlers.
OSStatus send(HIViewRef view, const char* eventClass, UInt32 kind,
              const ControlPartCode* part = nullptr) {
  // Packs four characters into one number, first character highest, so "cntl" becomes 0x636E746C.
  // The cast to uint8_t keeps a character above 127 from being sign-extended into the higher
  // bytes.
  auto code = [](const char* c) {
    return UInt32(uint8_t(c[0])) << 24 | UInt32(uint8_t(c[1])) << 16 | UInt32(uint8_t(c[2])) << 8 |
           uint8_t(c[3]);
  };
  EventRef e = nullptr;
  CreateEvent(nullptr, code(eventClass), kind, 0, 0, &e);
  // Without a part the event goes out with no such parameter at all, which is how
  // EventsAndTheirAnswers sends a focus event whose part can't be read.
  if (part)
    SetEventParameter(e, kEventParamControlPart, typeControlPartCode, sizeof *part, part);
  // The event belongs to this function, so the answer is kept first and the event is then released
  // exactly once, whatever the answer was.
  const OSStatus status = SendEventToEventTarget(e, view);
  ReleaseEvent(e);
  return status;
}

// Puts a 200 by 24 control at (30, 40) in a shown window and logs its callbacks by name in events,
// so a test can check their order as well as their number. Tests that need CancelClicked,
// MenuAction or a menu set these themselves.
class SearchField : public ::testing::Test {
protected:
  SearchField() : window(400, 200) {
    field = new ifkSearchField(&window);
    field->setGeometry(30, 40, 200, 24);
    field->TextChanged = [this] { events.push_back("text"); };
    field->GotFocus = [this] { events.push_back("got"); };
    field->LostFocus = [this] { events.push_back("lost"); };
    field->show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  // The fake presenter is global and may hold references to locals of a test body. Left in place,
  // it would be called by a later test after those locals are gone.
  ~SearchField() override { SetMenuPresenterFakeForTesting(nullptr); }
  HIViewRef view() { return Access::view(*field); }
  // x is counted from the control's left edge, and 12 is the middle of its height of 24. Press and
  // release are separate so that a test can begin in one zone and end in another.
  void press(int x, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(field, b, {}, QPoint(x, 12));
  }
  void release(int x) { QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(x, 12)); }

  // Outlives the window, whose closing may still tell the field of a focus change.
  std::vector<std::string> events;
  uikittest::TestWindow window;
  ifkSearchField* field = nullptr;
};

TEST_F(SearchField, TheNativeFieldLiesOverTheControl) {
  ASSERT_TRUE(view());
  EXPECT_FALSE(Access::fallback(*field)->isVisible());
  EXPECT_EQ(view()->parentWidget(), &window);
  EXPECT_EQ(view()->geometry(), QRect(30, 40, 200, 24));
  // The native field is a sibling of the control, both lying in the window, so Qt doesn't carry it
  // along. The control has to pass on each move, as well as its enabled and visible state.
  field->move(50, 60);
  EXPECT_EQ(view()->geometry(), QRect(50, 60, 200, 24));
  field->Enabled(false);
  field->Update();
  EXPECT_FALSE(view()->isEnabled());
  field->setVisible(false);
  EXPECT_FALSE(view()->isVisible());
}

// An answer of 0 ends the handling, while -9874 leaves the event to others. The second doesn't
// mean that nothing happened: FocusParts gets -9874 from events that do change the focus.
TEST_F(SearchField, EventsAndTheirAnswers) {
  struct Case {
    const char* eventClass;
    UInt32 kind;
    OSStatus answer;
  };
  for (const Case& c : {Case{"cntl", 105, 0}, Case{"cntl", 103, -9874}, Case{"cntl", 7, -9874},
                        Case{"txfd", 1, 0}, Case{"txfd", 3, 0}, Case{"srfd", 1, 0},
                        Case{"srfd", 2, -9874}, Case{"txfd", 2, -9874}, Case{"abcd", 1, -9874}})
    EXPECT_EQ(send(view(), c.eventClass, c.kind), c.answer) << c.eventClass << c.kind;
  // An unreadable focus part raised nothing; text accepted raised TextChanged.
  EXPECT_EQ(events, std::vector<std::string>{"text"});
}

// Traces the focus flag: 5 takes it, a second 5 raises nothing, -1 gives it up and -2 takes it
// back. The unknown part 9 and then 0 raise a single "lost" between them. GotFocus and LostFocus
// thus report changes of the flag, not events received.
TEST_F(SearchField, FocusParts) {
  const ControlPartCode edit = 5, next = -1, previous = -2, none = 0, other = 9;
  EXPECT_EQ(send(view(), "cntl", 7, &edit), -9874);
  EXPECT_TRUE(Access::focus(*field));
  send(view(), "cntl", 7, &edit); // already has it
  send(view(), "cntl", 7, &next);
  EXPECT_FALSE(Access::focus(*field));
  send(view(), "cntl", 7, &previous);
  EXPECT_TRUE(Access::focus(*field));
  send(view(), "cntl", 7, &other);
  send(view(), "cntl", 7, &none);
  EXPECT_FALSE(Access::focus(*field));
  EXPECT_EQ(events, (std::vector<std::string>{"got", "lost", "got", "lost"}));
}

// The owner's return value decides: true means it has dealt with the cancel and the text stays,
// false lets the control empty itself.
TEST_F(SearchField, TheNativeCancelEmptiesUnlessTheOwnerHandlesIt) {
  field->Text("roses");
  EXPECT_EQ(field->Text(), "roses");
  bool handled = true;
  field->CancelClicked = [&] { return handled; };
  send(view(), "srfd", 1);
  EXPECT_EQ(field->Text(), "roses");
  handled = false;
  send(view(), "srfd", 1);
  EXPECT_EQ(field->Text(), "");
  // Neither setting the text from code nor emptying it through this event raises TextChanged. A
  // cancel by mouse in the cancel zone does raise it.
  EXPECT_TRUE(events.empty());
}

// Without live search, typing raises no TextChanged and leaves the cancel flag off; with it, each
// edit raises one and the flag follows whether there is text. Return raises TextChanged in either
// case.
TEST_F(SearchField, LiveSearchFollowsTheTyping) {
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(100, 12)); // into the native field
  ASSERT_TRUE(view()->hasFocus());
  QTest::keyClicks(view(), "ab");
  // Searches for "text" instead of asking for an empty log, since the click that gives the field
  // the focus may have logged a focus change.
  EXPECT_TRUE(std::find(events.begin(), events.end(), "text") == events.end());
  EXPECT_FALSE(Access::cancel(*field));
  field->useLiveSearch(true);
  events.clear();
  QTest::keyClick(view(), Qt::Key_C);
  EXPECT_TRUE(Access::cancel(*field));
  EXPECT_EQ(events, std::vector<std::string>{"text"});
  // Three backspaces take away "abc". Counted from the clear above, the log holds one entry for
  // the C and three for these, so 4, and Return below brings it to 5.
  for (int i = 0; i < 3; ++i)
    QTest::keyClick(view(), Qt::Key_Backspace);
  EXPECT_FALSE(Access::cancel(*field));
  EXPECT_EQ(events.size(), 4u);
  field->useLiveSearch(false);
  QTest::keyClick(view(), Qt::Key_Return);
  EXPECT_EQ(events.back(), "text");
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(SearchField, TheCancelZoneActsOnAReleaseOfAPressThatBeganThere) {
  field->Text("tulips");
  // Live search is off here, so the test switches the cancel flag on itself. Without the flag the
  // right edge belongs to the text field, as WithoutACancelMarkTheRightEdgeGoesToTheField shows.
  Access::cancel(*field, true);
  bool handled = false;
  int asked = 0;
  field->CancelClicked = [&] {
    ++asked;
    return handled;
  };
  // A release inside the zone isn't enough: the press at 100 began in the text, so CancelClicked
  // isn't even asked.
  press(100);
  release(190); // began outside the zone
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(field->Text(), "tulips");
  handled = true;
  press(185);
  release(190);
  EXPECT_EQ(asked, 1);
  // An owner that handles the cancel gets no help from the control: text and cancel flag both stay
  // as they were. Only the unhandled cancel below clears the two and raises TextChanged.
  EXPECT_EQ(field->Text(), "tulips");
  EXPECT_TRUE(Access::cancel(*field));
  handled = false;
  press(181);
  release(199);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(field->Text(), "");
  EXPECT_FALSE(Access::cancel(*field));
  EXPECT_EQ(events.back(), "text");
}

// Escape takes the same way as the other cancels, asking CancelClicked first and emptying the
// field on false, but only when there is text. On an empty field the owner isn't asked.
TEST_F(SearchField, EscapeCancelsOnlyWhenThereIsTextToCancel) {
  int asked = 0;
  field->CancelClicked = [&] {
    ++asked;
    return false;
  };
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(100, 12));
  ASSERT_TRUE(view()->hasFocus());
  QTest::keyClick(view(), Qt::Key_Escape);
  EXPECT_EQ(asked, 0) << "an empty field has nothing to cancel";
  QTest::keyClicks(view(), "roses");
  QTest::keyClick(view(), Qt::Key_Escape);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(field->Text(), "");
}

TEST_F(SearchField, ACancelledSearchLeavesNoMarkAndNoZoneToCancelAgain) {
  int asked = 0;
  field->CancelClicked = [&] {
    ++asked;
    return false;
  };
  field->useLiveSearch(true);
  auto* edit = qobject_cast<QLineEdit*>(view());
  ASSERT_TRUE(edit);
  // value(1) gives null when there are fewer than two actions, so a missing mark fails the next
  // assertion instead of reading past the list.
  QAction* mark = edit->actions().value(1);
  ASSERT_TRUE(mark) << "the magnifier, then the cancel mark";
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(100, 12));
  QTest::keyClicks(view(), "roses");
  EXPECT_TRUE(mark->isVisible());
  QTest::keyClick(view(), Qt::Key_Escape);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(field->Text(), "");
  EXPECT_FALSE(mark->isVisible()) << "nothing left to cancel";
  press(190);
  release(190);
  EXPECT_EQ(asked, 1) << "where the mark was, a click goes to the field";
  // The mark follows the text while the attribute is on.
  Access::cancel(*field, true);
  // The mark needs both the flag and some text. With the flag on and the field empty it stays
  // hidden, and setting "tulips" brings it up without another call to CancelButton.
  EXPECT_FALSE(mark->isVisible());
  field->Text("tulips");
  EXPECT_TRUE(mark->isVisible());
}

TEST_F(SearchField, TheMouseSelectsTheTextAndOpensItsEditMenu) {
  field->Text("red roses");
  auto* edit = qobject_cast<QLineEdit*>(view());
  ASSERT_TRUE(edit);
  // The control's point over a character of the text.
  auto over = [&](int character) {
    // Walks the pixel columns until the line edit reports the wanted cursor position, so the test
    // doesn't depend on font widths. A position that is never found gives -1, which the assertions
    // on start and inRoses catch. The x found serves for the control too, since both have the same
    // geometry.
    for (int x = 0; x < field->width(); ++x)
      if (edit->cursorPositionAt(QPoint(x, 12)) == character)
        return x;
    return -1;
  };
  // In "red roses" position 0 is the start, 3 the end of "red", and 6 lies inside "roses", which
  // runs from 4 to 9. Hence the drag from 0 to 3 selects "red" and the double click at 6 selects
  // "roses".
  const int start = over(0), inRoses = over(6);
  ASSERT_GE(start, 0);
  ASSERT_GT(inRoses, start);

  QTest::mousePress(field, Qt::LeftButton, {}, QPoint(start, 12));
  QTest::mouseMove(field, QPoint(over(3), 12));
  QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(over(3), 12));
  EXPECT_EQ(edit->selectedText(), "red") << "a drag selects";
  QTest::mouseMove(field, QPoint(inRoses, 12));
  EXPECT_EQ(edit->selectedText(), "red") << "the move after the release selects nothing more";

  QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(inRoses, 12));
  EXPECT_EQ(edit->selectedText(), "roses") << "a double click selects the word";

  QTest::mouseClick(field, Qt::RightButton, {}, QPoint(inRoses, 12));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu) << "the contextual click opens the field's edit menu";
  QStringList texts;
  for (QAction* a : menu->actions())
    texts << a->text();
  // Looks for the words inside the joined texts, so shortcuts, mnemonics and further items in the
  // menu don't matter.
  EXPECT_TRUE(texts.join(' ').contains("Copy")) << texts.join(',').toStdString();
  EXPECT_TRUE(texts.join(' ').contains("Select All"));
  // An open popup takes the mouse events, so it is closed before the test ends.
  menu->close();
}

TEST_F(SearchField, WithoutACancelMarkTheRightEdgeGoesToTheField) {
  press(190);
  release(190);
  EXPECT_TRUE(view()->hasFocus());
}

TEST_F(SearchField, TheMagnifierOpensTheMenu) {
  MenuItemRef menu = MenuItem::Create("");
  menu->Append(MenuItem::Create("All"));
  menu->Append(MenuItem::Create("Names"));
  field->Menu(menu);
  std::vector<QPoint> at;
  // The fake stands in for the real menu, which would wait for a user. It notes where the menu was
  // to open and returns the second item, "Names", as the choice.
  SetMenuPresenterFakeForTesting([&](MenuItem& m, int x, int y) {
    at.emplace_back(x, y);
    return m.Item(1);
  });
  std::vector<MenuItemRef> chosen;
  field->MenuAction = [&](const MenuItemRef& item) { chosen.push_back(item); };
  press(29);
  release(29);
  ASSERT_EQ(at.size(), 1u);
  // The menu hangs from the control's lower left corner, (0, 24), given in screen coordinates,
  // wherever in the magnifier the press was.
  EXPECT_EQ(at[0], field->mapToGlobal(QPoint(0, 24)));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0]->Text, "Names");
  EXPECT_FALSE(chosen[0]->Checked); // the control moves no mark itself
  // An empty reference means the menu was closed without a choice; MenuAction must then stay
  // silent, so chosen keeps its one entry.
  SetMenuPresenterFakeForTesting([](MenuItem&, int, int) { return MenuItemRef(); });
  press(20);
  EXPECT_EQ(chosen.size(), 1u);
  release(20);
  field->SearchIcon(false);
  press(20);
  release(20);
  EXPECT_EQ(at.size(), 1u);
}

TEST_F(SearchField, MenuMarksAndTheSystemMenu) {
  MenuItemRef menu = MenuItem::Create("");
  for (const char* t : {"a", "b", "c"})
    menu->Append(MenuItem::Create(t));
  EXPECT_FALSE(field->SelectedMenuItem());
  field->Menu(menu);
  EXPECT_FALSE(field->SelectedMenuItem());
  // With two items checked the getter returns the first in menu order. The setter leaves only the
  // given item checked, and an item from elsewhere clears the marks of this menu altogether.
  menu->Item(1)->Checked = true;
  menu->Item(2)->Checked = true;
  EXPECT_EQ(field->SelectedMenuItem(), menu->Item(1));
  field->SelectedMenuItem(menu->Item(2));
  EXPECT_FALSE(menu->Item(1)->Checked);
  EXPECT_TRUE(menu->Item(2)->Checked);
  field->SelectedMenuItem(MenuItem::Create("elsewhere"));
  EXPECT_FALSE(field->SelectedMenuItem());
  // The native menu is made once and kept: taking the menu away and setting it again must give the
  // same reference, not a new one.
  const MenuRef made = Access::menu(*field);
  EXPECT_TRUE(made);
  field->Menu(nullptr);
  field->Menu(menu);
  EXPECT_EQ(Access::menu(*field), made);
}

// The getter puts the current text after the stored searches, even when it is empty, so a fresh
// field gives a list with one empty string and not an empty list.
TEST_F(SearchField, RecentSearchesEndWithTheText) {
  EXPECT_EQ(field->RecentSearches(), std::vector<std::string>{""});
  field->RecentSearches({"one", "two"});
  field->Text("three");
  EXPECT_EQ(field->RecentSearches(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(SearchField, FieldsShareTheHandlerAndAGoneOneAnswersNothing) {
  auto* second = new ifkSearchField(&window);
  second->setGeometry(30, 80, 200, 24);
  second->show();
  const EventHandlerUPP shared = Access::callback();
  EXPECT_TRUE(shared);
  // The view is fetched before the delete because the control can't be asked for it afterwards. An
  // event sent to it then has to come back unanswered, though the first field still uses the
  // shared handler.
  HIViewRef secondView = Access::view(*second);
  second->Text("x");
  EXPECT_EQ(send(secondView, "srfd", 1), 0);
  EXPECT_EQ(second->Text(), "");
  EXPECT_EQ(Access::callback(), shared);
  delete second;
  EXPECT_EQ(send(secondView, "srfd", 1), -9874);
}

// Makes creation of the native field fail while the control is built, so that it falls back on its
// own line edit. The switch is global and goes off again before the test body runs. The second
// line edit only serves to take the focus away.
class FallbackField : public ::testing::Test {
protected:
  FallbackField() : window(400, 200) {
    SetSearchFieldCreationFailsForTesting(true);
    field = new ifkSearchField(&window);
    field->setGeometry(30, 40, 200, 24);
    field->DescriptiveText("Search");
    field->TextChanged = [this] { ++changes; };
    field->show();
    other = new QLineEdit(&window);
    other->setGeometry(30, 100, 100, 20);
    other->show();
    SetSearchFieldCreationFailsForTesting(false);
  }
  int changes = 0;
  uikittest::TestWindow window;
  ifkSearchField* field = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(FallbackField, TheOwnTextFieldServes) {
  QLineEdit* edit = Access::fallback(*field);
  ASSERT_FALSE(Access::view(*field));
  EXPECT_TRUE(edit->isVisible());
  // The line edit is placed within the control, 4 in from the sides and 3 from top and bottom: 200
  // - 8 = 192 wide and 24 - 6 = 18 high.
  EXPECT_EQ(edit->geometry(), QRect(4, 3, 192, 18));
  EXPECT_EQ(edit->text(), ""); // no descriptive text before the first focus change
  edit->setFocus();
  other->setFocus();
  // The descriptive text is real content of the line edit, not a Qt placeholder. Text() therefore
  // has to report an empty string while it shows, and it must be taken out before the user types.
  EXPECT_EQ(edit->text(), "Search");
  EXPECT_TRUE(edit->font().italic());
  EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(136, 136, 136));
  EXPECT_EQ(field->Text(), "");
  edit->setFocus();
  EXPECT_EQ(edit->text(), "");
  QTest::keyClicks(edit, "Daisy");
  EXPECT_EQ(field->Text(), "Daisy");
  EXPECT_EQ(changes, 0);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(changes, 1);
  other->setFocus();
  edit->setFocus();
  edit->setText("DAISY");
  other->setFocus();
  // "Daisy" was kept when the field lost the focus. Searches that differ only in case count as
  // two, and "DAISY" appears once although the getter also ends with the current text.
  EXPECT_EQ(field->RecentSearches(), (std::vector<std::string>{"Daisy", "DAISY"}));
  field->Text("set");
  EXPECT_EQ(edit->text(), "set");
  EXPECT_FALSE(Access::descriptive(*field));
}

TEST_F(FallbackField, LiveSearchInTheOwnField) {
  QLineEdit* edit = Access::fallback(*field);
  field->useLiveSearch(true);
  edit->setFocus();
  QTest::keyClicks(edit, "ab");
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(Access::cancel(*field));
  // clear() is a change made by code, not by a key, and still counts as a live change: two typed
  // characters and this one make 3.
  edit->clear();
  EXPECT_FALSE(Access::cancel(*field));
  EXPECT_EQ(changes, 3);
  // The descriptive text coming and going is no change of the search.
  other->setFocus();
  edit->setFocus();
  EXPECT_EQ(changes, 3);
}

} // namespace
