#include "engine/plumoraProcessorLite.h"

#include <gtest/gtest.h>

#include "EngineFakes.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

namespace {

// A processor whose stacks are recording modules: F0..F3 in front, B0..B1 behind.
class ProcessorTest : public ::testing::Test {
protected:
  void SetUp() override {
    p.myDisplay = &canvas;
    p.myEffectEditor = &panel;
    p.Startup();
    auto& fore = const_cast<std::vector<effectModuleRef>&>(p.ForegroundStack());
    auto& back = const_cast<std::vector<effectModuleRef>&>(p.BackgroundStack());
    fore.clear();
    back.clear();
    for (int i = 0; i < 4; ++i)
      fore.push_back(make("F" + std::to_string(i), 1 << i));
    for (int i = 0; i < 2; ++i)
      back.push_back(make("B" + std::to_string(i), 100));
    p.Document = doc;
    p.UpdateStarted = [this](plumoraProcessorLite&) { events.push_back("started"); };
    p.UpdateFinished = [this](plumoraProcessorLite&) { events.push_back("finished"); };
    p.SelectedEffectChanged = [this](plumoraProcessorLite&) { events.push_back("selected"); };
  }
  void TearDown() override { System::SetMicrosecondsSourceForTesting(nullptr); }

  std::shared_ptr<RecordingModule> make(const std::string& id, int add) {
    auto m = effectModule::Make<RecordingModule>(id, id, add);
    m->log = &ran;
    m->Enabled(true);
    return m;
  }
  RecordingModule& fore(int i) { return static_cast<RecordingModule&>(*p.ForegroundStack()[i]); }
  RecordingModule& back(int i) { return static_cast<RecordingModule&>(*p.BackgroundStack()[i]); }

  plumoraProcessorLite p;
  FakeCanvas canvas;
  FakePanel panel;
  std::shared_ptr<FakeDocument> doc = std::make_shared<FakeDocument>();
  std::vector<std::string> ran, events;
};

} // namespace

TEST_F(ProcessorTest, CountIsTheLastIndexAndItemIsNilOutside) {
  EXPECT_EQ(p.Count(), 3);
  EXPECT_EQ(p.item(4), nullptr);
  EXPECT_EQ(p.item(-1), nullptr);
  plumoraProcessorLite empty;
  EXPECT_EQ(empty.Count(), -1);
  EXPECT_EQ(empty.item(0), nullptr);
  EXPECT_THROW(empty.BlendMode(), NilObjectException);
  empty.BlendMode(3); // ignored before Startup
}

TEST_F(ProcessorTest, ChangeItemOrderAppendsOutOfRangeTargetsAndDropsCaches) {
  p.ChangeItemOrder(0, -1);
  EXPECT_EQ(p.item(3)->ID, "F0");
  p.ChangeItemOrder(1, 99);
  EXPECT_EQ(p.item(3)->ID, "F2");
  p.ChangeItemOrder(0, 0);
  EXPECT_EQ(p.item(0)->ID, "F1");
  EXPECT_EQ(back(0).cacheResets, 3);
}

TEST_F(ProcessorTest, FindsModulesByIDWithoutCase) {
  EXPECT_EQ(p.ItemVIaID("f2"), p.item(2));
  EXPECT_EQ(p.ItemPositionViaID("F3"), 3);
  std::vector<std::string> log;
  System::SetLogSinkForTesting([&](const std::string& s) { log.push_back(s); });
  EXPECT_EQ(p.ItemVIaID("nope"), nullptr);
  EXPECT_EQ(p.ItemPositionViaID("nope"), -1);
  System::SetLogSinkForTesting(nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"Cannot find a module with the ID: nope"});
}

TEST_F(ProcessorTest, SelectionMovesFocusAndParent) {
  p.SelectEffect(1);
  EXPECT_EQ(fore(1).gotFocus, 1);
  EXPECT_EQ(fore(1).Parent, &panel);
  p.SelectEffect(1); // same module: the prefix is rebuilt, no event
  p.SelectEffect(2);
  EXPECT_EQ(fore(1).lostFocus, 1);
  EXPECT_EQ(fore(1).Parent, nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"selected", "selected"}));
  p.SelectEffect(-1);
  EXPECT_EQ(p.SelectedEffect(), p.item(2));
}

TEST_F(ProcessorTest, PreviewRunsTheSelectedModuleAndThoseAfterItLive) {
  p.UpdatePreview(true);
  EXPECT_EQ(ran, (std::vector<std::string>{"F0", "F1", "F2", "F3"}));
  EXPECT_EQ(redAt(doc->PreviewAfter), 100 + 15);
  p.SelectEffect(2); // the prefix holds F0 and F1
  ran.clear();
  p.UpdatePreview(false);
  EXPECT_EQ(ran, (std::vector<std::string>{"F2", "F3"}));
  EXPECT_EQ(redAt(doc->PreviewAfter), 100 + 15);
  EXPECT_EQ(doc->generated, 1);
  EXPECT_EQ(events,
            (std::vector<std::string>{"started", "finished", "selected", "started", "finished"}));
  EXPECT_EQ(canvas.updates, (std::vector<bool>{false, true}));
}

