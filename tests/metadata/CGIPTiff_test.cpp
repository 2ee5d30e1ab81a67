/*
 * Checks the TIFF view: reading the tagged picture, reading an empty view, writing each property,
 * and turning raw codes into readable rows. Writes go in through one view and are read through
 * another made from the same parent, so a value has to reach the shared dictionary to be seen.
 * Values of an unexpected type are placed straight into the dictionary, past the typed setters, to
 * see how the getters cope. Some tests hide a named constant to fix which accessors raise and
 * which read as absent.
 */
#include "metadata/CGIPTiff.h"

#include <gtest/gtest.h>

#include "MetadataFixture.h"
#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFNumber.h"
#include "platform/corefoundation/CFNumber.h"

using MetadataFixture::HiddenConstant;
using MetadataFixture::With;

namespace {

CFStringPtr key(const char* text) {
  return std::make_shared<CFString>(text);
}

} // namespace

TEST(CGIPTiff, ReadsTheFixture) {
  CGIPTiffPtr t = MetadataFixture::Tagged()->Tiff(false);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Make(), "Canon");
  EXPECT_EQ(t->Model(), "Canon EOS 40D");
  EXPECT_EQ(t->MakeAndModel(), "Canon EOS 40D");
  EXPECT_EQ(t->Software(), "Plumora Test");
  EXPECT_EQ(t->Artist(), "Ana Lima");
  EXPECT_EQ(t->Copyright(), "(c) 2009 Ana Lima");
  EXPECT_EQ(t->ImageDescription(), "Harbour at dusk");
  EXPECT_EQ(t->HostComputer(), "Studio");
  EXPECT_EQ(t->DocumentName(), "Harbour");
  EXPECT_EQ(t->Orientation(), 6);
  ASSERT_TRUE(t->DateTimeModified());
  EXPECT_EQ(*t->DateTimeModified(), Date(2009, 3, 5, 14, 7, 9));
  // The two escaped bytes are the UTF-8 form of U+02D9, a raised dot. The top-level properties
  // word the same code 6 differently, as "90 deg CCW".
  EXPECT_EQ(t->ReadableValue(key("Orientation")), "90\xCB\x99 CCW");
  EXPECT_EQ(t->ReadableValue(key("ResolutionUnit")), "Inch");
}

TEST(CGIPTiff, AnEmptyViewGivesNothing) {
  CGIPTiff t;
  for (const std::string& s :
       {t.Software(), t.HostComputer(), t.ImageDescription(), t.Artist(), t.Copyright(),
        t.DocumentName(), t.Make(), t.Model(), t.MakeAndModel()})
    EXPECT_EQ(s, "");
  EXPECT_EQ(t.Compression(), 0);
  EXPECT_EQ(t.Orientation(), 0);
  EXPECT_FALSE(t.DateTimeModified());
}

TEST(CGIPTiff, WritesEveryProperty) {
  CGImageProperties parent;
  CGIPTiffPtr t = parent.Tiff(true);
  t->Software("Plumora Duvida 1.0");
  t->HostComputer("Mac");
  t->Compression(5);
  t->ImageDescription("d");
  t->Artist("Ana");
  t->Copyright("");
  t->DocumentName("doc");
  t->DateTimeModified(Date(2010, 2, 1, 7, 8, 9));
  t->Make("Nikon");
  t->Model("D70");
  t->Orientation(1);
  // A second view on the same parent, asked for without the create flag, so it finds the group
  // only if the first call stored it there.
  CGIPTiffPtr again = parent.Tiff(false);
  EXPECT_EQ(again->Software(), "Plumora Duvida 1.0");
  EXPECT_EQ(again->HostComputer(), "Mac");
  EXPECT_EQ(again->Compression(), 5);
  EXPECT_EQ(again->Artist(), "Ana");
  // The getter gives an empty text for a missing key as well, so HasKey is what tells the two
  // apart.
  EXPECT_TRUE(again->HasKey(key("Copyright"))) << "an empty text keeps the key";
  EXPECT_EQ(again->DocumentName(), "doc");
  EXPECT_EQ(CFString::ConvertToString(again->GetValue(key("DateTime")), true),
            "2010:02:01 07:08:09");
  EXPECT_EQ(again->Orientation(), 1);
  CFTypeRef o = again->GetValue(key("Orientation"));
  EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(o)), kCFNumberSInt32Type);
  EXPECT_THROW(t->DateTimeModified(std::nullopt), NilObjectException);
}

