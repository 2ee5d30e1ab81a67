#include "effects/artistic_generators/EffectModuleConfetti.h"

#include <gtest/gtest.h>

#include "GeneratorTestSupport.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/RandomSource.h"

using namespace gentest;

namespace {

std::vector<QPointF> Corners(const Object2DRef& shape) {
  std::vector<QPointF> points;
  const QPainterPath path = static_cast<const FigureShape&>(*shape).Outline();
  for (int i = 0; i < path.elementCount(); ++i)
    points.push_back(path.elementAt(i));
  return points;
}

bool Near(QPointF a, QPointF b) {
  return std::abs(a.x() - b.x()) < 1e-4 && std::abs(a.y() - b.y()) < 1e-4;
}

} // namespace

TEST(EffectModuleConfetti, RowsMenuAndSettings) {
  auto m = effectModule::Make<EffectModuleConfetti>();
  EXPECT_EQ(m->ID, "629ACFD7-A1C2-325C-767F-1972350657FD");
  EXPECT_EQ(m->Name, "Confetti");
  EXPECT_EQ(m->halfsize, 23);
  EXPECT_EQ(Rows(*m), (std::vector<Row>{{"Type:", EffectModuleControl::kPopupMenu},
                                        {"Quantity:", EffectModuleControl::kSlider},
                                        {"Random Color", EffectModuleControl::kCheckBox},
                                        {"Color:", EffectModuleControl::kColorWell},
                                        {"Max Size:", EffectModuleControl::kSlider}}));
  EXPECT_EQ(MenuTexts(*m, 0),
            (std::vector<std::string>{"Confetti", "Skinny Stars", "Thin Stars", "Fat Stars",
                                      "Chunky Stars", "Heart", "Flower"}));
  EXPECT_EQ(CheckedItem(*m, 0), 0);
  m->ResetSettings();
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"kind", "Opacity", "RandomColor", "StarColor",
                                                     "StarCount", "maxSize"}));
  EXPECT_EQ(m->Settings()->Value("maxSize").Type(), Variant::TypeSingle);
  EXPECT_EQ(m->Kind, 0);
  EXPECT_EQ(m->StarCount, 50);
  EXPECT_EQ(m->StarColor, Color(255, 255, 240));
  EXPECT_EQ(m->Opacity, 100);
  EXPECT_FLOAT_EQ(m->maxSize, 1.0f);
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 12.5);
  EXPECT_DOUBLE_EQ(m->ControlValue(4).DoubleValue(), 25);

  // Without the keys: ten white thin stars.
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Kind, 2);
  EXPECT_EQ(m->StarCount, 10);
  EXPECT_EQ(m->Opacity, 1);
  EXPECT_EQ(m->StarColor, Color(255, 255, 255));
  EXPECT_FALSE(m->RandomColor);
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 2.5);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Thin Stars");
}

TEST(EffectModuleConfetti, ControlsMapToTheirRanges) {
  auto m = effectModule::Make<EffectModuleConfetti>();
  m->ResetSettings();
  m->ControlValue(1, Variant(100));
  EXPECT_EQ(m->StarCount, 400);
  m->ControlValue(4, Variant(100));
  EXPECT_FLOAT_EQ(m->maxSize, 4.0f);
  m->ControlValue(2, Variant(true));
  EXPECT_TRUE(m->RandomColor);
  // Picking a colour switches random colours off.
  m->ControlValue(3, Variant(Color(9, 8, 7)));
  EXPECT_EQ(m->StarColor, Color(9, 8, 7));
  EXPECT_FALSE(m->RandomColor);
  m->ControlValue(5, Variant(42));
  EXPECT_EQ(m->ControlValue(5).IntegerValue(), 42);
  EXPECT_TRUE(m->ControlValue(6).IsNull());
  m->ControlValue(0, Variant(6));
  EXPECT_EQ(m->Kind, 6);
  m->Kind = 9; // the kiss has no item
  EXPECT_TRUE(m->ControlValue(0).IsNull());
}

