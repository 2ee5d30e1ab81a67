#include "platform/framework/PixelMemory.h"

#include <gtest/gtest.h>

#include "platform/framework/Picture.h"

namespace {

constexpr std::size_t kPhoto = std::size_t(6000) * 4000 * 4;

class PixelMemoryTest : public ::testing::Test {
protected:
  void SetUp() override { PixelMemory::ReleaseKept(); }
  void TearDown() override { PixelMemory::ReleaseKept(); }
};

TEST_F(PixelMemoryTest, ALetGoBlockServesTheNextOfItsSize) {
  void* a = PixelMemory::Allocate(kPhoto);
  ASSERT_TRUE(a);
  PixelMemory::Free(a, kPhoto);
  EXPECT_GE(PixelMemory::KeptBytes(), kPhoto);
  EXPECT_EQ(PixelMemory::Allocate(kPhoto), a);
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
  PixelMemory::Free(a, kPhoto);
}

TEST_F(PixelMemoryTest, AnotherSizeGivesBackWhatIsKeptAndAtMostTwoAreKept) {
  void* blocks[3];
  for (void*& b : blocks)
    b = PixelMemory::Allocate(kPhoto);
  for (void* b : blocks)
    PixelMemory::Free(b, kPhoto);
  const std::size_t two = PixelMemory::KeptBytes();
  EXPECT_GE(two, 2 * kPhoto);
  EXPECT_LT(two, 3 * kPhoto);
  void* other = PixelMemory::Allocate(kPhoto / 2);
  ASSERT_TRUE(other);
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
  PixelMemory::Free(other, kPhoto / 2);
  PixelMemory::ReleaseKept();
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
}

TEST_F(PixelMemoryTest, SmallRequestsAreTheHeapsAndNewPicturesStayCleared) {
  EXPECT_FALSE(PixelMemory::Allocate(PixelMemory::kLargeBlock - 1));
  EXPECT_TRUE(PixelMemory::LargeImage(100, 100).isNull());
  {
    PictureRef dirty = Picture::Create(2000, 1500);
    dirty->image().fill(0xFF123456u);
  }
  ASSERT_GT(PixelMemory::KeptBytes(), 0u); // its pixels were kept
  PictureRef fresh = Picture::Create(2000, 1500);
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
  for (int y : {0, 749, 1499})
    for (int x : {0, 1999})
      EXPECT_EQ(fresh->constScanLine(y)[x] & 0xFFFFFFu, 0u);
}

} // namespace
