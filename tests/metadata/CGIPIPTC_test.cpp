/*
 * Checks the IPTC view of a picture's properties, first by reading a tagged picture and an empty
 * view, then by writing through the setters and reading back. Most reads use the getters, but some
 * take the raw dictionary value to check the type or text that was stored. Lists cross between a
 * Collection and a system array, so changes on either side are tried to show that neither reaches
 * the other. Constants are found by name at run time, which lets a test hide one and see whether
 * an accessor raises or reads as absent.
 */
#include "metadata/CGIPIPTC.h"

#include <gtest/gtest.h>

#include "MetadataFixture.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFNumber.h"

using MetadataFixture::HiddenConstant;

namespace {

CFStringPtr key(const char* text) {
  return std::make_shared<CFString>(text);
}

CollectionRef texts(std::initializer_list<const char*> values) {
  auto c = Collection::Create();
  for (const char* v : values)
    c->Add(std::string(v));
  return c;
}

} // namespace

TEST(CGIPIPTC, ReadsTheFixture) {
  CGIPIPTCPtr i = MetadataFixture::Tagged()->IPTC(false);
  ASSERT_TRUE(i);
  EXPECT_EQ(i->ObjectName(), "Harbour");
  EXPECT_EQ(i->Source(), "Own");
  EXPECT_EQ(i->Copyright(), "Ana Lima 2009");
  EXPECT_EQ(i->CaptionAbstract(), "Boats at dusk");
  EXPECT_EQ(i->OriginatingProgram(), "Plumora");
  EXPECT_EQ(i->ContentLocation(), "Valparaiso");
  CollectionRef keywords = i->Keywords();
  ASSERT_TRUE(keywords);
  ASSERT_EQ(keywords->Count(), 2);
  // Items count from 1, so Item(1) is the first keyword.
  EXPECT_EQ(keywords->Item(1).StringValue(), "sky");
  EXPECT_EQ(keywords->Item(2).StringValue(), "sea");
  CollectionRef byline = i->ByLine();
  ASSERT_TRUE(byline);
  EXPECT_EQ(byline->Item(1).StringValue(), "Ana Lima");
  ASSERT_TRUE(i->DateCreated());
  EXPECT_EQ(i->DateCreated()->Year(), 2009);
  EXPECT_EQ(i->DateCreated()->Month(), 3);
  EXPECT_EQ(i->DateCreated()->Day(), 5);
}

TEST(CGIPIPTC, AnEmptyViewGivesNothing) {
  CGIPIPTC i;
  for (const std::string& s :
       {i.ObjectName(), i.Source(), i.Copyright(), i.CaptionAbstract(), i.AttributeReference(),
        i.ObjectTypeReference(), i.OriginatingProgram(), i.ContentLocation()})
    EXPECT_EQ(s, "");
  EXPECT_EQ(i.ByLine(), nullptr);
  EXPECT_EQ(i.Contact(), nullptr);
  EXPECT_EQ(i.SubjectReference(), nullptr);
  EXPECT_EQ(i.Keywords(), nullptr);
  EXPECT_EQ(i.StarRating(), 0);
  EXPECT_FALSE(i.DateCreated());
}

TEST(CGIPIPTC, ListsAreCopiesBothWays) {
  CGImageProperties parent;
  CGIPIPTCPtr i = parent.IPTC(true);
  CollectionRef words = texts({"sky", "sea"});
  i->Keywords(words);
  CFTypeRef stored = i->GetValue(key("Keywords"));
  ASSERT_EQ(CFArrayGetCount(static_cast<CFArrayRef>(stored)), 2);
  // This comes after the store, so the stored array stays at two only if the setter copied the
  // collection.
  words->Add(std::string("sand"));
  CollectionRef back = parent.IPTC(false)->Keywords();
  ASSERT_EQ(back->Count(), 2);
  EXPECT_EQ(back->Item(1).StringValue(), "sky");
  // The getter's list is a copy too: removing from it must leave the count seen through the other
  // view at 2.
  back->Remove(1);
  EXPECT_EQ(i->Keywords()->Count(), 2);
  // Nil and empty lists store an empty list, which reads as empty, not nil.
  for (const CollectionRef& empty : {CollectionRef(), Collection::Create()}) {
    i->ByLine(empty);
    ASSERT_TRUE(i->ByLine());
    EXPECT_EQ(i->ByLine()->Count(), 0);
  }
  // An item without a system form raises and keeps the old list.
  auto bad = Collection::Create();
  bad->Add(Variant(Collection::Create()->Count() ? Variant() : Variant()));
  i->Contact(texts({"a"}));
  EXPECT_THROW(i->Contact(bad), NilObjectException);
  EXPECT_EQ(i->Contact()->Count(), 1);
}

