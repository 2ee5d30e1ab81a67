/*
 * Drives a real sidebar widget and checks its rows, painting, mouse and keyboard handling and
 * device poll. Sections are turned into a flat list by updateList: a heading, the entries when
 * expanded, then a blank row, with nothing for a hidden section. Most tests fill the sections
 * first, rebuild, and then address rows by number, so the numbers depend on how many devices are
 * mounted. A rebuild also clears the selection, which several tests use as the sign that one took
 * place.
 */
#include "sidebar/Sidebar.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "document/VolumeItem.h"
#include "platform/framework/SystemColors.h"
#include "sidebar/SideBarDeviceTimer.h"
#include "tests/sidebar/SidebarTestSupport.h"
#include "uikit/controls/ifkColors.h"

namespace {

class Rows : public SidebarTest {
protected:
  // Column 1 holds the kind of a row and column 0 its caption.
  std::vector<std::string> kinds() const {
    std::vector<std::string> k;
    for (int32_t r = 0; r < bar->ListCount(); ++r)
      k.push_back(bar->Cell(r, 1));
    return k;
  }
  // Records itemSelected as "caption/eject".
  std::vector<std::string> selections;
  // Called after the set-up steps, so that only what the test itself does is recorded.
  void listen() {
    bar->itemSelected = [this](const SideBarItemRef& e, bool eject) {
      selections.push_back(e->Caption + (eject ? "/eject" : ""));
    };
  }
  // Grabs the viewport rather than the widget, so y counts from the first row and a row starts at
  // its number times kRowHeight.
  QImage shot() { return bar->viewport()->grab().toImage(); }
  // Drops the alpha byte so that colours compare as plain RRGGBB.
  static uint32_t at(const QImage& i, int x, int y) { return i.pixel(x, y) & 0xFFFFFF; }
};

TEST_F(Rows, HiddenSectionsGetNoRowsAndCollapsedOnesTheirHeadingAndBlank) {
  addSections();
  mount("USB");
  mount("Card");
  places->ItemsVisible = false;
  for (const char* name : {"a", "b", "c", "d", "e"})
    places->AddItem(place(name, makeFolder(name)));
  bar->updateList();
  // Devices gives its heading, the computer, two volumes and a blank; collapsed Places gives two
  // rows, whatever its five entries. The hidden first section adds nothing.
  EXPECT_EQ(kinds(), (std::vector<std::string>{"Header", "Item", "Item", "Item", "Blank", "Header",
                                               "Blank"}));
  EXPECT_EQ(bar->Cell(0, 0), "Devices");
  EXPECT_EQ(bar->Cell(2, 0), "USB");
  EXPECT_EQ(bar->RowTag(4), nullptr);

  for (auto& s : bar->item)
    s->Visible = false;
  bar->updateList();
  EXPECT_EQ(bar->ListCount(), 0);
}

TEST_F(Rows, TheDevicesAreRenewedAtEveryRebuildOnlyWhileExpanded) {
  addSections();
  mount("USB");
  bar->updateList();
  ASSERT_EQ(devices->Count(), 2);
  SideBarItemRef computer = devices->item[0];
  EXPECT_EQ(computer->Tag.As<SideBarCollection>(), app().myComputer());
  EXPECT_TRUE(devices->item[1]->Tag.As<VolumeItem>());
  bar->updateList();
  EXPECT_NE(devices->item[0], computer); // a new computer entry each time
  mount("Card");
  devices->ItemsVisible = false;
  // While the section is collapsed its entries are left as they were: the new volume is not
  // counted until the rebuild after it is expanded.
  bar->updateList();
  EXPECT_EQ(devices->Count(), 2);
  devices->ItemsVisible = true;
  bar->updateList();
  EXPECT_EQ(devices->Count(), 3);
}

TEST_F(Rows, ARebuildClearsTheSelectionAndReportsNothing) {
  addSections();
  places->AddItem(place("Pictures", makeFolder("p")));
  bar->updateList();
  listen();
  // With no volume mounted the rows are Devices 0, computer 1, blank 2, Places 3, and so the first
  // place is 4. Other tests here use the same numbering.
  bar->ListIndex(4);
  EXPECT_EQ(selections, (std::vector<std::string>{"Pictures"}));
  bar->updateList();
  // The selection went from 4 to -1, yet the count of reports stays at 1: clearing it is not told
  // to the owner.
  EXPECT_EQ(bar->ListIndex(), -1);
  EXPECT_EQ(selections.size(), 1u);
}

TEST_F(Rows, HighlightItemSelectsTheUpperMatchOrNoneWithoutReportingIt) {
  addSections();
  FolderItemRef folder = makeFolder("p");
  SideBarItemRef a = place("A", folder), b = place("B", folder);
  places->AddItem(a);
  places->AddItem(b);
  bar->updateList();
  listen();
  // The first argument is the row's tag. As gives null for a row that holds no entry, such as a
  // heading, and the test of e keeps that from being dereferenced.
  bar->CompareItems = [](const Variant& tag, const Variant& value) {
    auto e = tag.As<SideBarItem>();
    return e && e->Tag.Equals(value);
  };
  bar->highlightItem(Variant(folder));
  // Rows 4 and 5 hold the same folder; the upper one wins.
  EXPECT_EQ(bar->ListIndex(), 4);
  // An empty value leaves the selection alone, unlike a value no row matches, which clears it
  // below.
  bar->highlightItem(Variant());
  EXPECT_EQ(bar->ListIndex(), 4);
  bar->highlightItem(Variant(makeFolder("other")));
  EXPECT_EQ(bar->ListIndex(), -1) << "no row stands for it";
  EXPECT_TRUE(selections.empty());
}

TEST_F(Rows, ParentIsTheNearestHeadingAtOrAbove) {
  addSections();
  bar->updateList(); // Devices, Start-up Disk... then the places
  // The section is empty, so its heading and its blank are the last two rows: with 5 rows the
  // heading is row 3.
  const int32_t placesHeading = bar->ListCount() - 2;
  EXPECT_EQ(bar->Parent(0), devices);
  EXPECT_EQ(bar->Parent(placesHeading - 1), devices); // the blank row under Devices
  EXPECT_EQ(bar->Parent(placesHeading), places);
  EXPECT_EQ(bar->Parent(-1), nullptr);
}

TEST_F(Rows, ExpandItemCanVetoAndAnUnchangedValueStillRebuilds) {
  addSections();
  bar->updateList();
  int asked = 0;
  bool veto = true;
  // Returning true refuses the change. The owner is asked even when the value set equals the
  // present one.
  bar->ExpandItem = [&](const SideBarCollectionRef& s) {
    EXPECT_EQ(s, places);
    ++asked;
    return veto;
  };
  // The number is that of the section in the sidebar's list, 2 for Places, and not a row.
  bar->ExpandedItem(2, false);
  EXPECT_TRUE(bar->ExpandedItem(2));
  veto = false;
  // Selects a row so that the -1 below can only come from a rebuild, although the section was
  // expanded already.
  bar->ListIndex(0);
  bar->ExpandedItem(2, true);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(bar->ListIndex(), -1); // rebuilt
  bar->ExpandedItem(2, false);
  EXPECT_FALSE(bar->ExpandedItem(2));
}

// Painting.

TEST_F(Rows, TheSelectedRowHasTheGradientAndTheOthersTheListColour) {
  addSections();
  places->AddItem(place("Pictures", makeFolder("p")));
  bar->updateList();
  bar->show();
  QApplication::setActiveWindow(bar.get());
  // The list colour depends on whether the window is active, so the first picture must wait for
  // that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(bar.get()));
  bar->ListIndex(4);
  QImage image = shot();
  const int top = 4 * Sidebar::kRowHeight;
  EXPECT_EQ(at(image, 5, top), 0x4580C8u);
  EXPECT_EQ(at(image, 5, top + 1), 0x5D94D6u); // i = 0: the start colour
  // Expected colour of step i, cut to whole numbers: for i = 10 red is 93 - 68 * 10 / 19 = 57.2,
  // so 57. The first pixel line of the row has a colour of its own, so step i is found at top + 1
  // + i.
  auto gradient = [](int i) {
    auto c = [i](int from, int to) { return static_cast<int>(from + (to - from) * i / 19.0); };
    return uint32_t(qRgb(c(93, 25), c(148, 86), c(214, 173)) & 0xFFFFFF);
  };
  EXPECT_EQ(at(image, 5, top + 11), gradient(10));
  EXPECT_EQ(at(image, 5, top + 19), gradient(18));
  EXPECT_EQ(at(image, 5, 3 * Sidebar::kRowHeight + 1), 0xD6DDE5u);

  // Takes the activation and the focus away, so that the second picture shows the list in its
  // inactive colour.
  QApplication::setActiveWindow(nullptr);
  bar->clearFocus();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  image = shot();
  EXPECT_EQ(at(image, 5, 3 * Sidebar::kRowHeight + 1), FillColor().ToQColor().rgb() & 0xFFFFFF);
  EXPECT_EQ(at(image, 5, top), 0x4580C8u); // the selection keeps its gradient
}

TEST_F(Rows, HeadingsAreGreyWithATriangleThatPointsByTheState) {
  addSections();
  places->ItemsVisible = false;
  bar->updateList();
  const QImage image = shot();
  // A collapsed last section ends the list with its heading and a blank, which puts the heading
  // two rows from the end.
  const int placesTop = (bar->ListCount() - 2) * Sidebar::kRowHeight;
  // Expanded Devices: a downward triangle (11,6) (19,6) (15,14): its top edge is wide.
  EXPECT_EQ(at(image, 17, 7), 0x606E80u);
  EXPECT_EQ(at(image, 15, 12), 0x606E80u);
  // Collapsed Places: pointing right, so (18, 7) of the row is background.
  EXPECT_EQ(at(image, 13, placesTop + 10), 0x606E80u);
  EXPECT_NE(at(image, 18, placesTop + 7), 0x606E80u);
  EXPECT_EQ(at(image, 17, placesTop + 10), 0x606E80u);
  // The caption in the heading colour somewhere right of x 22.
  bool grey = false;
  // Searches an area instead of fixed pixels, because where a letter's full colour falls depends
  // on the font.
  for (int x = 22; x < 60 && !grey; ++x)
    for (int y = 3; y < 17; ++y)
      grey |= at(image, x, y) == 0x606E80u;
  EXPECT_TRUE(grey);
}

TEST_F(Rows, TheEjectGlyphsAreATriangleOverABar) {
  const std::vector<QImage>& icons = Sidebar::EjectIcon();
  ASSERT_EQ(icons.size(), 4u);
  struct Case {
    // Pictures 0 and 2 are bare glyphs on a transparent ground; picture 1 has a disc behind the
    // glyph, as the check after the loop shows.
    int index;
    QRgb glyph;
  } cases[] = {{0, 0xFF4A4D4F}, {2, 0xFFD0DEF0}};
  for (const Case& c : cases) {
    const QImage& i = icons[size_t(c.index)];
    EXPECT_EQ(i.size(), QSize(16, 16));
    EXPECT_EQ(i.pixel(8, 5), c.glyph) << c.index;  // in the triangle
    EXPECT_EQ(i.pixel(7, 10), c.glyph) << c.index; // in the bar
    EXPECT_EQ(qAlpha(i.pixel(1, 1)), 0) << c.index;
    EXPECT_EQ(qAlpha(i.pixel(8, 13)), 0) << c.index; // below the bar
  }
  EXPECT_EQ(icons[1].pixel(8, 14) & 0xFFFFFF, 0x808489u); // the disc, under the glyph
  // The same address on a second call: the pictures are made once and shared, so a reference to
  // them stays good.
  EXPECT_EQ(&Sidebar::EjectIcon(), &icons);
}

TEST_F(Rows, TheOwnerDrawsTheEjectPictureAndTheCaptionStopsBeforeIt) {
  addSections();
  mount("A very long name of a volume that cannot fit");
  bar->updateList();
  std::vector<int> pictureIndexes;
  bar->DrawExtendedIcon = [&](const SideBarItemRef& e, int32_t index, ::Graphics& g, int32_t x,
                              int32_t y, int32_t w, int32_t h) {
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    if (!e->Tag.As<VolumeItem>())
      return false;
    pictureIndexes.push_back(index);
    g.Handle()->drawImage(x, y, Sidebar::EjectIcon()[size_t(index)]);
    return true;
  };
  bar->ListIndex(2);
  QImage image = shot();
  const int width = bar->viewport()->width();
  EXPECT_EQ(bar->ejectButtonLeft(), width - 20);
  // The picture's corner is at width - 20 and 2 pixels below the row's top; (8, 5) within it lies
  // in the triangle, so this proves the owner's drawing reached the screen.
  EXPECT_EQ(at(image, width - 20 + 8, 2 * Sidebar::kRowHeight + 2 + 5), 0xD0DEF0u);
  ASSERT_FALSE(pictureIndexes.empty());
  EXPECT_EQ(pictureIndexes.back(), 2); // 2: the selected volume row
  // An owner that takes the right end but draws nothing: the caption stops before it.
  bar->DrawExtendedIcon = [](const SideBarItemRef&, int32_t, ::Graphics&, int32_t, int32_t, int32_t,
                             int32_t) { return true; };
  // Moves the selection off the volume's row: over a gradient the background would change from
  // line to line and the single sample below would not do.
  bar->ListIndex(1);
  image = shot();
  const int row = 2 * Sidebar::kRowHeight;
  // Taken at the far right edge, then compared with the whole strip, so any caption pixel that ran
  // into it would show.
  const uint32_t background = at(image, width - 1, row + 1);
  for (int x = width - 20; x < width; ++x)
    for (int y = 2; y < 18; ++y)
      EXPECT_EQ(at(image, x, row + y), background) << x << "," << y;
}

// Interaction.

TEST_F(Rows, AHeadingOpensAndClosesLeftOfX22Only) {
  addSections();
  bar->updateList();
  bar->show();
  const int before = bar->ListCount();
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, QPoint(22, 5));
  EXPECT_EQ(bar->ListCount(), before);
  EXPECT_EQ(bar->ListIndex(), -1); // a heading is never selected by the mouse
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, QPoint(21, 5));
  EXPECT_FALSE(devices->ItemsVisible);
  // Collapsing removes the rows but not the entries, so Count() still tells how many rows went.
  EXPECT_EQ(bar->ListCount(), before - devices->Count());
}

