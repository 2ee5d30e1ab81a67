/*
 * Checks the store that keeps large pixel blocks after they are freed and lends them out again.
 * Free may keep a block, Allocate takes a kept one that fits or gives the kept ones back, and
 * KeptBytes shows which happened. The kept blocks are shared by the whole process, so every test
 * starts and ends by releasing them.
 */
#include "platform/framework/PixelMemory.h"

#include <gtest/gtest.h>

#include "platform/framework/Picture.h"

namespace {

// 96,000,000 bytes: 6000 by 4000 pixels of 4 bytes. The cast comes first so that the product is
// worked out in size_t.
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
  // At least and not exactly, which leaves room for a block somewhat larger than was asked for.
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
  // Three blocks were freed, and a total of at least two but less than three photos means that one
  // was not kept.
  EXPECT_GE(two, 2 * kPhoto);
  EXPECT_LT(two, 3 * kPhoto);
  void* other = PixelMemory::Allocate(kPhoto / 2);
  ASSERT_TRUE(other);
  // The kept blocks are twice the size wanted, too large to lend, so both are given back.
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
  PixelMemory::Free(other, kPhoto / 2);
  PixelMemory::ReleaseKept();
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
}

TEST_F(PixelMemoryTest, AKeptBlockALittleLargerServesASmallerRequest) {
  // 120,000,000 bytes, a quarter more than the photo requested next, which is close enough to be
  // lent.
  const std::size_t taller = kPhoto / 4 * 5; // a photo and a quarter
  void* a = PixelMemory::Allocate(taller);
  ASSERT_TRUE(a);
  PixelMemory::Free(a, taller);
  EXPECT_EQ(PixelMemory::Allocate(kPhoto), a);
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
  // Freed with the size last asked for, not the larger size it was first allocated with.
  PixelMemory::Free(a, kPhoto);
  // Twice the size is too much to lend: what is kept goes back first.
  void* half = PixelMemory::Allocate(kPhoto / 2);
  ASSERT_TRUE(half);
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
  PixelMemory::Free(half, kPhoto / 2);
}

TEST_F(PixelMemoryTest, WhenTwoAreKeptALargerLetGoBlockTakesTheSmallersPlace) {
  const std::size_t small = kPhoto / 4;
  void* a = PixelMemory::Allocate(small);
  void* b = PixelMemory::Allocate(small);
  void* large = PixelMemory::Allocate(kPhoto);
  ASSERT_TRUE(a && b && large);
  PixelMemory::Free(a, small);
  PixelMemory::Free(b, small);
  PixelMemory::Free(large, kPhoto);
  const std::size_t kept = PixelMemory::KeptBytes();
  // The small blocks are 24,000,000 bytes each. One large and one small make 120,000,000; keeping
  // all three would make 144,000,000.
  EXPECT_GE(kept, kPhoto + small);
  EXPECT_LT(kept, kPhoto + 2 * small);
  EXPECT_EQ(PixelMemory::Allocate(kPhoto), large);
  PixelMemory::Free(large, kPhoto);
  // A smaller one than every kept block is given back at once.
  void* c = PixelMemory::Allocate(kPhoto / 8 * 7);
  // 84,000,000 bytes are wanted and the large block has 96,000,000, about 1.14 times as much. The
  // small kept block could not hold them.
  ASSERT_EQ(c, large) << "up to half as large again serves";
  PixelMemory::Free(c, kPhoto / 8 * 7);
}

TEST_F(PixelMemoryTest, SmallRequestsAreTheHeapsAndNewPicturesStayCleared) {
  // Below the limit Allocate returns null, and LargeImage likewise gives a null image for 100 by
  // 100 pixels.
  EXPECT_FALSE(PixelMemory::Allocate(PixelMemory::kLargeBlock - 1));
  EXPECT_TRUE(PixelMemory::LargeImage(100, 100).isNull());
  {
    PictureRef dirty = Picture::Create(2000, 1500);
    // Fills the pixels with a colour other than black. The end of the scope drops the picture, and
    // its block is then kept with this colour still in it.
    dirty->image().fill(0xFF123456u);
  }
  ASSERT_GT(PixelMemory::KeptBytes(), 0u); // its pixels were kept
  // The same size again, so the used block is lent and has to be cleared first. The samples take
  // the first, middle and last rows at both ends.
  PictureRef fresh = Picture::Create(2000, 1500);
  EXPECT_EQ(PixelMemory::KeptBytes(), 0u);
  for (int y : {0, 749, 1499})
    for (int x : {0, 1999})
      EXPECT_EQ(fresh->constScanLine(y)[x] & 0xFFFFFFu, 0u);
}

} // namespace
