#include "platform/shell/FileManager.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "tests/support/EnvScope.h"
#include "tests/support/PrivateSessionBus.h"

namespace {

struct Answer {
  bool shown = false;
  std::string why;
};

// ShowItems with the answer kept; false when no call went out.
bool showItems(const std::vector<std::string>& paths, std::optional<Answer>& answer) {
  return FileManager::ShowItems(paths, [&answer](bool shown, const std::string& why) {
    answer = Answer{shown, why};
  });
}

TEST(FileManager, TheFileManagerIsAskedToShowTheItemsByTheirURIs) {
  PrivateSessionBus bus;
  if (bus.Address().empty())
    GTEST_SKIP() << "dbus-daemon could not be started";
  FakeFileManager manager(bus.Address());
  ASSERT_TRUE(manager.Registered());
  std::optional<Answer> answer;
  ASSERT_TRUE(showItems({"/tmp/a b/Beach #1.jpg", "/tmp/c.png"}, answer));
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  EXPECT_TRUE(answer->shown) << answer->why;
  ASSERT_EQ(manager.Calls().size(), 1u);
  EXPECT_EQ(manager.Calls()[0],
            (QStringList{"file:///tmp/a%20b/Beach%20%231.jpg", "file:///tmp/c.png"}));
}

TEST(FileManager, ABusWithoutAFileManagerAnswersWhyNot) {
  PrivateSessionBus bus;
  if (bus.Address().empty())
    GTEST_SKIP() << "dbus-daemon could not be started";
  std::optional<Answer> answer;
  ASSERT_TRUE(showItems({"/tmp/c.png"}, answer));
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  EXPECT_FALSE(answer->shown);
  EXPECT_FALSE(answer->why.empty());
}

TEST(FileManager, TheUsersBusSocketServesWhenNoAddressIsNamed) {
  PrivateSessionBus bus;
  if (bus.Address().empty())
    GTEST_SKIP() << "dbus-daemon could not be started";
  FakeFileManager manager(bus.Address());
  ASSERT_TRUE(manager.Registered());
  EnvScope runtime("XDG_RUNTIME_DIR", bus.RuntimeFolder());
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  std::optional<Answer> answer;
  ASSERT_TRUE(showItems({"/tmp/c.png"}, answer));
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  EXPECT_TRUE(answer->shown) << answer->why;
  EXPECT_EQ(manager.Calls().size(), 1u);
}

TEST(FileManager, WithoutASessionBusNothingIsAsked) {
  EnvScope none("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pd-no-bus");
  std::optional<Answer> answer;
  EXPECT_FALSE(showItems({"/tmp/c.png"}, answer));
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EnvScope runtime("XDG_RUNTIME_DIR", "/nonexistent");
  EXPECT_FALSE(showItems({"/tmp/c.png"}, answer)) << "no bus is started for it";
  QTest::qWait(50);
  EXPECT_FALSE(answer.has_value());
}

} // namespace