TEST_F(Rows, AClickInTheRightmost19PixelsAsksForAnEjectWithoutSelecting) {
  addSections();
  places->AddItem(place("Pictures", makeFolder("p")));
  bar->updateList();
  bar->show();
  listen();
  const int y = 4 * Sidebar::kRowHeight + 10, width = bar->viewport()->width();
  // width - 19 is the first column of the eject area; width - 20, clicked next, is still an
  // ordinary part of the row.
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, QPoint(width - 19, y));
  EXPECT_EQ(selections, (std::vector<std::string>{"Pictures/eject"}));
  EXPECT_EQ(bar->ListIndex(), -1);
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, QPoint(width - 20, y));
  // A second click on the row already selected adds no report, which is why the list below has two
  // entries and not three.
  QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, QPoint(60, y));
  EXPECT_EQ(selections, (std::vector<std::string>{"Pictures/eject", "Pictures"}));
  EXPECT_EQ(bar->ListIndex(), 4);
}

TEST_F(Rows, BackspaceAndDeleteRemoveAPlaceOnlyInThePlaces) {
  addSections();
  places->AddItem(place("Pictures", makeFolder("p")));
  places->AddItem(place("Desktop", makeFolder("d")));
  bar->updateList();
  bar->show();
  int changes = 0;
  bar->ListChanged = [&] { ++changes; };
  // Deleting on a device must change nothing and raise no ListChanged, since that section follows
  // the mounts.
  bar->ListIndex(1); // the computer entry
  QTest::keyClick(bar.get(), Qt::Key_Backspace);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(devices->Count(), 1);
  bar->ListIndex(4);
  QTest::keyClick(bar.get(), Qt::Key_Backspace);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(places->Count(), 1);
  EXPECT_EQ(places->item[0]->Caption, "Desktop");
  EXPECT_EQ(bar->ListIndex(), -1);
  // With Pictures gone, Desktop has moved up from row 5 to row 4; the selection was cleared, so it
  // has to be selected again.
  bar->ListIndex(4);
  QTest::keyClick(bar.get(), Qt::Key_Delete);
  EXPECT_EQ(places->Count(), 0);
  EXPECT_EQ(changes, 2);
}

