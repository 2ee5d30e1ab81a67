#include "effects/artistic_filters/EffectModuleTexture.h"

#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>

#include "ArtisticFiltersTestSupport.h"

using namespace testpics;

namespace {

// A resources folder of its own, with a "Textures" folder the test fills.
class TextureTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* old = std::getenv("PD_RESOURCES_DIR");
    if (old)
      saved = old;
    hadOld = old != nullptr;
    setenv("PD_RESOURCES_DIR", dir.path().toLocal8Bit().constData(), 1);
    textures = dir.path() + "/Textures";
  }
  void TearDown() override {
    if (hadOld)
      setenv("PD_RESOURCES_DIR", saved.c_str(), 1);
    else
      unsetenv("PD_RESOURCES_DIR");
  }

  void makeFolder() { QDir().mkpath(textures); }
  // An 8 x 8 checker of two greys.
  void writeChecker(const QString& name) {
    makeFolder();
    QImage img(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        img.setPixel(x, y, (x / 2 + y / 2) % 2 ? qRgb(220, 180, 140) : qRgb(40, 60, 80));
    ASSERT_TRUE(img.save(textures + "/" + name));
  }
  // 40 x 30, opaque red round a clear middle.
  void writeFrame(const QString& name) {
    makeFolder();
    QImage img(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool edge = x < 4 || y < 4 || x >= 36 || y >= 26;
        img.setPixel(x, y, edge ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 0, 0));
      }
    ASSERT_TRUE(img.save(textures + "/" + name));
  }

  std::shared_ptr<EffectModuleTexture> texture() {
    auto m = effectModule::Make<EffectModuleTexture>();
    m->ResetSettings();
    m->Enabled(true);
    return m;
  }

  QTemporaryDir dir;
  QString textures;
  std::string saved;
  bool hadOld = false;
};

std::vector<std::string> items(effectModule& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.Control(0)->Menu->Count(); ++i)
    out.push_back(m.Control(0)->Menu->Item(i)->Text);
  return out;
}

} // namespace

TEST_F(TextureTest, ThePopupListsTheTextureFilesWithoutExtensionOrFullPrefix) {
  writeChecker("Both.jpg");
  writeFrame("FULLBoth.png");
  writeFrame("FULLFrame.png");
  writeChecker("Paper.png");
  writeChecker("SkyFULL.jpg");
  std::ofstream((textures + "/notes.txt").toStdString()) << "not a texture";
  std::ofstream((textures + "/Scan.tif").toStdString()) << "another type";
  QDir().mkpath(textures + "/Folder.png");
  auto m = texture();
  EXPECT_EQ(items(*m), (std::vector<std::string>{"Both", "Both", "Frame", "Paper", "Sky"}));
  EXPECT_EQ(m->Control(0)->Menu->Item(1)->Tag.StringValue(), "FULLBoth");
  // The reset after construction drops the texture init loaded.
  EXPECT_FALSE(m->LoadedTexture);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "");
  auto p = Grid(40, 30);
  auto before = p->Clone();
  RunModule(*m, p);
  EXPECT_TRUE(SamePixels(*p, *before));
  // Either "Both" loads Both.jpg; "Sky" names no file and changes nothing.
  m->ControlValue(0, 1);
  EXPECT_FALSE(m->isFullTexture);
  EXPECT_EQ(m->loadedtextureName, "Both");
  m->ControlValue(0, 4);
  EXPECT_EQ(m->loadedtextureName, "Both");
  m->ControlValue(0, 2);
  EXPECT_TRUE(m->isFullTexture);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Frame");
  m->ControlValue(0, 9); // outside the menu
  EXPECT_EQ(m->loadedtextureName, "Frame");
}

