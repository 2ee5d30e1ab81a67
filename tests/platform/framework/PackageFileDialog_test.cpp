// The file dialogs' chooser takes a package of an offered type as one file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/framework/PackageFileDialog.h"

namespace {

// Gives each test a fresh temporary folder holding one package and three near misses, and removes
// it afterwards.
class PackageChooser : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Beach has both the offered ending and a Contents folder. Plain lacks Contents, and Other.app
    // has Contents but an ending that is not offered.
    QDir(dir.path()).mkpath("Beach.plumPhoto/Contents");
    QDir(dir.path()).mkpath("Plain.plumPhoto");
    QDir(dir.path()).mkpath("Other.app/Contents");
    QFile f(path("photo.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QTemporaryDir dir;
};

TEST_F(PackageChooser, KnowsAPackageOfTheOfferedTypes) {
  struct Case {
    const char* name;
    bool package;
  };
  // The type is passed in capitals while the folder's ending is in mixed case, so the match must
  // ignore case.
  for (const Case& c : {Case{"Beach.plumPhoto", true}, Case{"Plain.plumPhoto", false},
                        Case{"Other.app", false}, Case{"photo.jpg", false}})
    EXPECT_EQ(PackageFileDialog::IsPackage(path(c.name), {"PLUMPHOTO"}), c.package) << c.name;
}

TEST_F(PackageChooser, ChoosingAPackageToOpenPicksIt) {
  PackageFileDialog dialog(nullptr, "Open", {"plumPhoto", "jpg"});
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDirectory(dir.path());
  dialog.selectFile("Beach.plumPhoto");
  // In ExistingFile mode a plain QFileDialog would go into a folder selected here instead of
  // accepting it.
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Chosen(), path("Beach.plumPhoto"));
}

TEST_F(PackageChooser, GoingIntoAPackagePicksItAndIntoAFolderDoesNot) {
  struct Case {
    const char* folder;
    bool picked;
  };
  for (const Case& c : {Case{"Beach.plumPhoto", true}, Case{"Other.app", false}}) {
    PackageFileDialog dialog(nullptr, "Open", {"plumPhoto"});
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(dir.path());
    // Emits Qt's signal directly in place of a user's double click. The dialog must have reacted
    // by the time the emit returns, as the result is read at once.
    Q_EMIT dialog.directoryEntered(path(c.folder));
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.picked) << c.folder;
    EXPECT_EQ(dialog.Chosen(), c.picked ? path(c.folder) : QString()) << c.folder;
  }
}

} // namespace
