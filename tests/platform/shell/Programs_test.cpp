#include "platform/shell/Programs.h"

#include <gtest/gtest.h>

TEST(Programs, ArgumentsReachTheProgramUnchangedAndNoShellRuns) {
  const std::string sh = Programs::Find("sh");
  ASSERT_FALSE(sh.empty());
  const std::string awkward = "a b 'c' \"d\" $HOME `date` ; rm -rf /nonexistent \\ e";
  const Programs::Result r =
      Programs::Run(sh, {"-c", "printf '%s|' \"$@\"; exit 3", "sh", awkward, ""});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.output, awkward + "||");
}

TEST(Programs, StandardErrorFollowsStandardOutput) {
  const Programs::Result r = Programs::Run(Programs::Find("sh"), {"-c", "echo err >&2; echo out"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "out\nerr\n");
}

TEST(Programs, MissingProgramsAreNeitherFoundNorStarted) {
  EXPECT_EQ(Programs::Find("surely-no-such-program-here"), "");
  const Programs::Result r = Programs::Run("/nonexistent/program", {});
  EXPECT_FALSE(r.started);
  EXPECT_FALSE(Programs::Start("/nonexistent/program", {}));
}
