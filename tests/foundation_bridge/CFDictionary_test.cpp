#include "foundation_bridge/CFDictionary.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFData.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace {

CFStringPtr key(const char* k) { return std::make_shared<CFString>(k); }

// A view whose handler puts a chosen value (and label) in place of every entry.
class Handled : public CFDictionary {
public:
  Variant replacement;
  std::string label;
  int raised = 0;

protected:
  void MakeReadable(CFStringPtr& k, Variant& value) override {
    ++raised;
    if (!label.empty()) k = std::make_shared<CFString>(label);
    value = replacement;
  }
};

TEST(CFDictionary, ReadableNumbersAndLists) {
  auto items = [](std::initializer_list<Variant> list) {
    auto c = Collection::Create();
    for (const Variant& v : list) c->Add(v);
    return Variant(c);
  };
  struct Case {
    Variant value;
    const char* text;
  } cases[] = {{Variant(72), "72"},          {Variant(2.8), "2.8"},
               {Variant(0.5), ".5"},         {Variant(1.0 / 3), ".3333"},
               {Variant(-1.25), "-1.25"},    {Variant(0), "0"},
               {Variant(0.0), "0"},          {Variant("2.80"), "2.8"},
               {Variant("1/250"), "1/250"},  {items({1, 2.5, "f/2.8"}), "1, 2.5, f/2.8"},
               {items({1.0 / 3}), ".333"},   {items({0, 10}), "0, 10"},
               {items({}), ""}};
  for (const Case& c : cases) {
    Handled d;
    d.SetValue(key("k"), kCFBooleanTrue);
    d.replacement = c.value;
    EXPECT_EQ(d.ReadableValue(key("k")), c.text) << c.text;
    EXPECT_EQ(d.ReadableValue(0)->Right.StringValue(), c.text) << c.text;
  }
}

TEST(CFDictionary, HandlersRelabelAndAbsentKeysRaiseNothing) {
  Handled d;
  d.SetValue(key("{Exif}"), kCFBooleanTrue);
  d.label = "Camera Settings";
  d.replacement = Variant("x");
  PairRef row = d.ReadableValue(0);
  EXPECT_EQ(row->Left.As<CFString>()->StringValue(), "Camera Settings");
  EXPECT_EQ(d.ReadableValue(key("{Exif}")), "x");
  int before = d.raised;
  EXPECT_EQ(d.ReadableValue(key("missing")), "");
  EXPECT_EQ(d.raised, before);
  EXPECT_THROW(d.ReadableValue(CFStringPtr()), NilObjectException);
  EXPECT_THROW(d.ReadableValue(5), OutOfBoundsException);
}

TEST(CFDictionary, WithoutAHandlerTheValueStaysAWrapper) {
  CFDictionary d;
  d.SetValue(key("n"), CFNumber(Variant(3)).Handle());
  Variant right = d.ReadableValue(0)->Right;
  EXPECT_NE(right.As<CFNumber>(), nullptr);
  EXPECT_EQ(d.ReadableValue(key("n")), "3");
}

TEST(CFDictionary, ConversionsToAndFromTheFramework) {
  auto inner = Dictionary::Create();
  inner->Value("deep", true);
  auto list = Collection::Create();
  list->Add("a");
  list->Add(2);
  auto values = Dictionary::Create();
  values->Value(1, "one");
  values->Value("inner", inner);
  values->Value("list", list);
  values->Value("when", Date(2010, 5, 3, 14, 5, 9));
  CFDictionaryPtr d = CFDictionary::CreateWithDictionary(values);
  EXPECT_TRUE(d->Mutable);
  EXPECT_EQ(d->Count(), 4);
  EXPECT_EQ(d->Key(0)->StringValue(), "1");
  DictionaryRef back = d->DictionaryValue();
  EXPECT_EQ(back->Value("1").StringValue(), "one");
  EXPECT_TRUE(back->Value("inner").As<Dictionary>()->Value("deep").BooleanValue());
  EXPECT_EQ(back->Value("list").As<Collection>()->Item(2).IntegerValue(), 2);
  EXPECT_EQ(back->Value("when").DateValue(), Date(2010, 5, 3, 14, 5, 9));
  auto bad = Dictionary::Create();
  bad->Value("x", Variant());
  EXPECT_THROW(CFDictionary::CreateWithDictionary(bad), NilObjectException);
  EXPECT_THROW(CFDictionary::CreateWithDictionary(nullptr), NilObjectException);
}

