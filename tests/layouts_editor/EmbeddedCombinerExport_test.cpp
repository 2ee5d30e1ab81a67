// Saving the page through the Export dialog: Save opens it on the editor's
// page, and its size estimate of a real layout meets the file it writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "../export/ExportTestSupport.h"
#include "export/ExportEstimate.h"
#include "layouts/builtin/AllImagesCombinerLayout.h"
#include "layouts_editor/EmbeddedCombiner.h"

class LayoutExportTest : public ExportTest {
protected:
  void SetUp() override {
    ExportTest::SetUp();
    editor = std::make_unique<EmbeddedCombiner>();
    editor->show();
    editor->Configure();
    for (const char* name : {"Storm.jpg", "Dune.jpg", "Blinds.jpg"})
      editor->appendFolderitem(FolderItem::FromPath(matePhoto(name)));
    editor->updatelistboxlist();
    for (size_t i = 0; i < editor->layoutSelector.item.size(); ++i)
      if (editor->layoutSelector.item[i].Tag.As<AllImagesCombinerLayout>())
        editor->layoutSelector_ItemSelected(static_cast<int32_t>(i));
  }
  void TearDown() override {
    if (!dialog().IsClosed())
      dialog().Close();
    editor.reset();
    ExportTest::TearDown();
  }
  std::unique_ptr<EmbeddedCombiner> editor;
};

TEST_F(LayoutExportTest, SaveOpensTheDialogOnThePageAndClosingGivesThePreviewBack) {
  ASSERT_EQ(editor->items->Count(), 3) << "mate-backgrounds is installed by scripts/install-deps";
  editor->Savemethod();
  EXPECT_FALSE(dialog().IsClosed());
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
  const Case cases[] = {{0, 30, "jpg"}, {0, 75, "jpg"}, {0, 100, "jpg"}, {2, 75, "png"}};
  ExportRenderCache cache;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + " q" + std::to_string(c.quality));
    editor->Savemethod();
    SaveAsCopy& d = dialog();
    ASSERT_FALSE(d.IsClosed());
    choose(c.row, c.quality);
    d.resultingsize.setCurrentIndex(4);
    const std::optional<int64_t> estimate = EstimateFileSize(d.EstimateRequest(), cache);
    ASSERT_TRUE(estimate.has_value());
    const FolderItemRef file = temp("page" + std::to_string(n++) + "." + c.extension);
    save(file);
    const int64_t written = fileBytes(file);
    ASSERT_GT(written, 0);
    EXPECT_NEAR(static_cast<double>(*estimate), static_cast<double>(written), written * 0.05);
  }
}
