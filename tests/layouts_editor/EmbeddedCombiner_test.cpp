// The container's life cycle, its count text, the exchange of two keys and
// what the Export dialog reads of it.
#include <gtest/gtest.h>

#include "LayoutsEditorTestSupport.h"
#include "layouts/builtin/GreetingCardCombinerLayout.h"

#include <typeinfo>

namespace {

class EmbeddedCombinerTest : public LayoutsEditorTest {};

std::vector<std::string> sizeRows(EmbeddedCombiner& e) {
  std::vector<std::string> rows;
  for (int i = 0; i < e.sizeSelector.ListCount(); ++i)
    rows.push_back(e.sizeSelector.List(i));
  return rows;
}

// Seven presets fill rows 0 to 6, the separator is row 7 and Custom is row 8. Comparing the whole
// list also catches a second fill that appends the rows again.
const std::vector<std::string> kSizeRows = {"2 x 2",   "3.5 x 5", "4 x 5", "5 x 7", "8 x 10",
                                            "11 x 14", "16 x 14", "-",     "Custom"};

} // namespace

TEST_F(EmbeddedCombinerTest, ConfigureSetsUpOnceUntilResetAll) {
  EXPECT_FALSE(editor().Configured);
  EXPECT_FALSE(editor().items);
  editor().Configure();
  ASSERT_TRUE(editor().Configured);
  ASSERT_TRUE(editor().items && editor().scannedFolders && editor().myOptions);
  EXPECT_EQ(editor().myOptions->ScaleMode, 2);
  EXPECT_EQ(editor().layoutSelector.myScrollBar, &editor().ScrollBar1);
  EXPECT_EQ(sizeRows(editor()), kSizeRows);
  // Row 7 is the separator, which carries no size.
  EXPECT_EQ(editor().sizeSelector.RowTag(7).As<Pair>(), nullptr);

  // A second Configure changes nothing.
  putImage(0, imageRef(20, 20));
  // 1 differs from the 2 that Configure sets, so a second setup would show by putting the 2 back.
  editor().myOptions->ScaleMode = 1;
  const CombinerLayoutRef layout = editor().SelectedLayout;
  const DictionaryRef set = editor().items;
  editor().Configure();
  EXPECT_EQ(editor().items, set);
  EXPECT_EQ(editor().items->Count(), 1);
  EXPECT_EQ(editor().SelectedLayout, layout);
  EXPECT_EQ(editor().myOptions->ScaleMode, 1);
  EXPECT_EQ(sizeRows(editor()), kSizeRows);

  // After ResetAll the next Configure starts afresh.
  editor().ResetAll();
  EXPECT_FALSE(editor().Configured);
  EXPECT_FALSE(editor().SelectedLayout);
  EXPECT_FALSE(editor().items);
  EXPECT_EQ(editor().layoutSelector.Count(), 0);
  editor().Configure();
  EXPECT_EQ(editor().myOptions->ScaleMode, 2);
  EXPECT_EQ(sizeRows(editor()), kSizeRows);
  // layout still holds the old object, so a new one cannot be given the same address and be
  // mistaken for it.
  EXPECT_NE(editor().SelectedLayout, layout);
  EXPECT_EQ(editor().SelectedLayout, editor().layoutSelector.item[0].Tag.As<CombinerLayout>());
}

TEST_F(EmbeddedCombinerTest, ResetEmptiesTheSetAndResetAllEverything) {
  editor().Configure();
  editor().layoutSelector_ItemSelected(1); // the mosaic panel
  const CombinerLayoutRef layout = editor().SelectedLayout;
  const CombinerRenderingOptionsRef options = editor().myOptions;
  putImage(0, imageRef(20, 20));
  putImage(1, imageRef(20, 20));
  editor().lastimageCount = 2;
  editor().scannedFolders->Value(Variant("/somewhere"), Variant(true));

  editor().Reset();
  // Reset leaves an empty set in place, whereas ResetAll further down lets go of it, so code that
  // runs after ResetAll must expect items to be null until the next Configure.
  ASSERT_TRUE(editor().items);
  EXPECT_EQ(editor().items->Count(), 0);
  EXPECT_EQ(editor().lastimageCount, 0);
  // The layout, the options and the scanned folders outlast a Reset, and so does the open mosaic
  // panel.
  EXPECT_EQ(editor().SelectedLayout, layout);
  EXPECT_EQ(editor().myOptions, options);
  EXPECT_TRUE(editor().Configured);
  EXPECT_TRUE(editor().scannedFolders->HasKey(Variant("/somewhere")));
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kMosaicEditor);

  // Filled again, and given a drop zone, so that ResetAll has something of its own to clear.
  putImage(0, imageRef(20, 20));
  editor().DropZone = std::make_shared<imageLayoutObject>();
  editor().ResetAll();
  EXPECT_FALSE(editor().items);
  EXPECT_FALSE(editor().scannedFolders);
  EXPECT_FALSE(editor().DropZone);
  EXPECT_FALSE(editor().SelectedLayout);
  EXPECT_FALSE(editor().Configured);
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kTextEditor);
  EXPECT_EQ(editor().textEditor.y(), 0);
  EXPECT_EQ(editor().imageList.ListCount(), 0);
  // isVisibleTo() asks whether the list would show if the editor did; isVisible() would be false
  // whenever the editor itself is not on screen.
  EXPECT_TRUE(editor().imageList.isVisibleTo(&editor()));
}

