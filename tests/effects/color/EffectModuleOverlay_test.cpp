#include "effects/color/EffectModuleOverlay.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "ColorTestSupport.h"
#include "document/FolderitemExtensions.h"
#include "document/PlumoraDocument.h"
#include "effects/color/RegisterColorEffects.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Guid.h"
#include "platform/framework/MessageDialog.h"
#include "thumbnails/PictureRequests.h"

using namespace colortest;

namespace {

int channelDistance(Pixel32 a, Pixel32 b) {
  return std::max(
      {std::abs(red(a) - red(b)), std::abs(green(a) - green(b)), std::abs(blue(a) - blue(b))});
}

// A 200 x 100 PNG in four vertical quarters: red, green, blue, white.
FolderItemRef writeQuarters(const QString& path) {
  QImage img(200, 100, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      img.setPixel(x, y, colours[x / 50]);
  EXPECT_TRUE(img.save(path, "PNG"));
  return FolderItem::FromPath(path.toStdString());
}

FolderItemRef writeFlat(const QString& path, QRgb colour) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(colour);
  EXPECT_TRUE(img.save(path, "PNG"));
  return FolderItem::FromPath(path.toStdString());
}

struct DialogLog {
  std::vector<MessageDialog> shown;
  DialogLog() {
    SetMessageDialogSinkForTesting([this](const MessageDialog& d) { shown.push_back(d); });
  }
  ~DialogLog() { SetMessageDialogSinkForTesting(nullptr); }
};

class OverlayTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    package = FolderItem::FromPath(dir.filePath("Photo.plumPhoto").toStdString());
    ASSERT_TRUE(package->CreateAsFolder());
    doc = std::make_shared<PlumoraDocument>();
    doc->File = package;
    editor.Document = doc;
    EffectModuleOverlay::MainWindowProcessor = &editor;
    m = effectModule::Make<EffectModuleOverlay>();
    m->myProcessor = &editor;
    m->ResetSettings();
  }
  void TearDown() override { EffectModuleOverlay::MainWindowProcessor = nullptr; }

  QTemporaryDir dir;
  FolderItemRef package;
  PlumoraDocumentRef doc;
  plumoraProcessorLite editor;
  std::shared_ptr<EffectModuleOverlay> m;
};

} // namespace

TEST_F(OverlayTest, AFreshModuleLaysOpaqueOrange) {
  auto p = Flat(4, 3, makePixel(10, 20, 30));
  EXPECT_EQ(RunModule(*m, p), p);
  for (int y = 0; y < 3; ++y)
    EXPECT_EQ(At(p, 3, y), makePixel(255, 128, 0));
  m->ControlValue(3, Variant(0));
  auto q = Flat(4, 3, makePixel(10, 20, 30));
  for (int kind : {0, 1, 3}) {
    m->overlayType = kind;
    RunModule(*m, q);
    EXPECT_EQ(At(q, 0, 0), makePixel(10, 20, 30)) << kind;
  }
}

TEST_F(OverlayTest, VerticalGradientTopToBottom) {
  m->overlayType = 1;
  auto p = Flat(100, 50, makePixel(0, 0, 0));
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0, 0), makePixel(255, 128, 0));
  EXPECT_EQ(At(p, 99, 49), makePixel(0, 128, 255));
  for (int y = 0; y < 50; ++y)
    for (int x = 1; x < 100; ++x)
      ASSERT_EQ(At(p, x, y), At(p, 0, y));
  EXPECT_LT(red(At(p, 0, 30)), red(At(p, 0, 20)));
}

TEST_F(OverlayTest, CircularGradientReachesTheCorners) {
  m->overlayType = 3;
  auto p = Flat(300, 400, makePixel(0, 0, 0));
  RunModule(*m, p);
  EXPECT_LE(channelDistance(At(p, 150, 200), makePixel(255, 128, 0)), 2);
  for (auto [x, y] : {std::pair{0, 0}, {299, 0}, {0, 399}, {299, 399}})
    EXPECT_LE(channelDistance(At(p, x, y), makePixel(0, 128, 255)), 3) << x << "," << y;
}

