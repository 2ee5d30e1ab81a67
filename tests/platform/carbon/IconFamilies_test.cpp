/*
 * Checks the conversion of Qt icons into icon families, and the handle and file calls around it.
 * An icon is wrapped in a reference, converted to a handle of icns bytes, and copied into a string
 * before the handle is disposed. Small readers then walk those bytes entry by entry, and the PNG
 * inside an entry is decoded and compared with the icon's own picture. The remaining tests look up
 * a file's icon and check that a changed icon gets a new family.
 */
#include "platform/carbon/IconFamilies.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstring>
#include <string>

namespace {

// The length of the icns entry at an offset, its header included.
size_t entryLength(const std::string& icns, size_t at) {
  // The length is big-endian and follows the four-byte type: 00 00 01 2C is 300. Each byte is made
  // unsigned first, because a plain char of 0x80 or more may be negative and would set all the
  // higher bits when widened.
  return size_t(uint8_t(icns[at + 4])) << 24 | size_t(uint8_t(icns[at + 5])) << 16 |
         size_t(uint8_t(icns[at + 6])) << 8 | uint8_t(icns[at + 7]);
}

// The entry types of an icns block.
std::vector<std::string> entryTypes(const std::string& icns) {
  std::vector<std::string> types;
  // The first entry follows the file's own eight-byte header, its type and total length.
  size_t at = 8;
  while (at + 8 <= icns.size()) {
    const size_t length = entryLength(icns, at);
    types.push_back(icns.substr(at, 4));
    // A length below 8 can't cover the entry's own header, and 0 would keep the loop in place for
    // good. The type is already in the list by then, so a broken entry still shows up in a
    // comparison.
    if (length < 8)
      break;
    at += length;
  }
  return types;
}

std::string familyBytes(const QIcon& icon) {
  IconRef ref = IconRefCreateWithQIcon(icon);
  IconFamilyHandle family = nullptr;
  std::string bytes;
  // If the conversion fails the text stays empty, which callers can test for. The handle points to
  // the data pointer, so one dereference gives the bytes, and they are copied before the handle
  // goes.
  if (IconRefToIconFamily(ref, kSelectorAllAvailableData, &family) == 0)
    bytes.assign(*family, static_cast<size_t>(GetHandleSize(family)));
  DisposeHandle(family);
  ReleaseIconRef(ref);
  return bytes;
}

} // namespace

TEST(IconFamilies, HandlesKeepTheirSize) {
  Handle h = NewHandle(10);
  ASSERT_TRUE(h);
  EXPECT_EQ(GetHandleSize(h), 10);
  // The last byte is 0, so a new handle's memory comes cleared.
  EXPECT_EQ((*h)[9], 0);
  DisposeHandle(h);
  DisposeHandle(nullptr);
  EXPECT_EQ(NewHandle(-1), nullptr);
}

TEST(IconFamilies, AFamilyHasAPngEntryForEachSizeTheIconHas) {
  QImage art(64, 64, QImage::Format_ARGB32);
  art.fill(Qt::transparent);
  // The painter is a temporary that ends with this statement, so the drawing is finished before
  // the picture is scaled.
  QPainter(&art).fillRect(8, 8, 48, 48, Qt::red);
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(art.scaled(16, 16)));
  icon.addPixmap(QPixmap::fromImage(art.scaled(32, 32)));
  IconRef ref = IconRefCreateWithQIcon(icon);
  ASSERT_TRUE(IsValidIconRef(ref));
  IconFamilyHandle family = nullptr;
  ASSERT_EQ(IconRefToIconFamily(ref, kSelectorAllAvailableData, &family), 0);
  const std::string bytes(*family, static_cast<size_t>(GetHandleSize(family)));
  EXPECT_EQ(bytes.substr(0, 4), "icns");
  // Two pictures give two entries, ic04 for 16 pixels and ic05 for 32. No larger entry is made by
  // enlarging them.
  EXPECT_EQ(entryTypes(bytes), (std::vector<std::string>{"ic04", "ic05"}));
  EXPECT_NE(bytes.find("\x89PNG"), std::string::npos);
  DisposeHandle(family);
  ReleaseIconRef(ref);
  EXPECT_FALSE(IsValidIconRef(nullptr));
  // The variable still holds the handle just disposed, so the null check after this shows that a
  // failed call resets it.
  EXPECT_NE(IconRefToIconFamily(nullptr, kSelectorAllAvailableData, &family), 0);
  EXPECT_EQ(family, nullptr);
}

