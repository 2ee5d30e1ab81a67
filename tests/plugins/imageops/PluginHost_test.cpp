#include "plugins/imageops/host/PluginHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/PluginServices.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"

namespace fs = std::filesystem;

namespace {

struct Registered {
  const char* library;
  std::vector<std::string> names;
};

// Exactly what each library registers, blanks included, in registration order.
const Registered kRegistered[] = {
    {"Kelvanto HDR Helper",
     {"HDRDataToRBPicture( width as Integer, height as Integer, data as MemoryBlock ) as Picture",
      "HDRAutoContrast( data as MemoryBlock, rvalue as MemoryBlock )",
      "PictureToCGImage( inPicture as Picture ) as Integer"}},
    {"ZevevadOzevaru part 19",
     {"MPImageFilter.ProgressHandler.Get", "MPImageFilter.ProgressHandler.Set",
      "TextureRenderer.__init", "TextureRenderer.OriginalLevel.Get",
      "TextureRenderer.OriginalLevel.Set", "TextureRenderer.TextureLevel.Get",
      "TextureRenderer.TextureLevel.Set",
      "TextureRenderer.RenderClouds(source as Picture,mask as Picture) as Picture",
      "TextureRenderer.RenderWood(source as Picture,mask as Picture) as Picture",
      "TextureRenderer.RenderWood(source as Picture,rings as Double,mask as Picture) as Picture",
      "TextureRenderer.RenderMarble(source as Picture,mask as Picture) as Picture",
      "TextureRenderer.RenderTextile(source as Picture,mask as Picture) as Picture",
      "TextureRenderer.RenderLabyrinth(source as Picture,mask as Picture) as Picture"}},
    {"ZevevadOzevaru part 18",
     {"RedEyeReduction(p as Picture,threshold as Integer,mask as Picture,progress as "
      "IProgressHandler) as Picture",
      "OilPaintFilter(p as Picture,brushSize as Integer,smoothness as Integer,mask as "
      "Picture,progress as IProgressHandler) as Picture"}},
    {"ZevevadOzevaru part 9",
     {"WaterDrops(src as Picture,largestDropSize as Integer, density as Integer,mask as "
      "Picture,progress as IProgressHandler) as Picture"}},
    {"ZevevadOzevaru part 7",
     {"Diffuse(src as Picture,radius as Integer,blur as Boolean,mask as Picture,progress as "
      "IProgressHandler) as Picture"}},
    {"ZevevadOzevaru part 8",
     {"BarrelDistortion.__init", "BarrelDistortion.Distortion.Get",
      "BarrelDistortion.Distortion.Set", "BarrelDistortion.Interpolate.Get",
      "BarrelDistortion.Interpolate.Set", "BarrelDistortion.BackColor.Get",
      "BarrelDistortion.BackColor.Set", "BarrelDistortion.VerticalKeystone.Get",
      "BarrelDistortion.VerticalKeystone.Set", "BarrelDistortion.HorizontalKeystone.Get",
      "BarrelDistortion.HorizontalKeystone.Set", "BarrelDistortion.Constructor()",
      "BarrelDistortion.Reset()",
      "BarrelDistortion.ApplyEffect(src as Picture, progress as IProgressHandler) as Picture"}},
    {"ZevevadOzevaru part 22",
     {"Wave(src as Picture,waves as Double,backColor as Color,mask as Picture,progress as "
      "IProgressHandler) as Picture"}},
};

TEST(PluginHost, EveryLibraryRegistersItsExactDeclarations) {
  ASSERT_TRUE(PluginHost::Start()) << PluginHost::LastErrorMessage();
  const PluginEntries& e = PluginHost::Entries();
  ASSERT_EQ(e.libraries.size(), std::size(kRegistered));
  for (size_t i = 0; i < e.libraries.size(); ++i) {
    EXPECT_EQ(PluginHost::Libraries()[i].name, std::string(kRegistered[i].library));
    ASSERT_TRUE(e.libraries[i]);
    EXPECT_EQ(e.libraries[i]->Names(), kRegistered[i].names) << kRegistered[i].library;
    // Loaded from the plug-in folder by absolute path.
    EXPECT_TRUE(e.libraries[i]->Path().is_absolute());
    EXPECT_EQ(e.libraries[i]->Path().parent_path(), SpecialFolder::Plugins()->path());
  }
}

TEST(PluginHost, LookupIsExactToTheBlank) {
  ASSERT_TRUE(PluginHost::Start());
  const PluginLibraryRef& wave = PluginHost::Entries().libraries[6];
  EXPECT_NE(wave->Lookup("Wave(src as Picture,waves as Double,backColor as Color,mask as "
                         "Picture,progress as IProgressHandler) as Picture"),
            nullptr);
  EXPECT_EQ(wave->Lookup("Wave(src as Picture, waves as Double,backColor as Color,mask as "
                         "Picture,progress as IProgressHandler) as Picture"),
            nullptr);
  EXPECT_EQ(wave->Lookup("wave(src as Picture,waves as Double,backColor as Color,mask as "
                         "Picture,progress as IProgressHandler) as Picture"),
            nullptr);
}

class PluginFolderCopy : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("pd-plugins-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void CopyAllBut(const std::string& left) {
    for (const PluginHost::Library& lib : PluginHost::Libraries())
      if (lib.file != left)
        fs::copy_file(SpecialFolder::Plugins()->path() / lib.file, folder_ / lib.file);
  }
  fs::path folder_;
};