// A heading or a gap stands for no place: the arrows pass over them, from
// the first place down and from the last one up, and stop at the ends.
TEST_F(Rows, ArrowKeysMoveFromPlaceToPlacePassingHeadingsAndGaps) {
  addSections();
  mount("USB");
  places->AddItem(place("Pictures", makeFolder("p")));
  places->AddItem(place("Desktop", makeFolder("d")));
  bar->updateList();
  bar->show();
  listen();
  // Read from the list instead of being spelled out, so the test does not depend on the computer
  // entry's caption.
  const std::string computer = bar->Cell(1, 0);
  const struct {
    std::vector<Qt::Key> keys;
    std::vector<std::string> shown;
  } cases[] = {
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
       {computer, "USB", "Pictures", "Desktop"}},
      {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up},
       {"Desktop", "Pictures", "USB", computer}},
  };
  for (const auto& c : cases) {
    // The rebuild clears the selection, so Down starts at the first entry and Up at the last.
    bar->updateList(); // nothing selected
    selections.clear();
    for (Qt::Key key : c.keys)
      QTest::keyClick(bar.get(), key);
    EXPECT_EQ(selections, c.shown);
    EXPECT_EQ(bar->Cell(bar->ListIndex(), 1), "Item");
  }
  // Ctrl+Up, the browser's key for the enclosing folder, is an arrow here too.
  bar->updateList();
  selections.clear();
  QTest::keyClick(bar.get(), Qt::Key_Up);
  QTest::keyClick(bar.get(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(selections, (std::vector<std::string>{"Desktop", "Pictures"}));
}

TEST_F(Rows, AContextualClickHighlightsTheEntryWhileTheOwnerHandlesIt) {
  addSections();
  places->AddItem(place("Pictures", makeFolder("p")));
  bar->updateList();
  bar->show();
  bar->ListIndex(1);
  const int y = 4 * Sidebar::kRowHeight;
  int calls = 0;
  bar->RightClick = [&](const SideBarItemRef& e, const SideBarCollectionRef& s) {
    ++calls;
    EXPECT_EQ(e->Caption, "Pictures");
    EXPECT_EQ(s, places);
    EXPECT_EQ(bar->rightClickRow(), 4);
    // The picture has to be taken inside the callback, because the highlight is gone once the
    // owner returns, as the last colour check shows.
    const QImage image = shot();
    EXPECT_EQ(at(image, 150, y + 10), 0xC6D6F2u);
    EXPECT_EQ(at(image, 100, y + 1), 0x1F5CCFu);
  };
  QTest::mouseClick(bar->viewport(), Qt::RightButton, {}, QPoint(100, y + 10));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bar->rightClickRow(), -1);
  // The highlight is kept apart from the selection: row 1 stays selected while row 4 is marked.
  EXPECT_EQ(bar->ListIndex(), 1);
  EXPECT_NE(at(shot(), 150, y + 10), 0xC6D6F2u);
  QTest::mouseClick(bar->viewport(), Qt::RightButton, {}, QPoint(100, 290)); // below the rows
  QTest::mouseClick(bar->viewport(), Qt::RightButton, {}, QPoint(100, 5));   // a heading
  EXPECT_EQ(calls, 1);
}

