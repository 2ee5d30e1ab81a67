/*
 * Builds what the export tests share: a page that can be drawn without the layouts editor, a
 * source that hands out that page, and a fixture with a processor and a scripted file dialog.
 * Tests queue their answers in saveAnswers, and each file dialog takes one and records the name
 * and folder it was offered. The fixture's helpers work the real dialog through its controls and
 * wait for a save to end.
 */
#include "ExportTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <filesystem>

#include "effects/RegisterBuiltEffects.h"
#include "effects/color/EffectModuleSepia.h"
#include "effects/fixing/EffectModuleExposure.h"
#include "effects/fixing/EffectModuleSharpen.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/SaveAsDialog.h"

FakePageLayout::FakePageLayout(PictureRef p) : photo(std::move(p)) {
  // The colon and the slash cannot stay in a file name; the suggested one is expected as "Card-
  // One-Two.jpg".
  Name = "Card: One/Two";
}

bool FakePageLayout::CustomApply(Graphics& g, const Dictionary&,
                                 const CombinerRenderingOptions& options) {
  // Pages are also drawn off the GUI thread. Recording only on the GUI thread keeps the shared
  // record to one thread, so it needs no lock.
  if (QThread::currentThread() == qApp->thread()) {
    ++drawn->applied;
    drawn->lastHiRes = options.hiRes;
    drawn->lastPrinting = options.isPrinting;
  }
  // Every position is a share of the surface: on 300 x 400 the photo lies at 30, 40 in an area of
  // 240 x 220, and the bar below it starts at 300.
  g.ForeColor = Color(246, 242, 232);
  g.FillRect(0, 0, g.Width(), g.Height());
  if (photo)
    g.DrawPicture(*photo, g.Width() * 0.1, g.Height() * 0.1, g.Width() * 0.8, g.Height() * 0.55);
  g.ForeColor = Color(40, 60, 120);
  g.FillRect(g.Width() * 0.1, g.Height() * 0.75, g.Width() * 0.8, g.Height() * 0.1);
  return true;
}

FakeLayouts::FakeLayouts(PictureRef photo)
    : selected(std::make_shared<FakePageLayout>(std::move(photo))),
      options(CombinerRenderingOptions::Create()) {
  options->ScaleMode = 1;
  options->PageSetup = PrinterSetup::Create();
}

// The copy gets its own pixels, so it can be drawn while the original is in use, but shares the
// drawing record, so what a copy draws is still seen through selected. A page without a photo
// stays without one.
CombinerLayoutRef FakeLayouts::CopySelectedLayout() {
  auto copy =
      std::make_shared<FakePageLayout>(selected->photo ? selected->photo->Clone() : nullptr);
  copy->Name = selected->Name;
  copy->drawn = selected->drawn;
  return copy;
}

void ExportTest::SetUp() {
  AppTest::SetUp();
  // A static initializer runs once per process, so the effects are not registered again for each
  // test.
  static const bool registered = (RegisterBuiltEffects(), true);
  (void)registered;
  app().PageSetup = PrinterSetup::Create();
  SaveAsDialog::SetAnswerForTesting([this](const SaveAsDialog& d) -> FolderItemRef {
    suggested.push_back(d.SuggestedFileName);
    initialFolders.push_back(d.InitialFolder ? d.InitialFolder->NativePath() : "");
    // An empty queue answers like a user who cancels.
    if (saveAnswers.empty())
      return nullptr;
    FolderItemRef f = saveAnswers.front();
    saveAnswers.pop_front();
    return f;
  });
  processor.Startup();
}

void ExportTest::TearDown() {
  // The answer function holds a pointer to this fixture and must be gone before the fixture is.
  SaveAsDialog::SetAnswerForTesting(nullptr);
  AppTest::TearDown();
}

std::string ExportTest::matePhoto(const std::string& name) {
  return "/usr/share/backgrounds/mate/nature/" + name;
}

std::shared_ptr<PlumoraDocument> ExportTest::openPhoto(const std::string& path) {
  auto document = PlumoraDocument::CreateFromImageFile(FolderItem::FromPath(path));
  if (document) {
    processor.Document = document;
    document->GeneratePreviews(640, 480);
  }
  return document;
}

std::shared_ptr<PlumoraDocument> ExportTest::openPicture(const PictureRef& picture) {
  auto document = PlumoraDocument::CreateWithImage(picture, "Picture.png");
  if (document) {
    processor.Document = document;
    document->GeneratePreviews(640, 480);
  }
  return document;
}

void ExportTest::threeEffectsOn() {
  // The stack is chosen before the modules are looked up, so that the effects come on in stack 0.
  processor.ChangeStack(0);
  auto exposure = std::dynamic_pointer_cast<EffectModuleExposure>(
      processor.ItemVIaID(EffectModuleExposure::kModuleID));
  auto sharpen = std::dynamic_pointer_cast<EffectModuleSharpen>(
      processor.ItemVIaID(EffectModuleSharpen::kModuleID));
  auto sepia = processor.ItemVIaID(EffectModuleSepia::kModuleID);
  ASSERT_TRUE(exposure && sharpen && sepia);
  exposure->Power = 4;
  exposure->Enabled(true);
  sharpen->Strength = 60;
  sharpen->Enabled(true);
  sepia->Enabled(true);
}

void ExportTest::choose(int formatRow, int quality) {
  dialog().format.setCurrentIndex(formatRow);
  dialog().Quality.value(quality);
}

void ExportTest::typeSize(int width, int height) {
  // While the proportions are kept, typing one side rewrites the other. They are released for the
  // typing, so 200 x 150 arrives as typed whatever the source's shape, and then set back.
  const bool proportional = dialog().imageDimensionsScaleProportionally.isChecked();
  dialog().imageDimensionsScaleProportionally.setChecked(false);
  dialog().nWidth.setText(QString::number(width));
  dialog().nHeight.setText(QString::number(height));
  dialog().imageDimensionsScaleProportionally.setChecked(proportional);
}

void ExportTest::save(const FolderItemRef& answer) {
  saveAnswers.push_back(answer);
  // Watches the dialog without owning it: a dialog that is deleted after writing turns this to
  // null, and the wait ends there.
  const QPointer<SaveAsCopy> saving = &dialog();
  saving->saveButton_Action();
  // A page is drawn off the GUI thread and written once it is there; the
  // dialog goes once it has written.
  EXPECT_TRUE(QTest::qWaitFor([&saving] { return !saving || !saving->Saving(); }, 60000));
}

int64_t ExportTest::fileBytes(const FolderItemRef& file) const {
  std::error_code error;
  const auto size = std::filesystem::file_size(file->path(), error);
  // -1 tells a file that cannot be measured from one that is empty.
  return error ? -1 : static_cast<int64_t>(size);
}
