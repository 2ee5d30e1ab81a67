#include "platform/framework/SpotlightQuery.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

#include "platform/framework/Exceptions.h"

namespace {

namespace fs = std::filesystem;

std::string queryFor(const std::string& escaped) {
  return "kMDItemDisplayName = \"*" + escaped +
         "*\"c && (kMDItemKind = \"image\"wc || kMDItemKind = \"Folder\"wc)";
}

class SpotlightQueryTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  fs::path root() const { return dir.path().toStdString(); }
  void file(const std::string& relative) {
    fs::create_directories((root() / relative).parent_path());
    std::ofstream(root() / relative) << "x";
  }
  void folder(const std::string& relative) { fs::create_directories(root() / relative); }
  // The names found, relative to the root, once the run completed.
  std::set<std::string> run(SpotlightQuery& q, const std::string& escaped) {
    q.Roots = {root().string()};
    q.Query = queryFor(escaped);
    QSignalSpy done(&q, &SpotlightQuery::Completed);
    q.Run();
    EXPECT_TRUE(done.wait(5000));
    std::set<std::string> names;
    for (int32_t i = 0; i < q.Count(); ++i)
      names.insert(fs::relative(q.Item(i)->File->path(), root()).string());
    return names;
  }
  QTemporaryDir dir;
};

TEST(SpotlightQueryParse, TakesOnlyTheNameAndKindForm) {
  struct Case {
    std::string query;
    bool ok;
    std::string text;
  };
  const Case cases[] = {
      {queryFor("beach"), true, "beach"},
      {queryFor("say \\\"hi\\\""), true, "say \"hi\""},
      {queryFor("back\\\\slash"), true, "back\\slash"},
      {queryFor("a*b"), true, "a*b"},
      {queryFor(""), true, ""},
      {queryFor("un\"escaped"), false, ""},
      {queryFor("trailing\\"), false, ""},
      {"kMDItemFSName = \"*beach*\"c", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SpotlightQuery::Pattern p;
    EXPECT_EQ(SpotlightQuery::Parse(c.query, p), c.ok) << c.query;
    if (c.ok) {
      EXPECT_EQ(p.text, c.text) << c.query;
    }
  }
}

TEST(SpotlightQueryParse, AnotherQueryRaisesAndRunsNothing) {
  SpotlightQuery q;
  q.Query = "kMDItemContentType == \"public.jpeg\"";
  EXPECT_THROW(q.Run(), UnsupportedOperationException);
  EXPECT_FALSE(q.Running());
}

TEST(SpotlightQueryParse, NamesMatchAnywhereIgnoringCaseWithStarAsAnyRun) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"img", "IMG_0001.JPG", true},
      {"img", "my-Img.png", true},
      {"img", "image.png", false},
      {"a*c", "xxabbbcyy", true},
      {"a*c", "ca", false},
      {"a.c", "abc", false},
      {"say \"hi\"", "say \"hi\".png", true},
      {"(", "x(1).jpg", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpotlightQuery::Matches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(SpotlightQueryTest, FindsPicturesAndFoldersNotLinksNorHiddenFolders) {
  file("Holiday/beach.JPG");
  file("Holiday/beach notes.txt");
  file("Holiday/Beach.png");
  folder("Beach Trip");
  file(".cache/beach.jpg");
  file("visible/.beach.jpg");
  fs::create_symlink(root() / "Holiday/beach.JPG", root() / "beach-link.jpg");
  fs::create_directory_symlink(root(), root() / "Holiday/loop-beach");
  SpotlightQuery q;
  EXPECT_EQ(run(q, "beach"),
            (std::set<std::string>{"Holiday/beach.JPG", "Holiday/Beach.png", "Beach Trip"}));
  EXPECT_FALSE(q.Running());
}

TEST_F(SpotlightQueryTest, RunsInSlicesWithInputBetweenThem) {
  for (int i = 0; i < 30; ++i)
    file("p/" + std::to_string(i) + ".jpg");
  SpotlightQuery q;
  q.SliceSize = 1;
  q.Roots = {root().string()};
  q.Query = queryFor("jpg");
  bool inputHandled = false, handledBeforeEnd = false;
  QObject::connect(&q, &SpotlightQuery::Completed, [&] { handledBeforeEnd = inputHandled; });
  q.Run();
  EXPECT_EQ(q.Count(), 0) << "nothing is walked before the loop runs";
  QTimer::singleShot(0, [&] { inputHandled = true; });
  q.Slice();
  q.Slice();
  EXPECT_TRUE(q.Running());
  QSignalSpy done(&q, &SpotlightQuery::Completed);
  ASSERT_TRUE(done.wait(5000));
  EXPECT_TRUE(handledBeforeEnd);
  EXPECT_EQ(q.Count(), 30);
}

TEST_F(SpotlightQueryTest, StopEndsTheRunWithoutCompleted) {
  for (int i = 0; i < 10; ++i)
    file("p/" + std::to_string(i) + ".jpg");
  SpotlightQuery q;
  q.SliceSize = 1;
  q.Roots = {root().string()};
  q.Query = queryFor("jpg");
  QSignalSpy done(&q, &SpotlightQuery::Completed);
  q.Run();
  q.Slice();
  q.Stop();
  EXPECT_FALSE(q.Running());
  q.Slice();
  QTimer settle;
  settle.setSingleShot(true);
  QSignalSpy settled(&settle, &QTimer::timeout);
  settle.start(0);
  ASSERT_TRUE(settled.wait(1000));
  EXPECT_EQ(done.count(), 0);
}

TEST_F(SpotlightQueryTest, ANewRunDropsTheFormerResults) {
  file("a.jpg");
  file("b.jpg");
  SpotlightQuery q;
  EXPECT_EQ(run(q, "a").size(), 1u);
  EXPECT_EQ(run(q, "jpg").size(), 2u);
  EXPECT_THROW(q.Item(2), OutOfBoundsException);
}

} // namespace