TEST_F(OverlayTest, APictureCoversTheBoxKeepingItsShape) {
  m->SetAsMyPicture(writeQuarters(dir.filePath("quarters.png")));
  ASSERT_TRUE(m->overlayPicture);
  EXPECT_EQ(m->overlayType, 2);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Picture");
  EXPECT_TRUE(m->Control(0)->Menu->Item(3)->Checked);
  EXPECT_FALSE(m->Control(0)->Menu->Item(0)->Checked);
  // Drawn at (-50, 0, 200, 100): the outer quarters are cut off.
  auto p = Flat(100, 100, makePixel(0, 0, 0));
  RunModule(*m, p);
  EXPECT_EQ(At(p, 10, 50), makePixel(0, 255, 0));
  EXPECT_EQ(At(p, 90, 50), makePixel(0, 0, 255));
  m->ControlValue(5, Variant(0)); // a box of no size shows nothing
  auto q = Flat(100, 100, makePixel(7, 7, 7));
  RunModule(*m, q);
  EXPECT_EQ(At(q, 50, 50), makePixel(7, 7, 7));
}

TEST_F(OverlayTest, DraggingMovesThePictureByTheMouseMovement) {
  bool update = false;
  EXPECT_TRUE(m->MouseDown(0.9f, 0.5f, update));
  EXPECT_TRUE(update);
  m->MouseDrag(0.6f, 0.5f);
  EXPECT_NEAR(m->PictureOffSetX, 0.2f, 1e-6);
  EXPECT_EQ(m->MouseCursor(1), nullptr); // cursors only for the picture kind
  m->overlayType = 2;
  EXPECT_EQ(m->MouseCursor(1)->Cursor.shape(), Qt::OpenHandCursor);
  EXPECT_EQ(m->MouseCursor(3)->Cursor.shape(), Qt::ClosedHandCursor);
  EXPECT_EQ(m->MouseCursor(5)->Cursor.shape(), Qt::OpenHandCursor);
  EXPECT_EQ(m->MouseCursor(2)->Cursor.shape(), Qt::ArrowCursor);
  EXPECT_EQ(m->MouseCursor(4), nullptr);
}

TEST_F(OverlayTest, MenuPositionsCarryTheKindsInTheirTags) {
  struct Case {
    int position, kind;
    const char* text;
  } cases[] = {{0, 0, "Single Color"},
               {1, 1, "2 Color Gradient"},
               {2, 3, "Circular Gradient"},
               {3, 2, "Picture"}};
  for (const Case& c : cases) {
    m->ControlValue(0, Variant(c.position));
    EXPECT_EQ(m->overlayType, c.kind);
    EXPECT_EQ(m->ControlValue(0).StringValue(), c.text);
  }
  m->ControlValue(0, Variant(EffectModuleControl::kNoChoice));
  EXPECT_EQ(m->overlayType, 2);
  m->overlayType = 9;
  EXPECT_TRUE(m->ControlValue(0).IsNull());
  EXPECT_EQ(m->ControlValue(4).StringValue(), "Select Picture");
  m->ControlValue(3, Variant(40));
  EXPECT_FLOAT_EQ(m->Alpha, 0.4f);
  EXPECT_DOUBLE_EQ(m->ControlValue(5).DoubleValue(), 50);
}

TEST_F(OverlayTest, LoadDefaultsDifferFromTheReset) {
  m->myPIctureID = NewGUID();
  const std::string id = m->myPIctureID;
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->overlayColor, RGB(0, 0, 0));
  EXPECT_EQ(m->overlaySecondColor, RGB(0, 0, 0));
  EXPECT_EQ(m->Alpha, 1.0f);
  EXPECT_EQ(m->overlayType, 0);
  EXPECT_EQ(m->PictureOffSetX, 0.5f);
  EXPECT_EQ(m->PIctureScale, 1.0f);
  EXPECT_TRUE(IsGUID(m->myPIctureID));
  EXPECT_NE(m->myPIctureID, id); // a fresh identifier for a dictionary without one
  const std::string loaded = m->myPIctureID;
  m->ResetSettings();
  EXPECT_EQ(m->overlayColor, RGB(255, 128, 0));
  EXPECT_EQ(m->overlaySecondColor, RGB(0, 128, 255));
  EXPECT_EQ(m->myPIctureID, loaded); // the reset keeps it
}

