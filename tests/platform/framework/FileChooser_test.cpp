// The open dialog's window lists names as the file system keeps them, a name
// that is not UTF-8 included, and picks the entry by its own bytes; folders
// are gone into, a package of an offered type is one file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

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
    SetMessageDialogSinkForTesting([this](MessageDialog& d) {
      told.push_back(d.Message);
      explained = d.Explanation;
    });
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
  std::string explained;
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

// A folder whose contents cannot be read says so, in the browser's words,
// and the chooser stays where it was, whichever way it was gone into.
TEST_F(Chooser, AFolderThatCannotBeReadSaysWhyAndTheListStays) {
  static std::string locked;
  locked = (base / "Trip").string();
  const struct {
    const char* what;
    FolderItem::AccessCheck check;
  } rights[] = {
      {"no right to read it", [](const fs::path& p, int) { return p.string() != locked; }},
      {"no right to search it",
       [](const fs::path& p, int mode) { return p.string() != locked || mode != X_OK; }},
  };
  const struct {
    const char* how;
    std::function<void(FileChooser&)> go;
  } roads[] = {
      {"Return on its row",
       [](FileChooser& c) {
         c.entries.setCurrentItem(c.entries.topLevelItem(0));
         QTest::keyClick(&c.entries, Qt::Key_Return);
       }},
      {"its name typed",
       [](FileChooser& c) {
         c.name.setText("Trip");
         c.open.click();
       }},
  };
  for (const auto& r : rights)
    for (const auto& road : roads) {
      SCOPED_TRACE(std::string(r.what) + ", " + road.how);
      auto c = chooser();
      told.clear();
      FolderItem::SetAccessCheckForTesting(r.check);
      road.go(*c);
      FolderItem::SetAccessCheckForTesting(nullptr);
      EXPECT_EQ(told, (std::vector<std::string>{"The folder \"Trip\" cannot be shown."}));
      EXPECT_EQ(explained, "Its contents could not be read: you do not have permission.");
      EXPECT_EQ(c->Folder()->NativePath(), base.string());
      EXPECT_EQ(c->Listed().size(), 4u) << "the list as it was";
      EXPECT_FALSE(c->Chosen());
    }
}

TEST_F(Chooser, AStartFolderThatCannotBeReadGivesWayToTheNext) {
  static std::string locked;
  locked = base.string();
  FolderItem::SetAccessCheckForTesting([](const fs::path& p, int) { return p.string() != locked; });
  auto c = chooser();
  FolderItem::SetAccessCheckForTesting(nullptr);
  EXPECT_NE(c->Folder()->NativePath(), base.string());
  EXPECT_TRUE(told.empty()) << "nothing to tell before the user has asked for it";
}

// ".." and "." are gone from the folder shown, so that Parent Folder goes up
// from what the path bar says.
TEST_F(Chooser, DotsInATypedPathAreResolved) {
  fs::create_directories(base / "Trip" / "Day 1");
  const struct {
    std::string typed;
    fs::path shown;
  } cases[] = {
      {"Trip/..", base},
      {"Trip/../Trip/./Day 1/", base / "Trip" / "Day 1"},
      {base.string() + "/Trip/Day 1/../..", base},
      {"Trip/Day 1/../../..", base.parent_path()},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    auto c = chooser();
    c->name.setText(QString::fromStdString(k.typed));
    c->open.click();
    EXPECT_EQ(c->Folder()->NativePath(), k.shown.string());
    EXPECT_EQ(c->lookIn.itemText(0).toStdString(), k.shown.string());
    c->up.click();
    EXPECT_EQ(c->Folder()->NativePath(), k.shown.parent_path().string()) << "Parent Folder";
  }
}

