// The layout chooser: what a fill lists and in what order, what choosing an
// entry does to the layout, the selection and the tool panel.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "LayoutsEditorTestSupport.h"
#include "app/otherSharedComponents.h"
#include "layouts/builtin/AllImagesCombinerLayout.h"
#include "layouts/builtin/CollageCombinerLayout.h"
#include "layouts/builtin/GreetingCardCombinerLayout.h"
#include "layouts/builtin/SpecificSizeLayout.h"
#include "platform/framework/Keyboard.h"

namespace {

// The text of a small layout file with one image slot. Only the name differs between two of them,
// so a test can tell by name which file gave an entry.
std::string named(const std::string& name) {
  return LayoutsEditorTest::layoutText(
      {"Name: " + name, "PageOrientation: Portrait", "Image: 10,10,80,80\t\tFFFFFF\t0\t0\t100"});
}

std::vector<std::string> entryNames(EmbeddedCombiner& e) {
  std::vector<std::string> names;
  for (const TemplateSelectorItem& item : e.layoutSelector.item)
    names.push_back(item.Name);
  return names;
}

// Gives the index of the first entry with this name, or -1 when there is none. Tests use it where
// the index depends on how many layout files come before the built-ins.
int32_t entryOf(EmbeddedCombiner& e, const std::string& name) {
  for (size_t i = 0; i < e.layoutSelector.item.size(); ++i)
    if (e.layoutSelector.item[i].Name == name)
      return static_cast<int32_t>(i);
  return -1;
}

class ChooserTest : public LayoutsEditorTest {};

} // namespace

TEST_F(ChooserTest, ListsShippedThenUserLayoutsThenTheSixBuiltIns) {
  shippedLayout("A.cLay", named("Alpha"));
  shippedLayout("B.cLay", named("Beta"));
  // Must give no entry: the nine names expected below are three layout files and six built-ins.
  shippedLayout("notes.txt", "not a layout");
  userLayout("U.cLay", named("Users Own"));
  editor().Configure();
  EXPECT_EQ(entryNames(editor()),
            (std::vector<std::string>{"Alpha", "Beta", "Users Own", "All Images", "Photo Mosaic",
                                      "Year in Pictures", "Greeting Card", "Plumora Cube\u00AE",
                                      "Specific Size"}));
  // The first entry is marked and selected without a selection event.
  EXPECT_EQ(editor().layoutSelector.SelectedItem, 0);
  EXPECT_EQ(editor().SelectedLayout->Name, "Alpha");
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kTextEditor);
  // Shipped layouts and the first three built-ins have a shadow, the rest none.
  const std::vector<bool> shadows = {true, true, true, true, true, true, false, false, false};
  for (size_t i = 0; i < shadows.size(); ++i)
    EXPECT_EQ(editor().layoutSelector.item[i].DropShadow, shadows[i]) << i;
  // Three layout files and "All Images" come first, so index 4 is "Photo Mosaic". Its renderer is
  // compared by address: the layout must use the editor's own artStudent, not another object of
  // the same type.
  auto mosaic = editor().layoutSelector.item[4].Tag.As<CollageCombinerLayout>();
  ASSERT_TRUE(mosaic);
  EXPECT_EQ(mosaic->myRenderer, &editor().artStudent);
}

TEST_F(ChooserTest, LeavesOutADamagedLayoutFile) {
  shippedLayout("1.cLay", named("First"));
  // The explicit length keeps the bytes after the first NUL, where a plain C string would end.
  shippedLayout("2.cLay", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 16));
  shippedLayout("3.cLay", named("Third"));
  editor().Configure();
  const std::vector<std::string> names = entryNames(editor());
  // Two readable files and the six built-ins. The third file moves up to index 1, so the damaged
  // one leaves no gap.
  ASSERT_EQ(names.size(), 8u);
  EXPECT_EQ(names[0], "First");
  EXPECT_EQ(names[1], "Third");
}