TEST_F(OverlayTest, KeyTextsAndTheirRoundTrip) {
  m->overlayType = 3;
  m->Alpha = 0.25f;
  m->myPIctureID = NewGUID();
  m->PictureOffSetX = 0.1f;
  m->PictureOffsetY = 0.9f;
  m->PIctureScale = 1.5f;
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{
                               "overlayColor", "overlayType", "Alpha", "overlaySecondColor",
                               "myPIctureID", "PictureOffSetX", "PictureOffsetY", "PIctureScale"}));
  auto other = effectModule::Make<EffectModuleOverlay>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->overlayType, 3);
  EXPECT_EQ(other->Alpha, 0.25f);
  EXPECT_EQ(other->myPIctureID, m->myPIctureID);
  EXPECT_EQ(other->PictureOffsetY, 0.9f);
  EXPECT_EQ(other->PIctureScale, 1.5f);
  EXPECT_EQ(other->overlayColor, RGB(255, 128, 0));
  auto lower = Dictionary::Create();
  lower->Value("alpha", 0.75);
  other->Settings(lower);
  EXPECT_EQ(other->Alpha, 0.75f);
}

TEST_F(OverlayTest, AHostileIdentifierNeverReachesTheFileSystem) {
  for (const char* hostile : {"../x", "/etc/passwd", "a/b", "..", "", "1234"}) {
    auto d = Dictionary::Create();
    d->Value("myPIctureID", hostile);
    d->Value("overlayType", 2);
    m->Settings(d);
    EXPECT_TRUE(IsGUID(m->myPIctureID)) << hostile;
    RunModule(*m, Flat(4, 4, makePixel(1, 2, 3)));
  }
  EXPECT_EQ(doc->PastedImage("../x"), nullptr);
  EXPECT_FALSE(doc->PastedImage("../x", writeFlat(dir.filePath("a.png"), qRgb(1, 2, 3))));
  EXPECT_FALSE(QFile::exists(dir.filePath("x")));
  EXPECT_EQ(QDir(dir.filePath("Photo.plumPhoto"))
                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                .size(),
            0);
}