// An icon drawn at every size (its largest picture is written on a thread of
// its own) lists its entries from the smallest to the largest.
TEST(IconFamilies, ALargeIconHasEveryEntryInOrder) {
  QImage art(512, 512, QImage::Format_ARGB32);
  art.fill(Qt::green);
  // One picture of 512 is enough for six entries, since Qt scales a pixmap down for the smaller
  // sizes: 16, 32, 64, 128, 256 and 512.
  const std::string bytes = familyBytes(QIcon(QPixmap::fromImage(art)));
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(entryTypes(bytes),
            (std::vector<std::string>{"ic04", "ic05", "ic06", "ic07", "ic08", "ic09"}));
  // The last entry runs to the end of the family.
  size_t at = 8;
  // Five steps pass the five smaller entries and stop at the header of the sixth.
  for (int entry = 0; entry < 5; ++entry)
    at += entryLength(bytes, at);
  ASSERT_EQ(bytes.substr(at, 4), "ic09");
  QImage largest;
  ASSERT_TRUE(largest.loadFromData(reinterpret_cast<const uchar*>(bytes.data()) + at + 8,
                                   int(bytes.size() - at - 8), "PNG"));
  EXPECT_EQ(largest.size(), QSize(512, 512));
  EXPECT_EQ(largest.pixel(300, 300), qRgb(0, 255, 0));
}

// Each entry's PNG gives back the icon's picture of its size, translucent
// edges and all.
TEST(IconFamilies, AnEntryHoldsTheIconsPicturePixelForPixel) {
  QImage art(32, 32, QImage::Format_ARGB32);
  // Red and green change with x and y, so a flipped or shifted picture can't match. Alpha runs
  // from 0 to 62 * 4 = 248, so no pixel is fully opaque and a mistake in handling translucency
  // would show.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      art.setPixel(x, y, qRgba(x * 8, 255 - y * 8, 90, (x + y) * 4));
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(art));
  IconRef ref = IconRefCreateWithQIcon(icon);
  IconFamilyHandle family = nullptr;
  ASSERT_EQ(IconRefToIconFamily(ref, kSelectorAllAvailableData, &family), 0);
  const std::string bytes(*family, static_cast<size_t>(GetHandleSize(family)));
  DisposeHandle(family);
  ReleaseIconRef(ref);
  ASSERT_EQ(entryTypes(bytes), (std::vector<std::string>{"ic04", "ic05"}));
  size_t at = 8;
  for (int side : {16, 32}) {
    SCOPED_TRACE(side);
    const size_t length = size_t(uint8_t(bytes[at + 4])) << 24 |
                          size_t(uint8_t(bytes[at + 5])) << 16 |
                          size_t(uint8_t(bytes[at + 6])) << 8 | uint8_t(bytes[at + 7]);
    QImage back;
    ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bytes.data()) + at + 8,
                                  int(length) - 8, "PNG"));
    // Both sides are brought to one format, so the comparison is of pixels and not of storage. The
    // icon has only a 32 pixel picture, so its 16 pixel one is scaled down by Qt.
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32),
              icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32));
    at += length;
  }
}

TEST(IconFamilies, FilesAndTheirCatalogInformation) {
  FSRef ref;
  Boolean isDirectory = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>("/tmp"), &ref, &isDirectory), 0);
  EXPECT_TRUE(isDirectory);
  FSCatalogInfo info;
  HFSUniStr255 name;
  ASSERT_EQ(FSGetCatalogInfo(&ref, 0, &info, &name, nullptr, nullptr), 0);
  EXPECT_EQ(info.nodeFlags & kFSNodeIsDirectoryMask, kFSNodeIsDirectoryMask);
  // The name is the last part of the path alone, "tmp", hence 3 characters.
  EXPECT_EQ(name.length, 3);
  IconRef icon = nullptr;
  EXPECT_EQ(GetIconRefFromFileInfo(&ref, name.length, name.unicode, 0, &info, 0, &icon, nullptr),
            0);
  EXPECT_TRUE(IsValidIconRef(icon));
  ReleaseIconRef(icon);
  // A path that doesn't exist gives the file-not-found code, and the directory flag may be left
  // out by passing null.
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>("/no/such/place"), &ref, nullptr), fnfErr);
}

namespace {

QIcon square(QColor colour, std::initializer_list<int> sizes) {
  QIcon icon;
  for (int n : sizes) {
    QImage art(n, n, QImage::Format_ARGB32);
    art.fill(colour);
    icon.addPixmap(QPixmap::fromImage(art));
  }
  return icon;
}

} // namespace

// Families are kept by icon: asked again, an icon gives the same family, and
// another icon, or the same one changed, gives its own.
TEST(IconFamilies, EachIconGivesItsOwnFamilyEveryTime) {
  QIcon red = square(Qt::red, {16});
  const QIcon blue = square(Qt::blue, {16});
  const std::string first = familyBytes(red);
  ASSERT_FALSE(first.empty());
  // Equal bytes show that the result is the same, not that the encoding was skipped.
  EXPECT_EQ(familyBytes(red), first);
  const std::string other = familyBytes(blue);
  EXPECT_NE(other, first);
  EXPECT_EQ(entryTypes(other), (std::vector<std::string>{"ic04"}));
  QImage bigger(32, 32, QImage::Format_ARGB32);
  bigger.fill(Qt::green);
  // The icon changes after its family was made, so a family kept without regard to the change
  // would still list only ic04.
  red.addPixmap(QPixmap::fromImage(bigger));
  EXPECT_EQ(entryTypes(familyBytes(red)), (std::vector<std::string>{"ic04", "ic05"}));
  EXPECT_EQ(familyBytes(blue), other);
}
