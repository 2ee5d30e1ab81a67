/*
 * Checks the top-level picture properties, the group views they hand out, and the conversions
 * between metadata and Date or readable text. Asking for a group with the create flag stores a
 * dictionary under the group's key, and later views of that group share it. Copies are the
 * delicate case: a write to a copy's group must not show in the source, whether the source is
 * read-only or writable. Other tests fix what absent keys, hidden constants and codes outside a
 * table give.
 */
#include "metadata/CGImageProperties.h"

#include <gtest/gtest.h>

#include "MetadataFixture.h"
#include "foundation_bridge/CFNumber.h"
#include "metadata/CGIPGPS.h"
#include "metadata/CGIPJFIF.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"

using MetadataFixture::HiddenConstant;

namespace {

CFTypeRef number(int32_t v) {
  // The static list keeps each wrapper alive for the rest of the run, so the raw handle returned
  // here stays valid after the function ends.
  static std::vector<CFNumberPtr> keep;
  keep.push_back(std::make_shared<CFNumber>(Variant(v)));
  return keep.back()->Handle();
}

CFStringPtr key(const char* text) {
  return std::make_shared<CFString>(text);
}

// A read-only dictionary with a read-only TIFF group, as the image reader makes them.
CFDictionaryRef readOnlyWithTiff(const char* software) {
  CFStringRef text = CFStringCreateWithCString(nullptr, software, kCFStringEncodingUTF8);
  const void* tiffKeys[] = {CFNamedConstantString("kCGImagePropertyTIFFSoftware")};
  const void* tiffValues[] = {text};
  CFDictionaryRef tiff =
      CFDictionaryCreate(nullptr, tiffKeys, tiffValues, 1, &kCFTypeDictionaryKeyCallBacks,
                         &kCFTypeDictionaryValueCallBacks);
  const void* keys[] = {CFNamedConstantString("kCGImagePropertyTIFFDictionary")};
  const void* values[] = {tiff};
  CFDictionaryRef top = CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                           &kCFTypeDictionaryValueCallBacks);
  // The standard callbacks made each dictionary retain its contents, so the local references can
  // go once the outer dictionary is built. The caller is left with one reference, to the outer
  // dictionary.
  CFRelease(tiff);
  CFRelease(text);
  return top;
}

} // namespace

TEST(CGImageProperties, ReadsTheFixturesTopLevel) {
  CGImagePropertiesPtr p = MetadataFixture::Tagged();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pixelWidth(), 16);
  EXPECT_EQ(p->pixelHeight(), 16);
  EXPECT_EQ(p->Orientation(), 6);
  EXPECT_FALSE(p->Mutable);
  ASSERT_TRUE(p->Tiff(false));
  EXPECT_EQ(p->Tiff(false)->Make(), "Canon");
  ASSERT_TRUE(p->EXIF(false));
  ASSERT_TRUE(p->IPTC(false));
}

TEST(CGImageProperties, AbsentKeysReadAsNothing) {
  CGImageProperties p;
  EXPECT_TRUE(p.Mutable);
  EXPECT_EQ(p.pixelWidth(), 0);
  EXPECT_EQ(p.pixelHeight(), 0);
  EXPECT_EQ(p.Orientation(), 0);
  EXPECT_EQ(p.DPIWidth(), 0);
  EXPECT_FALSE(p.HasAlpha());
  EXPECT_EQ(p.LosslessQuality(), 0.0f);
  EXPECT_EQ(p.ColorProfile(), nullptr);
  EXPECT_EQ(p.ColorModel(), nullptr);
  EXPECT_EQ(p.Tiff(false), nullptr);
  EXPECT_EQ(p.Count(), 0) << "asking without the create flag adds nothing";
}

