// The text, card, banner and print-size panels and the chooser's scroll bar.
#include <QTest>
#include <gtest/gtest.h>

#include "CombinerTestSupport.h"
#include "layouts/TextLayoutObject.h"
#include "layouts/builtin/BannerCombinerLayout.h"
#include "layouts/builtin/GreetingCardCombinerLayout.h"
#include "layouts/builtin/SpecificSizeLayout.h"

// The tests work the panels' widgets and read the result from the selected object and from
// renders, which gets one bool for each redraw.
class ToolPanelsTest : public CombinerTest {
protected:
  void SetUp() override {
    // The first print-size layout made fills the shared presets the size popup lists.
    SpecificSizeLayout presets;
    CombinerTest::SetUp();
  }
  std::shared_ptr<SpecificSizeLayout> sized() {
    auto l = std::make_shared<SpecificSizeLayout>();
    editor().SelectedLayout = l;
    return l;
  }
  int rowOf(const std::string& text) {
    for (int i = 0; i < editor().sizeSelector.ListCount(); ++i)
      if (editor().sizeSelector.List(i) == text)
        return i;
    return -1;
  }
};

TEST_F(ToolPanelsTest, WithoutATextObjectTheTextToolsChangeNothing) {
  auto text = std::make_shared<TextLayoutObject>();
  text->Text = "Summer";
  editor().SelectedLayout = std::make_shared<CombinerLayout>();
  // The object is in the layout but not in SelectedTextObject, through which the text tools write,
  // so the three edits below must leave it alone.
  editor().SelectedLayout->item.push_back(text);
  editor().renders.clear();
  editor().textField.setText("Winter");
  editor().TextColor.colorValue(Color(200, 0, 0));
  editor().TextColor_Changed();
  editor().textTypeFace.Text("Courier");
  EXPECT_EQ(text->Text, "Summer");
  EXPECT_TRUE(editor().renders.empty());
}

TEST_F(ToolPanelsTest, TheTextToolsEditTheSelectedTextObject) {
  auto text = std::make_shared<TextLayoutObject>();
  editor().SelectedTextObject = text;
  editor().textField.setText("Winter");
  EXPECT_EQ(text->Text, "Winter");
  editor().TextColor.colorValue(Color(200, 10, 20));
  // The handler is called by hand after the colour is set. The three renders expected below are
  // one each for the text, the colour and the type face.
  editor().TextColor_Changed();
  EXPECT_EQ(text->FillColor, Color(200, 10, 20));
  editor().textTypeFace.Text("Courier");
  EXPECT_EQ(text->TextFont, "Courier");
  EXPECT_EQ(editor().renders, (std::vector<bool>(3, false)));

  // While the editor writes the fields, only the text field still writes.
  editor().updating = true;
  editor().textTypeFace.Text("Helvetica");
  editor().textField.setText("Spring");
  EXPECT_EQ(text->TextFont, "Courier");
  EXPECT_EQ(text->Text, "Spring");
}

TEST_F(ToolPanelsTest, TheCardTypeSetsTheFolds) {
  auto card = std::make_shared<GreetingCardCombinerLayout>();
  editor().SelectedLayout = card;
  // The second button comes first so that the click on the first is a real change back: button 1
  // gives 2 folds, button 0 gives 1.
  editor().GreetingsCardType[1].click();
  EXPECT_EQ(card->Folds, 2);
  editor().GreetingsCardType[0].click();
  EXPECT_EQ(card->Folds, 1);
  EXPECT_EQ(editor().renders, (std::vector<bool>(2, false)));
}

