/*
 * Prepares the surroundings an editor test needs and tears them down again. SetUp points the
 * resources folder at a temporary one, sets a page of 800 by 600 and diverts drags into a list.
 * The editor is built only when first asked for, so layout files should be written before that
 * call. The remaining helpers produce layout text, pictures and references, and place images
 * straight into the editor's set.
 */
#include "LayoutsEditorTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QTest>

#include "app/otherSharedComponents.h"
#include "foundation_bridge/CarbonInterchange.h"
#include "graphics/ImageIO1.h"
#include "platform/framework/PrinterSetup.h"

void CountingLayout::Apply(Graphics& g, const Dictionary& items,
                           const CombinerRenderingOptions& options) {
  // Counted before the base class draws, so the call is included however the drawing ends.
  ++applied;
  CombinerLayout::Apply(g, items, options);
}

void LayoutsEditorTest::SetUp() {
  AppTest::SetUp();
  const std::string resources = temp("Resources")->NativePath();
  QDir().mkpath(QString::fromStdString(resources + "/CombinerLayouts"));
  setenv("PD_RESOURCES_DIR", resources.c_str(), 1);
  // Has to follow setenv, so that folders looked up from here on come from the new path.
  otherSharedComponents::ResetFoldersForTesting();
  pageSetup(800, 600);
  ImageIO1::InstallDragImage();
  DragItem::SetDragSinkForTesting([this](const DragItem& d) { drags.push_back(d); });
}

void LayoutsEditorTest::TearDown() {
  // The editor goes first, while the application shell it was made in still exists. The sink is
  // cleared next because it captures this fixture.
  editor_.reset();
  DragItem::SetDragSinkForTesting(nullptr);
  CarbonInterchange::SetDragImageMaker(nullptr);
  AppTest::TearDown();
}

bool LayoutsEditorTest::joined() {
  return QTest::qWaitFor([this] { return !editor().Adding(); }, 60000);
}

EditorUnderTest& LayoutsEditorTest::editor() {
  if (!editor_)
    editor_ = std::make_unique<EditorUnderTest>();
  return *editor_;
}

// {"Name: Two"} becomes "KVPLcLay\nName: Two\n"; an empty list leaves the type line alone.
std::string LayoutsEditorTest::layoutText(const std::vector<std::string>& lines) {
  std::string text = "KVPLcLay\n";
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

namespace {
// Creates missing folders and replaces a file of the same name. A failed open marks the test as
// failed but returns only from this helper, so the caller carries on.
void writeFile(const FolderItemRef& folder, const std::string& name, const std::string& bytes) {
  QDir().mkpath(QString::fromStdString(folder->NativePath()));
  QFile f(QString::fromStdString(folder->Child(name)->NativePath()));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
} // namespace

void LayoutsEditorTest::shippedLayout(const std::string& file, const std::string& text) {
  writeFile(otherSharedComponents::ResourcesFolder()->Child("CombinerLayouts"), file, text);
}

void LayoutsEditorTest::userLayout(const std::string& file, const std::string& text) {
  writeFile(otherSharedComponents::usersCustomLayoutsFolder(), file, text);
}

std::shared_ptr<CountingLayout> LayoutsEditorTest::layoutOf(const std::vector<std::string>& lines) {
  auto layout = std::make_shared<CountingLayout>();
  // EXPECT, because ASSERT cannot return from a function with a result; a layout that failed to
  // load is still handed back.
  EXPECT_TRUE(layout->LoadText(layoutText(lines), "test.cLay")) << layout->LastErrorMessage;
  return layout;
}

void LayoutsEditorTest::pageSetup(int width, int height) {
  auto setup = PrinterSetup::Create();
  // At 72 dots per inch a point is one dot, so 800 by 600 points give 800 by 600 dots. Portrait
  // keeps width and height as passed, where Landscape would swap them, and zero margins leave the
  // whole page printable.
  setup->SetPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)),
                       72);
  app().PageSetup = setup;
}

PictureRef LayoutsEditorTest::picture(int width, int height, const Color& colour) {
  PictureRef p = Picture::Create(width, height, 32);
  p->graphics().ForeColor = colour;
  p->graphics().FillRect(0, 0, width, height);
  return p;
}

CombinerItemRefRef LayoutsEditorTest::imageRef(int width, int height, const Color& colour) {
  return CombinerItemRef::createWithPicture(picture(width, height, colour));
}

// Writes to the set directly, replacing what the key held, and does not itself refresh the list or
// the page.
void LayoutsEditorTest::putImage(int32_t key, const CombinerItemRefRef& ref) {
  if (!editor().items)
    editor().items = Dictionary::Create();
  editor().items->Value(Variant(key), Variant(ref));
}