// A folder of photos named as cameras and people name them.
class Sorting : public Chooser {
protected:
  void SetUp() override {
    Chooser::SetUp();
    fs::create_directories(base / "sorted");
    const std::pair<const char*, int> files[] = {
        {"photo10.jpg", 30}, {"photo2.jpg", 300}, {"Photo1.jpg", 3000}, {"photo02b.jpg", 1}};
    for (const auto& [name, size] : files)
      std::ofstream(base / "sorted" / name) << std::string(size_t(size), 'x');
    fs::create_directories(base / "sorted" / "z folder");
    fs::create_directories(base / "sorted" / "a folder 10");
    fs::create_directories(base / "sorted" / "a folder 9");
  }
  std::unique_ptr<FileChooser> sorted() {
    auto c = chooser();
    EXPECT_TRUE(c->ShowFolder(FolderItem::FromPath((base / "sorted").string())));
    return c;
  }
  static void clickHeading(FileChooser& c, int column) {
    QHeaderView& heading = *c.entries.header();
    QTest::mouseClick(heading.viewport(), Qt::LeftButton, {},
                      QPoint(heading.sectionViewportPosition(column) + 5, heading.height() / 2));
  }
};

TEST_F(Sorting, NamesSortNaturallyAndEachHeadingClickSortsByItsColumn) {
  auto c = sorted();
  c->show();
  const QStringList folders{"a folder 9", "a folder 10", "z folder"};
  const struct {
    int click; // -1: none
    FileChooser::Column column;
    Qt::SortOrder order;
    QStringList files;
  } steps[] = {
      {-1,
       FileChooser::NameColumn,
       Qt::AscendingOrder,
       {"Photo1.jpg", "photo2.jpg", "photo02b.jpg", "photo10.jpg"}},
      {FileChooser::NameColumn,
       FileChooser::NameColumn,
       Qt::DescendingOrder,
       {"photo10.jpg", "photo02b.jpg", "photo2.jpg", "Photo1.jpg"}},
      {FileChooser::SizeColumn,
       FileChooser::SizeColumn,
       Qt::AscendingOrder,
       {"photo02b.jpg", "photo10.jpg", "photo2.jpg", "Photo1.jpg"}},
      {FileChooser::SizeColumn,
       FileChooser::SizeColumn,
       Qt::DescendingOrder,
       {"Photo1.jpg", "photo2.jpg", "photo10.jpg", "photo02b.jpg"}},
      {FileChooser::NameColumn,
       FileChooser::NameColumn,
       Qt::AscendingOrder,
       {"Photo1.jpg", "photo2.jpg", "photo02b.jpg", "photo10.jpg"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.files.join(", ").toStdString());
    if (step.click >= 0)
      clickHeading(*c, step.click);
    EXPECT_EQ(c->SortColumn(), step.column);
    EXPECT_EQ(c->SortOrder(), step.order);
    EXPECT_EQ(c->entries.header()->sortIndicatorSection(), step.column);
    EXPECT_EQ(c->entries.header()->sortIndicatorOrder(), step.order);
    QStringList expected = folders;
    if (step.order == Qt::DescendingOrder && step.column == FileChooser::NameColumn)
      std::reverse(expected.begin(), expected.end());
    expected << step.files;
    EXPECT_EQ(rows(*c), expected) << "folders first";
    ASSERT_EQ(c->Listed().size(), size_t(expected.size()));
    for (size_t i = 0; i < c->Listed().size(); ++i)
      EXPECT_EQ(QString::fromStdString(c->Listed()[i]->Name()), expected[qsizetype(i)])
          << "what Open takes is the row shown";
  }
}

TEST_F(Sorting, TheSelectedEntryStaysSelectedInTheNewOrder) {
  auto c = sorted();
  c->show();
  c->entries.setCurrentItem(c->entries.topLevelItem(3)); // Photo1.jpg
  clickHeading(*c, FileChooser::SizeColumn);
  ASSERT_TRUE(c->entries.currentItem());
  EXPECT_EQ(c->entries.currentItem()->text(0), "Photo1.jpg");
  c->open.click();
  ASSERT_TRUE(c->Chosen());
  EXPECT_EQ(c->Chosen()->Name(), "Photo1.jpg");
}

// Ctrl+H shows and hides the hidden entries, with the keys in the field or in
// the list, as the desktop's choosers do; the list's menu has the switch too.
TEST_F(Chooser, CtrlHShowsAndHidesHiddenEntries) {
  fs::create_directories(base / ".thumbnails");
  auto c = chooser();
  c->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
  const QStringList shown{"Trip", "Album.plumPhoto", "b.jpg", "café.jpg"};
  const QStringList all{".thumbnails",     "Trip",  ".hidden.jpg",
                        "Album.plumPhoto", "b.jpg", "café.jpg"};
  EXPECT_EQ(rows(*c), shown);
  for (QWidget* keys : {static_cast<QWidget*>(&c->name), static_cast<QWidget*>(&c->entries)}) {
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(rows(*c), all);
    EXPECT_TRUE(c->showHidden.isChecked());
    QTest::keyClick(keys, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(rows(*c), shown);
  }
  EXPECT_TRUE(c->name.text().isEmpty()) << "the field did not take the key";
  EXPECT_TRUE(c->entries.actions().contains(&c->showHidden));
}

// Typing a name offers the names of the folder it leads into that begin
// with it, in the list's order; one chosen fills the field.
TEST_F(Sorting, ATypedNameIsCompletedFromTheFolderItLeadsInto) {
  auto c = sorted();
  c->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(c.get()));
  const auto offered = [&] {
    QStringList out;
    QAbstractItemModel* m = c->completer.completionModel();
    for (int i = 0; i < m->rowCount(); ++i)
      out << m->index(i, 0).data().toString();
    return out;
  };
  const struct {
    QString typed;
    QStringList offered;
  } cases[] = {
      {"pho", {"Photo1.jpg", "photo2.jpg", "photo02b.jpg", "photo10.jpg"}},
      {"photo1", {"Photo1.jpg", "photo10.jpg"}},
      {"a f", {"a folder 9/", "a folder 10/"}},
      {"../Tr", {"../Trip/"}},
      {"../caf", {"../café.jpg"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed.toStdString());
    c->name.clear();
    c->name.setFocus();
    QTest::keyClicks(&c->name, k.typed);
    EXPECT_EQ(offered(), k.offered);
    EXPECT_TRUE(c->completer.popup()->isVisible());
  }
  c->name.clear();
  QTest::keyClicks(&c->name, "pho");
  QTest::keyClick(c->completer.popup(), Qt::Key_Down);
  QTest::keyClick(c->completer.popup(), Qt::Key_Down);
  QTest::keyClick(c->completer.popup(), Qt::Key_Return);
  EXPECT_EQ(c->name.text(), "photo2.jpg");
  EXPECT_FALSE(c->completer.popup()->isVisible());
  c->open.click();
  ASSERT_TRUE(c->Chosen());
  EXPECT_EQ(c->Chosen()->Name(), "photo2.jpg");

  // A whole name typed while the completions show opens at Return.
  auto typed = sorted();
  typed->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(typed.get()));
  typed->name.setFocus();
  QTest::keyClicks(&typed->name, "photo10.jpg");
  ASSERT_TRUE(typed->completer.popup()->isVisible());
  QTest::keyClick(typed->completer.popup(), Qt::Key_Return);
  ASSERT_TRUE(typed->Chosen()) << "Return opened what was typed";
  EXPECT_EQ(typed->Chosen()->Name(), "photo10.jpg");

  // A completed path in another folder names its file by its own bytes.
  auto other = sorted();
  other->name.setText("../café.jpg");
  other->open.click();
  ASSERT_TRUE(other->Chosen());
  EXPECT_EQ(other->Chosen()->NativePath(), (base / kLatin1Name).string());
}

} // namespace
