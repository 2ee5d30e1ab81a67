// The main window on a real X server with openbox.
#include <gtest/gtest.h>

#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {
class MainWindowOnScreen : public MainWindowTest {};
TEST_F(MainWindowOnScreen, Opens) {
  EXPECT_TRUE(w().isVisible());
}
} // namespace
