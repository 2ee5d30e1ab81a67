/*
 * Tests the font menu and the combo box that opens it, against a fixed font list and one fixed
 * screen. Popup runs its own event loop and returns the chosen name, so a test first queues its
 * answer with whenShown and then calls Popup. The answer runs inside that loop, after the menu's
 * geometry and rows have been copied into Seen. The FontBox fixture adds a shown combo box, to
 * check which clicks open the menu and what Return does to the text.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FontList.h"
#include "platform/framework/Screen.h"
#include "tests/uikit/UikitTestSupport.h"
#include "uikit/controls/ifkFontComboBox.h"
#include "uikit/controls/ifkFontComboBoxMenu.h"

// Calls pressed without a mouse event, so an exception it throws reaches the test directly and
// does not have to cross Qt's event dispatch.
class ifkFontComboBoxTestAccess {
public:
  static bool press(ifkFontComboBox& b, int x, int y) {
    return b.pressed(x, y, b.mapToGlobal(QPoint(x, y)));
  }
};

namespace {

// Neither sorted nor in one letter case, so the menu's case-blind order can be told from the given
// order that the combo box keeps.
const std::vector<std::string> kFonts = {"Zapfino", "Arial", "DejaVu Sans", "courier", "Bodoni"};

// While the font menu is up: what it shows, then the user's answer.
struct Seen {
  QRect geometry;
  std::vector<std::string> rows;
  std::string selected;
  std::string face;
};

// Runs answer on the font menu as soon as its loop turns.
void whenShown(Seen& seen, std::function<void(ifkFontComboBoxMenu&)> answer) {
  // A zero timer fires only once an event loop runs, here the one inside Popup. Seen is held by
  // reference and must live until then, while answer is copied. The answer has to end the menu, or
  // Popup does not return.
  QTimer::singleShot(0, [&seen, answer] {
    ifkFontComboBoxMenu* menu = ifkFontComboBoxMenu::Instance();
    seen.geometry = menu->geometry();
    seen.rows.clear();
    for (int i = 0; i < menu->Listbox1->count(); ++i)
      seen.rows.push_back(menu->Listbox1->item(i)->text().toStdString());
    // A current item may exist without being selected, so both are checked. If no row is selected,
    // selected and face keep what they held, which matters when one Seen serves several popups.
    if (QListWidgetItem* row = menu->Listbox1->currentItem(); row && row->isSelected()) {
      seen.selected = row->text().toStdString();
      seen.face = row->font().family().toStdString();
    }
    answer(*menu);
  });
}

void escape(ifkFontComboBoxMenu& menu) {
  QTest::keyClick(menu.Listbox1, Qt::Key_Escape);
}

class FontChooser : public ::testing::Test {
protected:
  FontChooser() {
    SetFontListForTesting(kFonts);
    SetScreenProviderForTesting([] {
      // The first four numbers are the whole screen, the last four its available area: it starts
      // at y 22 and is 778 high, so both end at y 800.
      return std::vector<Screen>{{0, 0, 1000, 800, 0, 22, 1000, 778}};
    });
  }
  ~FontChooser() override {
    SetFontListForTesting(std::nullopt);
    SetScreenProviderForTesting(nullptr);
  }
};

TEST_F(FontChooser, TheMenuReachesTheBottomOfTheScreen) {
  Seen seen;
  whenShown(seen, escape);
  const std::string chosen = ifkFontComboBoxMenu::Instance()->Popup(100, 100, 200, "arial");
  // Escape returns the name as it was passed in, not the spelling of the row it matched.
  EXPECT_EQ(chosen, "arial");
  // The height runs from the top to the end of the screen: 800 - 100 = 700.
  EXPECT_EQ(seen.geometry, QRect(100, 100, 200, 700));
  EXPECT_EQ(seen.rows,
            (std::vector<std::string>{"Arial", "Bodoni", "courier", "DejaVu Sans", "Zapfino"}));
  EXPECT_EQ(seen.selected, "Arial");
  EXPECT_EQ(seen.face, QFont("Arial").family().toStdString());
}

TEST_F(FontChooser, AMenuAsTallAsTheRoomKeepsItsTop) {
  Seen seen;
  whenShown(seen, escape);
  ifkFontComboBoxMenu::Instance()->Popup(950, 710, 200, "none");
  // Only the height adapts: 800 - 710 = 90, while the right edge at 950 + 200 = 1150 lies past the
  // screen's 1000.
  EXPECT_EQ(seen.geometry, QRect(950, 710, 200, 90)); // left and width kept past the edge
  EXPECT_EQ(seen.selected, "");
}

TEST_F(FontChooser, AListTallerThanTheScreenFillsItsAvailableArea) {
  std::vector<std::string> many;
  for (int i = 0; i < 100; ++i)
    many.push_back("Font " + std::to_string(1000 + i));
  SetFontListForTesting(many);
  Seen seen;
  whenShown(seen, escape);
  ifkFontComboBoxMenu::Instance()->Popup(10, 500, 150, "");
  // Below y 500 only 300 pixels remain, too few for a hundred rows, so the menu moves up to 22 and
  // takes the full 778.
  EXPECT_EQ(seen.geometry, QRect(10, 22, 150, 778));
}

TEST_F(FontChooser, ChoosingARow) {
  Seen seen;
  whenShown(seen, [](ifkFontComboBoxMenu& m) {
    // Row 4 is Zapfino in the sorted menu but would be Bodoni in the given order.
    QListWidgetItem* row = m.Listbox1->item(4);
    QTest::mouseClick(m.Listbox1->viewport(), Qt::LeftButton, {},
                      m.Listbox1->visualItemRect(row).center());
  });
  EXPECT_EQ(ifkFontComboBoxMenu::Instance()->Popup(100, 100, 200, "Arial"), "Zapfino");

  whenShown(seen, [](ifkFontComboBoxMenu& m) {
    // The menu opens on Arial, the first row, so one Down reaches Bodoni.
    QTest::keyClick(m.Listbox1, Qt::Key_Down);
    QTest::keyClick(m.Listbox1, Qt::Key_Return);
  });
  EXPECT_EQ(ifkFontComboBoxMenu::Instance()->Popup(100, 100, 200, "Arial"), "Bodoni");

  // Return with no row selected keeps the name given in.
  whenShown(seen, [](ifkFontComboBoxMenu& m) { QTest::keyClick(m.Listbox1, Qt::Key_Return); });
  EXPECT_EQ(ifkFontComboBoxMenu::Instance()->Popup(100, 100, 200, "Unknown"), "Unknown");
}

TEST_F(FontChooser, APressOutsideClosesWithoutAChoice) {
  Seen seen;
  whenShown(seen, [](ifkFontComboBoxMenu& m) { m.close(); });
  EXPECT_EQ(ifkFontComboBoxMenu::Instance()->Popup(100, 100, 200, "Bodoni"), "Bodoni");
}

TEST_F(FontChooser, WithoutTheScreenQueryThePopupRaisesBeforeShowing) {
  // The function stays hidden as long as this object lives, which covers both the direct Popup and
  // the press through the box.
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "GetWindowGreatestAreaDevice");
  ifkFontComboBoxMenu* menu = ifkFontComboBoxMenu::Instance();
  EXPECT_THROW(menu->Popup(10, 10, 100, "x"), FunctionNotFoundException);
  EXPECT_FALSE(menu->isVisible());
  uikittest::TestWindow window;
  ifkFontComboBox box(&window);
  box.setGeometry(10, 10, 200, 24);
  box.show();
  EXPECT_THROW(ifkFontComboBoxTestAccess::press(box, 190, 5), FunctionNotFoundException);
  // A flag left true by the exception would make the box believe a menu is still up and stop it
  // from opening another.
  EXPECT_FALSE(box.MenuOpen);
  menu->close();
}

class FontBox : public FontChooser {
protected:
  FontBox() : window(400, 200), box(&window) {
    box.setGeometry(10, 10, 200, 24);
    box.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  uikittest::TestWindow window;
  ifkFontComboBox box;
};

TEST_F(FontBox, PopulateAddsTheFontsOnceInTheirOrder) {
  EXPECT_EQ(box.count(), 0);
  box.Populate();
  box.Populate();
  // Five and not ten: the second Populate adds nothing.
  ASSERT_EQ(box.count(), 5);
  EXPECT_EQ(box.itemText(0), "Zapfino");
}

TEST_F(FontBox, TheRightEndOpensTheMenu) {
  box.Text("Arial");
  int shown = 0;
  Seen seen;
  // The box is 200 wide and its last 22 pixels open the menu. At x 177 the click still belongs to
  // the line edit, and x 178 is the first that opens.
  QTest::mouseClick(box.lineEdit(), Qt::LeftButton, {},
                    QPoint(box.lineEdit()->mapFrom(&box, QPoint(177, 12))));
  EXPECT_FALSE(box.MenuOpen);
  whenShown(seen, [&](ifkFontComboBoxMenu& m) {
    ++shown;
    EXPECT_TRUE(box.MenuOpen);
    escape(m);
  });
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(178, 12));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(box.MenuOpen);
  EXPECT_EQ(box.Text(), "Arial");
  // The menu hangs from the lower left corner of the box, which is 24 high, and takes over its
  // width of 200.
  const QPoint under = box.mapToGlobal(QPoint(0, 24));
  EXPECT_EQ(seen.geometry.topLeft(), under);
  EXPECT_EQ(seen.geometry.width(), 200);

  box.MenuOpen = true; // one is up already: the click is the combo box's own
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(190, 12));
  box.hidePopup();
  box.MenuOpen = false;
  // An owner that returns true from MouseDown has taken the press, so no menu follows and shown
  // stays at 1.
  box.MouseDown = [](int, int) { return true; };
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(190, 12));
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, 1);
}

TEST_F(FontBox, ReturnKeepsWhatTheBoxShows) {
  box.Populate();
  // Row 3 is courier, so a Return that went back to the current row would show up as a changed
  // text.
  box.setCurrentIndex(3);
  box.lineEdit()->setFocus();
  // A name the font menu gave, over an older selected row.
  box.Text("Arial");
  QTest::keyClick(box.lineEdit(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(box.Text(), "Arial");
  EXPECT_EQ(box.lineEdit()->selectedText(), "Arial");
  // Typed and completed from the rows, whatever the case typed.
  box.lineEdit()->clear();
  QTest::keyClicks(box.lineEdit(), "dej");
  // Compared in lower case because the typed letters may stay as typed until Return puts the row's
  // own spelling in.
  ASSERT_EQ(QString::fromStdString(box.Text()).toLower(), "dejavu sans") << "completed inline";
  QTest::keyClick(box.lineEdit(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(box.Text(), "DejaVu Sans");
  EXPECT_EQ(box.lineEdit()->selectedText(), "DejaVu Sans");
  // A name that is no row stays as typed.
  box.lineEdit()->setText("Typed Face");
  QTest::keyClick(box.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(box.Text(), "Typed Face");
  box.setCurrentIndex(1);
  // Returning true takes the key away from the box, so the text stays although the current row is
  // Arial.
  box.KeyDown = [](const std::string&) { return true; };
  box.lineEdit()->setText("kept");
  QTest::keyClick(box.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(box.Text(), "kept");
}

} // namespace
