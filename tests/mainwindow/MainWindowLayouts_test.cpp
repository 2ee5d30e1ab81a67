// The print command fills the layouts editor from the editor's photo or the
// browser's selection and shows it; the editor's add button leads to the
// browser and back; Paste adds a picture while it is shown.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

class LayoutsMode : public MainWindowTest {
protected:
  EmbeddedCombiner& combiner() { return w().myCombiner(); }
  // Shows folder in the browser with a thumbnail made for each entry named
  // in withThumbnails, and selects the entries named in chosen.
  void browse(const FolderItemRef& folder, const std::vector<std::string>& withThumbnails,
              const std::vector<std::string>& chosen) {
    multiViewFileBrowser& b = w().imageBrowser();
    b.DisplayItem(Variant(folder));
    b.UnselectAll();
    for (int32_t i = 0; auto e = b.item(i).As<browserItem>(); ++i) {
      if (std::find(withThumbnails.begin(), withThumbnails.end(), e->Name) != withThumbnails.end())
        e->image = std::make_shared<ExtendedPicture>(Picture::Create(32, 24, 32));
      else
        e->image = nullptr;
      if (std::find(chosen.begin(), chosen.end(), e->Name) != chosen.end())
        b.isItemSelected(i, true);
    }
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
  EXPECT_TRUE(processor().renders[0].soft) << "rendered in software";
  EXPECT_EQ(combiner().PreviousDisplayPane, 1);
}

TEST_F(LayoutsMode, PrintFromTheBrowserAddsTheSelectionAndComesBackForMore) {
  makeFolder("Photos/Trip");
  png("Photos/Trip/a.png");
  png("Photos/Trip/b.png");
  png("Photos/c.png");
  png("Photos/d.png");
  browse(temp("Photos"), {"Trip", "c.png", "d.png"}, {"c.png", "Trip"});
  w().PrintMethod();
  finishSlides();
  // The files join as their thumbnails come.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !combiner().Adding(); }, 60000));
  ASSERT_EQ(w().DisplayPane, 2);
  EXPECT_EQ(combiner().items->Count(), 3);
  EXPECT_EQ(w().imageBrowser().SelectedCount(), 0);
  EXPECT_FALSE(app().progressWindowOpen);

  // The add button's way: the browser, the set kept; Print adds to it.
  combiner().ShowBrowser();
  finishSlides();
  EXPECT_EQ(w().DisplayPane, 0);
  EXPECT_EQ(combiner().items->Count(), 3);
  EXPECT_TRUE(combiner().Configured);
  combiner().items->Remove(Variant(0));
  browse(temp("Photos"), {"d.png"}, {"d.png"});
  w().PrintMethod();
  finishSlides();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !combiner().Adding(); }, 60000));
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
