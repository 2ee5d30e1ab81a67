/*
 * Checks what the menus obtain from the application through the installed shell: identity, folders
 * and menu items. The fixture installs the shell after the application is set up and removes it
 * before the application goes.
 */
#include "app/AppMenusHost.h"

#include <gtest/gtest.h>

#include "app/menus/CleanOnQuit.h"
#include "tests/app/AppTestSupport.h"

namespace {

class AppMenusHostTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    AppMenusHost::Install();
  }
  void TearDown() override {
    // Goes first, while the shell is still installed, because the temporary folder lies in the
    // data folder that the shell supplies.
    CleanOnQuit::TearDown();
    IApplicationShell::Install(nullptr);
    AppTest::TearDown();
  }
};

} // namespace

TEST_F(AppMenusHostTest, TheMenusSeeTheApplicationsIdentityAndFolders) {
  IApplicationShell& shell = IApplicationShell::Current();
  EXPECT_EQ(shell.ApplicationIdentifier(), App::ApplicationIdentifier());
  EXPECT_EQ(shell.ApplicationPublisherName(), "Kelvanto");
  EXPECT_EQ(shell.DataFolder()->NativePath(), app().DataFolder()->NativePath());
  ASSERT_TRUE(shell.ResourcesFolder());
  EXPECT_TRUE(shell.ResourcesFolder()->Directory());
}

TEST_F(AppMenusHostTest, TheTemporaryFolderLivesInTheApplicationsDataFolder) {
  CleanOnQuit::Configure(nullptr);
  FolderItemRef child = CleanOnQuit::Child("photo.jpg");
  ASSERT_TRUE(child);
  // Only the start of the path is fixed; what follows the folder's name is left open.
  EXPECT_EQ(child->NativePath().rfind(app().DataFolder()->NativePath() + "/CleanOnQuit", 0), 0u)
      << child->NativePath();
}

TEST_F(AppMenusHostTest, MenuItemsAreTheSharedHelpersOnes) {
  MenuItemRef item =
      IApplicationShell::Current().createMenuItem("Large", "large", nullptr, true, false);
  EXPECT_EQ(item->Text, "Large");
  EXPECT_EQ(item->Tag.StringValue(), "large");
  EXPECT_TRUE(item->Checked);
  EXPECT_FALSE(item->Enabled);
}