TEST(CGImageProperties, WritesTopLevelKeys) {
  CGImageProperties p;
  p.Orientation(1);
  p.DPIHeight(300);
  p.DPIWidth(240);
  p.HasAlpha(true);
  p.LosslessQuality(0.75f);
  EXPECT_EQ(p.Orientation(), 1);
  EXPECT_EQ(p.DPIHeight(), 300);
  EXPECT_EQ(p.DPIWidth(), 240);
  EXPECT_TRUE(p.HasAlpha());
  // The quality is stored under the image destination's compression key, not under one named after
  // the property, and as a 32-bit float.
  CFTypeRef q = p.GetValue(key("kCGImageDestinationLossyCompressionQuality"));
  ASSERT_TRUE(q);
  EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(q)), kCFNumberFloat32Type);
  EXPECT_FLOAT_EQ(p.LosslessQuality(), 0.75f);
  // A resolution stored as a real reads as a whole number.
  CFNumber real{Variant(72.0)};
  p.SetValue(key("DPIHeight"), real.Handle());
  EXPECT_EQ(p.DPIHeight(), 72);
}

TEST(CGImageProperties, ViewsShareTheGroup) {
  CGImageProperties p;
  CGIPTiffPtr first = p.Tiff(true);
  ASSERT_TRUE(first);
  EXPECT_EQ(p.Count(), 1);
  CGIPTiffPtr second = p.Tiff(true);
  ASSERT_TRUE(second);
  // Two calls give two view objects over one dictionary: the pointers differ and the handles
  // match. That is why a write through the first shows through the second.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Handle(), second->Handle());
  first->Software("Plumora");
  EXPECT_EQ(second->Software(), "Plumora");
  EXPECT_EQ(p.Tiff(false)->Software(), "Plumora");
  // Assigning a view stores its dictionary under the group key.
  auto exif = std::make_shared<CGIPEXIF>();
  exif->FocalLengthIn35mm(50);
  p.EXIF(exif);
  EXPECT_EQ(p.EXIF(false)->FocalLengthIn35mm(), 50.0f);
  // Assigning a null view raises; it is not a way to remove a group.
  EXPECT_THROW(p.IPTC(nullptr), NilObjectException);
}

// A copy of another picture's properties never writes into them.
TEST(CGImageProperties, WritingAGroupOfACopyLeavesTheSource) {
  auto source = std::make_shared<CGImageProperties>(readOnlyWithTiff("Camera"), false);
  // This system call copies only the top level, so the copy is writable but its TIFF group is
  // still the source's read-only dictionary. Tiff(true) therefore has to put a writable group into
  // the copy before the software text can be stored.
  auto copy = std::make_shared<CGImageProperties>(
      CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(source->Handle())),
      false);
  copy->Tiff(true)->Software("Plumora");
  // The second call must find the group made by the first. Starting again from the source's group
  // would lose "Plumora".
  copy->Tiff(true)->Orientation(1);
  EXPECT_EQ(copy->Tiff(false)->Software(), "Plumora");
  EXPECT_EQ(copy->Tiff(false)->Orientation(), 1);
  EXPECT_EQ(source->Tiff(false)->Software(), "Camera");
  // A 0 here means the key is absent: the orientation written to the copy didn't reach the source.
  EXPECT_EQ(source->Tiff(false)->Orientation(), 0);

  // Between two writable dictionaries: the copy's groups are its own.
  CGImageProperties a;
  a.Tiff(true)->Software("A");
  // The group in a is already writable, so whether it accepts writes can't tell the copy that it
  // is shared. It must be separated in any case, or writing "B" would change a as well.
  CGImageProperties b(a.CreateMutableCopy(), false);
  b.Tiff(true)->Software("B");
  EXPECT_EQ(a.Tiff(false)->Software(), "A");
  EXPECT_EQ(b.Tiff(false)->Software(), "B");
}

TEST(CGImageProperties, MissingConstantsRaiseOrReadAsAbsent) {
  CGImageProperties p;
  {
    HiddenConstant hidden("kCGImagePropertyPixelWidth");
    // The pixel size getter raises without its constant, while the resolution getter below reads 0
    // and only its setter raises.
    EXPECT_THROW(p.pixelWidth(), RuntimeException);
  }
  {
    HiddenConstant hidden("kCGImagePropertyDPIWidth");
    EXPECT_EQ(p.DPIWidth(), 0);
    EXPECT_THROW(p.DPIWidth(72), RuntimeException);
  }
  {
    HiddenConstant hidden("kCGImagePropertyTIFFDictionary");
    EXPECT_THROW(p.Tiff(true), RuntimeException);
  }
  // The refused writes and the refused group creation left no entry behind.
  EXPECT_EQ(p.Count(), 0);
}

