/*
 * Loads the border files of the real resources folder and checks that there are nine, that each
 * one's place in the list equals its kind, and that each has a preview from the start and a masked
 * frame once Image() is asked for.
 */
#include <gtest/gtest.h>

#include "borders/BorderStorage.h"
#include "borders/FrameMaker.h"
#include "platform/framework/SpecialFolder.h"
#include "tests/borders/BordersTestSupport.h"

namespace {

TEST(BuiltInBorders, NineBordersOneOfEachKindAndTheFirstIsFixed) {
  BordersFixture fixture;
  // Has to come before Load, which would otherwise look in the fixture's temporary folder.
  fixture.styles.host->resources = SpecialFolder::Resources();
  BorderStorage::Load();
  ASSERT_EQ(BorderStorage::Count(), 8);
  EXPECT_EQ(BorderStorage::item[0]->Name, "Gallery Mat");
  for (int32_t i = 0; i <= BorderStorage::Count(); ++i) {
    const BorderModuleItemRef& border = BorderStorage::item[static_cast<size_t>(i)];
    SCOPED_TRACE(border->Name);
    EXPECT_EQ(border->Type, i);
    EXPECT_EQ(border->Category, 0);
    EXPECT_EQ(border->DataVersion, 2);
    ASSERT_NE(border->Preview, nullptr);
    EXPECT_EQ(border->Preview->Width(), FrameMaker::kSampleSize);
    EXPECT_FALSE(border->hasHighRes());
    PictureRef frame = border->Image();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->HasMask());
    // Lets the full picture go before the next border's is read, so the loop does not hold all of
    // them at once.
    border->DischargeHighRes();
  }
}

} // namespace
