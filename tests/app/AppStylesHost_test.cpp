/*
 * Checks that style code reaches the application through the installed IStylesHost, in both
 * directions and without a copy in between.
 */
#include "app/AppStylesHost.h"

#include <gtest/gtest.h>

#include "app/App.h"
#include "app/otherSharedComponents.h"
#include "styles/RuzUvozoRididi.h"

namespace {

// Undoes the installation when the test ends, even after a failure. The App outlives the test, so
// names left in it would reach later ones.
struct Installed {
  Installed() { AppStylesHost::Install(); }
  ~Installed() {
    IStylesHost::Set(nullptr);
    App::Instance().usersFullName.clear();
    App::Instance().usersContactLink.clear();
  }
};

} // namespace

TEST(AppStylesHost, StylesAreMadeWithTheProgramsNameAndKeepTheUserDetailsInTheApplication) {
  Installed host;
  EXPECT_EQ(RuzUvozoRididi().CreatedWith, App::CreatedWithString());
  IStylesHost::Current().usersFullName("Grace Example");
  IStylesHost::Current().usersContactLink("https://example.org/grace");
  EXPECT_EQ(App::Instance().usersFullName, "Grace Example");
  EXPECT_EQ(App::Instance().usersContactLink, "https://example.org/grace");
  // Changed directly in the App, so a host that kept its own copy would still answer with the
  // older name.
  App::Instance().usersFullName = "Ada Example";
  EXPECT_EQ(IStylesHost::Current().usersFullName(), "Ada Example");
  EXPECT_EQ(IStylesHost::Current().ResourcesFolder()->NativePath(),
            otherSharedComponents::ResourcesFolder()->NativePath());
}
