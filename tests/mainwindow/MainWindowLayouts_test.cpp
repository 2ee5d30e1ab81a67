// The print command fills the layouts editor from the editor's photo or the
// browser's selection and shows it; the editor's add button leads to the
// browser and back; Paste adds a picture while it is shown.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <gtest/gtest.h>

#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

class LayoutsMode : public MainWindowTest {
protected:
  EmbeddedCombiner& combiner() { return w().myCombiner(); }
  std::shared_ptr<StubBrowserItem> entry(const FolderItemRef& file) {
    auto e = std::make_shared<StubBrowserItem>();
    e->Name = file->Name();
    e->item = file;
    return e;
  }
  FolderItemRef png(const std::string& name) {
    FolderItemRef file = temp(name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 100, 50));
    EXPECT_TRUE(image.save(QString::fromStdString(file->NativePath())));
    return file;
  }
};

} // namespace

TEST_F(LayoutsMode, PrintFromTheEditorPlacesTheRenderedPhotoAlone) {
  inEditor(false);
  combiner().Configure();
  combiner().appendCombinerItemRef(CombinerItemRef::createWithPicture(Picture::Create(10, 10)));
  w().PrintMethod();
  finishSlides();
  EXPECT_EQ(w().DisplayPane, 2);
  EXPECT_TRUE(combiner().Configured);
  ASSERT_EQ(combiner().items->Count(), 1);
  auto ref = combiner().items->Value(Variant(0)).As<CombinerItemRef>();
  ASSERT_TRUE(ref && ref->Preview);
  EXPECT_EQ(ref->HiRes()->Width(), 400);
  EXPECT_EQ(ref->MidRes()->Width(), 512);
  EXPECT_EQ(ref->Preview->Width(), 160);
  ASSERT_EQ(processor().renders.size(), 1u);
  EXPECT_FALSE(processor().renders[0].soft);
  EXPECT_EQ(combiner().PreviousDisplayPane, 1);
}

TEST_F(LayoutsMode, PrintFromTheBrowserAddsTheSelectionAndComesBackForMore) {
  makeFolder("Trip");
  png("Trip/a.png");
  png("Trip/b.png");
  w().imageBrowser().selection = {Variant(entry(png("c.png"))), Variant(entry(temp("Trip")))};
  w().PrintMethod();
  finishSlides();
  ASSERT_EQ(w().DisplayPane, 2);
  EXPECT_EQ(combiner().items->Count(), 3);
  EXPECT_TRUE(w().imageBrowser().selection.empty());
  EXPECT_FALSE(app().progressWindowOpen);

  // The add button's way: the browser, the set kept; Print adds to it.
  combiner().ShowBrowser();
  finishSlides();
  EXPECT_EQ(w().DisplayPane, 0);
  EXPECT_EQ(combiner().items->Count(), 3);
  EXPECT_TRUE(combiner().Configured);
  combiner().items->Remove(Variant(0));
  w().imageBrowser().selection = {Variant(entry(png("d.png")))};
  w().PrintMethod();
  finishSlides();
  EXPECT_EQ(combiner().items->Count(), 3);
  EXPECT_TRUE(combiner().items->HasKey(Variant(0))) << "the freed slot is filled first";

  // With nothing selected the editor still shows.
  w().SwapDisplay(0);
  finishSlides();
  w().PrintMethod();
  EXPECT_EQ(w().DisplayPane, 2);
}

TEST_F(LayoutsMode, PasteAddsAPictureWhileTheEditorIsShown) {
  w().PrintMethod();
  finishSlides();
  ASSERT_EQ(w().DisplayPane, 2);
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QApplication::clipboard()->setImage(image);
  w()._EditPaste_Action();
  EXPECT_EQ(combiner().items->Count(), 1);
}
