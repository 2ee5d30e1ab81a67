/*
 * Checks how a second start of the program hands its files to the one already running.
 * FilesOfArguments makes absolute paths of the command line, Encode and Decode carry a list of
 * paths as one message, and SendToRunning delivers it to a listening Server. The server tests need
 * an event loop, since the request is handled there.
 */
#include "app/SecondLaunch.h"

#include <QSignalSpy>
#include <future>
#include <gtest/gtest.h>
#include <thread>

#include "tests/app/AppTestSupport.h"

namespace {

TEST(SecondLaunchMessage, PathsComeBackAsTheyWereSent) {
  const std::vector<std::string> paths = {"/home/ana/Photos/a b.jpg", "/tmp/\xC3\xA9t\xC3\xA9.png"};
  EXPECT_EQ(SecondLaunch::Decode(SecondLaunch::Encode(paths)), paths);
  // An empty list decodes to an empty list, which is different from the missing value that marks a
  // refused message.
  EXPECT_EQ(SecondLaunch::Decode(SecondLaunch::Encode({})), std::vector<std::string>{});
}

TEST(SecondLaunchMessage, AnythingButAWholeRequestOfAbsolutePathsIsRefused) {
  const std::string good = SecondLaunch::Encode({"/a", "/b"});
  std::string longer = good + "x";
  std::string shorter = good.substr(0, good.size() - 1);
  std::string badMagic = good;
  badMagic[0] = 'X';
  const std::string relative = SecondLaunch::Encode({"a.jpg"});
  // The explicit length of 4 keeps the zero byte and the "b"; without it the string would end
  // after "/a".
  const std::string withNul = SecondLaunch::Encode({std::string("/a\0b", 4)});
  const std::string empty = SecondLaunch::Encode({""});
  // The slash brings the path to one byte over the limit.
  const std::string tooLong =
      SecondLaunch::Encode({"/" + std::string(SecondLaunch::kMaxPathBytes, 'p')});
  std::string hugeCount = SecondLaunch::Encode({});
  // With all four bytes at FF the count is huge in either byte order, although no paths follow.
  hugeCount[12] = hugeCount[13] = hugeCount[14] = hugeCount[15] = '\xFF';
  for (const std::string& bad :
       {longer, shorter, badMagic, relative, withNul, empty, tooLong, hugeCount, std::string()})
    EXPECT_FALSE(SecondLaunch::Decode(bad).has_value()) << bad.size();
}

TEST(SecondLaunchArguments, FilesComeAsAbsolutePathsInTheirOwnBytes) {
  // "../Other/./b.png" under /home/ana/Pictures becomes /home/ana/Other/b.png, a trailing slash
  // goes, and %E9 becomes that single byte without conversion to UTF-8. Arguments that start with
  // a dash are left out.
  const std::vector<std::string> given = {"-platform",
                                          "photo.jpg",
                                          "../Other/./b.png",
                                          "/abs/c.jpg/",
                                          "file://localhost/home/ana/d%20e.jpg",
                                          "file:///tmp/caf%E9.jpg",
                                          "caf\xE9 2.jpg",
                                          "--reverse"};
  EXPECT_EQ(SecondLaunch::FilesOfArguments(given, "/home/ana/Pictures"),
            (std::vector<std::string>{"/home/ana/Pictures/photo.jpg", "/home/ana/Other/b.png",
                                      "/abs/c.jpg", "/home/ana/d e.jpg", "/tmp/caf\xE9.jpg",
                                      "/home/ana/Pictures/caf\xE9 2.jpg"}));
}

class SecondLaunchServer : public AppTest {};

TEST_F(SecondLaunchServer, ASecondStartHandsItsTwoPathsToTheRunningProgram) {
  std::vector<std::string> opened;
  // The callback writes to "opened" by reference, so that vector is declared first and outlives
  // the server.
  SecondLaunch::Server server([&](const std::vector<std::string>& p) { opened = p; });
  ASSERT_TRUE(server.Listen());
  QSignalSpy handled(&server, &SecondLaunch::Server::RequestHandled);
  const std::vector<std::string> paths = {"/photos/one.jpg", "/photos/two folder"};
  // The second start runs beside the first one's event loop.
  auto sent =
      std::async(std::launch::async, [&] { return SecondLaunch::SendToRunning(paths, 5000); });
  // wait() runs the event loop in which the server answers; calling sent.get() first would block
  // this thread and keep the server from answering.
  ASSERT_TRUE(handled.wait(10000));
  EXPECT_TRUE(sent.get());
  EXPECT_EQ(opened, paths);
  EXPECT_EQ(handled.front().front().toInt(), 2);
}

TEST_F(SecondLaunchServer, WithNoProgramRunningNothingTakesThePaths) {
  EXPECT_FALSE(SecondLaunch::SendToRunning({"/photos/one.jpg"}, 500));
}

TEST_F(SecondLaunchServer, ASocketLeftBehindIsTakenOverAndALiveOneIsNot) {
  // What a program that ended without closing its socket leaves.
  makeFile("runtime/plumora-duvida.socket");
  SecondLaunch::Server second([](const std::vector<std::string>&) {});
  EXPECT_TRUE(second.Listen());
  SecondLaunch::Server third([](const std::vector<std::string>&) {});
  // The second server is still in scope and listening, so its socket counts as live and the third
  // must not take it.
  EXPECT_FALSE(third.Listen());
}

} // namespace