TEST_F(ProcessorTest, DisabledModulesAreSkippedAndEnablingBeforeThePointRebuilds) {
  p.SelectEffect(3);
  fore(1).Enabled(false);
  p.EffectEnabledChanged(1);
  ran.clear();
  p.UpdatePreview(false);
  EXPECT_EQ(redAt(doc->PreviewAfter), 100 + 1 + 4 + 8);
  ran.clear();
  p.EffectEnabledChanged(3); // at the point: nothing to rebuild
  EXPECT_TRUE(ran.empty());
}

TEST_F(ProcessorTest, BlendingUsesTheCachedBackgroundLayerAndIsSkippedWhenItChangesNothing) {
  p.UpdatePreview(true);
  EXPECT_EQ(back(0).applied, 0) << "mode 0 at full opacity needs no background";
  p.BlendAlpha = 0.5f;
  p.UpdatePreview(false);
  p.UpdatePreview(false);
  EXPECT_EQ(back(0).applied, 1) << "the background layer is rendered once";
  // Normal at one half: (100+200)/2 and (115+...) mixed.
  EXPECT_EQ(redAt(doc->PreviewAfter), (115 + 255 + 1) / 2);
  p.BlendAlpha = 1.0f;
  p.BlendMode(1);
  p.UpdatePreview(false);
  EXPECT_EQ(back(0).applied, 1);
  EXPECT_EQ(redAt(doc->PreviewAfter), static_cast<int>(std::lround(115.0 * 255 / 255)));
}

TEST_F(ProcessorTest, TheBackgroundStackShowsAloneWhenCurrent) {
  p.BlendMode(2);
  p.UpdatePreview(true);
  p.ChangeStack(1);
  EXPECT_EQ(redAt(doc->PreviewAfter), 255);
  EXPECT_EQ(panel.selectedEffect, -1);
  events.clear();
  p.ChangeStack(1);
  EXPECT_TRUE(events.empty());
}

TEST_F(ProcessorTest, SlowModeStartsAbove400000Microseconds) {
  double now = 0;
  double step = 400000;
  System::SetMicrosecondsSourceForTesting([&] { return now += step; });
  p.UpdatePreview(true);
  EXPECT_EQ(p.debugProcessTime, 400000);
  EXPECT_FALSE(p.nonLiveMode);
  step = 400001;
  p.UpdatePreview(false);
  EXPECT_TRUE(p.nonLiveMode);
}

TEST_F(ProcessorTest, ATinyCanvasRendersNothingAndRaisesNothing) {
  canvas.w = 20;
  p.UpdatePreview(false);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(doc->generated, 0);
}

TEST_F(ProcessorTest, UpdateFinishedFollowsAnAbortAndAFailingModule) {
  doc->failPreviews = true;
  p.UpdatePreview(true);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
  EXPECT_TRUE(canvas.updates.empty());
  doc->failPreviews = false;
  fore(2).throwOnApply = true;
  events.clear();
  EXPECT_THROW(p.UpdatePreview(true), std::runtime_error);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
}

TEST_F(ProcessorTest, APreviewAfterResetRebuildsTheMissingPrefix) {
  p.UpdatePreview(true);
  auto& fore0 = const_cast<std::vector<effectModuleRef>&>(p.ForegroundStack());
  auto saved = fore0;
  p.Reset(); // drops the prefix cache; the document keeps its previews
  fore0 = saved;
  ran.clear();
  EXPECT_NO_THROW(p.UpdatePreview(false));
  EXPECT_EQ(ran.size(), 4u);
}

TEST_F(ProcessorTest, NoDocumentStillRepaintsAndRaisesBothEvents) {
  p.Document = nullptr;
  p.UpdatePreview(false);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
  EXPECT_EQ(canvas.updates.size(), 1u);
  EXPECT_EQ(p.Preview(), nullptr);
}

TEST_F(ProcessorTest, ConsistencyScaleFollowsTheLongerSide) {
  struct Case {
    int w, h;
    double scale;
  } cases[] = {
      {1024, 768, 1.6}, {768, 1024, 1.6}, {640, 480, 1.0}, {800, 500, 1.25}, {3000, 2000, 4.6875}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(plumoraProcessorLite::ConsistencyScaleFor(c.w, c.h), c.scale);
  // Preview and full size see the same scale relative to their own picture.
  p.UpdatePreview(true);
  const double preview = fore(0).scales.back();
  EXPECT_DOUBLE_EQ(preview, doc->PreviewBase->Width() / 640.0);
  p.Process(doc->original, false);
  EXPECT_DOUBLE_EQ(fore(0).scales.back() / doc->original->Width(),
                   preview / doc->PreviewBase->Width());
}

TEST_F(ProcessorTest, FullSizeRenderBlendsAndRestoresThePreviewState) {
  p.UpdatePreview(true);
  p.foregroundScaleSize = Point::Create(10, 10);
  p.foregroundScaleTopleft = Point::Create(1, 2);
  PointRef size = p.foregroundScaleSize;
  events.clear();
  p.BlendAlpha = 0.5f;
  PictureRef full = p.Process(doc->original, true);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->Width(), 300);
  EXPECT_EQ(p.foregroundScaleSize, size);
  EXPECT_TRUE(events.empty());
  p.Preview();
  EXPECT_DOUBLE_EQ(fore(0).scales.back(), 300 / 640.0);
}