TEST(EffectModuleConfetti, ShapeTable) {
  const auto& stars = EffectModuleConfetti::Stars();
  ASSERT_EQ(stars.size(), 10u);
  auto skinny = std::dynamic_pointer_cast<Group2D>(stars[0]);
  ASSERT_TRUE(skinny);
  ASSERT_EQ(skinny->Count(), 4);
  auto diagonal = std::dynamic_pointer_cast<CurveShape>(skinny->Item(2));
  ASSERT_TRUE(diagonal);
  EXPECT_DOUBLE_EQ(diagonal->X, -11.5);
  EXPECT_DOUBLE_EQ(diagonal->Y2, 11.5);
  EXPECT_DOUBLE_EQ(diagonal->BorderWidth, 2);
  for (int i : {1, 2, 3, 4, 5, 7, 8})
    EXPECT_TRUE(std::dynamic_pointer_cast<FigureShape>(stars[i])) << i;

  // The chunky star's five points.
  const auto chunky = Corners(stars[3]);
  const QPointF points[] = {{-16.1, 23}, {0, -23}, {16.1, 23}, {-23, -6.9}, {23, -6.9}};
  for (const QPointF& p : points) {
    bool found = false;
    for (const QPointF& c : chunky)
      found = found || Near(c, p);
    EXPECT_TRUE(found) << p.x() << "," << p.y();
  }
  // The horseshoe's two straight pieces at the top.
  const auto horseshoe = Corners(stars[8]);
  int top = 0;
  for (const QPointF& c : horseshoe)
    for (double x : {18.4, 6.9, -6.9, -18.4})
      top += Near(c, {x, -23});
  EXPECT_EQ(top, 4);
  auto sun = std::dynamic_pointer_cast<OvalShape>(stars[6]);
  ASSERT_TRUE(sun);
  EXPECT_DOUBLE_EQ(sun->X, -23);
  EXPECT_DOUBLE_EQ(sun->Width, 46);
  auto kiss = std::dynamic_pointer_cast<Group2D>(stars[9]);
  ASSERT_TRUE(kiss);
  EXPECT_EQ(kiss->Count(), 2);
}

TEST(EffectModuleConfetti, RendersDrawCopiesAndLeaveTheSharedShapesAlone) {
  auto m = effectModule::Make<EffectModuleConfetti>();
  m->ResetSettings();
  m->Kind = 7; // suns only
  m->StarCount = 30;
  m->maxSize = 2;
  m->StarColor = Color(250, 10, 10);
  SharedRandom().Seed(7);
  auto photo = Flat(200, 150, makePixel(0, 0, 80));
  RunModule(*m, photo);
  EXPECT_GT(Count(photo, makePixel(250, 10, 10)), 200);
  for (const Object2DRef& s : EffectModuleConfetti::Stars()) {
    EXPECT_EQ(s->Rotation, 0);
    EXPECT_EQ(s->Scale, 1);
    EXPECT_EQ(s->FillColor, Color());
  }
  // The picture's own drawing state is as it was.
  EXPECT_FALSE(photo->graphics().UseOldRenderer);
}

TEST(EffectModuleConfetti, RandomPlacementDiffersAndTheSameSeedRepeats) {
  auto m = effectModule::Make<EffectModuleConfetti>();
  m->ResetSettings();
  m->RandomColor = true;
  auto render = [&](uint32_t seed) {
    SharedRandom().Seed(seed);
    return RunModule(*m, Flat(120, 90, makePixel(0, 0, 0)));
  };
  EXPECT_TRUE(SamePixels(*render(3), *render(3)));
  EXPECT_FALSE(SamePixels(*render(3), *render(4)));
}

TEST(EffectModuleConfetti, NothingToDrawLeavesThePhoto) {
  auto m = effectModule::Make<EffectModuleConfetti>();
  m->ResetSettings();
  const struct {
    int32_t kind, count;
    float maxSize;
  } cases[] = {{0, 0, 1}, {0, -5, 1}, {0, 50, 0}, {11, 50, 1}, {-1, 50, 1}};
  for (const auto& c : cases) {
    m->Kind = c.kind;
    m->StarCount = c.count;
    m->maxSize = c.maxSize;
    auto photo = Flat(60, 40, makePixel(5, 6, 7));
    RunModule(*m, photo);
    EXPECT_EQ(Count(photo, makePixel(5, 6, 7)), 60 * 40) << c.kind << " " << c.count;
  }
}
