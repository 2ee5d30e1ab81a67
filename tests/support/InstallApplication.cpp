// Linked into the test programs whose code reaches the application shell
// through IApplication: installs the application's services before the first
// test, as start-up does.
#include <gtest/gtest.h>

#include "app/App.h"

namespace {

class InstallApplication : public ::testing::Environment {
public:
  void SetUp() override { App::InstallServices(); }
};

// GoogleTest owns and deletes the environment.
::testing::Environment* const installed =
    ::testing::AddGlobalTestEnvironment(new InstallApplication);

} // namespace