// The device poll.

TEST_F(Rows, ThePollRebuildsWhenTheMountsDifferEvenBySwap) {
  addSections();
  mount("USB");
  bar->show(); // opens: the poll starts with the mounts of now
  bar->updateList();
  SideBarDeviceTimer* poll = bar->DeviceTimer();
  ASSERT_TRUE(poll);
  EXPECT_EQ(poll->Period(), 1000);
  int rebuilds = 0;
  bar->ListIndex(0);
  // Detects a rebuild by its effect, a cleared selection, and selects row 0 again so that the next
  // one can be seen too.
  auto rebuilt = [&] {
    if (bar->ListIndex() == -1)
      ++rebuilds;
    bar->ListIndex(0);
  };
  // Fired by hand, so the test does not wait for the one-second period.
  poll->Fire();
  rebuilt();
  EXPECT_EQ(rebuilds, 0);
  const std::string usb = volumes->roots.back();
  volumes->roots.pop_back();
  // The number of volumes is unchanged, so comparing counts would miss the swap; the poll has to
  // compare the mounts themselves.
  mount("Card"); // one out, one in: the same count
  poll->Fire();
  rebuilt();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(bar->Cell(2, 0), "Card");
  // The poll now takes the new mounts as known, so firing again without a change rebuilds nothing.
  poll->Fire();
  rebuilt();
  EXPECT_EQ(rebuilds, 1);
  bar->EnsureClosed();
  EXPECT_EQ(bar->DeviceTimer(), nullptr);
}

TEST_F(Rows, OpeningRaisesOpenOnceAndClosingClose) {
  int opens = 0, closes = 0;
  bar->Open = [&] { ++opens; };
  bar->Close = [&] { ++closes; };
  bar->show();
  // Hiding is not closing: showing the sidebar again raises no second Open, and Close comes from
  // EnsureClosed, once however often it is called.
  bar->hide();
  bar->show();
  EXPECT_EQ(opens, 1);
  bar->EnsureClosed();
  bar->EnsureClosed();
  EXPECT_EQ(closes, 1);
}

} // namespace