TEST_F(OverlayTest, ChoosingTwiceReplacesTheStoredCopy) {
  m->SetAsMyPicture(writeFlat(dir.filePath("red.png"), qRgb(255, 0, 0)));
  const std::string id = m->myPIctureID;
  ASSERT_TRUE(IsGUID(id));
  m->SetAsMyPicture(writeFlat(dir.filePath("blue.png"), qRgb(0, 0, 255)));
  EXPECT_EQ(m->myPIctureID, id);
  FolderItemRef stored = doc->PastedImage(id);
  ASSERT_TRUE(stored);
  EXPECT_EQ(QImage(QString::fromStdString(stored->NativePath())).pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(OverlayTest, AFileThatIsNoImageShowsTheErrorAndChangesNothing) {
  DialogLog log;
  const QString path = dir.filePath("notes.png");
  std::ofstream(path.toStdString()) << "not a picture";
  m->SetAsMyPicture(FolderItem::FromPath(path.toStdString()));
  ASSERT_EQ(log.shown.size(), 1u);
  EXPECT_EQ(log.shown[0].Message, "Plumora Duvida Was Unable To Open The File \"notes.png\".");
  EXPECT_EQ(log.shown[0].Explanation, "The file couldn't be used because the file is not an image "
                                      "of a kind this program reads.");
  EXPECT_EQ(m->overlayType, 0);
  EXPECT_EQ(m->overlayPicture, nullptr);
  EXPECT_TRUE(m->myPIctureID.empty());
  // The select button counts as a change and a cancelled dialog does nothing.
  EffectModuleOverlay::ChoosePictureFile = [](const std::string& prompt) {
    EXPECT_EQ(prompt, "Select the picture to overlay onto this layer");
    return FolderItemRef();
  };
  EXPECT_TRUE(m->PushButton(4));
  EffectModuleOverlay::ChoosePictureFile = nullptr;
  EXPECT_EQ(log.shown.size(), 1u);
}

TEST_F(OverlayTest, PictureFileIsOnlyReadAndOnlyWhenItIsAnImage) {
  const FolderItemRef image = writeFlat(dir.filePath("it's a pic.png"), qRgb(0, 200, 0));
  m->SetAsMyPicture(image);
  auto saved = m->Settings();
  EXPECT_EQ(saved->Value("pictureFile").StringValue(), image->ShellPath());

  auto fresh = effectModule::Make<EffectModuleOverlay>();
  fresh->Settings(saved);
  ASSERT_TRUE(fresh->overlayPicture); // reopened from the path
  ASSERT_TRUE(fresh->overlayPictureFile);
  EXPECT_EQ(fresh->overlayPictureFile->NativePath(), image->NativePath());

  // Text, a folder, a relative path or a missing file open nothing and are left alone.
  const QString text = dir.filePath("text.txt");
  std::ofstream(text.toStdString()) << "hello";
  for (const std::string& path :
       {FolderItem::FromPath(text.toStdString())->ShellPath(),
        std::string("'") + dir.path().toStdString() + "'", std::string("relative.png"),
        std::string("'") + dir.filePath("gone.png").toStdString() + "'"}) {
    auto d = Dictionary::Create();
    d->Value("pictureFile", path);
    auto other = effectModule::Make<EffectModuleOverlay>();
    other->Settings(d);
    EXPECT_EQ(other->overlayPicture, nullptr) << path;
  }
  std::ifstream in(text.toStdString());
  std::string content;
  in >> content;
  EXPECT_EQ(content, "hello");
  // A missing file keeps its path, and is saved again with it.
  auto d = Dictionary::Create();
  d->Value("pictureFile", "'" + dir.filePath("gone.png").toStdString() + "'");
  auto other = effectModule::Make<EffectModuleOverlay>();
  other->Settings(d);
  ASSERT_TRUE(other->overlayPictureFile);
  EXPECT_EQ(other->Settings()->Value("pictureFile").StringValue(),
            d->Value("pictureFile").StringValue());
}

TEST_F(OverlayTest, ThePictureSurvivesSaveResetUndoAndReload) {
  EffectCatalogue::ClearRegistrations();
  RegisterColorEffects();
  // The photo itself, which the processor asks the document's size of.
  writeFlat(dir.filePath("Photo.plumPhoto/original.png"), qRgb(1, 2, 3));
  doc->OriginalImageID = "original.png";
  plumoraProcessorLite proc;
  proc.Document = doc;
  proc.Startup();
  EffectModuleOverlay::MainWindowProcessor = &proc;
  auto overlay = std::dynamic_pointer_cast<EffectModuleOverlay>(
      proc.ItemVIaID(EffectModuleOverlay::kModuleID));
  ASSERT_TRUE(overlay);
  const QString chosen = dir.filePath("chosen.png");
  overlay->SetAsMyPicture(writeFlat(chosen, qRgb(0, 0, 250)));
  overlay->Enabled(true);
  const std::string id = overlay->myPIctureID;
  auto showsPicture = [&](plumoraProcessorLite& p) {
    PictureRef out = p.Process(Flat(16, 16, makePixel(9, 9, 9)), false);
    return out && At(out, 8, 8) == makePixel(0, 0, 250);
  };
  EXPECT_TRUE(showsPicture(proc));

  // Save: the stored copy is used, so it stays; the chosen file then goes away.
  doc->StyleData = proc.StyleData();
  doc->RemoveReleasedPastedImages();
  ASSERT_TRUE(doc->PastedImage(id));
  const std::string saved = doc->StyleData;
  QFile::remove(chosen);

  // Reset keeps the file; undo brings the settings back and the picture with them.
  overlay->ResetSettings();
  EXPECT_TRUE(doc->PastedImage(id));
  EXPECT_TRUE(proc.StyleData(saved));
  EXPECT_EQ(overlay->myPIctureID, id);
  EXPECT_EQ(overlay->overlayPicture, nullptr);
  EXPECT_TRUE(showsPicture(proc));

  // Saving again after the undo keeps it as well.
  doc->StyleData = proc.StyleData();
  doc->RemoveReleasedPastedImages();
  EXPECT_TRUE(doc->PastedImage(id));

  // Reload: a new document over the same package and a new processor.
  auto reopened = std::make_shared<PlumoraDocument>();
  reopened->File = package;
  reopened->OriginalImageID = "original.png";
  plumoraProcessorLite again;
  again.Document = reopened;
  again.Startup();
  EffectModuleOverlay::MainWindowProcessor = &again;
  EXPECT_TRUE(again.StyleData(saved));
  EXPECT_TRUE(showsPicture(again));

  // Choosing the picture kind again after a reset keeps using the copy.
  std::shared_ptr<EffectModuleOverlay> reloaded;
  for (const effectModuleRef& e : again.ForegroundStack())
    if (e->ID == EffectModuleOverlay::kModuleID)
      reloaded = std::dynamic_pointer_cast<EffectModuleOverlay>(e);
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->myPIctureID, id);
  reloaded->ResetSettings();
  reloaded->ControlValue(0, Variant(3));
  reopened->StyleData = again.StyleData();
  reopened->RemoveReleasedPastedImages();
  EXPECT_TRUE(reopened->PastedImage(id));

  // A reset followed by a save with no module using the picture removes it.
  reloaded->ResetSettings();
  EXPECT_TRUE(reopened->PastedImage(id));
  reopened->StyleData = again.StyleData();
  reopened->RemoveReleasedPastedImages();
  EXPECT_EQ(reopened->PastedImage(id), nullptr);
  EffectCatalogue::ClearRegistrations();
}

// In the program the editor's module asks for the pictures of files
// (PictureRequests::Asks) instead of reading them where it is called: the
// chosen kind shows at once and the picture, with its copy in the document,
// once it arrives; one that gives none puts the kind back and says why. A
// copy of the module in another processor takes the picture the editor's
// decoded at once, and asks for none itself.
class OverlayAsking : public OverlayTest {
protected:
  void SetUp() override {
    OverlayTest::SetUp();
    PictureRequests::SetAsking(true);
  }
  void TearDown() override {
    PictureRequests::SetAsking(false);
    OverlayTest::TearDown();
  }
  static bool eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 10000);
  }
};

