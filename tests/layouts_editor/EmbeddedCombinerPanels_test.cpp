// The designed face and the swap of the tool panel above the page preview,
// with the animation clock driven here (24 frames a second).
#include <gtest/gtest.h>

#include "LayoutsEditorTestSupport.h"
#include "uikit/windows/AnimationCore.h"

namespace {

// Nothing moves by itself in these tests; each slide advances only when a test ticks the clock,
// which makes the positions in between repeatable.
class PanelsTest : public LayoutsEditorTest {
protected:
  void SetUp() override {
    LayoutsEditorTest::SetUp();
    AnimationCore::Start();
  }
  // Ticks the shared animation clock by whole frames.
  static void frames(int n) {
    for (int i = 0; i < n; ++i)
      AnimationCore::Tick();
  }
  QRect preview() { return editor().displayArea.geometry(); }
};

} // namespace

// Qt reports geometry relative to the parent widget, so small values such as (4, 6) are places
// inside a panel, not in the editor.
TEST_F(PanelsTest, DesignedPlaces) {
  EmbeddedCombiner& e = editor();
  const struct {
    QWidget* control;
    QRect bounds;
  } rows[] = {
      {&e.displayArea, {166, 32, 635, 413}},
      {&e.layoutSelector, {166, 447, 635, 123}},
      {&e.ScrollBar1, {166, 570, 634, 12}},
      {&e.imageList, {-1, 0, 166, 560}},
      {&e.ImageListTools, {-1, 559, 166, 25}},
      {&e.textEditor, {166, 0, 635, 32}},
      {&e.mosaicEditor, {164, 642, 639, 107}},
      {&e.GreetingsCardTools, {166, 604, 635, 32}},
      {&e.BannerOptions, {166, 755, 635, 32}},
      {&e.SpecificSizeTools, {166, 793, 635, 32}},
      {&e.textField, {4, 6, 373, 22}},
      {&e.TextColor, {389, 6, 38, 22}},
      {&e.textTypeFace, {437, 6, 190, 20}},
      {&e.SubjectWell, {4, 7, 137, 94}},
      {&e.mosaicGenerateButton, {427, 26, 100, 20}},
      {&e.specificSizePrintOne, {475, 7, 150, 20}},
  };
  for (const auto& r : rows)
    EXPECT_EQ(r.control->geometry(), r.bounds) << r.control->metaObject()->className();
  // isVisibleTo() tells whether the control would show along with the editor, which this test
  // never shows. The text panel starts visible but disabled, as no text is selected.
  EXPECT_TRUE(e.textEditor.isVisibleTo(&e));
  EXPECT_FALSE(e.textEditor.Enabled());
  EXPECT_FALSE(e.mosaicEditor.isVisibleTo(&e));
  EXPECT_EQ(e.mosaicRows.currentText(), "30");
  EXPECT_EQ(e.mosaicRows.count(), 6);
  EXPECT_FALSE(e.mosaicOverlay.isVisibleTo(&e));
  EXPECT_TRUE(e.GreetingsCardType[0].isChecked());
  EXPECT_EQ(e.sttext[1].Text(), "Card Type:");
  EXPECT_EQ(e.BannerPagesWide.text(), "2");
  EXPECT_EQ(e.lastEditor, EmbeddedCombiner::kTextEditor);
}

// With 100 more across and 50 more down, the preview grows both ways, the image list only in
// height, and the selector widens and moves down. In the text panel the field widens while the
// font box keeps its size and moves right.
TEST_F(PanelsTest, TheAnchorsFollowAWiderTallerEditor) {
  // Qt holds back the resize event of a hidden widget until it is shown, so the editor is shown
  // first.
  editor().show();
  editor().resize(EmbeddedCombiner::kWidth + 100, EmbeddedCombiner::kHeight + 50);
  EXPECT_EQ(editor().displayArea.geometry(), QRect(166, 32, 735, 463));
  EXPECT_EQ(editor().layoutSelector.geometry(), QRect(166, 497, 735, 123));
  EXPECT_EQ(editor().imageList.geometry(), QRect(-1, 0, 166, 610));
  EXPECT_EQ(editor().ImageListTools.geometry(), QRect(-1, 609, 166, 25));
  EXPECT_EQ(editor().textEditor.width(), 735);
  EXPECT_EQ(editor().textField.geometry(), QRect(4, 6, 473, 22));
  EXPECT_EQ(editor().textTypeFace.geometry(), QRect(537, 6, 190, 20));
}

