/*
 * Compares what IccProfile says of a profile (its description, component count, working-space
 * verdict and check result) with fixed answers, for profiles made by this program, Little CMS and
 * Qt and for fixtures that may be absent. The parameterised suite takes its rows from one table,
 * each with a function that makes the bytes. The last tests look at the bytes this program writes
 * and at input it must turn down, where an empty string is the refusal.
 */
#include "platform/imageio/IccProfile.h"

#include <gtest/gtest.h>

#include <QColorSpace>

#include "tests/support/ColorFixtures.h"

namespace {

std::string QtProfile(QColorSpace::NamedColorSpace name, const char* description) {
  QColorSpace space(name);
  space.setDescription(QString::fromUtf8(description));
  return space.iccProfile().toStdString();
}

std::string LittleCmsSrgb() {
  return ColorFixtures::Saved(cmsCreate_sRGBProfile());
}

TEST(IccProfile, TheDescriptionIsLittleCmsReadingOfIt) {
  EXPECT_EQ(IccProfile::Description(IccProfile::AdobeRGB()), "Adobe RGB (1998)");
  EXPECT_EQ(IccProfile::Description(IccProfile::SRGB()), "sRGB IEC61966-2.1");
  // Version 4 keeps its texts in another tag type; names need not be ASCII.
  EXPECT_EQ(IccProfile::Description(LittleCmsSrgb()), "sRGB built-in");
  EXPECT_EQ(IccProfile::Description(QtProfile(QColorSpace::DisplayP3, "Écran P3")), "Écran P3");
  // These 44 bytes are fewer than the 128 of an ICC header.
  EXPECT_EQ(IccProfile::Description("not a profile at all, not at all, not at all"), "");
  EXPECT_EQ(IccProfile::Description(""), "");
}

TEST(IccProfile, ComponentsComeFromTheDataSpace) {
  EXPECT_EQ(IccProfile::Components(IccProfile::SRGB()), 3);
  EXPECT_EQ(IccProfile::Components(IccProfile::SRGBGray()), 1);
  // The fixture is empty where Ghostscript's profile is absent; the four-component check is then
  // left out and the test goes on.
  const std::string cmyk = ColorFixtures::Ghostscript("default_cmyk.icc");
  if (!cmyk.empty()) {
    EXPECT_EQ(IccProfile::Components(cmyk), 4);
  }
  // Longer than an ICC header, so length alone does not rule it out: its data space field reads
  // "xxxx", which names no space.
  EXPECT_EQ(IccProfile::Components(std::string(200, 'x')), 0);
}

struct Space {
  const char* name;
  // A function, not the bytes, so that a profile is made when its test runs and not while kSpaces
  // is being initialised.
  std::string (*bytes)();
  bool workingSpace;
};

const Space kSpaces[] = {
    {"Ours", [] { return IccProfile::SRGB(); }, true},
    {"LittleCmsBuiltIn", LittleCmsSrgb, true},
    {"Qt", [] { return QtProfile(QColorSpace::SRgb, "sRGB"); }, true},
    {"Ghostscript", [] { return ColorFixtures::Ghostscript("srgb.icc"); }, true},
    {"OurGrey", [] { return IccProfile::SRGBGray(); }, true},
    {"AdobeRgb", [] { return IccProfile::AdobeRGB(); }, false},
    {"ProPhoto", [] { return ColorFixtures::ProPhoto(); }, false},
    {"DisplayP3", [] { return QtProfile(QColorSpace::DisplayP3, "P3"); }, false},
    // sRGB's primaries with a plain 2.2 curve: close, yet not the same.
    {"SrgbPrimariesGamma22",
     [] {
       // White, red, green and blue come in that order, then the gamma. sRGB's own curve has a
       // straight piece near black, which a pure power of 2.2 lacks.
       return IccProfile::FromChromaticities({0.3127, 0.3290}, {0.64, 0.33}, {0.30, 0.60},
                                             {0.15, 0.06}, 2.2, "gamma 2.2");
     },
     false},
    {"Grey18", [] { return ColorFixtures::Gray(1.8); }, false},
};

class WorkingSpace : public ::testing::TestWithParam<Space> {};

TEST_P(WorkingSpace, IsToldFromItsColorantsAndCurves) {
  const std::string bytes = GetParam().bytes();
  if (bytes.empty())
    GTEST_SKIP() << "no such profile installed";
  EXPECT_EQ(IccProfile::IsWorkingSpace(bytes), GetParam().workingSpace);
  EXPECT_EQ(IccProfile::Check(bytes), "");
}

// GoogleTest puts this into the test's name, so a row's name must be unique and hold only letters,
// digits and underscores.
std::string SpaceName(const ::testing::TestParamInfo<Space>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Profiles, WorkingSpace, ::testing::ValuesIn(kSpaces), SpaceName);

TEST(IccProfile, WrittenProfilesAreSmallVersionTwoProfiles) {
  for (const std::string* p :
       {&IccProfile::SRGB(), &IccProfile::SRGBGray(), &IccProfile::AdobeRGB()}) {
    // 128 bytes of header and 4 of tag count; stopping here also keeps the read of byte 8, the
    // major version, within the string.
    ASSERT_GT(p->size(), 132u);
    EXPECT_EQ(uint8_t((*p)[8]), 2) << IccProfile::Description(*p);
    EXPECT_LT(p->size(), 4096u) << IccProfile::Description(*p);
  }
}

TEST(IccProfile, ChromaticitiesThatMakeNoSpaceMakeNoProfile) {
  // Primaries on one line, a gamma of nothing, a white point off the chart.
  EXPECT_EQ(IccProfile::FromChromaticities({0.3127, 0.3290}, {0.1, 0.1}, {0.2, 0.2}, {0.3, 0.3},
                                           2.2, "line"),
            "");
  EXPECT_EQ(IccProfile::FromChromaticities({0.3127, 0.3290}, {0.64, 0.33}, {0.30, 0.60},
                                           {0.15, 0.06}, 0, "flat"),
            "");
  // A white point with y of 0 has no XYZ, since the conversion from xy divides by y.
  EXPECT_EQ(IccProfile::FromChromaticities({0.3127, 0}, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06},
                                           2.2, "white"),
            "");
}

} // namespace
