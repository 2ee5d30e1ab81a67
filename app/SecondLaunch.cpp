/*
 * Passes file paths from a newly started process to one already running, over a local socket. On
 * the sending side FilesOfArguments turns arguments into absolute paths, and SendToRunning encodes
 * them, sends them and waits for a one-byte answer. On the receiving side Server::accept gathers
 * bytes per connection until requestLength says the request is whole, then decodes it, answers and
 * calls open_. Both sides meet through ServerName and check the peer's user with sameUser.
 */
#include "app/SecondLaunch.h"

#include <QLocalSocket>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/framework/FolderItem.h"

namespace SecondLaunch {
namespace {

constexpr char kMagic[] = "PDOPEN01";
constexpr size_t kMagicBytes = 8;
constexpr size_t kHeaderBytes = kMagicBytes + 4;
constexpr char kAccepted = 'K';

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The caller makes sure that four bytes are there from at on. They go through unsigned char, since
// a byte from 0x80 up could otherwise be sign-extended and spoil the higher bits.
uint32_t getU32(const std::string& in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

// The whole request's length once its header is in; 0 before, SIZE_MAX when
// the header is no request's.
size_t requestLength(const std::string& bytes) {
  if (bytes.size() < kHeaderBytes)
    return 0;
  if (std::memcmp(bytes.data(), kMagic, kMagicBytes) != 0)
    return SIZE_MAX;
  const size_t payload = getU32(bytes, kMagicBytes);
  // Judged from the header alone, so an oversized request is refused without waiting for its whole
  // payload.
  return payload > kMaxPayloadBytes ? SIZE_MAX : kHeaderBytes + payload;
}

// Whether the peer runs as this process's user.
bool sameUser(const QLocalSocket& socket) {
  struct ucred cred {};
  socklen_t n = sizeof cred;
  const int fd = static_cast<int>(socket.socketDescriptor());
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &n) == 0 &&
         cred.uid == ::getuid();
}

} // namespace

// For the one path "/a" the payload is 4 + 4 + 2 = 10 bytes and the request 22. The limits are
// applied by Decode, not here.
std::string Encode(const std::vector<std::string>& paths) {
  std::string payload;
  putU32(payload, static_cast<uint32_t>(paths.size()));
  for (const std::string& p : paths) {
    putU32(payload, static_cast<uint32_t>(p.size()));
    payload += p;
  }
  std::string out(kMagic, kMagicBytes);
  putU32(out, static_cast<uint32_t>(payload.size()));
  return out + payload;
}

std::optional<std::vector<std::string>> Decode(const std::string& bytes) {
  // The smallest request accepted has 16 bytes and a count of 0; it gives an empty list, which is
  // not nullopt.
  const size_t length = requestLength(bytes);
  if (length == 0 || length == SIZE_MAX || length != bytes.size() ||
      bytes.size() < kHeaderBytes + 4)
    return std::nullopt;
  size_t at = kHeaderBytes;
  const size_t count = getU32(bytes, at);
  at += 4;
  if (count > kMaxPaths)
    return std::nullopt;
  std::vector<std::string> paths;
  for (size_t i = 0; i < count; ++i) {
    // at never passes the end, so the subtraction cannot wrap; comparing n with what remains also
    // avoids an overflow in at + n.
    if (bytes.size() - at < 4)
      return std::nullopt;
    const size_t n = getU32(bytes, at);
    at += 4;
    if (n == 0 || n > kMaxPathBytes || n > bytes.size() - at)
      return std::nullopt;
    std::string path = bytes.substr(at, n);
    at += n;
    if (path[0] != '/' || path.find('\0') != std::string::npos)
      return std::nullopt;
    paths.push_back(std::move(path));
  }
  if (at != bytes.size())
    return std::nullopt;
  return paths;
}

std::vector<std::string> FilesOfArguments(const std::vector<std::string>& arguments,
                                          const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& a : arguments) {
    if (a.empty() || a[0] == '-')
      continue;
    const FolderItemRef addressed = FolderItem::FromURL(a);
    std::filesystem::path p = addressed ? addressed->path() : std::filesystem::path(a);
    if (p.is_relative())
      p = std::filesystem::path(folder) / p;
    // Normalised by text alone; links are not followed. In folder "/home/u", "../x/a.jpg" becomes
    // "/home/x/a.jpg", and "pics/" loses its slash in the next step.
    p = p.lexically_normal();
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path())
      p = p.parent_path();
    out.push_back(p.string());
  }
  return out;
}

std::string ServerName() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/')
    return std::string(runtime) + "/plumora-duvida.socket";
  return "/tmp/plumora-duvida-" + std::to_string(::getuid()) + ".socket";
}

bool SendToRunning(const std::vector<std::string>& paths, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(ServerName()));
  // Each wait has its own timeoutMs, so the call can last longer than that.
  if (!socket.waitForConnected(timeoutMs) || !sameUser(socket))
    return false;
  const std::string request = Encode(paths);
  socket.write(request.data(), static_cast<qint64>(request.size()));
  if (!socket.waitForBytesWritten(timeoutMs))
    return false;
  // Looks for data first, because waitForReadyRead waits for new bytes and not for those already
  // here.
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(timeoutMs))
      return false;
  char answer = 0;
  return socket.read(&answer, 1) == 1 && answer == kAccepted;
}

Server::Server(std::function<void(const std::vector<std::string>&)> open) : open_(std::move(open)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &Server::accept);
}

Server::~Server() {
  server_.close();
}

bool Server::Listen() {
  const QString name = QString::fromStdString(ServerName());
  // Listening would take the place of a program that listens there.
  QLocalSocket probe;
  probe.connectToServer(name);
  // A running listener must be ruled out before removeServer, which would delete the socket file
  // it is reached by.
  if (probe.waitForConnected(500))
    return false;
  // What is left is a socket of a program that ended without closing it.
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

void Server::accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // Connected before the user check, so that a refused socket is deleted too.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!sameUser(*socket)) {
      socket->abort();
      continue;
    }
    auto buffer = std::make_shared<std::string>();
    auto read = [this, socket, buffer] {
      const QByteArray chunk = socket->readAll();
      buffer->append(chunk.constData(), static_cast<size_t>(chunk.size()));
      const size_t length = requestLength(*buffer);
      // A 22-byte request arriving as 10 and 12 bytes returns here once and goes on at the second
      // call.
      if (length == 0 || (length != SIZE_MAX && buffer->size() < length))
        return;
      const auto paths =
          length == SIZE_MAX || buffer->size() != length ? std::nullopt : Decode(*buffer);
      if (!paths) {
        socket->abort();
        return;
      }
      // Answered before open_ runs, so the sender need not wait while the files are opened.
      socket->write(&kAccepted, 1);
      socket->flush();
      socket->disconnectFromServer();
      open_(*paths);
      Q_EMIT RequestHandled(static_cast<int>(paths->size()));
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    // What came before the connection was made.
    if (socket->bytesAvailable() > 0)
      read();
  }
}

} // namespace SecondLaunch
