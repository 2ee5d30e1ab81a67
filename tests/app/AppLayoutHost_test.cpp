/*
 * Checks that layouts get their user details, resources folder, shadow drawing and colours from
 * the application once its host is installed. Each test installs the host for its own duration and
 * then either reads the values back or draws a layout into a picture and samples pixels.
 */
#include "app/AppLayoutHost.h"

#include <gtest/gtest.h>

#include "app/App.h"
#include "app/otherSharedComponents.h"
#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/ShadowLayoutObject.h"
#include "platform/framework/Graphics.h"
#include "uikit/controls/ifkColors.h"

namespace {

// Declared first in each test, so it is destroyed last and the host outlives the layouts that use
// it.
struct Installed {
  Installed() { AppLayoutHost::Install(); }
  ~Installed() { ILayoutHost::Set(nullptr); }
};

} // namespace

TEST(AppLayoutHost, LayoutsTakeTheApplicationsUserDetails) {
  Installed host;
  App::Instance().usersFullName = "Grace Example";
  App::Instance().usersContactLink = "https://example.org/grace";
  CombinerLayout l;
  EXPECT_EQ(l.Creator, "Grace Example");
  EXPECT_EQ(l.ContactLink, "https://example.org/grace");
  EXPECT_EQ(l.CreatedBy, App::CreatedWithString());
  EXPECT_EQ(ILayoutHost::Current().ResourcesFolder()->NativePath(),
            otherSharedComponents::ResourcesFolder()->NativePath());
  // The application object outlives the test, so the names are emptied for the next one.
  App::Instance().usersFullName.clear();
  App::Instance().usersContactLink.clear();
}

TEST(AppLayoutHost, AShadowObjectCastsTheKitsShadow) {
  Installed host;
  auto page = Picture::Create(200, 100, 24);
  page->image().fill(0xFFFFFFFFu);
  CombinerLayout l;
  auto s = std::make_shared<ShadowLayoutObject>();
  s->Left = 0.1f;
  s->Top = 0.2f;
  s->Width = 0.4f;
  s->Height = 0.4f;
  s->xOffset = 0.05f;
  s->yOffset = 0.1f;
  s->Blur = 0.02f;
  l.item = {s};
  CombinerRenderingOptions o;
  l.Apply(page->graphics(), Dictionary(), o);
  page->graphics().end();
  auto grey = [&](int x, int y) { return qGray(page->image().pixel(x, y)); };
  // As fractions of the 200 by 100 page, the box spans x 20 to 100 and y 20 to 60; (95, 65) lies
  // just below it.
  EXPECT_LT(grey(40, 40), 40);  // the filled box
  EXPECT_LT(grey(95, 65), 250); // its shadow to the right and below
  EXPECT_GT(grey(95, 65), 20);
  EXPECT_EQ(grey(150, 20), 255); // nothing far away
}

TEST(AppLayoutHost, SlotsDrawInTheThemesColours) {
  Installed host;
  ILayoutHost& h = ILayoutHost::Current();
  EXPECT_EQ(h.Focus(), ifkColors::Focus());
  EXPECT_EQ(h.iAppsHighLightColor(), ifkColors::iAppsHighLightColor());
  EXPECT_EQ(h.IconLabelBackgroundSelected(), ifkColors::IconLabelBackgroundSelected());
  EXPECT_EQ(h.TextActive(), ifkColors::TextActive());
}
