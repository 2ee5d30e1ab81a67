// Other programs and system services the file actions hand work to. A
// program is always started with its arguments as a list, never through a
// shell, so no file name or text can change what runs.
#pragma once

#include <string>
#include <vector>

class Date;

namespace Programs {

// The full path of name found on PATH; "" when there is none.
std::string Find(const std::string& name);

struct Result {
  bool started = false; // false: the program could not be run at all
  int exitCode = -1;
  std::string output; // what it printed, standard error after standard output
};
// Runs program with args and waits until it has finished.
Result Run(const std::string& program, const std::vector<std::string>& args);
// Starts program with args and returns at once (a mail program or a file
// manager may stay open); true when it was started.
bool Start(const std::string& program, const std::vector<std::string>& args);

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