TEST_F(ToolPanelsTest, APresetSizeFillsTheFieldsAndRedrawsOnce) {
  auto layout = sized();
  ASSERT_TRUE(layout);
  const int custom = editor().sizeSelector.ListCount() - 1;
  EXPECT_EQ(editor().sizeSelector.List(custom), "Custom");
  EXPECT_EQ(editor().sizeSelector.List(custom - 1), "-");
  // The "-" row is a separator: it cannot be chosen, and the keys pass over it.
  const QModelIndex line = editor().sizeSelector.model()->index(custom - 1, 0);
  EXPECT_FALSE(editor().sizeSelector.model()->flags(line) & Qt::ItemIsSelectable);
  EXPECT_FALSE(editor().sizeSelector.model()->flags(line) & Qt::ItemIsEnabled);
  // From the last preset, at custom - 2, one press of Down has to land on custom, two rows on.
  editor().sizeSelector.ListIndex(custom - 2);
  QTest::keyClick(&editor().sizeSelector, Qt::Key_Down);
  EXPECT_EQ(editor().sizeSelector.ListIndex(), custom);
  editor().sizeSelector.ListIndex(custom);
  editor().renders.clear();
  // Choosing the preset writes both size fields and the layout's pair, yet it must redraw once,
  // not once per field.
  editor().sizeSelector.ListIndex(rowOf("3.5 x 5"));
  EXPECT_EQ(editor().specificSizeWidth.text(), "3.5");
  EXPECT_EQ(editor().SpecificSizeHeight.text(), "5");
  EXPECT_FALSE(editor().specificSizeWidth.isEnabled());
  EXPECT_FALSE(editor().Label2.isEnabled());
  EXPECT_DOUBLE_EQ(layout->CurrentSize->Left.DoubleValue(), 3.5);
  EXPECT_DOUBLE_EQ(layout->CurrentSize->Right.DoubleValue(), 5);
  EXPECT_EQ(editor().renders, (std::vector<bool>{false}));

  const PairRef before = layout->CurrentSize;
  editor().renders.clear();
  editor().sizeSelector.ListIndex(custom);
  EXPECT_TRUE(editor().specificSizeWidth.isEnabled());
  EXPECT_TRUE(editor().Label1.isEnabled());
  // Custom unlocks the fields but keeps the very same pair, so the layout's size stays as it was
  // until something is typed.
  EXPECT_EQ(layout->CurrentSize, before);
  EXPECT_TRUE(editor().renders.empty());
}

TEST_F(ToolPanelsTest, TypedSizesBelowHalfAnInchGiveHalfAnInch) {
  auto layout = sized();
  struct Case {
    const char* text;
    double width;
  };
  // Text with no leading number ends at the minimum of 0.5, as zero-like and negative sizes do;
  // "7.5 in" counts by its leading 7.5.
  for (const Case c : {Case{"12", 12}, Case{"0.25", 0.5}, Case{"-1", 0.5}, Case{"abc", 0.5},
                       Case{"", 0.5}, Case{"7.5 in", 7.5}}) {
    SCOPED_TRACE(c.text);
    // A line edit reports a change when its text differs from before. Writing "4" first makes each
    // case a change and replaces a 0.5 left by the case before it.
    editor().specificSizeWidth.setText("4");
    editor().specificSizeWidth.setText(c.text);
    EXPECT_DOUBLE_EQ(layout->CurrentSize->Left.DoubleValue(), c.width);
  }
}

TEST_F(ToolPanelsTest, TheSizeToolsWriteNothingWhileTheEditorFillsThem) {
  auto layout = sized();
  const PairRef before = layout->CurrentSize;
  editor().updating = true;
  editor().specificSizeWidth.setText("9");
  editor().specificSizePrintOne.setChecked(true);
  EXPECT_EQ(layout->CurrentSize, before);
  EXPECT_FALSE(layout->PrintOne);
  editor().updating = false;
  // The box is still checked from the blocked attempt, and checking it again would signal nothing,
  // so it is unchecked first.
  editor().specificSizePrintOne.setChecked(false);
  editor().specificSizePrintOne.setChecked(true);
  EXPECT_TRUE(layout->PrintOne);
}

TEST_F(ToolPanelsTest, BannerPagesAreKeptFromOneToFifty) {
  auto banner = std::make_shared<BannerCombinerLayout>();
  editor().SelectedLayout = banner;
  struct Case {
    const char* text;
    int32_t pages;
  };
  // Numbers are held between 1 and 50, and fractions are cut, not rounded: "2.9" gives 2. Text
  // that is no number gives 1, like "0" and "-4".
  for (const Case c :
       {Case{"3", 3}, Case{"0", 1}, Case{"-4", 1}, Case{"x", 1}, Case{"51", 50}, Case{"2.9", 2}}) {
    SCOPED_TRACE(c.text);
    editor().BannerPagesWide.setText(c.text);
    editor().BannerPagesHigh.setText(c.text);
    EXPECT_EQ(banner->PagesHorizontally, c.pages);
    EXPECT_EQ(banner->PagesVertically, c.pages);
  }
}

TEST_F(ToolPanelsTest, TheScrollBarScrollsTheChooser) {
  // The maximum comes first so that 300 lies inside the bar's range when it is set.
  editor().ScrollBar1.Maximum(1000);
  editor().ScrollBar1.Value(300);
  EXPECT_EQ(editor().layoutSelector.tileOffset, 300);
}