TEST(CFDictionary, CreateMutableCloneCopiesExactly) {
  CFDictionary source;
  int64_t big = (int64_t(1) << 40) + 1;
  const UInt8 bytes[] = {0, 0xFF, 'x'};
  CFDictionary nested;
  nested.SetValue(key("n"), kCFBooleanFalse);
  CFNumber wide(CFNumberCreate(nullptr, kCFNumberSInt64Type, &big), false);
  CFData data(CFDataCreate(nullptr, bytes, 3), false);
  CFArray list(CollectionRef(), nullptr);
  list.AddValue(std::make_shared<CFString>("a"));
  source.SetValue(key("wide"), wide.Handle());
  source.SetValue(key("data"), data.Handle());
  source.SetValue(key("nested"), nested.Handle());
  source.SetValue(key("list"), list.Handle());
  source.SetValue(key("null"), kCFNull);
  CFDictionary clone(source.CreateMutableClone(), false);
  EXPECT_TRUE(CFEqual(clone.Handle(), source.Handle()));
  auto cloneWide = static_cast<CFNumberRef>(clone.GetValue(key("wide")));
  EXPECT_EQ(CFNumberGetType(cloneWide), kCFNumberSInt64Type);
  EXPECT_EQ(CFGetTypeID(clone.GetValue(key("data"))), CFDataGetTypeID());
  EXPECT_NE(clone.GetValue(key("nested")), nested.Handle());
  CFDictionary nestedClone(clone.GetValue(key("nested")), true);
  nestedClone.SetValue(key("added"), kCFBooleanTrue);
  EXPECT_EQ(nested.Count(), 1);
  clone.SetValue(key("more"), kCFBooleanTrue);
  EXPECT_EQ(source.Count(), 5);
  EXPECT_EQ(CFGetRetainCount(clone.Handle()), 1);
}

TEST(CFDictionary, KeysByPositionCopiesAndRemoval) {
  CFDictionary d;
  d.SetValue(key("b"), kCFBooleanTrue);
  d.SetValue(key("a"), kCFBooleanFalse);
  EXPECT_EQ(d.Key(0)->StringValue(), "b");
  EXPECT_THROW(d.Key(2), OutOfBoundsException);
  CFDictionary copy(d.CreateMutableCopy(), false);
  copy.Remove(key("b"));
  copy.Remove(key("absent"));
  EXPECT_EQ(copy.Count(), 1);
  EXPECT_EQ(d.Count(), 2);
  CFDictionary frozen(d.CreateCopy(), false);
  EXPECT_FALSE(frozen.Mutable);
  EXPECT_TRUE(d.HasKey(key("a")));
  EXPECT_EQ(d.GetValue(key("zzz")), nullptr);
  EXPECT_THROW(d.GetValue(nullptr), NilObjectException);
  EXPECT_EQ(CFDictionary::Create(nullptr, true), nullptr);
}

TEST(CFDictionary, ValuesByConstantName) {
  CFDictionary d;
  d.SetValue(CoreFoundation::k("kCGImagePropertyTIFFModel"), kCFBooleanTrue);
  EXPECT_EQ(d.GetkValue("kCGImagePropertyTIFFModel"), kCFBooleanTrue);
  EXPECT_EQ(d.GetkValue("kCGImagePropertyTIFFMake"), nullptr);
  EXPECT_EQ(d.GetkValue("kNoSuchConstant"), nullptr);
}

TEST(CFDictionary, SplittingAndJoining) {
  auto texts = [](const CollectionRef& c) {
    std::vector<std::string> out;
    for (int i = 1; i <= c->Count(); ++i) out.push_back(c->Item(i).StringValue());
    return out;
  };
  EXPECT_EQ(texts(CFDictionary::strToCol("red, green ,blue", ",")), (std::vector<std::string>{"red", "green", "blue"}));
  EXPECT_EQ(texts(CFDictionary::strToCol("red,,blue", ",")), (std::vector<std::string>{"red", "", "blue"}));
  EXPECT_EQ(texts(CFDictionary::strToCol(" x ", "")), (std::vector<std::string>{" x "}));
  auto c = Collection::Create();
  c->Add("red");
  EXPECT_EQ(CFDictionary::strFromCollection(c, ", "), "red");
  c->Add("blue");
  EXPECT_EQ(CFDictionary::strFromCollection(c, ", "), "red, blue");
  EXPECT_EQ(CFDictionary::strFromCollection(nullptr, ", "), "");
}

} // namespace