TEST(CGImageProperties, MetadataDates) {
  struct Case {
    const char* text;
    int y, mo, d, h, mi, s;
  } cases[] = {
      {"2009:03:05 14:07:09", 2009, 3, 5, 14, 7, 9},
      {"2009-03-05T14:07:09", 2009, 3, 5, 14, 7, 9},
      {"2009:03:05", 2009, 3, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Colons or dashes may separate the day's parts, and a space or a T may come before the time.
    // A text without a time gives midnight.
    const Date d = CGImageProperties::RBDate(std::make_shared<CFString>(c.text));
    EXPECT_EQ(d, Date(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.text;
  }
  EXPECT_EQ(CGImageProperties::MDDate(Date(2009, 3, 5, 14, 7, 9))->StringValue(),
            "2009:03:05 14:07:09");
  EXPECT_EQ(CGImageProperties::MDDate(Date(2010, 2, 1, 7, 8, 9))->StringValue(),
            "2010:02:01 07:08:09");
  // A year below 1000 is padded to four digits, so 987 gives "0987:".
  EXPECT_EQ(CGImageProperties::MDDate(Date(987, 6, 7))->StringValue().substr(0, 5), "0987:");
  const Date d(2009, 3, 5, 14, 7, 9);
  // The expected text is built from Date's own formats, so the test holds whatever wording those
  // give.
  EXPECT_EQ(
      CGImageProperties::MetaDateToLocalDate(std::make_shared<CFString>("2009:03:05 14:07:09")),
      d.AbbreviatedDate() + ", " + d.LongTime());
  EXPECT_THROW(CGImageProperties::RBDate(nullptr), NilObjectException);
}

TEST(CGImageProperties, ReadableRows) {
  CGImageProperties p;
  // Rows are read by index below and follow the order of insertion: orientation 0, pixel width 1,
  // then the three groups at 2, 3 and 4. Adding a key between them would shift the numbers.
  p.SetValue(key("Orientation"), number(6));
  p.SetValue(key("PixelWidth"), number(3000));
  auto exif = std::make_shared<CGIPEXIF>();
  // The key is in lower case here, yet row 2 must still be recognised as the camera settings.
  p.SetValue(key("{exif}"), exif->Handle());
  auto gps = std::make_shared<CGIPGPS>();
  p.SetValue(key("{GPS}"), gps->Handle());
  auto jfif = std::make_shared<CGIPJFIF>();
  p.SetValue(key("{JFIF}"), jfif->Handle());
  EXPECT_EQ(p.ReadableValue(key("Orientation")), "90 deg CCW");
  EXPECT_EQ(p.ReadableValue(key("PixelWidth")), "3000");

  PairRef row = p.ReadableValue(2);
  EXPECT_EQ(row->Left.As<CFString>()->StringValue(), "Camera Settings");
  // A group's row carries a typed view instead of a text, and the view is on the very dictionary
  // that was stored.
  auto view = row->Right.As<CGIPEXIF>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->Handle(), exif->Handle());
  EXPECT_EQ(p.ReadableValue(3)->Left.As<CFString>()->StringValue(), "GPS Info");
  EXPECT_TRUE(p.ReadableValue(3)->Right.As<CGIPGPS>());
  EXPECT_TRUE(p.ReadableValue(4)->Right.As<CGIPJFIF>());

  // An orientation outside the table stays the number.
  p.SetValue(key("Orientation"), number(9));
  // Setting a key that is already present keeps its place, so row 0 is still the orientation, now
  // 9.
  PairRef nine = p.ReadableValue(0);
  EXPECT_EQ(nine->Left.As<CFString>()->StringValue(), "Orientation");
  EXPECT_EQ(p.ReadableValue(key("Orientation")), "9");
}