TEST(CGIPIPTC, WritesTextsRatingsAndDates) {
  CGIPIPTC i;
  i.ObjectName("Harbour");
  i.Source("Own");
  i.Copyright("(c)");
  i.CaptionAbstract("Boats");
  i.AttributeReference("attr");
  i.ObjectTypeReference("type");
  i.OriginatingProgram("Plumora");
  i.ContentLocation("Porto");
  EXPECT_EQ(i.ObjectName(), "Harbour");
  EXPECT_EQ(i.Source(), "Own");
  EXPECT_EQ(i.Copyright(), "(c)");
  EXPECT_EQ(i.CaptionAbstract(), "Boats");
  EXPECT_EQ(i.AttributeReference(), "attr");
  EXPECT_EQ(i.ObjectTypeReference(), "type");
  EXPECT_EQ(i.OriginatingProgram(), "Plumora");
  EXPECT_EQ(i.ContentLocation(), "Porto");
  // The setter neither clamps nor rejects: -1 and 9 come back as written. A stored 0 reads the
  // same as a missing rating.
  for (int32_t rating : {3, 0, -1, 9}) {
    i.StarRating(rating);
    EXPECT_EQ(i.StarRating(), rating);
  }
  EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(i.GetValue(key("StarRating")))),
            kCFNumberSInt32Type);
  i.DateCreated(Date(2011, 7, 4, 9, 30, 0));
  // The date is stored as text with colons in the day part too, each part padded: month 7, day 4
  // gives 07:04.
  EXPECT_EQ(CFString::ConvertToString(i.GetValue(key("DateCreated")), true), "2011:07:04 09:30:00");
  EXPECT_EQ(*i.DateCreated(), Date(2011, 7, 4, 9, 30, 0));
  CFString dayOnly("2011:07:04");
  i.SetValue(key("DateCreated"), dayOnly.Handle());
  EXPECT_EQ(*i.DateCreated(), Date(2011, 7, 4));
  // An empty date raises rather than removing the key, so this setter can't clear a date.
  EXPECT_THROW(i.DateCreated(std::nullopt), NilObjectException);
}

TEST(CGIPIPTC, MissingConstants) {
  CGIPIPTC i;
  {
    HiddenConstant hidden("kCGImagePropertyIPTCKeywords");
    // Without its constant the list getter reads as absent, while the setter raises because it has
    // no key to store under.
    EXPECT_EQ(i.Keywords(), nullptr);
    EXPECT_THROW(i.Keywords(texts({"x"})), RuntimeException);
  }
  HiddenConstant hidden("kCGImagePropertyIPTCObjectName");
  // Unlike the list getter, the text getter for the object name raises when its constant is
  // missing.
  EXPECT_THROW(i.ObjectName(), RuntimeException);
}

TEST(CGIPIPTC, ASingleTextWhereAListBelongs) {
  CFString one("Ana");
  CGIPIPTC i;
  // Stored past the setter as a bare text, which the getter must wrap as a list of one.
  i.SetValue(key("By-line"), one.Handle());
  ASSERT_TRUE(i.ByLine());
  EXPECT_EQ(i.ByLine()->Item(1).StringValue(), "Ana");
}
