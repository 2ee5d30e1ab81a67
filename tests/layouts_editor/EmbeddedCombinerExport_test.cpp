// Saving the page through the Export dialog: Save opens it on the editor's
// page, and its size estimate of a real layout meets the file it writes.
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "../export/ExportTestSupport.h"
#include "export/ExportEstimate.h"
#include "export/ExportSizeModel.h"
#include "layouts/builtin/AllImagesCombinerLayout.h"
#include "layouts/builtin/PlumoraCubeCombinerLayout.h"
#include "layouts_editor/EmbeddedCombiner.h"
#include "platform/framework/RandomSource.h"
#include "tests/support/MeanDifference.h"

// An editor with three photos in its set and the "All Images" page selected. A test picks a
// layout, opens the Export dialog on it with Savemethod, sets format and size, and saves. What the
// dialog shows or estimates has to be read before the save, since the dialog goes once the file is
// written.
class LayoutExportTest : public ExportTest {
protected:
  void SetUp() override {
    ExportTest::SetUp();
    editor = std::make_unique<EmbeddedCombiner>();
    editor->show();
    editor->Configure();
    for (const char* name : {"Storm.jpg", "Dune.jpg", "Blinds.jpg"})
      editor->appendFolderitem(FolderItem::FromPath(matePhoto(name)));
    // Files join the set some time after they are appended. Without this wait the list and the
    // layout chosen next could miss some of them.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->Adding(); }, 60000));
    editor->updatelistboxlist();
    for (size_t i = 0; i < editor->layoutSelector.item.size(); ++i)
      if (editor->layoutSelector.item[i].Tag.As<AllImagesCombinerLayout>())
        editor->layoutSelector_ItemSelected(static_cast<int32_t>(i));
  }
  void TearDown() override {
    // The dialog works on the editor's page, so it is closed before the editor is destroyed.
    if (!dialog().IsClosed())
      dialog().Close();
    editor.reset();
    ExportTest::TearDown();
  }
  // The chooser's entries by caption, in order.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const TemplateSelectorItem& it : editor->layoutSelector.item)
      names.push_back(it.Caption);
    return names;
  }
  // Selects the first entry with this caption as a click would. It returns false and leaves the
  // selection alone when there is none, so callers assert the result.
  bool select(const std::string& caption) {
    for (size_t i = 0; i < editor->layoutSelector.item.size(); ++i)
      if (editor->layoutSelector.item[i].Caption == caption) {
        editor->layoutSelector_ItemSelected(static_cast<int32_t>(i));
        return true;
      }
    return false;
  }
  // The page as the editor's preview shows it.
  QImage editorPage() const {
    // Cuts the page out of the grabbed display area, so that what surrounds it does not count in
    // comparisons.
    return editor->displayArea.grab().toImage().copy(editor->previewX, editor->previewY,
                                                     editor->previewW, editor->previewH);
  }
  // Saves the dialog's page as PNG and reads the file back.
  QImage writtenPng(const std::string& name) {
    // Row 2 is PNG. It is lossless, so differences from the preview do not come from compression.
    choose(2, 75);
    const FolderItemRef file = temp(name + ".png");
    save(file);
    return QImage(QString::fromStdString(file->NativePath()));
  }
  std::unique_ptr<EmbeddedCombiner> editor;
};

namespace {

// The mean difference per channel of two pictures brought to one small size.
double difference(const QImage& a, const QImage& b) {
  // Both pictures are brought to 48 by 64, whatever their sizes, so a small preview can be
  // compared with a large file. Smooth scaling averages fine detail such as text edges, and what
  // remains is where the page has which colour.
  const QSize small(48, 64);
  const QImage x = a.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
  const QImage y = b.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
  return MeanDifference(x, y);
}

// Allows for slightly tinted pixels by asking for more than 240 in each channel. A point outside
// the image gives an invalid colour whose channels are 0, so it does not count as white.
bool white(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}

} // namespace

TEST_F(LayoutExportTest, SaveOpensTheDialogOnThePageAndClosingGivesThePreviewBack) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  editor->Savemethod();
  EXPECT_FALSE(dialog().IsClosed());
  // The flag is up just while the dialog is open: Savemethod raises it and closing the dialog
  // lowers it, even when nothing was saved.
  EXPECT_TRUE(editor->myOptions->hiRes);
  dialog().Close();
  EXPECT_FALSE(editor->myOptions->hiRes);
}