// The panels swap at once, but the preview slides. Its top ends at the mosaic panel's height of
// 107 and its bottom stays at 445, which leaves 445 - 107 = 338.
TEST_F(PanelsTest, TextToMosaicSlidesThePreviewUnderThePanel) {
  editor().ChangeEditor(EmbeddedCombiner::kMosaicEditor);
  EXPECT_EQ(editor().mosaicEditor.y(), 0);
  EXPECT_TRUE(editor().mosaicEditor.isVisibleTo(&editor()));
  EXPECT_EQ(editor().textEditor.y(), -204);
  EXPECT_EQ(preview(), QRect(166, 32, 635, 413));
  frames(6); // 0.25 s
  EXPECT_EQ(preview(), QRect(166, 107, 635, 338));
  EXPECT_TRUE(AnimationCore::Tasks().empty());
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kMosaicEditor);
}

// Without a panel the preview takes the whole 445 from the top. Going back to a panel must work
// from this state too; the card panel is 32 high, so the preview ends with 413.
TEST_F(PanelsTest, KindFourPutsThePanelAwayAndShowsNone) {
  editor().ChangeEditor(EmbeddedCombiner::kNoEditor);
  EXPECT_EQ(editor().textEditor.y(), -204);
  frames(6);
  EXPECT_EQ(preview(), QRect(166, 0, 635, 445));
  EXPECT_EQ(editor().lastEditor, EmbeddedCombiner::kNoEditor);
  editor().ChangeEditor(EmbeddedCombiner::kCardEditor);
  EXPECT_EQ(editor().GreetingsCardTools.y(), 0);
  frames(6);
  EXPECT_EQ(preview(), QRect(166, 32, 635, 413));
}

// The second swap begins halfway through the first slide, so two animations compete for the
// preview. The later one must win, with no task left over.
TEST_F(PanelsTest, ASecondSwapWithinTheSlideEndsAtItsOwnBounds) {
  editor().ChangeEditor(EmbeddedCombiner::kMosaicEditor);
  frames(3);
  const QRect midway = preview();
  EXPECT_GT(midway.y(), 32);
  EXPECT_LT(midway.y(), 107);
  const int bottom = midway.y() + midway.height();
  // Top and height are whole pixels in mid-slide, so their sum may be one off.
  EXPECT_NEAR(bottom, 445, 1);
  editor().ChangeEditor(EmbeddedCombiner::kTextEditor);
  EXPECT_EQ(editor().mosaicEditor.y(), -204);
  EXPECT_EQ(editor().textEditor.y(), 0);
  // The second slide starts from where the first stood and outlasts it.
  frames(12);
  EXPECT_TRUE(AnimationCore::Tasks().empty());
  // The second slide keeps the bottom edge it found on starting, so the expected height derives
  // from the midway rectangle instead of a fixed 413.
  EXPECT_EQ(preview(), QRect(166, 32, 635, bottom - 32));
}

// Asking for the panel already shown starts no slide and moves nothing, but the focus still leaves
// the text field.
TEST_F(PanelsTest, TheKindShownOnlyTakesTheFocusAway) {
  editor().show();
  editor().textField.setFocus();
  editor().ChangeEditor(EmbeddedCombiner::kTextEditor);
  EXPECT_FALSE(editor().textField.hasFocus());
  EXPECT_TRUE(AnimationCore::Tasks().empty());
  EXPECT_EQ(editor().textEditor.y(), 0);
}