// Whichever stacks have work, the full-size render leaves its input as it was
// and returns a picture of its own: the foreground (1+2+4+8 added) blended
// over the background (100 added per enabled module) as the blend settings say.
TEST_F(ProcessorTest, FullSizeRenderLeavesItsInputAloneAndReturnsAPictureOfItsOwn) {
  struct Case {
    bool foreground, background;
    int mode;
    float alpha;
    int red;
  } cases[] = {
      {true, false, 0, 1.0f, 115},
      {true, true, 0, 1.0f, 115},
      {true, true, 1, 1.0f, 115 * 255 / 255},
      {true, true, 0, 0.5f, (115 + 255 + 1) / 2},
      {false, false, 0, 1.0f, 100},
      {false, true, 0, 0.5f, (100 + 255 + 1) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foreground << c.background << c.mode << c.alpha);
    for (int i = 0; i < 4; ++i)
      fore(i).Enabled(c.foreground);
    for (int i = 0; i < 2; ++i)
      back(i).Enabled(c.background);
    p.BlendMode(c.mode);
    p.BlendAlpha = c.alpha;
    PictureRef full = p.Process(doc->original, false);
    ASSERT_TRUE(full);
    EXPECT_NE(full, doc->original);
    EXPECT_FALSE(full->HasMask());
    EXPECT_EQ(redAt(full, 299, 199), c.red);
    EXPECT_EQ(redAt(doc->original, 299, 199), 100);
    // The result is the caller's: writing into it changes nothing the processor keeps.
    full->scanLine(0)[0] = makePixel(1, 2, 3);
    EXPECT_EQ(redAt(doc->original), 100);
  }
}

TEST_F(ProcessorTest, AForegroundShrunkBelowAPixelLeavesTheBackgroundAlone) {
  p.UpdatePreview(true);
  const PictureRef before = doc->PreviewAfter;
  p.foregroundScaleSize = Point::Create(0, 4);
  p.foregroundScaleTopleft = Point::Create(1, 1);
  p.UpdatePreview(false);
  ASSERT_TRUE(doc->PreviewAfter);
  EXPECT_EQ(doc->PreviewAfter->Width(), before->Width());
  EXPECT_EQ(doc->PreviewAfter->Height(), before->Height());
  EXPECT_EQ(redAt(doc->PreviewAfter), 255); // the background layer's
  EXPECT_TRUE(p.Preview());
}

TEST_F(ProcessorTest, PreviewWithASelectionIsADistinctBuffer) {
  p.UpdatePreview(true);
  EXPECT_EQ(p.Preview(), doc->PreviewAfter);
  p.SelectEffect(0);
  PictureRef shown = p.Preview();
  EXPECT_NE(shown, doc->PreviewAfter);
  EXPECT_EQ(shown->Depth(), 24);
  EXPECT_EQ(redAt(shown), redAt(doc->PreviewAfter));
}

// The selected module marks what is shown, never the rendered preview: from
// the first paint, once it starts marking, once it stops, and across renders.
TEST_F(ProcessorTest, MarksGoOnTheShownPreviewOnly) {
  p.UpdatePreview(true);
  p.SelectEffect(1);
  const struct {
    bool marks, render;
  } steps[] = {{false, false}, {true, false},  {true, false},
               {true, true},   {false, false}, {false, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << step.marks << step.render);
    fore(1).marksPreview = step.marks;
    if (step.render) {
      fore(3).add += 1;
      p.UpdatePreview(false);
    }
    const int rendered = redAt(doc->PreviewAfter, 1, 0);
    const PictureRef shown = p.Preview();
    EXPECT_EQ(redAt(shown), step.marks ? 255 : rendered);
    EXPECT_EQ(redAt(shown, 1, 0), rendered);
    EXPECT_EQ(redAt(doc->PreviewAfter), rendered);
  }
}

TEST(plumoraProcessorLiteSlider, OpacityRoundsBothWays) {
  for (int v = 0; v <= 100; ++v)
    EXPECT_EQ(
        plumoraProcessorLite::OpacityToSliderValue(plumoraProcessorLite::SliderValueToOpacity(v)),
        v);
}