TEST_F(TextureTest, AnOrdinaryTextureIsGreyEmbossedTiledAndPressedInByTheStrength) {
  writeChecker("Paper.png");
  auto m = texture();
  m->ControlValue(0, 0);
  ASSERT_TRUE(m->LoadedTexture);
  const Pixel32 t = At(m->LoadedTexture, 0, 0);
  EXPECT_EQ(red(t), green(t));
  EXPECT_EQ(green(t), blue(t));
  auto photo = Flat(48, 36, makePixel(120, 120, 120));
  auto full = photo->Clone();
  RunModule(*m, full, 1.0);
  EXPECT_GT(Differences(*full, *photo), 0);
  // The same pattern repeats every tile (8 pixels at scale 1, 16 at scale 2).
  EXPECT_EQ(At(full, 9, 9), At(full, 17, 17));
  auto twice = photo->Clone();
  RunModule(*m, twice, 2.0);
  EXPECT_EQ(At(twice, 3, 3), At(twice, 19, 19));
  EXPECT_GT(Differences(*twice, *full), 0) << "the tiles follow the render scale";
  m->ControlValue(1, 0); // no strength
  auto none = photo->Clone();
  RunModule(*m, none);
  EXPECT_TRUE(SamePixels(*none, *photo));
  // Scale 0 stretches one copy over the photo.
  m->ControlValue(1, 100);
  m->ControlValue(2, 0);
  auto stretched = photo->Clone();
  RunModule(*m, stretched);
  EXPECT_GT(Differences(*stretched, *photo), 0);
}

TEST_F(TextureTest, AFullTextureCoversThePhotoCentredThroughItsTransparency) {
  writeFrame("FULLFrame.png");
  auto m = texture();
  m->ControlValue(0, 0);
  ASSERT_TRUE(m->isFullTexture);
  m->ControlValue(1, 0); // strength plays no part
  auto p = Grid(80, 60);
  auto before = p->Clone();
  RunModule(*m, p);
  EXPECT_EQ(At(p, 40, 30), At(before, 40, 30));
  EXPECT_EQ(At(p, 2, 2), makePixel(255, 0, 0));
  // 80 x 40: scaled by 2 to 80 x 60, cut 10 rows above and below.
  auto wide = Grid(80, 40);
  RunModule(*m, wide);
  EXPECT_EQ(At(wide, 40, 0), At(Grid(80, 40), 40, 0)) << "the frame's top edge is cut off";
  EXPECT_EQ(At(wide, 2, 20), makePixel(255, 0, 0));
}

TEST_F(TextureTest, StoredNamesLoadTheirTextureButNeverLeaveTheFolder) {
  writeChecker("Paper.png");
  writeFrame("FULLFrame.png");
  auto m = texture();
  auto stored = Dictionary::Create();
  stored->Value("loadedtextureName", "Frame");
  m->Settings(stored);
  EXPECT_TRUE(m->isFullTexture);
  ASSERT_TRUE(m->LoadedTexture);
  // A missing texture keeps the one loaded, under the stored name.
  stored->Value("loadedtextureName", "Gone");
  m->Settings(stored);
  EXPECT_EQ(m->loadedtextureName, "Gone");
  EXPECT_TRUE(m->isFullTexture);
  // Names that would reach outside the folder are ignored.
  writeChecker("../Outside.png");
  for (const char* name : {"../Outside", "sub/Paper", "..", "a\\b"}) {
    stored->Value("loadedtextureName", name);
    m->Settings(stored);
    EXPECT_EQ(m->loadedtextureName, "Gone") << name;
  }
  stored->Value("loadedtextureName", "Paper");
  m->Settings(stored);
  EXPECT_FALSE(m->isFullTexture);
}

TEST_F(TextureTest, WithoutATexturesFolderThePopupIsEmptyAndNothingChanges) {
  auto m = texture();
  EXPECT_EQ(m->Control(0)->Menu->Count(), 0);
  m->ControlValue(0, 0);
  auto p = Grid(16, 16);
  auto before = p->Clone();
  RunModule(*m, p);
  EXPECT_TRUE(SamePixels(*p, *before));
}
