#include "metadata/CGIPGPS.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "MetadataFixture.h"
#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFNumber.h"
#include "metadata/CGIPJFIF.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/ShowURL.h"

using MetadataFixture::With;

namespace {

CFStringPtr key(const char* text) {
  return std::make_shared<CFString>(text);
}

struct Opened {
  Opened() {
    SetShowURLHandlerForTesting([this](const std::string& a) { addresses.push_back(a); });
  }
  ~Opened() { SetShowURLHandlerForTesting(nullptr); }
  std::vector<std::string> addresses;
};

std::string query(const std::string& address) {
  return address.substr(address.find("/?"));
}

} // namespace

TEST(CGIPGPS, ReadsAndWritesTheStoredNumbers) {
  CGIPGPS g;
  EXPECT_EQ(g.Latitude(), 0.0f);
  EXPECT_EQ(g.Longitude(), 0.0f);
  CFString north("N");
  g.SetValue(key("LatitudeRef"), north.Handle());
  g.Latitude(48.5f);
  g.Longitude(-2.25f);
  EXPECT_EQ(g.Latitude(), 48.5f);
  EXPECT_EQ(g.Longitude(), -2.25f);
  EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(g.GetValue(key("Latitude")))),
            kCFNumberFloat32Type);
  EXPECT_EQ(CFString::ConvertToString(g.GetValue(key("LatitudeRef")), true), "N");
  EXPECT_EQ(g.Count(), 3);
}

TEST(CGIPGPS, RevealOpensTheMapWithTheQueryInOrder) {
  Opened opened;
  CGIPGPS g;
  g.Reveal();
  g.Latitude(48.5f);
  g.Longitude(-2.25f);
  g.Reveal();
  ASSERT_EQ(opened.addresses.size(), 2u);
  EXPECT_EQ(query(opened.addresses[0]), "/?q=0,0&spn=0.05,0.05&t=h&om=1&hl=en");
  EXPECT_EQ(query(opened.addresses[1]), "/?q=48.5,-2.25&spn=0.05,0.05&t=h&om=1&hl=en");
  EXPECT_EQ(opened.addresses[1].rfind("http", 0), 0u);
}

TEST(CGIPGPS, RevealWritesPointsWhateverTheLocale) {
  Opened opened;
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  CGIPGPS g;
  g.Latitude(48.5f);
  g.Longitude(2.25f);
  g.Reveal();
  QLocale::setDefault(before);
  ASSERT_EQ(opened.addresses.size(), 1u);
  EXPECT_EQ(query(opened.addresses[0]), "/?q=48.5,2.25&spn=0.05,0.05&t=h&om=1&hl=en");
}

// The references say the hemisphere of the unsigned numbers the reader stores.
TEST(CGIPGPS, RevealAppliesTheHemispheres) {
  struct Case {
    const char *latRef, *lonRef;
    float lat, lon;
    const char* q;
  } cases[] = {
      {"S", "W", 33.5f, 70.5f, "q=-33.5,-70.5"},
      {"N", "E", 33.5f, 70.5f, "q=33.5,70.5"},
      {"S", "E", -33.5f, 70.5f, "q=-33.5,70.5"},
      {"", "", -33.5f, -70.5f, "q=-33.5,-70.5"},
  };
  for (const Case& c : cases) {
    Opened opened;
    CGIPGPS g;
    CFString lat(c.latRef), lon(c.lonRef);
    g.SetValue(key("LatitudeRef"), lat.Handle());
    g.SetValue(key("LongitudeRef"), lon.Handle());
    g.Latitude(c.lat);
    g.Longitude(c.lon);
    g.Reveal();
    ASSERT_EQ(opened.addresses.size(), 1u);
    EXPECT_NE(opened.addresses[0].find(std::string("?") + c.q + "&"), std::string::npos)
        << opened.addresses[0];
    EXPECT_EQ(g.Latitude(), c.lat) << "the stored number stays as it is";
  }
}

TEST(CGIPGPS, TheFixturesPositionIsSouthWest) {
  CGImagePropertiesPtr p = MetadataFixture::Tagged();
  ASSERT_TRUE(p);
  CFTypeRef gpsValue = p->GetValue(key("{GPS}"));
  ASSERT_TRUE(gpsValue);
  CGIPGPS g(gpsValue, true);
  EXPECT_NEAR(g.Latitude(), 33.8667f, 1e-3);
  EXPECT_NEAR(g.Longitude(), 70.5f, 1e-3);
  Opened opened;
  g.Reveal();
  ASSERT_EQ(opened.addresses.size(), 1u);
  EXPECT_NE(opened.addresses[0].find("?q=-33.86"), std::string::npos) << opened.addresses[0];
  EXPECT_NE(opened.addresses[0].find(",-70.5&"), std::string::npos) << opened.addresses[0];
}

TEST(CGIPGPS, ReadableRowsKeepTheirKeys) {
  CFNumber lat{Variant(48.5f)};
  auto g = With<CGIPGPS>("Latitude", lat.Handle());
  auto version = Collection::Create();
  for (int v : {2, 2, 0, 0})
    version->Add(int32_t(v));
  CFArray array(version, kCFAllocatorDefault);
  g->SetValue(key("GPSVersion"), array.Handle());
  PairRef row = g->ReadableValue(0);
  EXPECT_EQ(row->Left.As<CFString>()->StringValue(), "Latitude");
  EXPECT_EQ(g->ReadableValue(key("Latitude")), "48.5");
  EXPECT_EQ(g->ReadableValue(key("GPSVersion")), "2, 2, 0, 0");

  CFNumber density{Variant(int32_t(72))};
  auto j = With<CGIPJFIF>("XDensity", density.Handle());
  EXPECT_EQ(j->ReadableValue(0)->Left.As<CFString>()->StringValue(), "XDensity");
  EXPECT_EQ(j->ReadableValue(key("XDensity")), "72");
}