// The model stands alone when it starts with the make, compared after trimming and without regard
// to case: " canon " with "Canon PowerShot G9" gives the model only. Otherwise the two are joined
// by a space. "NIKON CORPORATION" doesn't begin "NIKON D70", so both appear, and a make found only
// at the model's end doesn't count. An empty make gives the trimmed model, while an empty model
// leaves the make with its trailing space.
TEST(CGIPTiff, MakeAndModel) {
  struct Case {
    const char *make, *model, *expected;
  } cases[] = {
      {"Canon", "Canon EOS 40D", "Canon EOS 40D"},
      {" canon ", "Canon PowerShot G9", "Canon PowerShot G9"},
      {"NIKON CORPORATION", "NIKON D70", "NIKON CORPORATION NIKON D70"},
      {"", "  E-500 ", "E-500"},
      {"Canon", "", "Canon "},
      {"Olympus", "E-500 Olympus", "Olympus E-500 Olympus"},
  };
  for (const Case& c : cases) {
    CGIPTiff t;
    t.Make(c.make);
    t.Model(c.model);
    EXPECT_EQ(t.MakeAndModel(), c.expected) << c.make << " / " << c.model;
  }
}

TEST(CGIPTiff, ArtistTakesTheFirstOfAList) {
  auto names = Collection::Create();
  names->Add(std::string("Ana"));
  names->Add(std::string("Rui"));
  CFArray array(names, kCFAllocatorDefault);
  // The array goes in under the key directly, since the setter takes a single text.
  auto t = With<CGIPTiff>("Artist", array.Handle());
  EXPECT_EQ(t->Artist(), "Ana");
  // A number is neither a text nor a list, so the artist reads as empty instead of raising. The
  // setter then replaces it like any other value.
  CFNumber n{Variant(int32_t(7))};
  t->SetValue(key("Artist"), n.Handle());
  EXPECT_EQ(t->Artist(), "");
  t->Artist("Eva");
  EXPECT_EQ(t->Artist(), "Eva");
}

TEST(CGIPTiff, MissingConstants) {
  CGIPTiff t;
  t.Model("x");
  {
    HiddenConstant hidden("kCGImagePropertyTIFFModel");
    // The model "x" is still in the dictionary, but without its constant the getter can't find it
    // and gives an empty text.
    EXPECT_EQ(t.Model(), "");
    EXPECT_THROW(t.Model("y"), RuntimeException);
  }
  HiddenConstant hidden("kCGImagePropertyTIFFMake");
  // The make's getter raises where the model's reads as empty, and MakeAndModel, which needs the
  // make, raises with it.
  EXPECT_THROW(t.Make(), RuntimeException);
  EXPECT_THROW(t.MakeAndModel(), RuntimeException);
}

TEST(CGIPTiff, ReadablePairs) {
  // A code outside its table falls back in different ways: resolution unit 1 and photometric 7
  // show the bare number, while compression 8 shows "Unknown (8)". The lower-case "orientation" is
  // still decoded, but its label keeps the stored spelling. A key with no label of its own, such
  // as XResolution, is shown as it is.
  struct Case {
    const char* key;
    int32_t code;
    const char* label;
    const char* text;
  } cases[] = {
      {"ResolutionUnit", 2, "Resolution Unit", "Inch"},
      {"ResolutionUnit", 3, "Resolution Unit", "Metric"},
      {"ResolutionUnit", 1, "Resolution Unit", "1"},
      {"Orientation", 6, "Orientation", "90\xCB\x99 CCW"},
      {"orientation", 3, "orientation", "Upsidedown"},
      {"Orientation", 5, "Orientation", "90\xCB\x99 CW Mirrored"},
      {"Compression", 5, "Compression", "LZW"},
      {"Compression", 32773, "Compression", "PackBits"},
      {"Compression", 8, "Compression", "Unknown (8)"},
      {"PhotometricInterpretation", 2, "Photometric Interpretation", "RGB"},
      {"PhotometricInterpretation", 32803, "Photometric Interpretation",
       "CFA (Color Filter Array)"},
      {"PhotometricInterpretation", 7, "Photometric Interpretation", "7"},
      {"XResolution", 300, "XResolution", "300"},
  };
  for (const Case& c : cases) {
    CFNumber n{Variant(c.code)};
    // The dictionary holds this one entry, so row 0 is the row under test.
    auto t = With<CGIPTiff>(c.key, n.Handle());
    PairRef row = t->ReadableValue(0);
    EXPECT_EQ(row->Left.As<CFString>()->StringValue(), c.label) << c.key << " " << c.code;
    EXPECT_EQ(t->ReadableValue(key(c.key)), c.text) << c.key << " " << c.code;
  }
  CFString date("2009:03:05 14:07:09");
  auto t = With<CGIPTiff>("DateTime", date.Handle());
  EXPECT_EQ(t->ReadableValue(0)->Left.As<CFString>()->StringValue(), "Date & Time");
  // The expected text comes from the same formatter, because its wording depends on how Date
  // writes a local day and time.
  EXPECT_EQ(
      t->ReadableValue(key("DateTime")),
      CGImageProperties::MetaDateToLocalDate(std::make_shared<CFString>("2009:03:05 14:07:09")));
}
