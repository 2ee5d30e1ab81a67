// A second start of the program hands the files it was given to the program
// already running, which opens them, and ends. The two meet on a local socket
// in the user's own runtime folder; a request from another user is refused.
// A request is "PDOPEN01", the payload's length (32 bits), then the payload:
// the number of paths (32 bits) and each path as its length (32 bits) and its
// UTF-8 bytes; numbers little endian. GUI thread only, except Encode, Decode
// and SendToRunning, which keep no shared state.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace SecondLaunch {

inline constexpr size_t kMaxPaths = 4096;
inline constexpr size_t kMaxPathBytes = 4096;
inline constexpr size_t kMaxPayloadBytes = 4u * 1024 * 1024;

std::string Encode(const std::vector<std::string>& paths);
// The paths of a whole request; nullopt for anything else (a short or long
// request, more paths or longer ones than the limits, a path that is not
// absolute or holds a NUL).
std::optional<std::vector<std::string>> Decode(const std::string& bytes);
// The socket's path for this user.
std::string ServerName();
// The files a start was given, as absolute paths in the file system's own
// bytes: paths (a relative one taken in folder) and "file:" addresses; the
// program's own options ("-...") are left out.
std::vector<std::string> FilesOfArguments(const std::vector<std::string>& arguments,
                                          const std::string& folder);
// Hands the paths to the running program; true when it took them.
bool SendToRunning(const std::vector<std::string>& paths, int timeoutMs);

// Listens for later starts; each request, with its files in their order
// (none for a start without files), goes to open.
class Server : public QObject {
  Q_OBJECT
public:
  explicit Server(std::function<void(const std::vector<std::string>& paths)> open);
  ~Server() override;
  // False when the socket cannot be made (another program listens on it).
  bool Listen();

Q_SIGNALS:
  // A request's files have been handed on.
  void RequestHandled(int count);

private:
  void accept();
  QLocalServer server_;
  std::function<void(const std::vector<std::string>&)> open_;
};

} // namespace SecondLaunch
