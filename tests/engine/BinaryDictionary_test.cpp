#include "engine/BinaryDictionary.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/SpecialFolder.h"

namespace {

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b)
    s += static_cast<char>(v);
  return s;
}

const std::string kRootHead = std::string("bdicvorn") + bytes({4, 0, 0, 0}) + "Root";

std::string written(const Variant& value) {
  auto d = Dictionary::Create();
  d->Value("A", value);
  return BinaryDictionary::BinaryStringFromDictionary(d);
}

DictionaryRef readBack(const std::string& data, std::string* error = nullptr) {
  return BinaryDictionary::BinaryDictionaryFromStream(std::make_shared<BinaryStream>(data), error);
}

// The bytes of {"A": value} after the entry head.
std::string valueBytes(const Variant& value) {
  const std::string head = kRootHead + bytes({18, 1, 0, 0, 0, 1, 0, 0, 0}) + "A";
  std::string all = written(value);
  EXPECT_EQ(all.substr(0, head.size()), head);
  return all.substr(head.size());
}

} // namespace

TEST(BinaryDictionary, GoldenBytes) {
  EXPECT_EQ(BinaryDictionary::BinaryStringFromDictionary(Dictionary::Create()),
            kRootHead + bytes({0x12, 0, 0, 0, 0}));
  EXPECT_EQ(written(true),
            kRootHead + bytes({0x12, 1, 0, 0, 0, 1, 0, 0, 0}) + "A" + bytes({0x0B, 1}));
  EXPECT_EQ(valueBytes(Date(2010, 5, 6, 7, 8, 9)), bytes({7, 7, 0xE1, 5, 6, 7, 8, 9}));
  EXPECT_EQ(valueBytes(Color(255, 128, 0)), bytes({23, 0xFF, 0, 0x80, 0, 0, 0}));
  EXPECT_EQ(valueBytes(Variant()), bytes({0}));
  EXPECT_EQ(valueBytes(Variant(int32_t{-2})), bytes({2, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(BinaryDictionary, ValuesRoundTrip) {
  const std::string raw = std::string("a\0b\xFF", 4);
  auto inner = Dictionary::Create();
  inner->Value("x", 1.5);
  auto list = Collection::Create();
  for (const char* t : {"one", "two", "three"})
    list->Add(Variant(t));
  auto d = Dictionary::Create();
  d->Value("text", raw);
  d->Value("nil", Variant());
  d->Value("int", int32_t{42});
  d->Value("single", 0.25f);
  d->Value("date", Date(2010, 5, 6, 7, 8, 9));
  d->Value("colour", Color(255, 128, 0));
  d->Value("inner", inner);
  d->Value("again", inner); // written in full a second time
  d->Value("list", list);
  d->Value("after", true);
  auto back = readBack(BinaryDictionary::BinaryStringFromDictionary(d));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Count(), d->Count());
  for (int i = 0; i < d->Count(); ++i)
    EXPECT_EQ(back->Key(i).StringValue(), d->Key(i).StringValue());
  EXPECT_EQ(back->Value("text").StringValue(), raw);
  EXPECT_TRUE(back->Value("nil").IsNull());
  EXPECT_EQ(back->Value("int").IntegerValue(), 42);
  EXPECT_EQ(back->Value("single").SingleValue(), 0.25f);
  EXPECT_EQ(back->Value("date").DateValue(), Date(2010, 5, 6, 7, 8, 9));
  EXPECT_EQ(back->Value("colour").ColorValue(), Color(255, 128, 0));
  EXPECT_EQ(back->Value("again").As<Dictionary>()->Value("x").DoubleValue(), 1.5);
  auto l = back->Value("list").As<Collection>();
  ASSERT_EQ(l->Count(), 3);
  EXPECT_EQ(l->Item(3).StringValue(), "three");
  EXPECT_TRUE(back->Value("after").BooleanValue());
}

TEST(BinaryDictionary, MagicIsComparedWithoutCaseAndOtherwiseGivesNil) {
  std::string data = BinaryDictionary::BinaryStringFromDictionary(Dictionary::Create());
  data.replace(0, 8, "BDICVORN");
  EXPECT_TRUE(readBack(data));
  data.replace(0, 8, "bdicvorm");
  std::string error = "x";
  EXPECT_FALSE(readBack(data, &error));
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(BinaryDictionary::BinaryDictionaryFromStream(nullptr));
}

TEST(BinaryDictionary, OlderColourForm) {
  EXPECT_EQ(
      readBack(kRootHead + bytes({18, 1, 0, 0, 0, 1, 0, 0, 0}) + "A" + bytes({16, 255, 128, 0}))
          ->Value("A")
          .ColorValue(),
      Color(255, 128, 0));
}

TEST(BinaryDictionary, DamagedDataIsRefusedWithAReason) {
  const std::string entry = kRootHead + bytes({18, 1, 0, 0, 0, 1, 0, 0, 0}) + "A";
  struct Case {
    const char* what;
    std::string data;
  } cases[] = {
      {"count beyond the data", kRootHead + bytes({18, 0xFF, 0xFF, 0xFF, 0x7F})},
      {"key longer than the data", kRootHead + bytes({18, 1, 0, 0, 0, 0xFF, 0xFF, 0, 0})},
      {"negative key length", kRootHead + bytes({18, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"text longer than the data", entry + bytes({8, 0x10, 0, 0, 0}) + "abc"},
      {"truncated number", entry + bytes({5, 0, 0})},
      {"truncated collection", entry + bytes({20, 2, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"no value at all", entry},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(readBack(c.data, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(BinaryDictionary, NestingIsLimited) {
  std::string deep = kRootHead;
  for (int i = 0; i < BinaryDictionary::kMaxDepth + 5; ++i)
    deep += bytes({18, 1, 0, 0, 0, 0, 0, 0, 0});
  std::string error;
  EXPECT_FALSE(readBack(deep, &error));
  EXPECT_NE(error.find("nested"), std::string::npos);
  auto loop = Dictionary::Create();
  loop->Value("self", loop);
  EXPECT_THROW(BinaryDictionary::BinaryStringFromDictionary(loop), OutOfBoundsException);
  loop->Remove("self");
}

TEST(BinaryDictionary, RootThatIsNoDictionaryIsATypeError) {
  EXPECT_THROW(readBack(kRootHead + bytes({11, 1})), TypeMismatchException);
}

TEST(BinaryDictionary, FileReferencesResolveOnlyInsideTheProgramsFolders) {
  auto resources = SpecialFolder::Resources();
  ASSERT_TRUE(resources);
  struct Case {
    std::string path;
    bool kept;
  } cases[] = {
      {resources->path().string() + "/Icons/effectListFixes.png", true},
      {SpecialFolder::UserElements()->path().string() + "/Borders/x.plumBorder", true},
      {resources->path().string() + "/../../../../etc/passwd", false},
      {"/etc/passwd", false},
      {"relative/name", false},
  };
  for (const auto& c : cases) {
    auto d = Dictionary::Create();
    d->Value("f", std::make_shared<FolderItem>(c.path));
    auto back = readBack(BinaryDictionary::BinaryStringFromDictionary(d));
    ASSERT_TRUE(back) << c.path;
    EXPECT_EQ(static_cast<bool>(back->Value("f").As<FolderItem>()), c.kept) << c.path;
  }
}