TEST_F(LayoutExportTest, TheEstimateOfARealPageMeetsTheWrittenFile) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  ASSERT_TRUE(std::dynamic_pointer_cast<AllImagesCombinerLayout>(editor->SelectedLayout));
  struct Case {
    int row, quality;
    const char* extension;
  };
  // JPEG at a low, a middle and the top quality, then PNG. The row is the format's place in the
  // dialog.
  const Case cases[] = {{0, 30, "jpg"}, {0, 75, "jpg"}, {0, 100, "jpg"}, {2, 75, "png"}};
  ExportRenderCache cache;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + " q" + std::to_string(c.quality));
    // Opened anew for each case, because the save at the end of the case before closed the dialog.
    editor->Savemethod();
    SaveAsCopy& d = dialog();
    ASSERT_FALSE(d.IsClosed());
    choose(c.row, c.quality);
    d.resultingsize.setCurrentIndex(4);
    // Taken before the save, while the dialog still holds the page and the settings. All four
    // cases share one cache, so an estimate must also hold after others have used it.
    const std::optional<int64_t> estimate = EstimateFileSize(d.EstimateRequest(), cache);
    ASSERT_TRUE(estimate.has_value());
    const FolderItemRef file = temp("page" + std::to_string(n++) + "." + c.extension);
    save(file);
    const int64_t written = fileBytes(file);
    ASSERT_GT(written, 0);
    // Within 5 percent of the real size: a file of 200,000 bytes allows an estimate from 190,000
    // to 210,000.
    EXPECT_NEAR(static_cast<double>(*estimate), static_cast<double>(written), written * 0.05);
  }
}

TEST_F(LayoutExportTest, WhereALayoutDrawsNothingThePageIsWhite) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  for (const char* caption :
       {"Specific Size", "Greeting Card", "Year in Pictures", "Photo Mosaic"}) {
    SCOPED_TRACE(caption);
    ASSERT_TRUE(select(caption));
    const QImage shown = editorPage();
    // The point 3 pixels in from the lower right corner is one these four layouts leave empty. The
    // file has its own size, so the same corner is worked out again from its width and height.
    EXPECT_TRUE(white(shown, shown.width() - 3, shown.height() - 3));
    editor->Savemethod();
    const QImage written = writtenPng(caption);
    ASSERT_FALSE(written.isNull());
    EXPECT_TRUE(white(written, written.width() - 3, written.height() - 3));
  }
}

TEST_F(LayoutExportTest, EveryLayoutIsWrittenAsItsPreviewShowsIt) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  const std::vector<std::string> names = entries();
  // Keeps the loop from passing on a chooser that lists next to nothing.
  ASSERT_GE(names.size(), 12u);
  int n = 0;
  for (const std::string& name : names) {
    ASSERT_TRUE(select(name));
    // A preset and a typed width, as the dialog offers them.
    for (int size = 0; size < 2; ++size) {
      SCOPED_TRACE(name + (size == 0 ? " at SVGA" : " 1600 wide"));
      editor->Savemethod();
      SaveAsCopy& d = dialog();
      // Checked before the width is typed, so that the height follows and only one number has to
      // be entered.
      d.imageDimensionsScaleProportionally.setChecked(true);
      if (size == 0)
        d.resultingsize.setCurrentIndex(1);
      else
        d.nWidth.setText("1600");
      ASSERT_TRUE(d.tempFrame);
      // A deep copy, since the dialog and its frame may be gone by the time the file is compared.
      // The target size is read here for the same reason.
      const QImage preview = d.tempFrame->image().copy();
      const int w = d.Size.TargetWidth(), h = d.Size.TargetHeight();
      const QImage written = writtenPng("page" + std::to_string(n++));
      ASSERT_EQ(written.width(), w);
      ASSERT_EQ(written.height(), h);
      // The mean difference per channel on a scale of 0 to 255. It leaves room for the scaling,
      // but not for a picture missing from a large part of the page.
      EXPECT_LT(difference(preview, written), 6.0);
    }
  }
}

TEST_F(LayoutExportTest, TheEstimateMeetsTheFileWithAndWithoutEmptySlots) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  // Contact Sheet leaves six of its nine slots empty; Two of a Kind fills both.
  ExportRenderCache cache;
  int n = 0;
  for (const char* caption : {"Contact Sheet", "Two of a Kind"}) {
    ASSERT_TRUE(select(caption));
    for (const auto& [row, extension] : {std::pair{0, "jpg"}, std::pair{2, "png"}}) {
      SCOPED_TRACE(std::string(caption) + " " + extension);
      editor->Savemethod();
      SaveAsCopy& d = dialog();
      choose(row, 75);
      d.resultingsize.setCurrentIndex(3);
      // The cache has served other pages and formats by now. A rendering of "Contact Sheet" must
      // not answer for "Two of a Kind", whose file would then miss the 5 percent.
      const std::optional<int64_t> estimate = EstimateFileSize(d.EstimateRequest(), cache);
      ASSERT_TRUE(estimate.has_value());
      const FolderItemRef file = temp("slots" + std::to_string(n++) + "." + extension);
      save(file);
      const int64_t written = fileBytes(file);
      ASSERT_GT(written, 0);
      EXPECT_NEAR(static_cast<double>(*estimate), static_cast<double>(written), written * 0.05);
    }
  }
}