TEST_F(OverlayAsking, AChosenPictureArrivesAndIsKeptInTheDocument) {
  m->SetAsMyPicture(writeFlat(dir.filePath("blue.png"), qRgb(0, 0, 255)));
  EXPECT_TRUE(m->PictureComing());
  EXPECT_EQ(m->overlayType, 2);
  EXPECT_TRUE(m->Control(0)->Menu->Item(3)->Checked);
  EXPECT_EQ(m->overlayPicture, nullptr);
  EXPECT_TRUE(m->myPIctureID.empty()) << "the copy was kept before the picture came";
  ASSERT_TRUE(eventually([&] { return !m->PictureComing(); }));
  ASSERT_TRUE(m->overlayPicture);
  ASSERT_TRUE(doc->PastedImage(m->myPIctureID));
  auto p = Flat(20, 20, makePixel(0, 0, 0));
  RunModule(*m, p);
  EXPECT_EQ(At(p, 10, 10), makePixel(0, 0, 255));

  // A copy in another processor, from the saved settings: the picture at once.
  plumoraProcessorLite other;
  auto copy = effectModule::Make<EffectModuleOverlay>();
  copy->myProcessor = &other;
  copy->Settings(m->Settings());
  EXPECT_EQ(copy->overlayPicture, m->overlayPicture);
  EXPECT_FALSE(copy->PictureComing());
}

TEST_F(OverlayAsking, AChosenFileThatIsNoImageSaysWhyOnceReadAndPutsTheKindBack) {
  DialogLog log;
  const QString path = dir.filePath("notes.png");
  std::ofstream(path.toStdString()) << "not a picture";
  m->SetAsMyPicture(FolderItem::FromPath(path.toStdString()));
  EXPECT_EQ(m->overlayType, 2);
  EXPECT_TRUE(log.shown.empty());
  ASSERT_TRUE(eventually([&] { return !m->PictureComing(); }));
  ASSERT_EQ(log.shown.size(), 1u);
  EXPECT_EQ(log.shown[0].Message, "Plumora Duvida Was Unable To Open The File \"notes.png\".");
  EXPECT_EQ(m->overlayType, 0);
  EXPECT_TRUE(m->Control(0)->Menu->Item(0)->Checked);
  EXPECT_EQ(m->overlayPicture, nullptr);
  EXPECT_TRUE(m->myPIctureID.empty());
}

TEST_F(OverlayAsking, ALoadedPictureFileArrivesAndACopyElsewhereAsksForNone) {
  const FolderItemRef image = writeFlat(dir.filePath("green.png"), qRgb(0, 200, 0));
  auto d = Dictionary::Create();
  d->Value("pictureFile", image->ShellPath());
  d->Value("overlayType", 2);
  plumoraProcessorLite other;
  auto copy = effectModule::Make<EffectModuleOverlay>();
  copy->myProcessor = &other;
  copy->Settings(d);
  EXPECT_EQ(copy->overlayPicture, nullptr);
  EXPECT_FALSE(copy->PictureComing()) << "a copy elsewhere asked";
  m->Settings(d);
  EXPECT_TRUE(m->PictureComing());
  ASSERT_TRUE(eventually([&] { return m->overlayPicture != nullptr; }));
  // A reset gives up a picture on its way.
  d->Value("pictureFile", writeFlat(dir.filePath("red.png"), qRgb(200, 0, 0))->ShellPath());
  m->Settings(d);
  ASSERT_TRUE(m->PictureComing());
  m->ResetSettings();
  EXPECT_FALSE(m->PictureComing());
  EXPECT_EQ(m->overlayPicture, nullptr);
}
