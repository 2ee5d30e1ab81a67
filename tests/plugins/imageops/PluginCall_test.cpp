#include "plugins/imageops/host/PluginCall.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "PluginTestSupport.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PluginLibrary.h"
#include "plugins/imageops/host/ImageOperations.h"
#include "plugins/imageops/host/TextureRenderer.h"

using namespace PluginTest;

namespace {

TEST(PluginCall, AResultCarriesOnlyTheCallersReference) {
  auto src = Pattern(40, 30);
  auto result = Wave(src, 3, Color(0, 0, 0));
  ASSERT_TRUE(result);
  EXPECT_EQ(result.use_count(), 1);
  EXPECT_EQ(src.use_count(), 1);
  // No handle keeps either alive.
  EXPECT_EQ(PluginServices::ReferenceCount(HandleOf(result)), 0);
  EXPECT_EQ(PluginServices::ReferenceCount(HandleOf(src)), 0);
  std::weak_ptr<Picture> gone = result;
  result.reset();
  EXPECT_TRUE(gone.expired());
}

TEST(PluginCall, ClassInstancesAreLetGoWithTheirWrapper) {
  std::weak_ptr<Picture> made;
  {
    auto renderer = std::make_shared<TextureRenderer>();
    auto r = renderer->RenderClouds(Pattern(8, 8), nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.use_count(), 1);
    made = r;
  }
  EXPECT_TRUE(made.expired());
}

struct Cancelled : std::runtime_error {
  Cancelled() : std::runtime_error("cancelled") {}
};

TEST(PluginCall, WhatAProgressHandlerRaisesReachesTheCallerUnchanged) {
  auto src = Pattern(30, 200);
  auto progress = std::make_shared<RecordingProgress>();
  progress->onCall = [](int done, int) {
    if (done >= 40)
      throw Cancelled();
  };
  EXPECT_THROW(Wave(src, 2, Color(0, 0, 0), nullptr, progress), Cancelled);
  // The operation stopped at the failure, and let every argument go.
  EXPECT_EQ(progress->calls.back().done, 40);
  EXPECT_EQ(PluginServices::ReferenceCount(HandleOf(src)), 0);
  EXPECT_EQ(PluginServices::ReferenceCount(HandleOf(progress)), 0);
  EXPECT_EQ(src.use_count(), 1);
  EXPECT_EQ(progress.use_count(), 1);
  // The next call starts clean.
  EXPECT_TRUE(Wave(src, 2, Color(0, 0, 0)));
}

TEST(PluginCall, EveryExceptionKindComesBackAsItsOwnType) {
  for (int32_t kind = PD_RUNTIME_EXCEPTION; kind <= PD_OBJC_EXCEPTION; ++kind) {
    try {
      PluginServices::ThrowException(kind, "m");
      FAIL();
    } catch (const RuntimeException& e) {
      EXPECT_EQ(PluginServices::ExceptionKindOf(e), kind);
      EXPECT_EQ(e.Message(), "m");
    }
  }
  EXPECT_THROW(PluginServices::ThrowException(99, "m"), RuntimeException);
  EXPECT_EQ(PluginServices::ExceptionKindOf(std::logic_error("x")), PD_RUNTIME_EXCEPTION);
}

// A plug-in's own exceptions cross as their kind and message.
class FailingPlugin : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string error;
    library_ = PluginLibrary::Load(PD_FAILING_PLUGIN, error);
    ASSERT_TRUE(library_) << error;
    fail_ = reinterpret_cast<PDObject (*)(int32_t)>(
        library_->Lookup("Fail(kind as Integer) as Picture"));
    ASSERT_NE(fail_, nullptr);
  }
  static PictureRef Fail(int32_t kind) {
    PluginCall call;
    return call.Result<Picture>(fail_(kind));
  }
  static inline PluginLibraryRef library_;
  static inline PDObject (*fail_)(int32_t) = nullptr;
};

TEST_F(FailingPlugin, AFrameworkExceptionKeepsItsTypeAndMessage) {
  try {
    Fail(0);
    FAIL() << "nothing raised";
  } catch (const OutOfBoundsException& e) {
    EXPECT_STREQ(e.what(), "index 7");
  }
}

TEST_F(FailingPlugin, OtherFailuresArriveAsRuntimeExceptions) {
  try {
    Fail(1);
    FAIL() << "nothing raised";
  } catch (const RuntimeException& e) {
    EXPECT_STREQ(e.what(), "disk on fire");
  }
  EXPECT_THROW(Fail(3), RuntimeException);
}

TEST_F(FailingPlugin, RunningOutOfMemoryGivesNil) {
  EXPECT_EQ(Fail(2), nullptr);
}

} // namespace