TEST_F(LayoutExportTest, AMosaicIsPreviewedAsItIsWritten) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  // Seven more photos, which make ten in the set for the mosaic to use.
  for (const char* name : {"Aqua.jpg", "FreshFlower.jpg", "Garden.jpg", "GreenMeadow.jpg",
                           "LadyBird.jpg", "RainDrops.jpg", "TwoWings.jpg"})
    editor->appendFolderitem(FolderItem::FromPath(matePhoto(name)));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->Adding(); }, 60000));
  editor->updatelistboxlist();
  ASSERT_TRUE(select("Photo Mosaic"));
  // A fixed seed makes the random choices repeat from run to run, so the limit on the difference
  // below is tested on the same draws.
  SharedRandom().Seed(7);
  int n = 0;
  for (const char* rows : {"40", "80"}) {
    editor->mosaicRows.setEditText(rows);
    // The spy is there before the click, so no status change can slip by between the two.
    QSignalSpy status(&editor->artStudent, &CollageMakerObject::StatusChanged);
    editor->mosaicGenerateButton.click();
    // Status is read before each wait, so a mosaic that is already finished does not wait at all.
    // The 20 seconds apply to each status change and not to the whole mosaic.
    while (editor->artStudent.Status() != 0)
      ASSERT_TRUE(status.wait(20000));
    // Makes sure a mosaic was made, since two blank pages would also match.
    ASSERT_FALSE(editor->artStudent.Locations.empty());
    for (int preset : {1, 3, 5}) {
      SCOPED_TRACE(std::string(rows) + " rows, preset " + std::to_string(preset));
      editor->Savemethod();
      SaveAsCopy& d = dialog();
      d.resultingsize.setCurrentIndex(preset);
      ASSERT_TRUE(d.tempFrame);
      const QImage preview = d.tempFrame->image().copy();
      const int target = d.Size.TargetWidth();
      const QImage written = writtenPng("mosaic" + std::to_string(n++));
      ASSERT_EQ(written.width(), target);
      // Closer than the 6.0 allowed for the other pages.
      EXPECT_LT(difference(preview, written), 4.8);
    }
  }
}

TEST_F(LayoutExportTest, AnExportedCubeHasItsTabsAndItsFoldingGuide) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  ASSERT_TRUE(select(PlumoraCubeCombinerLayout::kName()));
  editor->Savemethod();
  SaveAsCopy& d = dialog();
  d.imageDimensionsScaleProportionally.setChecked(true);
  d.nWidth.setText("1600");
  const int w = d.Size.TargetWidth(), h = d.Size.TargetHeight();
  ASSERT_TRUE(d.tempFrame);
  const QImage preview = d.tempFrame->image().copy();
  // What is drawn into each page of the target's size: the estimate's and
  // Save's (which writes the estimate's when it is there), each on a thread
  // of its own; the fullest is the one drawn to its end.
  std::mutex mutex;
  std::vector<std::vector<GraphicsCall>> drawings;
  // Called for each new picture context. Those of another size than the target, such as a smaller
  // preview, are left unrecorded.
  Graphics::SetPictureContextObserverForTesting([&](Graphics& g) {
    if (g.Width() != w || g.Height() != h)
      return;
    std::lock_guard lock(mutex);
    const size_t drawing = drawings.size();
    drawings.emplace_back();
    // The recorder keeps the index and not a reference to its list, because a later emplace_back
    // can move the lists. Contexts may draw on several threads at once, so each call is added
    // under the mutex.
    g.recorder = [&, drawing](const GraphicsCall& c) {
      std::lock_guard lock(mutex);
      drawings[drawing].push_back(c);
    };
  });
  const QImage written = writtenPng("cube");
  // Stops new contexts from being recorded, but a drawing already under way keeps its recorder.
  // That is why the lists are read under the mutex below.
  Graphics::SetPictureContextObserverForTesting(nullptr);
  ASSERT_EQ(written.size(), QSize(w, h));
  std::vector<GraphicsCall> calls;
  {
    std::lock_guard lock(mutex);
    for (const std::vector<GraphicsCall>& drawing : drawings)
      if (drawing.size() > calls.size())
        calls = drawing;
  }

  std::map<std::string, GraphicsCall> texts;
  int lines = 0, faces = 0;
  for (const GraphicsCall& c : calls) {
    // Keyed by the text, so a string drawn twice keeps its last call.
    if (c.call == "DrawString")
      texts[c.text] = c;
    lines += c.call == "DrawLine";
    faces += c.call == "DrawRect";
  }
  // The total of 17 is exact, so one line too few or too many fails.
  EXPECT_EQ(lines, 7 + 7 + 3) << "the seven glue tabs";
  EXPECT_EQ(faces, 6);
  for (const std::string& text :
       {PlumoraCubeCombinerLayout::kSimpleFoldingGuideTitle(),
        PlumoraCubeCombinerLayout::kSimpleFoldingGuideStep1(),
        PlumoraCubeCombinerLayout::kSimpleFoldingGuideStep2(),
        PlumoraCubeCombinerLayout::kSimpleFoldingGuideStep3(),
        PlumoraCubeCombinerLayout::kSimpleFoldingGuideMoreInfo(), std::string("Plumora Cube\u00AE"),
        PlumoraCubeCombinerLayout::kCreditLine(), PlumoraCubeCombinerLayout::kNoticeLine()}) {
    SCOPED_TRACE(text);
    // Asserted before the lookup below, because operator[] would add an empty call for a missing
    // text. A map counts a key at most once, so 1 means drawn at least once.
    ASSERT_EQ(texts.count(text), 1u) << "the text is drawn";
    // It reached the file: ink just above its first baseline.
    const GraphicsCall& c = texts[text];
    const int x = static_cast<int>(c.args[0]), y = static_cast<int>(c.args[1]);
    int ink = 0;
    // Looks at the half text size above the baseline, where the letters' bodies are. With a size
    // of 24 and a baseline at 100, these are rows 88 to 99. The columns run over the width given
    // in the call, and both ranges are cut to the image.
    for (int j = std::max(0, y - static_cast<int>(c.TextSize / 2)); j < y && j < h; ++j)
      for (int i = x; i < std::min(w, x + static_cast<int>(c.args[2])); ++i)
        ink += qGray(written.pixel(i, j)) < 160;
    // Some 20 dark pixels could be a stray line, so more are asked for before it counts as text.
    EXPECT_GT(ink, 20);
  }
  // The dialog showed the page as it was written.
  EXPECT_LT(difference(preview, written), 6.0);
}