TEST_F(ChooserTest, EveryCaptionSitsOnItsSelectedPlate) {
  // The shipped tile pictures, and a layout file's preview beside them.
  const QString shipped = QStringLiteral(PD_SOURCE_RESOURCES "/Icons/AutoLayouts");
  const QString tiles =
      QString::fromStdString(otherSharedComponents::ResourcesFolder()->NativePath()) +
      "/Icons/AutoLayouts";
  // The tiles are copied before Configure fills the chooser, so its entries can find them.
  // QFile::copy does not overwrite, so each copy needs its name to be free in the target folder.
  ASSERT_TRUE(QDir().mkpath(tiles));
  for (const QString& name : QDir(shipped).entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(shipped + "/" + name, tiles + "/" + name));
  shippedLayout("A.cLay", named("Alpha"));
  editor().Configure();
  templateSelector& strip = editor().layoutSelector;
  ASSERT_EQ(strip.Count(), 7);
  // This member is static, so a picture put here outlives the test. One that is already there is
  // kept.
  if (!templateSelector::Tiledbackground)
    templateSelector::Tiledbackground = picture(8, templateSelector::kHeight, Color(200, 200, 200));
  // Wide enough for every slot, so that one grab holds the whole strip and entry i covers the
  // columns from i * kSlotWidth up to, but not including, (i + 1) * kSlotWidth.
  strip.resize(templateSelector::kSlotWidth * strip.Count(), templateSelector::kHeight);
  const int plateBottom = templateSelector::kSelectionTop + templateSelector::kSelectionHeight;
  for (int i = 0; i < strip.Count(); ++i) {
    TemplateSelectorItem& entry = strip.item[static_cast<size_t>(i)];
    SCOPED_TRACE(entry.Name);
    EXPECT_LE(entry.Preview->Height(), 75);
    strip.SelectedItem = i;
    // The strip is grabbed twice, with the caption and with it emptied. All else stays the same,
    // so the pixels that differ are those the caption drew.
    const QImage with = strip.grab().toImage();
    const std::string caption = entry.Caption;
    entry.Caption.clear();
    const QImage without = strip.grab().toImage();
    entry.Caption = caption;
    int onPlate = 0, under = 0;
    // Counts the differing pixels of this entry's own columns, split at the lower edge of the
    // selection plate.
    for (int y = 0; y < with.height(); ++y)
      for (int x = i * templateSelector::kSlotWidth; x < (i + 1) * templateSelector::kSlotWidth;
           ++x)
        if (with.pixel(x, y) != without.pixel(x, y))
          ++(y < plateBottom ? onPlate : under);
    // Without this check a caption that is not drawn at all would pass, since it also leaves
    // nothing under the plate.
    EXPECT_GT(onPlate, 20);
    EXPECT_EQ(under, 0);
  }
}

TEST_F(ChooserTest, EveryBuiltInTileHasAPicture) {
  editor().Configure();
  ASSERT_EQ(editor().layoutSelector.Count(), 6);
  for (const TemplateSelectorItem& item : editor().layoutSelector.item) {
    // Asserted first because the size checks below go through the pointer.
    ASSERT_TRUE(item.Preview) << item.Name;
    EXPECT_LE(item.Preview->Width(), 100);
    EXPECT_LE(item.Preview->Height(), 100);
  }
}

TEST_F(ChooserTest, OptionControlClickRefillsAndKeepsTheLayout) {
  shippedLayout("A.cLay", named("Alpha"));
  editor().Configure();
  const CombinerLayoutRef before = editor().SelectedLayout;
  // Keeps the old layout object alive during the refill, so a new one cannot get the same address
  // and compare equal below.
  const Variant oldTag = editor().layoutSelector.item[3].Tag;
  // Qt reports the Mac's Option key as AltModifier and its Control key as MetaModifier.
  Keyboard::SetModifiersForTesting(Qt::AltModifier | Qt::MetaModifier);
  EXPECT_FALSE(editor().layoutSelector_ItemSelected(3));
  EXPECT_EQ(editor().SelectedLayout, before);
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kTextEditor);
  ASSERT_EQ(editor().layoutSelector.Count(), 7);
  // The refilled chooser has the same seven entries, but the one at index 3 holds a new object.
  // SelectedLayout still points at the layout chosen before.
  EXPECT_NE(editor().layoutSelector.item[3].Tag.As<Object>(), oldTag.As<Object>());
  // Option alone chooses as usual.
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  // Looked up by name, since the shipped layout moves the built-ins by one: "Greeting Card" is at
  // index 4 here and at 3 without it.
  editor().layoutSelector_ItemSelected(entryOf(editor(), "Greeting Card"));
  EXPECT_EQ(editor().SelectedLayout->Name, GreetingCardCombinerLayout::kName());
}

