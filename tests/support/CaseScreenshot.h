// The screen kept for review under the name of the test case running now.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/Screenshot.h"

// "<prefix><case>[-<what>].png", a parameterised case's '/' made '-'.
inline void SaveCaseScreenshot(const QString& prefix, const QString& what = {}) {
  const QString name =
      QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())
          .replace('/', '-');
  SaveScreenshotIfKept(prefix + name + (what.isEmpty() ? "" : "-" + what) + ".png");
}
