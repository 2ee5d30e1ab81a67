// Files joining the set as their pictures come: in the order asked, and only
// those whose pictures can be drawn, so that the list, the page and the
// print hold the same images.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "CombinerTestSupport.h"
#include "export/SaveAsCopy.h"
#include "layouts/LayoutPictures.h"
#include "platform/framework/PrinterDialog.h"
#include "platform/framework/SaveAsDialog.h"

namespace {

// A tiny JPEG whose frame header states a picture of side by side pixels
// over the 16 by 16 it holds.
FolderItemRef statingHuge(const FolderItemRef& file, int side) {
  QImage small(16, 16, QImage::Format_RGB32);
  small.fill(QColor(90, 140, 200));
  const QString path = QString::fromStdString(file->NativePath());
  EXPECT_TRUE(small.save(path, "JPEG"));
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  EXPECT_GT(frame, 0);
  for (int at : {5, 7}) {
    bytes[frame + at] = char(side >> 8);
    bytes[frame + at + 1] = char(side & 0xFF);
  }
  f.seek(0);
  f.write(bytes);
  return file;
}

class AddingTest : public CombinerTest {
protected:
  void SetUp() override {
    CombinerTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    layout = std::make_shared<CombinerLayout>();
    PlaceSlots(*layout, 3);
    editor().SelectedLayout = layout;
    SetPrinterDialogAnswerForTesting([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(dir.filePath("page.pdf"));
      return true;
    });
  }
  void TearDown() override {
    SetPrinterDialogAnswerForTesting({});
    CombinerTest::TearDown();
  }
  // The names of the set's files, by key.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int32_t key : keys())
      out.push_back(at(key) && at(key)->File ? at(key)->File->Name() : "");
    return out;
  }
  void print() {
    editor().PrintMethod();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor().Printing(); }, 60000));
  }
  // "kept.png" and "gone.png" join the set, then the second file no longer
  // holds a picture.
  void joinTwoThenSpoilTheSecond() {
    editor().appendFile(png("kept.png", 40, 30, 0xC02020));
    const FolderItemRef gone = png("gone.png", 40, 30, 0x20C020);
    editor().appendFile(gone);
    ASSERT_TRUE(joined());
    ASSERT_EQ(names(), (std::vector<std::string>{"kept.png", "gone.png"}));
    {
      QFile f(QString::fromStdString(gone->NativePath()));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("no longer a picture");
    }
  }

  QTemporaryDir dir;
  std::shared_ptr<CombinerLayout> layout;
};

} // namespace

// A file stating a huge picture over a few bytes gives a thumbnail (the
// reduced decoding of what little it holds) but no picture: it never joins,
// and the list, the page and the print hold the others, in the order asked.
TEST_F(AddingTest, AFileWhosePictureCannotBeMadeNeverJoins) {
  editor().appendFile(png("first.png", 40, 30, 0xC02020));
  editor().appendFile(statingHuge(temp("huge.jpg"), 23000));
  editor().appendFile(png("last.png", 40, 30, 0x2020C0));
  EXPECT_TRUE(editor().Adding());
  ASSERT_TRUE(joined());
  EXPECT_EQ(names(), (std::vector<std::string>{"first.png", "last.png"}));
  EXPECT_EQ(editor().imageList.ListCount(), 2);
  print();
  EXPECT_TRUE(QFile::exists(dir.filePath("page.pdf")));
  EXPECT_EQ(names(), (std::vector<std::string>{"first.png", "last.png"}));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(LayoutPictures::Shared().Pending(), 0);
}

// A file that joined and gives no picture by the time it is printed is left
// out of the print, and then of the set and its list too.
TEST_F(AddingTest, AFileThatFailsAtThePrintLeavesTheSetAndTheList) {
  ASSERT_NO_FATAL_FAILURE(joinTwoThenSpoilTheSecond());
  print();
  EXPECT_TRUE(QFile::exists(dir.filePath("page.pdf")));
  EXPECT_EQ(names(), (std::vector<std::string>{"kept.png"}));
  EXPECT_EQ(editor().imageList.ListCount(), 1);
}

// The same at Export's Save of the page: the file is written without it,
// and the set and its list leave it out too.
TEST_F(AddingTest, AFileThatFailsAtTheExportLeavesTheSetAndTheList) {
  ASSERT_NO_FATAL_FAILURE(joinTwoThenSpoilTheSecond());
  editor().Savemethod();
  SaveAsCopy& d = SaveAsCopy::Instance();
  ASSERT_FALSE(d.IsClosed());
  const FolderItemRef file = temp("page.png");
  SaveAsDialog::SetAnswerForTesting([&](const SaveAsDialog&) { return file; });
  d.saveButton_Action();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !d.Saving(); }, 60000));
  SaveAsDialog::SetAnswerForTesting(nullptr);
  EXPECT_TRUE(d.IsClosed());
  if (!d.IsClosed())
    d.Close();
  EXPECT_TRUE(file->Exists());
  EXPECT_EQ(names(), (std::vector<std::string>{"kept.png"}));
  EXPECT_EQ(editor().imageList.ListCount(), 1);
}

// Files join behind the images already on their way, whatever answers first;
// one given up before it joined never comes.
TEST_F(AddingTest, FilesJoinInTheOrderAskedAndAGivenUpOneNeverComes) {
  editor().appendFile(png("a.png", 600, 400, 0xC02020));
  editor().appendCombinerItemRef(imageRef(20, 20));
  editor().appendFile(png("b.png", 8, 6, 0x2020C0));
  ASSERT_TRUE(joined());
  EXPECT_EQ(names(), (std::vector<std::string>{"a.png", "", "b.png"}));

  editor().appendFile(png("c.png", 8, 6, 0x20C020));
  editor().CancelAdding();
  EXPECT_FALSE(editor().Adding());
  ASSERT_TRUE(QTest::qWaitFor([] { return LayoutPictures::Shared().Pending() == 0; }));
  EXPECT_EQ(keys().size(), 3u);
}