// The page changes under the open dialog (another layout, a page of another
// shape; an image taken off the page): the dialog follows, its target is the
// new page at 300 pixels to the inch, its preview shows the page the editor
// shows, and Save writes that page.
TEST_F(LayoutExportTest, ThePageTheDialogShowsAndWritesFollowsTheEditor) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"another layout", [&] { ASSERT_TRUE(select("Two of a Kind")); }},
      {"an image taken off",
       [&] {
         // Selects the first row and removes it as a user would from the list.
         editor->imageList.Selected(0, true);
         editor->RemoveHighlighted();
       }},
  };
  ASSERT_TRUE(select("Contact Sheet"));
  int n = 0;
  // The changes build on each other: the image is taken off the "Two of a Kind" page that the
  // first change selected.
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    editor->Savemethod();
    SaveAsCopy& d = dialog();
    const QImage before = d.tempFrame->image().copy();
    c.change();
    // Lets pending events run, so the dialog can take in the change before its size and preview
    // are read.
    QCoreApplication::processEvents();
    const CombinerLayout::PageArea page = editor->SelectedLayout->PageSize(*app().PageSetup);
    // Page sizes are in points, 72 to the inch. A width of 612 gives 612 * 300 / 72 = 2550 pixels.
    EXPECT_EQ(d.Size.TargetWidth(), ExportSizeModel::Whole(page.Width * 300 / 72));
    EXPECT_EQ(d.Size.TargetHeight(), ExportSizeModel::Whole(page.Height * 300 / 72));
    ASSERT_TRUE(d.tempFrame);
    const QImage shown = editorPage();
    // If the change did not show, a preview that never moved would still pass the check that
    // follows.
    EXPECT_GT(difference(before, shown), 6.0) << "the change shows on the page";
    EXPECT_LT(difference(d.tempFrame->image(), shown), 6.0) << "the preview follows";
    // The dialog goes once it has written the file.
    const int width = d.Size.TargetWidth(), height = d.Size.TargetHeight();
    const QImage written = writtenPng("followed" + std::to_string(n++));
    EXPECT_EQ(written.width(), width);
    EXPECT_EQ(written.height(), height);
    EXPECT_LT(difference(written, shown), 6.0) << "Save writes the page the editor shows";
  }
}

// Leaving the layouts editor takes the page away: its dialog closes rather
// than save nothing.
TEST_F(LayoutExportTest, TheDialogOfAPageClosesWhenTheEditorIsLeft) {
  editor->Savemethod();
  SaveAsCopy& d = dialog();
  ASSERT_FALSE(d.IsClosed());
  // Passes this editor's own source, which tells the dialog whose page has gone.
  SaveAsCopy::LayoutsLeft(editor->ExportSource());
  EXPECT_TRUE(d.IsClosed());
  EXPECT_FALSE(editor->myOptions->hiRes) << "the page shows its placeholders again";
}