TEST_F(ChooserTest, ChoosingClearsTheSelectionsAndTheTextPanel) {
  shippedLayout("A.cLay", layoutText({"Name: Alpha", "Image: 0,0,50,50\t\tFFFFFF\t0\t0\t100",
                                      "Text: 50,50,50,50\t000000\tHelvetica\t0\tHello\t0\t100"}));
  editor().Configure();
  // The page's items follow the lines of the layout file, the image slot first and then the text.
  // The casts fail if that order changes.
  auto slot = std::dynamic_pointer_cast<imageLayoutObject>(editor().SelectedLayout->item[0]);
  auto text = std::dynamic_pointer_cast<TextLayoutObject>(editor().SelectedLayout->item[1]);
  ASSERT_TRUE(slot && text);
  slot->Selected = true;
  editor().selectedImageObject = slot;
  editor().SelectedTextObject = text;
  editor().textEditor.Enabled(true);
  editor().textField.setText("Hello");
  // Entry 0 is the layout already selected, so the clearing must not depend on the layout
  // changing.
  EXPECT_FALSE(editor().layoutSelector_ItemSelected(0));
  EXPECT_FALSE(slot->Selected);
  EXPECT_FALSE(editor().selectedImageObject);
  EXPECT_FALSE(editor().SelectedTextObject);
  EXPECT_FALSE(editor().textEditor.Enabled());
  EXPECT_TRUE(editor().textField.text().isEmpty());
  EXPECT_EQ(editor().textTypeFace.currentIndex(), -1);
}

TEST_F(ChooserTest, CardAndSizePanelsAreFilledFromTheirLayout) {
  editor().Configure();
  auto card = editor().layoutSelector.item[3].Tag.As<GreetingCardCombinerLayout>();
  ASSERT_TRUE(card);
  // Set before the entry is chosen, because choosing is what fills the panel. Folds of 2 must
  // check the second button, at index 1.
  card->Folds = 2;
  editor().layoutSelector_ItemSelected(3);
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kCardEditor);
  EXPECT_TRUE(editor().GreetingsCardType[1].isChecked());
  EXPECT_FALSE(editor().GreetingsCardType[0].isChecked());

  auto size = editor().layoutSelector.item[5].Tag.As<SpecificSizeLayout>();
  ASSERT_TRUE(size);
  editor().layoutSelector_ItemSelected(5);
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kSizeEditor);
  EXPECT_EQ(editor().sizeSelector.List(editor().sizeSelector.ListIndex()), "3.5 x 5");
  EXPECT_EQ(editor().specificSizeWidth.text(), "3.5");
  EXPECT_EQ(editor().SpecificSizeHeight.text(), "5");
  // The flag must be down again once the panel is filled.
  EXPECT_FALSE(editor().updating);

  // A size equal to a preset but not the preset's own object shows "Custom".
  size->CurrentSize = Pair::Create(Variant(8), Variant(10));
  size->PrintOne = true;
  editor().layoutSelector_ItemSelected(5);
  EXPECT_EQ(editor().sizeSelector.List(editor().sizeSelector.ListIndex()), "Custom");
  EXPECT_EQ(editor().specificSizeWidth.text(), "8");
  EXPECT_TRUE(editor().specificSizePrintOne.isChecked());

  editor().layoutSelector_ItemSelected(1);
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kMosaicEditor);
  editor().layoutSelector_ItemSelected(0);
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kTextEditor);
}

TEST_F(ChooserTest, ChoosingRebuildsABuiltInLayoutForTheImageSet) {
  editor().Configure();
  // The images come after Configure, so the chooser's layout was made before they were there. Its
  // slots can only match the set if choosing the entry rebuilds it.
  putImage(0, imageRef(40, 30));
  putImage(1, imageRef(30, 40));
  editor().layoutSelector_ItemSelected(0); // "All Images"
  // A second layout built from the same set gives the expected number of slots, so the test does
  // not fix a count of its own. The check that it is not empty keeps two empty pages from passing
  // as equal.
  AllImagesCombinerLayout expected;
  expected.RebuildDynamicLayout(*editor().items);
  ASSERT_FALSE(expected.item.empty());
  EXPECT_EQ(editor().SelectedLayout->item.size(), expected.item.size());
}