TEST_F(EmbeddedCombinerTest, ResetStopsARunningMosaic) {
  editor().Configure();
  for (int key = 0; key < 3; ++key)
    putImage(key, imageRef(64, 48, Color(40 * key, 80, 200 - 40 * key)));
  editor().artStudent.PlumProcess(editor().items, 40);
  // The process has to be under way here, or the zero status after Reset would prove nothing.
  ASSERT_EQ(editor().artStudent.Status(), 2);
  editor().Reset();
  EXPECT_EQ(editor().artStudent.Status(), 0);
  EXPECT_FALSE(editor().artStudent.IsRunning());
  EXPECT_TRUE(editor().artStudent.Locations.empty());
}

TEST_F(EmbeddedCombinerTest, InfoTextCountsTheListRows) {
  const struct {
    int rows;
    const char* text;
  } cases[] = {{0, "0 Images"}, {1, "1 Image"}, {2, "2 Images"}};
  for (const auto& c : cases) {
    editor().imageList.DeleteAllRows();
    // Rows go straight into the list while items is still null, which shows that the text counts
    // rows and not the set. Of the three counts, 1 takes the singular.
    for (int i = 0; i < c.rows; ++i)
      editor().imageList.AddRow("");
    EXPECT_EQ(editor().InfoText(), c.text);
  }
}

TEST_F(EmbeddedCombinerTest, SwapExchangesOrMovesWhatTheKeysHold) {
  const struct {
    bool a, b;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    editor().items = Dictionary::Create();
    CombinerItemRefRef atA = imageRef(10, 10), atB = imageRef(12, 12);
    if (c.a)
      putImage(3, atA);
    if (c.b)
      putImage(-42, atB);
    editor().Swap(3, -42);
    const DictionaryRef& set = editor().items;
    // A key whose item moved away must be gone, not left with an empty value: when a alone is
    // true, the count is 1, -42 is present and 3 is absent.
    EXPECT_EQ(set->Count(), (c.a ? 1 : 0) + (c.b ? 1 : 0));
    EXPECT_EQ(set->HasKey(Variant(-42)), c.a);
    EXPECT_EQ(set->HasKey(Variant(3)), c.b);
    if (c.a) {
      EXPECT_EQ(set->Value(Variant(-42)).As<CombinerItemRef>(), atA);
    }
    if (c.b) {
      EXPECT_EQ(set->Value(Variant(3)).As<CombinerItemRef>(), atB);
    }
  }
  // A key with itself changes nothing.
  editor().items = Dictionary::Create();
  CombinerItemRefRef one = imageRef(10, 10);
  putImage(5, one);
  // Moving an item onto its own key and then removing the source would lose it, so equal keys get
  // a check of their own.
  editor().Swap(5, 5);
  EXPECT_EQ(editor().items->Count(), 1);
  EXPECT_EQ(editor().items->Value(Variant(5)).As<CombinerItemRef>(), one);
}

TEST_F(EmbeddedCombinerTest, TheExportDialogReadsTheEditor) {
  IExportLayoutSource& source = editor().ExportSource();
  EXPECT_FALSE(source.SelectedLayout());
  EXPECT_FALSE(source.myOptions());
  editor().Configure();
  putImage(0, imageRef(30, 20));
  EXPECT_EQ(source.SelectedLayout(), editor().SelectedLayout);
  EXPECT_EQ(source.myOptions(), editor().myOptions);
  // Compared by address: items() hands out the editor's own dictionary, while CopyItems() below
  // gives entries that are new objects.
  EXPECT_EQ(&source.items(), editor().items.get());

  // The copies a worker draws share nothing that drawing changes.
  editor().layoutSelector_ItemSelected(3); // "Greeting Card"
  auto card = std::dynamic_pointer_cast<GreetingCardCombinerLayout>(editor().SelectedLayout);
  ASSERT_TRUE(card);
  card->Folds = 2;
  CombinerLayoutRef copy = source.CopySelectedLayout();
  auto copiedCard = std::dynamic_pointer_cast<GreetingCardCombinerLayout>(copy);
  ASSERT_TRUE(copiedCard);
  EXPECT_NE(copiedCard, card);
  EXPECT_EQ(copiedCard->Folds, 2);
  ASSERT_EQ(copy->item.size(), card->item.size());
  for (size_t i = 0; i < copy->item.size(); ++i) {
    EXPECT_NE(copy->item[i], card->item[i]);
    // typeid on the dereferenced pointers compares the objects' real types, so a copy cut down to
    // a base class would fail.
    EXPECT_EQ(typeid(*copy->item[i]), typeid(*card->item[i]));
    EXPECT_EQ(copy->item[i]->Left, card->item[i]->Left);
  }
  DictionaryRef items = source.CopyItems();
  ASSERT_EQ(items->Count(), 1);
  auto original = editor().items->Value(Variant(0)).As<CombinerItemRef>();
  auto copied = items->Value(Variant(0)).As<CombinerItemRef>();
  // The entry must be a new object while its Preview still equals the original's, so a worker that
  // changes its entry leaves the editor's entry alone.
  EXPECT_NE(copied, original);
  EXPECT_EQ(copied->Preview, original->Preview);
}
