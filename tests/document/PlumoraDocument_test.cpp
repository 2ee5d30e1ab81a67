#include "document/PlumoraDocument.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string read(const FolderItemRef& f) {
  std::ifstream in(f->NativePath());
  std::string s;
  std::getline(in, s);
  return s;
}

FolderItemRef write(const QTemporaryDir& dir, const std::string& name, const std::string& text) {
  auto f = FolderItem::FromPath(dir.filePath(QString::fromStdString(name)).toStdString());
  std::ofstream(f->NativePath()) << text;
  return f;
}

} // namespace

TEST(PlumoraDocument, PastedImagesLiveInTheTemporaryPackageFirst) {
  QTemporaryDir dir;
  auto doc = std::make_shared<PlumoraDocument>();
  EXPECT_FALSE(doc->PastedImage("A", write(dir, "a.txt", "one"))); // no package yet
  doc->File = FolderItem::FromPath(dir.filePath("pkg").toStdString());
  ASSERT_TRUE(doc->File->CreateAsFolder());
  ASSERT_TRUE(doc->PastedImage("A", write(dir, "a.txt", "one")));
  EXPECT_EQ(read(doc->PastedImage("A")), "one");
  doc->tFile = FolderItem::FromPath(dir.filePath("tmp").toStdString());
  ASSERT_TRUE(doc->tFile->CreateAsFolder());
  EXPECT_EQ(doc->PastedImage("A")->Parent()->Name(), "pkg"); // only File holds it
  ASSERT_TRUE(doc->PastedImage("A", write(dir, "b.txt", "two")));
  EXPECT_EQ(doc->PastedImage("A")->Parent()->Name(), "tmp");
  EXPECT_EQ(read(doc->PastedImage("A")), "two");
  EXPECT_EQ(doc->PastedImage("missing"), nullptr);
  // Storing the stored file again changes nothing.
  ASSERT_TRUE(doc->PastedImage("A", doc->PastedImage("A")));
  EXPECT_EQ(read(doc->PastedImage("A")), "two");
}

TEST(PlumoraDocument, NamesThatLeaveTheFolderAreRefused) {
  QTemporaryDir dir;
  auto doc = std::make_shared<PlumoraDocument>();
  doc->File = FolderItem::FromPath(dir.filePath("pkg").toStdString());
  ASSERT_TRUE(doc->File->CreateAsFolder());
  auto source = write(dir, "s.txt", "x");
  for (const char* bad : {"../x", "..", ".", "", "a/b"}) {
    EXPECT_FALSE(doc->PastedImage(bad, source)) << bad;
    EXPECT_FALSE(doc->PastedImage(bad, nullptr)) << bad;
    EXPECT_EQ(doc->PastedImage(bad), nullptr) << bad;
  }
  EXPECT_FALSE(QFile::exists(dir.filePath("x")));
  EXPECT_FALSE(doc->PastedImage("A", FolderItem::FromPath(dir.filePath("none").toStdString())));
  EXPECT_FALSE(doc->PastedImage("A", FolderItem::FromPath(dir.path().toStdString())));
}

TEST(PlumoraDocument, ReleasedPicturesGoOnlyWhenSavedWithoutBeingStoredAgain) {
  QTemporaryDir dir;
  auto doc = std::make_shared<PlumoraDocument>();
  doc->File = FolderItem::FromPath(dir.filePath("pkg").toStdString());
  ASSERT_TRUE(doc->File->CreateAsFolder());
  ASSERT_TRUE(doc->PastedImage("A", write(dir, "a.txt", "a")));
  ASSERT_TRUE(doc->PastedImage("B", write(dir, "b.txt", "b")));
  ASSERT_TRUE(doc->PastedImage("A", nullptr));
  ASSERT_TRUE(doc->PastedImage("B", nullptr));
  EXPECT_TRUE(doc->PastedImage("A")); // still there until the save
  ASSERT_TRUE(doc->PastedImage("B", doc->PastedImage("B")));
  doc->RemoveReleasedPastedImages();
  EXPECT_EQ(doc->PastedImage("A"), nullptr);
  EXPECT_EQ(read(doc->PastedImage("B")), "b");
  doc->RemoveReleasedPastedImages(); // nothing released any more
  EXPECT_TRUE(doc->PastedImage("B"));
}
