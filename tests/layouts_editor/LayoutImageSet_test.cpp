// The image set's keys, exchanges, parking keys and folder walks.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>

#include "layouts_editor/LayoutImageSet.h"
#include "platform/framework/RandomSource.h"

namespace {

// Each call builds a new picture and a new reference, so two results differ as objects even when
// their colours match.
CombinerItemRefRef Ref(uint32_t rgb = 0x336699) {
  auto picture = Picture::Create(40, 30, 32);
  picture->image().fill(QColor::fromRgb(rgb));
  return CombinerItemRef::createWithPicture(picture);
}

// Keeps the dictionary's own key order, so a comparison with a list checks the order as well as
// the content.
std::vector<int32_t> Keys(const Dictionary& items) {
  std::vector<int32_t> out;
  for (const Variant& k : items.Keys())
    out.push_back(k.IntegerValue());
  return out;
}

} // namespace

TEST(LayoutImageSet, AppendTakesTheLowestFreeKeyFromTheLastOne) {
  Dictionary items;
  int32_t last = 0;
  auto a = Ref(), b = Ref(), c = Ref();
  // The search begins at `last` itself, not one past it: with `last` at 0 and an empty set, the
  // first key is 0.
  EXPECT_TRUE(LayoutImageSet::Append(items, last, a));
  EXPECT_TRUE(LayoutImageSet::Append(items, last, b));
  EXPECT_TRUE(LayoutImageSet::Append(items, last, c));
  EXPECT_EQ(Keys(items), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(last, 2);

  // `last` stays at 2, so the next search starts there, finds 2 taken and settles on 3. The freed
  // 0 lies below the start and is passed over.
  items.Remove(0);
  auto d = Ref();
  LayoutImageSet::Append(items, last, d);
  EXPECT_EQ(LayoutImageSet::At(items, 3), d);
  EXPECT_FALSE(items.HasKey(0));
  // A dropped picture counts from 0 instead.
  EXPECT_EQ(LayoutImageSet::FirstFreeKey(items), 0);
}

TEST(LayoutImageSet, AppendRefusesAReferenceWithoutAThumbnail) {
  Dictionary items;
  int32_t last = 0;
  // A default-made reference carries no picture. Like a null one, it must leave both the count and
  // `last` untouched.
  auto bare = std::make_shared<CombinerItemRef>();
  EXPECT_FALSE(LayoutImageSet::Append(items, last, bare));
  EXPECT_FALSE(LayoutImageSet::Append(items, last, nullptr));
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(last, 0);
}

TEST(LayoutImageSet, ParkingKeysAreNegativeUniqueAndFree) {
  // A fixed seed makes the draws the same on each run.
  RandomSource random(7);
  Dictionary items;
  std::set<int32_t> seen;
  for (int i = 0; i < 500; ++i) {
    const std::optional<int32_t> key = LayoutImageSet::ParkingKey(items, random);
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(key);
    EXPECT_GE(*key, -9999);
    EXPECT_LE(*key, -1);
    EXPECT_TRUE(seen.insert(*key).second);
    // Storing the key is what makes it taken for the next call; without this line a repeated draw
    // would be legitimate.
    items.Value(*key, Ref());
  }
}

TEST(LayoutImageSet, ParkingTakesTheHighestFreeKeyWhenDrawsKeepMissing) {
  RandomSource random(3);
  Dictionary items;
  auto ref = Ref();
  // Fills 9998 of the 9999 parking keys. A random draw then hits the one gap, -5000, with a chance
  // of 1 in 9999, so the answer has to come from the search that follows the draws.
  for (int32_t k = -1; k >= -9999; --k)
    if (k != -5000)
      items.Value(k, ref);
  EXPECT_EQ(LayoutImageSet::ParkingKey(items, random), -5000);
  // With the range full there is no key to give, and the result is empty rather than a key in use.
  items.Value(-5000, ref);
  EXPECT_EQ(LayoutImageSet::ParkingKey(items, random), std::nullopt);
}

namespace {

// A tree of small PNGs, a text file and a link back to the root:
//   a.png, b/c.png, b/notes.txt, b/up -> root, d.png
class FolderTree : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The root sits one level below the temporary folder, which leaves room beside it for a link
    // outside the tree.
    root = std::filesystem::path(dir.path().toStdString()) / "Photos";
    std::filesystem::create_directories(root / "b");
    png(root / "a.png", Qt::red);
    png(root / "b" / "c.png", Qt::green);
    std::ofstream(root / "b" / "notes.txt") << "not an image";
    // Closes a cycle: a walk that followed b/up without remembering folders would enter the root
    // again and again.
    std::filesystem::create_directory_symlink(root, root / "b" / "up");
    png(root / "d.png", Qt::blue);
  }
  static void png(const std::filesystem::path& path, Qt::GlobalColor colour) {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
  }
  // Collects only the files an image reference can be made from, which keeps notes.txt out.
  // `scanned` carries over between calls within one test, and each test starts with an empty one.
  std::vector<std::string> walk(const FolderItemRef& item) {
    std::vector<std::string> names;
    LayoutImageSet::WalkFolderitem(item, scanned, [&](const FolderItemRef& file) {
      if (CombinerItemRef::createWithFolderitem(file))
        names.push_back(file->Name());
    });
    return names;
  }
  QTemporaryDir dir;
  std::filesystem::path root;
  Dictionary scanned;
};

} // namespace

TEST_F(FolderTree, WalksImagesDepthFirstOnceThroughALinkToAnAncestor) {
  EXPECT_EQ(walk(FolderItem::FromPath(root.string())),
            (std::vector<std::string>{"a.png", "c.png", "d.png"}));
  // Two folders count, the root and b. The link b/up resolves to the root's canonical path, so it
  // adds no third entry.
  EXPECT_EQ(scanned.Count(), 2);
  EXPECT_TRUE(scanned.HasKey(std::filesystem::canonical(root).string()));
}

TEST_F(FolderTree, AFolderThatComesAgainBringsNothing) {
  walk(FolderItem::FromPath(root.string()));
  EXPECT_TRUE(walk(FolderItem::FromPath(root.string())).empty());
  // Also by another road to the same folder.
  EXPECT_TRUE(walk(FolderItem::FromPath((root / "b" / "up").string())).empty());
  // b was recorded while the root was walked, so it yields nothing even as a starting point.
  EXPECT_TRUE(walk(FolderItem::FromPath((root / "b").string())).empty());
}

TEST_F(FolderTree, AFileAndALinkToOneAreWalkedAsTheFile) {
  std::filesystem::create_symlink(root / "a.png", root.parent_path() / "alias.png");
  EXPECT_EQ(walk(FolderItem::FromPath((root / "d.png").string())),
            (std::vector<std::string>{"d.png"}));
  // The name reported is the target's, a.png, not alias.png.
  EXPECT_EQ(walk(FolderItem::FromPath((root.parent_path() / "alias.png").string())),
            (std::vector<std::string>{"a.png"}));
  EXPECT_TRUE(walk(nullptr).empty());
  EXPECT_TRUE(walk(FolderItem::FromPath((root / "missing.png").string())).empty());
}
