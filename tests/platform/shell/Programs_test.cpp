#include "platform/shell/Programs.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/framework/Date.h"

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

namespace {

// Where a file descriptor leads.
std::string target(const std::string& link) {
  std::error_code ec;
  return std::filesystem::read_symlink(link, ec).string();
}

} // namespace

// A program the user is handed to runs in a session of its own (our end, a
// terminal's hang-up or Ctrl+C leave it running), reads nothing of ours and
// writes to no pipe of ours: to our terminal if we print to one, else
// nowhere. Once it ends it is reaped, by Start and StartThen alike.
TEST(Programs, AHandedToProgramHasASessionOfItsOwnAndNoPipeOfOurs) {
  const std::string sh = Programs::Find("sh");
  ASSERT_FALSE(sh.empty());
  const std::string ours[] = {"/dev/null", isatty(1) ? target("/proc/self/fd/1") : "/dev/null",
                              isatty(2) ? target("/proc/self/fd/2") : "/dev/null"};
  for (const bool told : {false, true}) {
    SCOPED_TRACE(told ? "StartThen" : "Start");
    QTemporaryDir dir;
    const std::string pidFile = dir.filePath("pid").toStdString();
    // It tells who it is, then waits to be ended.
    const std::vector<std::string> args = {"-c",
                                           "echo $$ > \"$0.part\"; mv \"$0.part\" \"$0\"; "
                                           "exec sleep 600",
                                           pidFile};
    if (told)
      Programs::StartThen(sh, args, {});
    else
      ASSERT_TRUE(Programs::Start(sh, args));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(pidFile); }, 10000));
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(getsid(pid), pid) << "it is in our session";
    EXPECT_NE(getpgid(pid), getpgid(0));
    const std::string proc = "/proc/" + std::to_string(pid);
    for (int fd = 0; fd < 3; ++fd)
      EXPECT_EQ(target(proc + "/fd/" + std::to_string(fd)), ours[fd]) << "descriptor " << fd;
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    // Reaped: not even a zombie is left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists(proc); }, 10000));
  }
}

// What StartThen tells once, when the program has ended however long it
// ran: one that ends well ran; one that fails, also long after its start, is
// killed or cannot start did not.
TEST(Programs, StartThenTellsHowTheProgramWentOnceItHasEnded) {
  const struct {
    const char* script; // nullptr: a program that does not exist
    bool ran, started;
    int exitCode;
  } cases[] = {
      {"exit 0", true, true, 0},          {"sleep 1; exit 0", true, true, 0},
      {"exit 3", false, true, 3},         {"sleep 1; exit 3", false, true, 3},
      {"kill -KILL $$", false, true, -1}, {nullptr, false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script ? c.script : "missing");
    std::vector<Programs::Outcome> told;
    Programs::StartThen(c.script ? Programs::Find("sh") : "/nonexistent/program",
                        {"-c", c.script ? c.script : ""},
                        [&](const Programs::Outcome& o) { told.push_back(o); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 10000));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].ran, c.ran);
    EXPECT_EQ(told[0].started, c.started);
    EXPECT_EQ(told[0].exitCode, c.exitCode);
  }
}

TEST(Programs, ALimitedRunEndsAProgramWhoseTimeIsUp) {
  Programs::Limits limits;
  limits.time = std::chrono::milliseconds(200);
  const Programs::Result r = Programs::Run(Programs::Find("sleep"), {"600"}, limits);
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.exitCode, -1);
}

// On the GUI thread a run that keeps the windows painted lets the loop
// serve timers and paints meanwhile, and still ends at its limit or when the
// program ends, with all it printed.
TEST(Programs, ARunThatKeepsTheWindowsPaintedLetsTheGuiLoopGoOn) {
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
  tick.start(20);
  Programs::Limits limits;
  limits.keepWindowsPainted = true;
  limits.time = std::chrono::milliseconds(600);
  const Programs::Result stopped = Programs::Run(Programs::Find("sleep"), {"600"}, limits);
  EXPECT_TRUE(stopped.started);
  EXPECT_TRUE(stopped.timedOut);
  EXPECT_EQ(stopped.exitCode, -1);
  EXPECT_GE(ticks, 10);
  limits.time = std::chrono::seconds(60);
  const Programs::Result ended =
      Programs::Run(Programs::Find("sh"), {"-c", "echo one; sleep 0.3; echo two; exit 4"}, limits);
  EXPECT_FALSE(ended.timedOut);
  EXPECT_EQ(ended.exitCode, 4);
  EXPECT_EQ(ended.output, "one\ntwo\n");
}

