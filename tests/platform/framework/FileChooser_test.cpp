// The open dialog's window lists names as the file system keeps them, a name
// that is not UTF-8 included, and picks the entry by its own bytes; folders
// are gone into, a package of an offered type is one file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/framework/FileChooser.h"
#include "platform/framework/MessageDialog.h"

namespace {

namespace fs = std::filesystem;

// "café.jpg" with é as the one Latin-1 byte.
const std::string kLatin1Name = "caf\xE9.jpg";

class Chooser : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    base = dir.path().toStdString();
    for (const std::string& name :
         {kLatin1Name, std::string("notes.txt"), std::string("b.jpg"), std::string(".hidden.jpg")})
      std::ofstream(base / name) << "x";
    fs::create_directories(base / "Trip");
    fs::create_directories(base / "Album.plumPhoto" / "Contents");
    ASSERT_EQ(::mkfifo((base / "pipe.jpg").c_str(), 0600), 0);
    SetMessageDialogSinkForTesting([this](MessageDialog& d) { told.push_back(d.Message); });
  }
  void TearDown() override { SetMessageDialogSinkForTesting(nullptr); }

  std::unique_ptr<FileChooser> chooser() {
    return std::make_unique<FileChooser>(
        nullptr, "Open",
        std::vector<FileChooser::Kind>{{"All Readable Files", {"jpg", "plumPhoto"}},
                                       {"All Files", {}}},
        QStringList{"plumPhoto"}, FolderItem::FromPath(base.string()));
  }
  static QStringList rows(const FileChooser& c) {
    QStringList out;
    for (int i = 0; i < c.entries.topLevelItemCount(); ++i)
      out << c.entries.topLevelItem(i)->text(0);
    return out;
  }

  QTemporaryDir dir;
  fs::path base;
  std::vector<std::string> told;
};

TEST_F(Chooser, ListsFoldersFirstThenTheFilesOfTheKindWithEveryName) {
  auto c = chooser();
  EXPECT_EQ(rows(*c), (QStringList{"Trip", "Album.plumPhoto", "b.jpg", "café.jpg"}))
      << "no hidden entry, no FIFO, no other kind";
  c->kinds.setCurrentIndex(1);
  EXPECT_EQ(rows(*c), (QStringList{"Trip", "Album.plumPhoto", "b.jpg", "café.jpg", "notes.txt"}));
  ASSERT_EQ(c->Listed().size(), 5u);
  EXPECT_EQ(c->Listed()[3]->Name(), kLatin1Name) << "the entry keeps its bytes";
}

TEST_F(Chooser, ANameThatIsNotUtf8IsChosenByItsBytes) {
  const struct {
    const char* how;
    std::function<void(FileChooser&)> choose;
  } cases[] = {
      {"selected and opened",
       [](FileChooser& c) {
         c.entries.setCurrentItem(c.entries.topLevelItem(3));
         c.open.click();
       }},
      {"its shown name typed",
       [](FileChooser& c) {
         c.entries.setCurrentItem(nullptr);
         c.name.setText("café.jpg");
         c.open.click();
       }},
      {"Return on its row",
       [](FileChooser& c) {
         c.entries.setCurrentItem(c.entries.topLevelItem(3));
         QTest::keyClick(&c.entries, Qt::Key_Return);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.how);
    auto c = chooser();
    k.choose(*c);
    ASSERT_TRUE(c->Chosen());
    EXPECT_EQ(c->Chosen()->NativePath(), (base / kLatin1Name).string());
  }
}

TEST_F(Chooser, FoldersAreGoneIntoAndAPackageIsPicked) {
  auto c = chooser();
  c->entries.setCurrentItem(c->entries.topLevelItem(0));
  QTest::keyClick(&c->entries, Qt::Key_Return);
  EXPECT_EQ(c->Folder()->NativePath(), (base / "Trip").string());
  EXPECT_FALSE(c->Chosen());
  QTest::keyClick(&c->entries, Qt::Key_Backspace);
  EXPECT_EQ(c->Folder()->NativePath(), base.string());
  c->name.setText("Album.plumPhoto");
  c->open.click();
  ASSERT_TRUE(c->Chosen());
  EXPECT_EQ(c->Chosen()->NativePath(), (base / "Album.plumPhoto").string());
}

TEST_F(Chooser, ATypedPathIsFollowedAndAMissingFileSaysSo) {
  auto c = chooser();
  c->name.setText(QString::fromStdString((base / "Trip").string()));
  c->open.click();
  EXPECT_EQ(c->Folder()->NativePath(), (base / "Trip").string());
  c->name.setText("../notes.txt");
  c->open.click();
  ASSERT_TRUE(c->Chosen());
  EXPECT_EQ(fs::weakly_canonical(c->Chosen()->path()), base / "notes.txt");

  auto missing = chooser();
  missing->name.setText("gone.jpg");
  missing->open.click();
  EXPECT_FALSE(missing->Chosen());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "The file \"gone.jpg\" was not found.");
}

} // namespace
