// Other programs and system services the file actions hand work to. A
// program is always started with its arguments as a list, never through a
// shell, so no file name or text can change what runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Date;

namespace Programs {

// The full path of name found on PATH; "" when there is none.
std::string Find(const std::string& name);

struct Result {
  bool started = false;  // false: the program could not be run at all
  bool timedOut = false; // ended because its time was up
  int exitCode = -1;     // -1 when it did not end by itself
  std::string output;    // what it printed, standard error after standard output
};
// Runs program with args and waits until it has finished.
Result Run(const std::string& program, const std::vector<std::string>& args);

// What a program run on outside data may take; 0 is no limit.
struct Limits {
  std::chrono::milliseconds time{0};              // past it the program is ended
  uint64_t memoryBytes = 0;                       // its address space
  uint64_t fileBytes = 0;                         // the largest file it may write
  std::string workingDirectory;                   // "" keeps ours
  std::map<std::string, std::string> environment; // set on top of ours
  std::vector<std::string> unsetEnvironment;      // taken out of ours
  // On the GUI thread, windows go on painting and answering the window
  // manager while the program runs (user input waits until it has ended).
  bool keepWindowsPainted = false;
};
// The largest output a limited run keeps; the rest is read and dropped.
inline constexpr std::size_t kKeptOutputBytes = 64 << 10;
// Runs program with args within the limits, its standard input empty; its
// output holds both channels as they came.
Result Run(const std::string& program, const std::vector<std::string>& args, const Limits& limits);
// The programs the user is handed to (a mail program, a file manager, a
// browser) outlive this one: each starts in a session of its own, its input
// /dev/null and its output our terminal's, if we print to one, else
// /dev/null, and nothing of ours ends it.
//
// Starts program with args and returns at once; true when it was started.
bool Start(const std::string& program, const std::vector<std::string>& args);
// How a program started by StartThen went: it ran (it ended well), or it
// could not be started or ended with a failure status.
struct Outcome {
  bool ran = false;
  bool started = false;
  int exitCode = -1; // -1 when a signal ended it
};
// Starts program with args as Start does and returns at once; done is told
// the outcome on the GUI thread, once, when the program has ended, however
// long it runs (it is never told when this program ends first). GUI thread
// only.
void StartThen(const std::string& program, const std::vector<std::string>& args,
               std::function<void(const Outcome&)> done);

} // namespace Programs

namespace Trash {

// Moves the file or folder into the user's trash (freedesktop trash); false
// when it could not be moved.
bool MoveToTrash(const std::string& path);
// Moves the file or folder at path into the freedesktop trash under exactly
// name (the home trash, or the trash at the top of path's own file system
// when the two differ), recording originalPath and when as where and when it
// was deleted. 0 on success, else an errno value: EEXIST when the trash
// already holds an item of that name.
int MoveToTrashAs(const std::string& path, const std::string& name, const std::string& originalPath,
                  const Date& when);

} // namespace Trash