TEST_F(PluginFolderCopy, AMissingLibraryIsAStartUpErrorNamingIt) {
  CopyAllBut("ZevevadOzevaru9.so");
  PluginEntries entries;
  std::string error;
  EXPECT_FALSE(PluginHost::Bind(FolderItem(folder_), entries, error));
  std::string expected = "The plug-in library \"ZevevadOzevaru part 9\" could not be loaded from " +
                         (folder_ / "ZevevadOzevaru9.so").string() + ": ";
  EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  // One line: the library's own members are not reported again.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(entries.WaterDrops, nullptr);
  EXPECT_NE(entries.Wave, nullptr);
}

TEST_F(PluginFolderCopy, AllLibrariesPresentBindEverything) {
  CopyAllBut("");
  PluginEntries entries;
  std::string error;
  EXPECT_TRUE(PluginHost::Bind(FolderItem(folder_), entries, error)) << error;
  EXPECT_NE(entries.RenderLabyrinth, nullptr);
  EXPECT_NE(entries.HorizontalKeystoneSet, nullptr);
  ASSERT_NE(entries.ErrorCode.property, nullptr);
  EXPECT_STREQ(entries.ErrorCode.owner->name, "MPImageFilter");
}

TEST(PluginHost, AnOldFrameworkGetsNoKitMembersAndSaysWhich) {
  PluginServices::SetFrameworkVersionForTesting(5.4);
  PluginEntries entries;
  std::string error;
  bool bound = PluginHost::Bind(*SpecialFolder::Plugins(), entries, error);
  PluginServices::SetFrameworkVersionForTesting(0);
  EXPECT_FALSE(bound);
  EXPECT_NE(error.find("The plug-in library \"ZevevadOzevaru part 22\" has no \"Wave(src as "
                       "Picture,waves as Double,backColor as Color,mask as Picture,progress as "
                       "IProgressHandler) as Picture\"."),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("has no \"TextureRenderer.UseTextureColor\""), std::string::npos);
  // The HDR helper checks no version.
  EXPECT_EQ(error.find("Kelvanto"), std::string::npos);
  EXPECT_EQ(entries.libraries[0]->Names().size(), 3u);
  EXPECT_NE(entries.PictureToCGImage, nullptr);
}

TEST(PluginLibrary, LoadsOnlyByAbsolutePath) {
  std::string error;
  EXPECT_EQ(PluginLibrary::Load("ZevevadOzevaru9.so", error), nullptr);
  EXPECT_EQ(error, "not an absolute path");
  EXPECT_EQ(PluginLibrary::Load(fs::path("/nonexistent/ZevevadOzevaru9.so"), error), nullptr);
  EXPECT_FALSE(error.empty());
}

} // namespace