// A limited run's program is ended with the process that started it, so a
// killed program leaves nothing running (a looping Ghostscript, say).
TEST(Programs, ALimitedRunEndsWithTheProcessThatStartedIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string pidFile = folder.filePath("pid").toStdString();
  const std::string sh = Programs::Find("sh");
  const pid_t starter = fork();
  ASSERT_GE(starter, 0);
  if (starter == 0) {
    Programs::Limits limits;
    limits.time = std::chrono::seconds(600);
    Programs::Run(sh, {"-c", "echo $$ > \"$0\"; exec sleep 600", pidFile}, limits);
    _exit(0);
  }
  auto running = [](pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
      return false;
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
  };
  pid_t program = 0;
  for (int i = 0; i < 6000 && program == 0; ++i) {
    std::ifstream in(pidFile);
    if (!(in >> program))
      program = 0;
    if (program == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GT(program, 0);
  ASSERT_TRUE(running(program));
  kill(starter, SIGKILL);
  waitpid(starter, nullptr, 0);
  bool ended = false;
  for (int i = 0; i < 6000 && !ended; ++i) {
    ended = !running(program);
    if (!ended)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ended)
    kill(program, SIGKILL);
  EXPECT_TRUE(ended);
}

TEST(Programs, ALimitedRunWritesAndTakesNoMoreThanItsLimits) {
  QTemporaryDir dir;
  Programs::Limits limits;
  limits.workingDirectory = dir.path().toStdString();
  limits.fileBytes = 1 << 20;
  limits.memoryBytes = uint64_t(512) << 20;
  // A file past the limit ends its writer; the shell goes on.
  const Programs::Result written = Programs::Run(
      Programs::Find("sh"), {"-c", "head -c 3000000 /dev/zero > big; echo went on"}, limits);
  EXPECT_EQ(written.exitCode, 0);
  EXPECT_NE(written.output.find("went on\n"), std::string::npos) << written.output;
  EXPECT_LE(std::filesystem::file_size(dir.filePath("big").toStdString()), uint64_t(1) << 20);
  const Programs::Result memory =
      Programs::Run(Programs::Find("python3"), {"-c", "bytearray(1 << 30)"}, limits);
  EXPECT_TRUE(memory.started);
  EXPECT_NE(memory.exitCode, 0);
  EXPECT_NE(memory.output.find("MemoryError"), std::string::npos) << memory.output;
  EXPECT_FALSE(memory.timedOut);
}

TEST(Programs, ALimitedRunHasItsFolderAndEnvironmentAndKeepsTheStartOfALongOutput) {
  QTemporaryDir dir;
  const std::string folder = std::filesystem::canonical(dir.path().toStdString()).string();
  ::setenv("PD_TAKEN_OUT", "here", 1);
  Programs::Limits limits;
  limits.workingDirectory = folder;
  limits.environment["PD_GIVEN"] = "given";
  limits.unsetEnvironment = {"PD_TAKEN_OUT"};
  const Programs::Result r = Programs::Run(
      Programs::Find("sh"),
      {"-c",
       "pwd; echo \"$PD_GIVEN ${PD_TAKEN_OUT-gone}\"; head -c 300000 /dev/zero | tr '\\0' x >&2"},
      limits);
  ::unsetenv("PD_TAKEN_OUT");
  EXPECT_EQ(r.exitCode, 0);
  const std::string start = folder + "\ngiven gone\n";
  EXPECT_EQ(r.output.substr(0, start.size()), start);
  EXPECT_EQ(r.output.size(), Programs::kKeptOutputBytes);
}

namespace {

// A temporary $XDG_DATA_HOME, so that the home trash lies inside the test's folder.
class TrashAs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const char* old = std::getenv("XDG_DATA_HOME");
    had_ = old != nullptr;
    if (had_)
      old_ = old;
    setenv("XDG_DATA_HOME", (root() + "/data").c_str(), 1);
  }
  void TearDown() override {
    if (had_)
      setenv("XDG_DATA_HOME", old_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  std::string root() const { return dir_.path().toStdString(); }
  std::string read(const std::string& path) const {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  QTemporaryDir dir_;
  bool had_ = false;
  std::string old_;
};

TEST_F(TrashAs, AFolderGoesUnderTheGivenNameWithItsInfo) {
  const std::string item = root() + "/old tree";
  std::filesystem::create_directories(item + "/bin");
  std::ofstream(item + "/bin/program") << "x";
  const Date when(2012, 3, 4, 9, 5, 7);
  ASSERT_EQ(Trash::MoveToTrashAs(item, "Sample 2012-03-04 09-05-07", "/opt/My Install", when), 0);
  EXPECT_FALSE(std::filesystem::exists(item));
  const std::string trash = root() + "/data/Trash";
  EXPECT_TRUE(std::filesystem::exists(trash + "/files/Sample 2012-03-04 09-05-07/bin/program"));
  EXPECT_EQ(read(trash + "/info/Sample 2012-03-04 09-05-07.trashinfo"),
            "[Trash Info]\nPath=/opt/My%20Install\nDeletionDate=2012-03-04T09:05:07\n");
}

TEST_F(TrashAs, ATakenNameLeavesTheItemWhereItIs) {
  const std::string a = root() + "/a", b = root() + "/b";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  ASSERT_EQ(Trash::MoveToTrashAs(a, "tree", a, Date()), 0);
  EXPECT_EQ(Trash::MoveToTrashAs(b, "tree", b, Date()), EEXIST);
  EXPECT_TRUE(std::filesystem::exists(b));
  EXPECT_EQ(Trash::MoveToTrashAs(b, "../tree", b, Date()), EINVAL);
  EXPECT_EQ(Trash::MoveToTrashAs(root() + "/missing", "m", "", Date()), ENOENT);
}

} // namespace
