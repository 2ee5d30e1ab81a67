#include "platform/framework/ShowURL.h"

#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/StandInPrograms.h"

// The address goes to the desktop's opener, xdg-open, in a session of its
// own: the browser it starts outlives the program.
TEST(ShowURL, HandsTheAddressToXdgOpenInASessionOfItsOwn) {
  StandInPrograms programs;
  programs.Install("xdg-open", "echo $$ $(cut -d' ' -f6 /proc/$$/stat) > \"$PD_RECORDS/session\"");
  ShowURL("https://example.com/a b?q=1#part");
  EXPECT_EQ(programs.Arguments("xdg-open"),
            std::vector<std::string>{"https://example.com/a%20b?q=1#part"});
  long pid = 0, session = -1;
  std::ifstream(programs.dir().filePath("records/session").toStdString()) >> pid >> session;
  EXPECT_GT(pid, 0);
  EXPECT_EQ(session, pid);
}
